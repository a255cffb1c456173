/*
 * Lays out sample widgets at fixed positions under one canvas. Node makes a placed rect, Picture,
 * Block and Label put a sprite, a flat colour or a text on it, and BuildGallery combines them,
 * adjusting the returned component where a sample needs more. Most samples are static; the button,
 * slider, input field, scroll view and triggers react at run time through listeners and references
 * wired here. Nothing is built until the world runs the builder that RegisterGalleryScene hands
 * it.
 */
#include "app/gallery/Gallery.h"

#include "core/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LineSegment.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Trigger2D.h"

using namespace eng;

namespace {

// With the default anchor, pos is the offset from the parent's centre with y pointing up: {-420,
// 700} lies 420 left of the middle and 700 above it.
GameObject* Node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetAnchoredRect(anchor, pos, size);
    return o;
}

Image* Picture(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 pos, Vec2 size) {
    auto* img = Node(name, parent, pos, size)->AddComponent<Image>();
    img->sprite = Resources::LoadSprite(sprite);
    return img;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vec2 pos, Vec2 size, float fontSize,
            Color color = Color::White()) {
    auto* t = Node(name, parent, pos, size)->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

// No sprite is set, so the colour alone fills the rect.
Image* Block(const std::string& name, GameObject* parent, Color color, Vec2 pos, Vec2 size) {
    auto* img = Node(name, parent, pos, size)->AddComponent<Image>();
    img->color = color;
    return img;
}

void BuildGallery(Scene&) {
    GameObject* root = GameObject::Create("GalleryCanvas");
    root->transform().Stretch();
    root->AddComponent<Canvas>()->sortingLayer = SortingLayer::Default;

    auto* bg = GameObject::Create("Background", root)->AddComponent<RawImage>();
    bg->transform().Stretch();
    // A sprite that fails to load is null, so it is tested before its texture is read; the
    // background then simply has no texture.
    bg->texture = Resources::LoadSprite("bg/bg_meadow") ? Resources::LoadSprite("bg/bg_meadow")->texture : nullptr;
    // The picture covers the whole screen and must not take part in pointer hits.
    bg->raycastTarget = false;

    auto* title = Label("Title", root, "Widget <color=#ffd84a>Gallery</color>", {0, -90}, {1000, 120}, 72);
    // Label anchors to the centre. With both anchors moved to the top middle, the same -90 now
    // means 90 below the upper edge, whatever the screen height.
    title->transform().anchorMin = title->transform().anchorMax = {0.5f, 1};
    title->outlineColor = Color::FromBytes(40, 60, 120);
    title->outlineWidth = 4;

    // Images: simple, sliced, and the three fill modes.
    Block("ImagesBack", root, Color{0.1f, 0.15f, 0.3f, 0.55f}, {0, 690}, {1040, 260});
    // SetNativeSize replaces the 96 by 96 given here with the sprite's own size.
    Picture("Coin", root, "Textures/icons/coin", {-420, 700}, {96, 96})->SetNativeSize();
    auto* frame = Picture("SlicedFrame", root, "Textures/ui/dialog_frame", {-160, 690}, {360, 200});
    frame->type = Image::Type::Sliced;
    auto* horiz = Picture("FillHorizontal", root, "Textures/ui/progress_fill_green", {260, 740}, {440, 48});
    horiz->type = Image::Type::Filled;
    // Shows 65% of the bar: 0.65 * 440 = 286 units of its width.
    horiz->fillAmount = 0.65f;
    auto* vert = Picture("FillVertical", root, "Textures/icons/heart_red", {140, 640}, {96, 96});
    vert->type = Image::Type::Filled;
    vert->fillMethod = Image::FillMethod::Vertical;
    vert->fillAmount = 0.5f;
    auto* radial = Picture("FillRadial", root, "Textures/icons/star_full", {300, 640}, {110, 110});
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = 2;
    // 0.7 of a full turn leaves a sector of 252 degrees visible.
    radial->fillAmount = 0.7f;
    Picture("Rotated", root, "Textures/icons/hint_rocket", {440, 640}, {110, 110})->transform().localRotation = 30;

    // Rich text with a dot on every character centre (the letter-position query).
    auto* rich = Label("RichText", root, "Rich <color=#ff5a5a>colour</color>, <size=34>small</size> and <b>bold</b>",
                       {0, 520}, {1000, 90}, 52);
    // The font has to be final before Characters() is asked below, or the dots would follow the
    // letter positions of another font.
    rich->font = "DejaVuSans";
    // Same position and size as the label, so the character coordinates can be used as dot
    // positions without conversion.
    GameObject* dots = Node("CharDots", root, {0, 520}, {1000, 90});
    for (auto& c : rich->Characters()) {
        if (c.ch == U' ') continue;
        // The dot is lowered by half the character's rect height: a 40 high character gets its dot
        // 20 under the centre.
        Block("Dot", dots, Color::FromBytes(255, 230, 60), {c.center.x, c.center.y - c.rect.h * 0.5f}, {8, 8});
    }

    // Sorting layers: hierarchy order says red, green, blue; layers draw green (UI), blue (Dailog), red (UpDailog).
    GameObject* layers = Node("SortingDemo", root, {-300, 260}, {420, 300});
    Label("SortingLabel", layers, "sorting layers", {0, 170}, {420, 60}, 36);
    struct Sq { const char* name; Color color; SortingLayer layer; Vec2 pos; };
    // Neighbouring squares overlap so that the draw order shows: red spans x from -160 to 40 and
    // blue from -40 to 160, sharing a strip 80 wide.
    for (Sq s : {Sq{"Red_UpDailog", {0.95f, 0.3f, 0.3f, 1}, SortingLayer::UpDailog, {-60, -30}},
                 Sq{"Green_UI", {0.3f, 0.85f, 0.4f, 1}, SortingLayer::UI, {0, 20}},
                 Sq{"Blue_Dailog", {0.3f, 0.5f, 0.95f, 1}, SortingLayer::Dailog, {60, -10}}}) {
        auto* img = Block(s.name, layers, s.color, s.pos, {200, 200});
        auto* canvas = img->gameObject().AddComponent<Canvas>();
        // Lets the nested canvas sort by its own layer; otherwise the squares would stay in the
        // order of the hierarchy.
        canvas->overrideSorting = true;
        canvas->sortingLayer = s.layer;
    }

    // Canvas group alpha and a button.
    GameObject* group = Node("FadedGroup", root, {260, 260}, {380, 260});
    // The alpha applies to everything below the group, so the white back and the text fade
    // together without changing their own colours.
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Block("GroupBack", group, Color::FromBytes(255, 255, 255), {0, 0}, {380, 260});
    Label("GroupText", group, "group alpha 0.5", {0, 0}, {360, 80}, 40, Color::FromBytes(30, 40, 80));

    auto* btnImg = Picture("GalleryButton", root, "Textures/ui/btn_green", {-260, 20}, {380, 120});
    btnImg->type = Image::Type::Sliced;
    auto* button = btnImg->gameObject().AddComponent<Button>();
    auto* btnLabel = Label("ButtonLabel", &btnImg->gameObject(), "Tap me", {0, 6}, {360, 100}, 50);
    btnLabel->outlineColor = Color::FromBytes(20, 110, 40);
    btnLabel->outlineWidth = 3;
    // The counter lives inside the listener, which is why the lambda is mutable. It is raised
    // before use, so the first tap shows "Tapped 1".
    button->onClick.AddListener([btnLabel, n = 0]() mutable { btnLabel->SetText("Tapped " + std::to_string(++n)); });

    // Slider with a sliced fill and a knob.
    auto* sliderBack = Picture("Slider", root, "Textures/ui/progress_back", {240, 60}, {440, 48});
    sliderBack->type = Image::Type::Sliced;
    auto* fill = Picture("SliderFill", &sliderBack->gameObject(), "Textures/ui/progress_fill_gold", {0, 0}, {0, 0});
    fill->type = Image::Type::Sliced;
    // Stretch sets the anchors to the whole parent, so the narrower right anchor has to come after
    // it. The fill then covers 0.4 * 440 = 176 units.
    fill->transform().Stretch();
    fill->transform().anchorMax = {0.4f, 1};
    auto* knob = Picture("SliderKnob", &sliderBack->gameObject(), "Textures/ui/toggle_knob", {0, 0}, {72, 72});
    auto* slider = sliderBack->gameObject().AddComponent<Slider>();
    slider->fillRect = &fill->gameObject();
    slider->handleRect = &knob->gameObject();
    // Set once both rects are assigned, so the slider has a fill and a knob to place; the value
    // agrees with the fill's right anchor above.
    slider->SetValue(0.4f);

    // Input field with a placeholder.
    auto* fieldBack = Picture("InputField", root, "Textures/ui/panel_inset", {240, -30}, {440, 84});
    fieldBack->type = Image::Type::Sliced;
    auto* fieldText = Label("InputText", &fieldBack->gameObject(), "", {0, 0}, {400, 70}, 38, Color::FromBytes(40, 50, 90));
    fieldText->alignment = TextAnchor::MiddleLeft;
    auto* placeholder = Label("Placeholder", &fieldBack->gameObject(), "type a word", {0, 0}, {400, 70}, 38,
                              Color::FromBytes(140, 150, 170));
    placeholder->alignment = TextAnchor::MiddleLeft;
    auto* field = fieldBack->gameObject().AddComponent<InputField>();
    // The field shows what is typed in one text and its hint in the other; both use the same rect
    // and alignment, so the hint stands where the typing begins.
    field->textComponent = fieldText;
    field->placeholder = placeholder;
    field->characterLimit = 12;

    // Scroll view: a clipped viewport over a grid of head pictures.
    GameObject* scroll = Node("ScrollView", root, {0, -250}, {1000, 182});
    Block("ScrollBack", scroll, Palette::SoftShadow, {0, 0}, {1000, 182});
    scroll->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", scroll);
    // Anchors and pivot at the top left make the content start at the viewport's left edge and
    // grow to the right.
    content->transform().anchorMin = content->transform().anchorMax = {0, 1};
    content->transform().pivot = {0, 1};
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {150, 150};
    grid->spacing = {12, 12};
    grid->padding = {16, 16, 16, 16};
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    // The content takes its size from the cells, which gives the scroll view its range. Six heads
    // need 2 * 16 + 6 * 150 + 5 * 12 = 992 and fit into 1000; a seventh makes 1154 and the row
    // scrolls.
    grid->fitContent = true;
    auto heads = Resources::LoadAllSprites("Textures/head");
    for (size_t i = 0; i < heads.size(); ++i) {
        auto* head = GameObject::Create("Head" + std::to_string(i), content)->AddComponent<Image>();
        head->sprite = heads[i];
    }
    auto* scrollRect = scroll->AddComponent<ScrollRect>();
    scrollRect->content = content;
    scrollRect->vertical = false;
    Label("ScrollLabel", root, "scroll view, grid layout, clipping", {0, -125}, {1000, 50}, 34);

    // A swipe line through three points, a particle burst and a pulsing animator.
    auto* line = Node("SwipeLine", root, {-300, -640}, {400, 300})->AddComponent<LineSegment>();
    // The points are relative to the node's centre, so the line starts at {-450, -740} on the
    // canvas.
    line->SetPoints(std::vector<Vec2>{{-150, -100}, {0, 100}, {150, -60}});
    line->width = 24;
    line->roundCaps = true;
    line->color = Color::FromBytes(255, 140, 60);
    line->raycastTarget = false;

    auto* burst = Node("Burst", root, {60, -640}, {10, 10})->AddComponent<ParticleBurst>();
    burst->sprite = Resources::LoadSprite("Textures/fx/sparkle_gold");
    burst->count = 24;
    burst->gravity = {0, -300};
    // Equal bounds take the random spread out of the lifetime; only the speed varies between
    // particles.
    burst->lifetimeMin = burst->lifetimeMax = 30;
    burst->speedMin = 60;
    burst->speedMax = 120;
    burst->endSize = 30;
    burst->endColor = Color::White();
    burst->playOnStart = true;

    auto* pulse = Picture("PulsingHeart", root, "Textures/icons/heart_red", {330, -640}, {120, 120});
    auto* animator = pulse->gameObject().AddComponent<Animator>();
    AnimationClip beat;
    beat.duration = 0.8f;
    beat.loop = true;
    // Grows from 1 to 1.3 in 0.2 s and shrinks back by 0.8 s. The last key equals the first and
    // sits at the clip's duration, so the loop repeats without a jump.
    beat.AddTrack(AnimationClip::Property::Scale, {{0, 1}, {0.2f, 1.3f, Ease::OutQuad}, {0.8f, 1}});
    animator->AddState("Beat", beat);

    // Two triggers that overlap: the right one turns green while touching.
    auto* left = Block("TriggerA", root, Color::FromBytes(250, 210, 70), {-120, -860}, {120, 120});
    left->gameObject().AddComponent<Trigger2D>()->radius = 0.35f;
    auto* right = Block("TriggerB", root, Color::FromBytes(200, 200, 210), {-30, -860}, {120, 120});
    auto* trigger = right->gameObject().AddComponent<Trigger2D>();
    trigger->radius = 0.35f;
    // Held as a Ref so that a trigger callback does nothing once the image is gone.
    Ref<Image> rightRef = right;
    trigger->onTriggerEnter.AddListener([rightRef](Trigger2D&) {
        if (rightRef) rightRef->color = Color::FromBytes(90, 200, 110);
    });
    // Restores the grey the block was created with; the two colours have to be kept equal.
    trigger->onTriggerExit.AddListener([rightRef](Trigger2D&) {
        if (rightRef) rightRef->color = Color::FromBytes(200, 200, 210);
    });
    Picture("Piggy", root, "Textures/icons/piggy_bank", {200, -860}, {160, 160});
    Picture("Wheel", root, "Textures/board/wheel_bg_1", {400, -860}, {170, 170});
    Node("Missing", root, {-420, -860}, {100, 100})->AddComponent<Image>()->SetSpritePath("Textures/does_not_exist");
}

}  // namespace

void RegisterGalleryScene() { World::Get().RegisterScene("Gallery", BuildGallery); }

#include "app/gallery/Gallery.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {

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
    bg->texture = Resources::LoadSprite("bg/bg_meadow") ? Resources::LoadSprite("bg/bg_meadow")->texture : nullptr;
    bg->raycastTarget = false;

    auto* title = Label("Title", root, "Widget <color=#ffd84a>Gallery</color>", {0, -90}, {1000, 120}, 72);
    title->transform().anchorMin = title->transform().anchorMax = {0.5f, 1};
    title->outlineColor = Color::FromBytes(40, 60, 120);
    title->outlineWidth = 4;

    // Images: simple, sliced, and the three fill modes.
    Block("ImagesBack", root, Color{0.1f, 0.15f, 0.3f, 0.55f}, {0, 690}, {1040, 260});
    Picture("Coin", root, "Textures/icons/coin", {-420, 700}, {96, 96})->SetNativeSize();
    auto* frame = Picture("SlicedFrame", root, "Textures/ui/dialog_frame", {-160, 690}, {360, 200});
    frame->type = Image::Type::Sliced;
    auto* horiz = Picture("FillHorizontal", root, "Textures/ui/progress_fill_green", {260, 740}, {440, 48});
    horiz->type = Image::Type::Filled;
    horiz->fillAmount = 0.65f;
    auto* vert = Picture("FillVertical", root, "Textures/icons/heart_red", {140, 640}, {96, 96});
    vert->type = Image::Type::Filled;
    vert->fillMethod = Image::FillMethod::Vertical;
    vert->fillAmount = 0.5f;
    auto* radial = Picture("FillRadial", root, "Textures/icons/star_full", {300, 640}, {110, 110});
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = 2;
    radial->fillAmount = 0.7f;
    Picture("Rotated", root, "Textures/icons/hint_rocket", {440, 640}, {110, 110})->transform().localRotation = 30;

    // Rich text with a dot on every character centre (the letter-position query).
    auto* rich = Label("RichText", root, "Rich <color=#ff5a5a>colour</color>, <size=34>small</size> and <b>bold</b>",
                       {0, 520}, {1000, 90}, 52);
    rich->font = "DejaVuSans";
    GameObject* dots = Node("CharDots", root, {0, 520}, {1000, 90});
    for (auto& c : rich->Characters()) {
        if (c.ch == U' ') continue;
        Block("Dot", dots, Color::FromBytes(255, 230, 60), {c.center.x, c.center.y - c.rect.h * 0.5f}, {8, 8});
    }

    // Sorting layers: hierarchy order says red, green, blue; layers draw green (UI), blue (Dailog), red (UpDailog).
    GameObject* layers = Node("SortingDemo", root, {-300, 260}, {420, 300});
    Label("SortingLabel", layers, "sorting layers", {0, 170}, {420, 60}, 36);
    struct Sq { const char* name; Color color; SortingLayer layer; Vec2 pos; };
    for (Sq s : {Sq{"Red_UpDailog", {0.95f, 0.3f, 0.3f, 1}, SortingLayer::UpDailog, {-60, -30}},
                 Sq{"Green_UI", {0.3f, 0.85f, 0.4f, 1}, SortingLayer::UI, {0, 20}},
                 Sq{"Blue_Dailog", {0.3f, 0.5f, 0.95f, 1}, SortingLayer::Dailog, {60, -10}}}) {
        auto* img = Block(s.name, layers, s.color, s.pos, {200, 200});
        auto* canvas = img->gameObject().AddComponent<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingLayer = s.layer;
    }

    // Canvas group alpha and a button.
    GameObject* group = Node("FadedGroup", root, {260, 260}, {380, 260});
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Block("GroupBack", group, Color::FromBytes(255, 255, 255), {0, 0}, {380, 260});
    Label("GroupText", group, "group alpha 0.5", {0, 0}, {360, 80}, 40, Color::FromBytes(30, 40, 80));

    auto* btnImg = Picture("GalleryButton", root, "Textures/ui/btn_green", {0, 0}, {420, 128});
    btnImg->type = Image::Type::Sliced;
    auto* button = btnImg->gameObject().AddComponent<Button>();
    auto* btnLabel = Label("ButtonLabel", &btnImg->gameObject(), "Tap me", {0, 6}, {400, 100}, 52);
    btnLabel->outlineColor = Color::FromBytes(20, 110, 40);
    btnLabel->outlineWidth = 3;
    button->onClick.AddListener([btnLabel, n = 0]() mutable { btnLabel->SetText("Tapped " + std::to_string(++n)); });

    // Clipping: a masked viewport with rows running past its bottom edge.
    GameObject* viewport = Node("ClipViewport", root, {0, -330}, {900, 360});
    viewport->AddComponent<RectMask2D>();
    Block("ClipBack", viewport, Color{0, 0, 0, 0.35f}, {0, 0}, {900, 360});
    for (int i = 0; i < 6; ++i) {
        auto* row = Picture("Row" + std::to_string(i), viewport, "Textures/ui/panel_row", {0, 130.f - i * 110.f}, {860, 100});
        row->type = Image::Type::Sliced;
        Label("RowText", &row->gameObject(), "clipped row " + std::to_string(i + 1), {0, 0}, {800, 80}, 40,
              Color::FromBytes(40, 50, 90));
    }
    Picture("Head", root, "Textures/head/head_03", {-380, -700}, {180, 180});
    Picture("Piggy", root, "Textures/icons/piggy_bank", {-160, -700}, {180, 180});
    Picture("Wheel", root, "Textures/board/wheel_bg_0", {200, -700}, {300, 300});
    Node("Missing", root, {420, -700}, {100, 100})->AddComponent<Image>()->SetSpritePath("Textures/does_not_exist");
}

}  // namespace

void RegisterGalleryScene() { World::Get().RegisterScene("Gallery", BuildGallery); }

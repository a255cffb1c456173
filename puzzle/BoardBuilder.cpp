/*
 * Assembles a board's object tree in code and collects the pieces in a BoardParts, which the board
 * is later bound to. BuildParts must come first: it creates the walls, wheel, preview, layers and
 * two plain buttons. BuildSideButtons then moves those pieces to their final places and adds the
 * remaining side buttons, and BuildHintMask adds the overlay for choosing a cell. Sibling order
 * decides what is drawn on top, so the order of creation and the SetAsLastSibling calls are part
 * of the layout.
 */
#include "puzzle/BoardBuilder.h"

#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/UiBuild.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "puzzle/BonusWordPanel.h"
#include "puzzle/BurstPreset.h"
#include "puzzle/FlyLetter.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "puzzle/Pan.h"
#include "puzzle/PanLetter.h"
#include "puzzle/Prop.h"
#include "puzzle/PropButton.h"
#include "puzzle/TextTipPreview.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

void BoardBuilder::RegisterPrefabs() {
    // The letter cell's path stands for the whole group: the five templates are registered
    // together, so finding this one means that the others are there too.
    if (Prefabs::Has(LetterCell::kPrefabPath)) return;
    Prefabs::Register(LetterCell::kPrefabPath, [](GameObject* parent) { return LetterCell::BuildPrefab(parent); });
    Prefabs::Register(LineWord::kPrefabPath, [](GameObject* parent) { return LineWord::BuildPrefab(parent); });
    Prefabs::Register(PanLetter::kPrefabPath, [](GameObject* parent) { return PanLetter::BuildPrefab(parent); });
    Prefabs::Register(FlyLetter::kAnswerPrefabPath, [](GameObject* parent) {
        return FlyLetter::BuildPrefab(parent, FlyLetter::kDesignSize);
    });
    // Bonus letters share the answer letters' builder and differ only in path and size.
    Prefabs::Register(FlyLetter::kExtraPrefabPath, [](GameObject* parent) { return FlyLetter::BuildPrefab(parent, 84); });
}

namespace {
// The sparkle over the bonus button when a bonus word arrives.
constexpr BurstPreset kBonusButtonSparkle{
    .sprite = "Textures/fx/sparkle_gold", .count = 14, .gravity = {0, 0},
    .speedMin = 150, .speedMax = 360, .lifetimeMin = 0.3f, .lifetimeMax = 0.6f};
// The shuffle and bonus-word buttons: plain buttons that the wheel and the board give their feedback.
GameObject* PlainRoundButton(const std::string& name, GameObject* parent, const std::string& sprite,
                             const std::string& icon, Vec2 pos) {
    // The picture itself takes the touches. The icon on top of it has raycastTarget off, so a
    // press on the icon still reaches the button.
    Image* img = UiBuild::Picture(name, parent, sprite, pos, {150, 150});
    img->gameObject().AddComponent<Button>();
    UiBuild::Picture("Icon", &img->gameObject(), icon, {0, 0}, {104, 104})->raycastTarget = false;
    return &img->gameObject();
}
} // namespace

BoardParts BoardBuilder::BuildParts(GameObject* canvas) {
    BoardParts p;
    // These layers are siblings under the canvas, created from back to front: walls, wheel and
    // preview, buttons, then flying letters and effects.
    p.m_Wall = UiBuild::Fill("m_Wall", canvas);
    p.m_RectParent = UiBuild::Node("m_RectParent", p.m_Wall, {0, 320}, {1000, 820});
    p.m_Wall2 = UiBuild::Fill("m_Wall2", canvas);
    p.m_Wall2->SetActive(false);

    p.m_PanParent = UiBuild::Fill("m_PanParent", canvas);
    p.m_Pan = Pan::Build(p.m_PanParent, {0, -560}, 640);
    p.m_TextPreview = TextTipPreview::Build(p.m_PanParent, {0, -160});
    // The wheel works with the preview, the shuffle button and the bonus sparkle, so it is given
    // each of them here as soon as it exists.
    p.m_Pan->m_TextPreview = p.m_TextPreview;

    p.m_ShuffleBtn = PlainRoundButton("m_ShuffleBtn", canvas, "Textures/ui/btn_round_blue", "Textures/icons/shuffle", {-440, -470});
    p.m_Pan->m_ShuffleBtn = p.m_ShuffleBtn->GetComponent<Button>();
    p.m_ExtraBtn = PlainRoundButton("m_ExtraBtn", canvas, "Textures/ui/btn_round_orange", "Textures/icons/bonus_words", {-440, -290});
    Image* badge = UiBuild::Picture("Badge", p.m_ExtraBtn, "Textures/ui/badge_red", {52, 52}, {64, 64});
    badge->raycastTarget = false;
    p.m_ExtraNum = UiBuild::Label("m_ExtraNum", &badge->gameObject(), "0", {0, 2}, {64, 64}, 36);
    // The badge is only 64 units wide; without wrapping, a longer count stays on one line.
    p.m_ExtraNum->wrap = false;
    p.m_ExtraNumBadge = &badge->gameObject();
    auto* burst = UiBuild::Fill("ExtraEffect", p.m_ExtraBtn)->AddComponent<ParticleBurst>();
    kBonusButtonSparkle.ApplyTo(*burst);
    p.m_Pan->m_ExtraEffect = burst;

    p.m_TextFlyParent = UiBuild::Fill("m_TextFlyParent", canvas);
    p.m_EffectParent = UiBuild::Fill("m_EffectParent", canvas);
    return p;
}

namespace {
// The price or reward under a side button.
constexpr TextStyle kTagStyle{.size = 32, .outline = Palette::TagOutline, .outlineWidth = 2, .wrap = false};

// Accepts null, so a board built without one of the optional buttons can still be laid out.
void Place(GameObject* go, Vec2 pos) {
    if (go) go->transform().anchoredPosition = pos;
}

GameObject* HintButton(const std::string& name, GameObject* parent, const std::string& icon, Vec2 pos, PropType type) {
    GameObject* go = BoardBuilder::RoundButton(name, parent, "Textures/ui/btn_round_blue", icon, pos,
                                               BoardBuilder::kSideButton);
    // The price is read once, when the button is built. Tag names its picture "PriceTag", and the
    // Find below relies on exactly that name to hand the tag to PropButton.
    Text* price = BoardBuilder::Tag(go, std::to_string(Prop::PriceOf(type)), true);
    PropButton::Attach(go, type, go->Find("PriceTag"), price);
    return go;
}
} // namespace

// Reuses what is already on the object, so calling it again does not stack a second feedback
// component. It also upgrades the plain buttons from BuildParts, which have a Button but no touch
// effect.
ButtonTouchEffect* BoardBuilder::Touch(GameObject* go) {
    if (!go->GetComponent<Button>()) go->AddComponent<Button>();
    auto* touch = go->GetComponent<ButtonTouchEffect>();
    return touch ? touch : go->AddComponent<ButtonTouchEffect>();
}

GameObject* BoardBuilder::RoundButton(const std::string& name, GameObject* parent, const std::string& sprite,
                                      const std::string& icon, Vec2 pos, float size, Vec2 anchor) {
    ButtonTouchEffect* button = ButtonTouchEffect::CreatePicture(name, parent, sprite, pos, {size, size});
    // Sets the rectangle again relative to `anchor`, which CreatePicture is not told about. The
    // icon takes 0.7 of the size: 105 units on a 150 button.
    button->transform().SetAnchoredRect(anchor, pos, {size, size});
    UiBuild::Picture("Icon", &button->gameObject(), icon, {0, 0}, {size * 0.7f, size * 0.7f})->raycastTarget = false;
    return &button->gameObject();
}

Text* BoardBuilder::Tag(GameObject* button, const std::string& text, bool coin) {
    // On a 150 button the lower edge is at -75, so a tag 48 high centred at -68 straddles it, from
    // -92 to -44.
    Image* tag = UiBuild::Picture("PriceTag", button, "Textures/ui/price_tag", {0, -68}, {128, 48});
    tag->raycastTarget = false;
    if (coin) UiBuild::Picture("Coin", &tag->gameObject(), "Textures/icons/coin_small", {-38, 0}, {38, 38})->raycastTarget = false;
    // With a coin, which covers -57 to -19, the text box shifts right by 14 and narrows to 80,
    // covering -26 to 54. Without one it is centred and 120 wide.
    return UiBuild::Label("Text", &tag->gameObject(), text, {coin ? 14.f : 0.f, 1}, {coin ? 80.f : 120.f, 44}, kTagStyle);
}

void BoardBuilder::BuildSideButtons(GameObject* parent, BoardParts& parts, float gridY, float gridHeight) {
    // Middle: the grid between the header and the preview. Bottom: the wheel, raised by its parent's height
    // over the banner's strip.
    parts.m_RectParent->transform().anchoredPosition = {0, gridY};
    // The grid's parent, the wheel and the preview are used without a null check, so BuildParts
    // must have filled them.
    parts.m_RectParent->transform().SetSize({1000, gridHeight});
    Place(&parts.m_Pan->gameObject(), {0, -640});
    Place(&parts.m_TextPreview->gameObject(), {0, -262});

    // Left edge: watch-ad, bonus words, shuffle; right edge: the three hints.
    Place(parts.m_ExtraBtn, {-kSideX, -480});
    Place(parts.m_ShuffleBtn, {-kSideX, -660});
    // The listener captures no board; the panel finds the current one when the button is pressed.
    Touch(parts.m_ExtraBtn)->AddListener([] { BonusWordPanel::ShowForCurrentBoard(); });
    GameObject* watch = RoundButton("m_WatchADBtn", parent, "Textures/ui/btn_round_purple", "Textures/icons/watch_ad",
                                    {-kSideX, -300}, kSideButton);
    parts.m_WatchADBtn = watch;
    parts.m_WatchAdCoinText = Tag(watch, "+" + std::to_string(WordRegionBase::kWatchAdCoins), true);
    // The hints stand 180 units apart and are 150 high, which leaves a gap of 30 between
    // neighbours.
    parts.m_RandomBtn = HintButton("m_RandomBtn", parent, "Textures/icons/hint_light", {kSideX, -300}, PropType::RandomHint);
    parts.m_CustomHintBtn = HintButton("m_CustomHintBtn", parent, "Textures/icons/hint_pointer", {kSideX, -480},
                                       PropType::CustomHint);
    parts.m_RocketHintBtn = HintButton("m_RocketHintBtn", parent, "Textures/icons/hint_rocket", {kSideX, -660},
                                       PropType::RocketHint);
}

void BoardBuilder::BuildHintMask(GameObject* parent, BoardParts& parts) {
    // Choosing a cell for the chosen-cell hint: the mask dims everything, the grid's raised parent and the
    // cancel button stay above it.
    Image* mask = UiBuild::Fill("m_MaskBtn", parent)->AddComponent<Image>();
    mask->color = Palette::Clear;
    // The mask and the cancel button both start hidden, so a fresh board takes normal input.
    mask->gameObject().SetActive(false);
    parts.m_Wall2->SetAsLastSibling();
    // Has the same position and size as m_CustomHintBtn, so while shown it covers the button that
    // started the choice. It is created after m_Wall2 was moved to the end, which puts it above
    // the raised grid when they share a parent.
    GameObject* cancel = RoundButton("m_CancelCustomHintBtn", parent, "Textures/ui/btn_round_close", "Textures/icons/close",
                                     {kSideX, -480}, kSideButton);
    cancel->SetActive(false);
    parts.m_MaskBtn = &mask->gameObject();
    parts.m_CancelCustomHintBtn = cancel;
    // The flight and effect layers stay above everything built after them.
    parts.m_TextFlyParent->SetAsLastSibling();
    parts.m_EffectParent->SetAsLastSibling();
}

// Kept out of the header's BindCancel template so that the header needs only a forward declaration
// of ButtonTouchEffect. The action checks its board before using it.
void BoardBuilder::BindCancelAction(GameObject* cancel, std::function<void()> action) {
    Touch(cancel)->AddListener(std::move(action));
}

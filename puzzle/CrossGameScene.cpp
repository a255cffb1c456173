#include "puzzle/CrossGameScene.h"

#include <string>

#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/UiBuild.h"
#include "data/PropType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "puzzle/BoardBuilder.h"
#include "puzzle/BonusWordPanel.h"
#include "puzzle/EncourageEffect.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/GuideCrossModeController.h"
#include "puzzle/GuideSlidePanLetter.h"
#include "puzzle/KeyboardInput.h"
#include "puzzle/Pan.h"
#include "puzzle/Prop.h"
#include "puzzle/PropButton.h"
#include "puzzle/TextTipPreview.h"
#include "puzzle/WordRegion.h"
#include "widgets/hud/LifeNumButton.h"
#include "widgets/hud/LuckyPlateButton.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "widgets/hud/MoneyButton.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {

constexpr float kSideX = 450;
constexpr float kSideButton = 150;
// The price or reward under a side button.
constexpr TextStyle kTagStyle{.size = 32, .outline = Palette::TagOutline, .outlineWidth = 2, .wrap = false};

ButtonTouchEffect* Touch(GameObject* go) {
    if (!go->GetComponent<Button>()) go->AddComponent<Button>();
    auto* touch = go->GetComponent<ButtonTouchEffect>();
    return touch ? touch : go->AddComponent<ButtonTouchEffect>();
}

GameObject* RoundButton(const std::string& name, GameObject* parent, const std::string& sprite, const std::string& icon,
                        Vec2 pos, float size, Vec2 anchor = {0.5f, 0.5f}) {
    ButtonTouchEffect* button = ButtonTouchEffect::CreatePicture(name, parent, sprite, pos, {size, size});
    button->transform().SetAnchoredRect(anchor, pos, {size, size});
    UiBuild::Picture("Icon", &button->gameObject(), icon, {0, 0}, {size * 0.7f, size * 0.7f})->raycastTarget = false;
    return &button->gameObject();
}

// A small tag under a side button: a coin and a price, or a text.
Text* Tag(GameObject* button, const std::string& text, bool coin) {
    Image* tag = UiBuild::Picture("PriceTag", button, "Textures/ui/price_tag", {0, -68}, {128, 48});
    tag->raycastTarget = false;
    if (coin) UiBuild::Picture("Coin", &tag->gameObject(), "Textures/icons/coin_small", {-38, 0}, {38, 38})->raycastTarget = false;
    return UiBuild::Label("Text", &tag->gameObject(), text, {coin ? 14.f : 0.f, 1}, {coin ? 80.f : 120.f, 44}, kTagStyle);
}

GameObject* HintButton(const std::string& name, GameObject* parent, const std::string& icon, Vec2 pos, PropType type) {
    GameObject* go = RoundButton(name, parent, "Textures/ui/btn_round_blue", icon, pos, kSideButton);
    Text* price_text = Tag(go, std::to_string(Prop::PriceOf(type)), true);
    PropButton::Attach(go, type, go->Find("PriceTag"), price_text);
    return go;
}

void Place(GameObject* go, Vec2 pos) {
    if (go) go->transform().anchoredPosition = pos;
}

} // namespace

WordRegion* CrossGameScene::BuildObjects() {
    GameObject* canvasObj = GameObject::Create("GameCanvas");
    canvasObj->transform().Stretch();
    canvasObj->AddComponent<Canvas>()->sortingLayer = SortingLayer::UI;

    BoardBuilder::RegisterPrefabs();
    BonusWordPanel::RegisterPrefab();
    EncourageEffect::RegisterPrefab();
    GuideSlidePanLetter::RegisterPrefab();
    BoardParts parts = BoardBuilder::BuildParts(canvasObj);
    parts.m_Pan->gameObject().AddComponent<KeyboardInput>();

    // Middle: the grid between the header and the preview. Bottom: the wheel, raised by its parent's height
    // (150) over the banner's strip; the first-level tutorial lowers the parent to 0, where it still fits.
    parts.m_RectParent->transform().anchoredPosition = {0, 300};
    parts.m_RectParent->transform().SetSize({1000, 720});
    Place(&parts.m_Pan->gameObject(), {0, -640});
    Place(&parts.m_TextPreview->gameObject(), {0, -262});

    // Left edge: watch-ad, bonus words, shuffle; right edge: the three hints.
    Place(parts.m_ExtraBtn, {-kSideX, -480});
    Place(parts.m_ShuffleBtn, {-kSideX, -660});
    Touch(parts.m_ExtraBtn)->AddListener([] { BonusWordPanel::ShowForCurrentBoard(); });

    GameObject* watch = RoundButton("m_WatchADBtn", canvasObj, "Textures/ui/btn_round_purple", "Textures/icons/watch_ad",
                                    {-kSideX, -300}, kSideButton);
    parts.m_WatchADBtn = watch;
    parts.m_WatchAdCoinText = Tag(watch, "+" + std::to_string(WordRegionBase::kWatchAdCoins), true);
    parts.m_RandomBtn = HintButton("m_RandomBtn", canvasObj, "Textures/icons/hint_light", {kSideX, -300},
                                   PropType::RandomHint);
    parts.m_CustomHintBtn = HintButton("m_CustomHintBtn", canvasObj, "Textures/icons/hint_pointer", {kSideX, -480},
                                       PropType::CustomHint);
    parts.m_RocketHintBtn = HintButton("m_RocketHintBtn", canvasObj, "Textures/icons/hint_rocket", {kSideX, -660},
                                       PropType::RocketHint);

    CrossHeaderParts header;
    // Header parts that the complete screen covers: the level title, lucky spin, dictionary and cash.
    // The title sits between the back button and the counter's coin, a little left of the middle.
    Text* title = UiBuild::Label("m_Level", canvasObj, "LEVEL", {-60, -100}, {440, 110}, TextStyles::SceneTitle.Sized(70));
    title->transform().anchorMin = title->transform().anchorMax = {0.5f, 1};
    title->wrap = false;
    header.m_Level = title;
    header.m_LuckyBtn = LuckyPlateButton::Create(canvasObj, {90, -240}, {0, 1});
    header.m_WordOnlineBtn = RoundButton("m_WordOnlineBtn", canvasObj, "Textures/ui/btn_round_orange",
                                         "Textures/icons/dictionary", {-90, -240}, 128, {1, 1});
    header.m_MakeMoeny = MakeMoneyButton::Create(canvasObj, {-250, -240}, {1, 1});

    header.m_CompletePanel = GameCompletePanel::Create(canvasObj);

    // Drawn above the complete screen: back, coin counter and the lives display, which takes the title's place
    // while the complete screen is up (the next level costs a life).
    header.m_BackBtn = RoundButton("m_BackBtn", canvasObj, "Textures/ui/btn_round_back", "Textures/icons/back", {90, -100},
                                   128, {0, 1});
    MoneyButton* money = MoneyButton::Create(canvasObj, {-166, -100}, {1, 1});
    money->transform().localScale = {0.9f, 0.9f, 1};
    parts.m_MoneyBtn = &money->gameObject();
    header.m_LifeNumBtn = LifeNumButton::Create(canvasObj, {-60, -100}, {0.5f, 1});
    header.m_LifeNumBtn->gameObject().SetActive(false);

    // Choosing a cell for the chosen-cell hint: the mask dims everything, the grid's raised parent and the
    // cancel button stay above it.
    Image* mask = UiBuild::Fill("m_MaskBtn", canvasObj)->AddComponent<Image>();
    mask->color = Palette::Clear;
    mask->gameObject().SetActive(false);
    parts.m_Wall2->SetAsLastSibling();
    GameObject* cancel = RoundButton("m_CancelCustomHintBtn", canvasObj, "Textures/ui/btn_round_close",
                                     "Textures/icons/close", {kSideX, -480}, kSideButton);
    cancel->SetActive(false);
    parts.m_MaskBtn = &mask->gameObject();
    parts.m_CancelCustomHintBtn = cancel;
    // The flight and effect layers stay above everything built after them.
    parts.m_TextFlyParent->SetAsLastSibling();
    parts.m_EffectParent->SetAsLastSibling();

    // The tutorial's controller is up before the board so that the board's load can ask it.
    GuideCrossModeController::Create(canvasObj);

    GameObject* go = GameObject::Create("WordRegion", canvasObj);
    go->transform().Stretch();
    auto* board = go->AddComponent<WordRegion>();
    board->BindParts(parts);
    board->BindHeader(header);
    Ref<WordRegion> cancelTarget(board);
    Touch(cancel)->AddListener([cancelTarget] {
        if (cancelTarget) cancelTarget->CancelCustomHint();
    });
    return board;
}

void CrossGameScene::Build(Scene&) { BuildObjects(); }

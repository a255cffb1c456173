#include "daily/DailyGameScene.h"

#include <string>

#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/UiBuild.h"
#include "daily/DailyButterfly.h"
#include "daily/DailyGamePanel.h"
#include "daily/DailyRewardBox.h"
#include "daily/DailyRewardBoxPanel.h"
#include "daily/DailyWordRegion.h"
#include "data/PropType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/BoardBuilder.h"
#include "puzzle/BonusWordPanel.h"
#include "puzzle/EncourageEffect.h"
#include "puzzle/KeyboardInput.h"
#include "puzzle/Pan.h"
#include "puzzle/PropButton.h"
#include "puzzle/TextTipPreview.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/hud/LifeNumButton.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "widgets/hud/MoneyButton.h"

using namespace eng;

namespace {

constexpr float kSideX = 450;
constexpr float kSideButton = 150;

ButtonTouchEffect* Touch(GameObject* go) {
    if (!go->GetComponent<Button>()) go->AddComponent<Button>();
    auto* touch = go->GetComponent<ButtonTouchEffect>();
    return touch ? touch : go->AddComponent<ButtonTouchEffect>();
}

GameObject* RoundButton(const std::string& name, GameObject* parent, const std::string& sprite, const std::string& icon,
                        Vec2 pos, float size, Vec2 anchor = {0.5f, 0.5f}) {
    Image* img = UiBuild::Picture(name, parent, sprite, pos, {size, size}, anchor);
    Touch(&img->gameObject());
    UiBuild::Picture("Icon", &img->gameObject(), icon, {0, 0}, {size * 0.7f, size * 0.7f})->raycastTarget = false;
    return &img->gameObject();
}

Text* Tag(GameObject* button, const std::string& text, bool coin) {
    Image* tag = UiBuild::Picture("PriceTag", button, "Textures/ui/price_tag", {0, -68}, {128, 48});
    tag->raycastTarget = false;
    if (coin) UiBuild::Picture("Coin", &tag->gameObject(), "Textures/icons/coin_small", {-38, 0}, {38, 38})->raycastTarget = false;
    Text* label = UiBuild::Label("Text", &tag->gameObject(), text, {coin ? 14.f : 0.f, 1}, {coin ? 80.f : 120.f, 44},
                                 TextStyles::Amount.Sized(32).Outlined(Palette::BrownOutline));
    label->outlineWidth = 2;
    return label;
}

GameObject* HintButton(const std::string& name, GameObject* parent, const std::string& icon, Vec2 pos, PropType type,
                       int price) {
    GameObject* go = RoundButton(name, parent, "Textures/ui/btn_round_blue", icon, pos, kSideButton);
    Text* price_text = Tag(go, std::to_string(price), true);
    PropButton::Attach(go, type, go->Find("PriceTag"), price_text);
    return go;
}

void Place(GameObject* go, Vec2 pos) {
    if (go) go->transform().anchoredPosition = pos;
}

// The ten-star bar: a fill with the three day stars at 4, 7 and 10.
void StarBar(GameObject* parent, DailyHeaderParts& header) {
    constexpr float kWidth = 600;
    GameObject* bar = UiBuild::Node("m_SliderParent", parent, {0, -250}, {kWidth, 120}, {0.5f, 1});
    bar->AddComponent<CanvasGroup>();
    Image* back = UiBuild::Picture("StarSliderBack", bar, "Textures/ui/progress_back", {0, 0}, {kWidth, 44});
    back->raycastTarget = false;
    Image* fill = UiBuild::Picture("m_StarSlider", bar, "Textures/ui/progress_fill_gold", {0, 0}, {kWidth, 44});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    header.m_SliderParent = bar;
    header.m_StarSlider = fill;
    const char* names[3] = {"m_FirstStarImage", "m_SecondStarImage", "m_ThirdStarImage"};
    const char* texts[3] = {"m_FirstStarText", "m_SecondStarText", "m_ThirdStarText"};
    for (int i = 0; i < 3; ++i) {
        const float x = kWidth * (DailyWordRegion::kStarThresholds[i] / 10.f - 0.5f);
        Image* star = UiBuild::Picture(names[i], bar, DailyWordRegion::m_NoFillStar, {x, 4}, {100, 100});
        star->raycastTarget = false;
        Text* number = UiBuild::Label(texts[i], &star->gameObject(), std::to_string(DailyWordRegion::kStarThresholds[i]),
                                      {0, -4}, {80, 50}, TextStyles::Body.Sized(36).Colored(Palette::StarPending));
        number->raycastTarget = false;
        header.m_StarImages[i] = star;
        header.m_StarTexts[i] = number;
    }
    Image* butterfly = UiBuild::Picture("StarBarButterfly", bar, "Textures/daily/butterfly", {-kWidth / 2 - 50, 4}, {100, 86});
    butterfly->raycastTarget = false;
}

} // namespace

void DailyGameScene::RegisterPrefabs() {
    BoardBuilder::RegisterPrefabs();
    BonusWordPanel::RegisterPrefab();
    EncourageEffect::RegisterPrefab();
    DailyButterfly::RegisterPrefab();
    DailyRewardBox::RegisterPrefab();
    DailyRewardBoxPanel::RegisterPrefab();
}

DailyWordRegion* DailyGameScene::BuildObjects() {
    RegisterPrefabs();
    GameObject* canvasObj = GameObject::Create("GameCanvas");
    canvasObj->transform().Stretch();
    canvasObj->AddComponent<Canvas>()->sortingLayer = SortingLayer::UI;

    DailyHeaderParts header;
    header.m_DailyGamePanel = DailyGamePanel::Create(canvasObj);

    // The board group: hidden while the calendar is up.
    GameObject* game = UiBuild::Fill("m_GameScenePanel", canvasObj);
    header.m_GameScenePanel = game;
    BoardParts parts = BoardBuilder::BuildParts(game);
    parts.m_Pan->gameObject().AddComponent<KeyboardInput>();
    parts.m_RectParent->transform().anchoredPosition = {0, 250};
    parts.m_RectParent->transform().SetSize({1000, 700});
    Place(&parts.m_Pan->gameObject(), {0, -640});
    Place(&parts.m_TextPreview->gameObject(), {0, -262});
    Place(parts.m_ExtraBtn, {-kSideX, -480});
    Place(parts.m_ShuffleBtn, {-kSideX, -660});
    Touch(parts.m_ExtraBtn)->AddListener([] { BonusWordPanel::ShowForCurrentBoard(); });
    GameObject* watch = RoundButton("m_WatchADBtn", game, "Textures/ui/btn_round_purple", "Textures/icons/watch_ad",
                                    {-kSideX, -300}, kSideButton);
    parts.m_WatchADBtn = watch;
    parts.m_WatchAdCoinText = Tag(watch, "+50", true);
    parts.m_RandomBtn = HintButton("m_RandomBtn", game, "Textures/icons/hint_light", {kSideX, -300}, PropType::RandomHint, 100);
    parts.m_CustomHintBtn = HintButton("m_CustomHintBtn", game, "Textures/icons/hint_pointer", {kSideX, -480},
                                       PropType::CustomHint, 200);
    parts.m_RocketHintBtn = HintButton("m_RocketHintBtn", game, "Textures/icons/hint_rocket", {kSideX, -660},
                                       PropType::RocketHint, 300);
    StarBar(game, header);
    header.m_WordOnlineBtn = RoundButton("m_WordOnlineBtn", game, "Textures/ui/btn_round_orange", "Textures/icons/dictionary",
                                         {-90, -250}, 128, {1, 1});
    header.m_MakeMoeny = MakeMoneyButton::Create(game, {90, -250}, {0, 1});

    // Choosing a cell for the chosen-cell hint: the mask dims everything, the grid's raised parent and the
    // cancel button stay above it.
    Image* mask = UiBuild::Fill("m_MaskBtn", game)->AddComponent<Image>();
    mask->color = Palette::Clear;
    mask->gameObject().SetActive(false);
    parts.m_Wall2->SetAsLastSibling();
    GameObject* cancel = RoundButton("m_CancelCustomHintBtn", game, "Textures/ui/btn_round_close", "Textures/icons/close",
                                     {kSideX, -480}, kSideButton);
    cancel->SetActive(false);
    parts.m_MaskBtn = &mask->gameObject();
    parts.m_CancelCustomHintBtn = cancel;
    parts.m_TextFlyParent->SetAsLastSibling();
    parts.m_EffectParent->SetAsLastSibling();

    // Header over both: back, lives and the coin counter.
    header.m_BackBtn = RoundButton("m_BackBtn", canvasObj, "Textures/ui/btn_round_back", "Textures/icons/back", {90, -100},
                                   128, {0, 1});
    LifeNumButton* lives = LifeNumButton::Create(canvasObj, {-60, -100}, {0.5f, 1});
    header.m_LifeCanvas = &lives->gameObject();
    MoneyButton* money = MoneyButton::Create(canvasObj, {-166, -100}, {1, 1});
    money->transform().localScale = {0.9f, 0.9f, 1};
    parts.m_MoneyBtn = &money->gameObject();

    GameObject* go = GameObject::Create("WordRegion", canvasObj);
    go->transform().Stretch();
    auto* board = go->AddComponent<DailyWordRegion>();
    board->BindParts(parts);
    board->BindHeader(header);
    Ref<DailyWordRegion> cancelTarget(board);
    Touch(cancel)->AddListener([cancelTarget] {
        if (cancelTarget) cancelTarget->CancelCustomHint();
    });
    return board;
}

void DailyGameScene::Build(Scene&) { BuildObjects(); }

/*
 * Builds the object tree of the daily puzzle under one canvas and hands the pieces to the board
 * that runs them. BuildObjects registers the templates first, then fills two structs as it goes:
 * BoardParts from the shared BoardBuilder, and DailyHeaderParts from the calendar panel, the star
 * bar and the header buttons. The DailyWordRegion is created last, since BindParts and BindHeader
 * take those structs once they are filled in. Build, the scene entry, ignores the returned board
 * because the objects already live in the scene.
 */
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
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/BoardBuilder.h"
#include "puzzle/BonusWordPanel.h"
#include "puzzle/EncourageEffect.h"
#include "puzzle/KeyboardInput.h"
#include "puzzle/Pan.h"
#include "puzzle/TextTipPreview.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/hud/LifeNumButton.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "widgets/hud/MoneyButton.h"

using namespace eng;

namespace {

// The ten-star bar: a fill with the three day stars at 4, 7 and 10.
void StarBar(GameObject* parent, DailyHeaderParts& header) {
    constexpr float kWidth = 600;
    GameObject* bar = UiBuild::Node("m_SliderParent", parent, {0, -250}, {kWidth, 120}, {0.5f, 1});
    // The group gives the fill, the stars and the butterfly one shared alpha.
    bar->AddComponent<CanvasGroup>();
    Image* back = UiBuild::Picture("StarSliderBack", bar, "Textures/ui/progress_back", {0, 0}, {kWidth, 44});
    back->raycastTarget = false;
    Image* fill = UiBuild::Picture("m_StarSlider", bar, "Textures/ui/progress_fill_gold", {0, 0}, {kWidth, 44});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // The bar starts empty; only the fill amount has to change to show progress, not the width.
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    header.m_SliderParent = bar;
    header.m_StarSlider = fill;
    const char* names[3] = {"m_FirstStarImage", "m_SecondStarImage", "m_ThirdStarImage"};
    const char* texts[3] = {"m_FirstStarText", "m_SecondStarText", "m_ThirdStarText"};
    for (int i = 0; i < 3; ++i) {
        // Maps a threshold to an offset from the bar's centre, which is why a half is subtracted:
        // 4 gives 600 * (0.4 - 0.5) = -60, 7 gives 120 and 10 gives 300, the right end. Dividing
        // by 10.f keeps the fraction.
        const float x = kWidth * (DailyWordRegion::kStarThresholds[i] / 10.f - 0.5f);
        Image* star = UiBuild::Picture(names[i], bar, DailyWordRegion::m_NoFillStar, {x, 4}, {100, 100});
        star->raycastTarget = false;
        Text* number = UiBuild::Label(texts[i], &star->gameObject(), std::to_string(DailyWordRegion::kStarThresholds[i]),
                                      {0, -4}, {80, 50}, TextStyles::Body.Sized(36).Colored(Palette::StarPending));
        number->raycastTarget = false;
        header.m_StarImages[i] = star;
        header.m_StarTexts[i] = number;
    }
    // Sits 50 units left of the bar's left end, at x = -350.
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

    // Collects pointers while the tree is built; every field set below must be in place before
    // BindHeader.
    DailyHeaderParts header;
    header.m_DailyGamePanel = DailyGamePanel::Create(canvasObj);

    // The board group: hidden while the calendar is up.
    GameObject* game = UiBuild::Fill("m_GameScenePanel", canvasObj);
    header.m_GameScenePanel = game;
    // These parts are still being completed after this call: the side buttons, the hint mask and
    // the coin counter below all work on the same struct.
    BoardParts parts = BoardBuilder::BuildParts(game);
    parts.m_Pan->gameObject().AddComponent<KeyboardInput>();
    BoardBuilder::BuildSideButtons(game, parts, 250, 700);
    StarBar(game, header);
    header.m_WordOnlineBtn = BoardBuilder::RoundButton("m_WordOnlineBtn", game, "Textures/ui/btn_round_orange", "Textures/icons/dictionary",
                                         {-90, -250}, 128, {1, 1});
    header.m_MakeMoeny = MakeMoneyButton::Create(game, {90, -250}, {0, 1});

    BoardBuilder::BuildHintMask(game, parts);

    // Header over both: back, lives and the coin counter.
    header.m_BackBtn = BoardBuilder::RoundButton("m_BackBtn", canvasObj, "Textures/ui/btn_round_back", "Textures/icons/back", {90, -100},
                                   128, {0, 1});
    LifeNumButton* lives = LifeNumButton::Create(canvasObj, {-60, -100}, {0.5f, 1});
    header.m_LifeCanvas = &lives->gameObject();
    MoneyButton* money = MoneyButton::Create(canvasObj, {-166, -100}, {1, 1});
    money->transform().localScale = {0.9f, 0.9f, 1};
    // Must come before BindParts, which is given the struct further down.
    parts.m_MoneyBtn = &money->gameObject();

    // The board component has its own stretched object beside the board group, so hiding
    // m_GameScenePanel does not deactivate the board.
    GameObject* go = GameObject::Create("WordRegion", canvasObj);
    go->transform().Stretch();
    auto* board = go->AddComponent<DailyWordRegion>();
    board->BindParts(parts);
    board->BindHeader(header);
    // Needs the finished board as well as the cancel button, so it follows the binding.
    BoardBuilder::BindCancel(board, parts.m_CancelCustomHintBtn);
    return board;
}

void DailyGameScene::Build(Scene&) { BuildObjects(); }

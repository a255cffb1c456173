#include "puzzle/CrossGameScene.h"

#include <string>

#include "core/TextStyle.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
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
#include "puzzle/TextTipPreview.h"
#include "puzzle/WordRegion.h"
#include "widgets/hud/LifeNumButton.h"
#include "widgets/hud/LuckyPlateButton.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "widgets/hud/MoneyButton.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;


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

    // The first-level tutorial lowers the wheel's parent to 0, where it still fits.
    BoardBuilder::BuildSideButtons(canvasObj, parts, 300, 720);

    CrossHeaderParts header;
    // Header parts that the complete screen covers: the level title, lucky spin, dictionary and cash.
    // The title sits between the back button and the counter's coin, a little left of the middle.
    Text* title = UiBuild::Label("m_Level", canvasObj, "LEVEL", {-60, -100}, {440, 110}, TextStyles::SceneTitle.Sized(70));
    title->transform().anchorMin = title->transform().anchorMax = {0.5f, 1};
    title->wrap = false;
    header.m_Level = title;
    header.m_LuckyBtn = LuckyPlateButton::Create(canvasObj, {90, -240}, {0, 1});
    header.m_WordOnlineBtn = BoardBuilder::RoundButton("m_WordOnlineBtn", canvasObj, "Textures/ui/btn_round_orange",
                                         "Textures/icons/dictionary", {-90, -240}, 128, {1, 1});
    header.m_MakeMoeny = MakeMoneyButton::Create(canvasObj, {-250, -240}, {1, 1});

    header.m_CompletePanel = GameCompletePanel::Create(canvasObj);

    // Drawn above the complete screen: back, coin counter and the lives display, which takes the title's place
    // while the complete screen is up (the next level costs a life).
    header.m_BackBtn = BoardBuilder::RoundButton("m_BackBtn", canvasObj, "Textures/ui/btn_round_back", "Textures/icons/back", {90, -100},
                                   128, {0, 1});
    MoneyButton* money = MoneyButton::Create(canvasObj, {-166, -100}, {1, 1});
    money->transform().localScale = {0.9f, 0.9f, 1};
    parts.m_MoneyBtn = &money->gameObject();
    header.m_LifeNumBtn = LifeNumButton::Create(canvasObj, {-60, -100}, {0.5f, 1});
    header.m_LifeNumBtn->gameObject().SetActive(false);

    BoardBuilder::BuildHintMask(canvasObj, parts);

    // The tutorial's controller is up before the board so that the board's load can ask it.
    GuideCrossModeController::Create(canvasObj);

    GameObject* go = GameObject::Create("WordRegion", canvasObj);
    go->transform().Stretch();
    auto* board = go->AddComponent<WordRegion>();
    board->BindParts(parts);
    board->BindHeader(header);
    BoardBuilder::BindCancel(board, parts.m_CancelCustomHintBtn);
    return board;
}

void CrossGameScene::Build(Scene&) { BuildObjects(); }

/*
 * Checks the smaller parts of the puzzle board: cell size and word placement, hint prices, the
 * link between words and their board, letters in flight and the encouragement banner. The layout
 * tests compare plain calculations, while the others load a small level on the fixture's board and
 * let game time pass.
 */
#include <gtest/gtest.h>

#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/EncourageEffect.h"
#include "puzzle/GridLayout.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "puzzle/Prop.h"
#include "puzzle/PropController.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

using namespace puzzletest;

TEST(GridLayout, CellSizeFitsTheTighterSideAndNeverExceedsTheCap) {
    struct Case {
        eng::Vec2 container;
        int rows, cols;
        float expected;
    };
    // The gap between cells is 6% of a cell, so n cells take n + (n - 1) * 0.06 cell sizes. In the
    // first case the height allows 300 / 3.12, about 96, and the width 1000 / 4.18, about 239; the
    // smaller one wins.
    const Case cases[] = {
        {{1000, 300}, 3, 4, 300 / (3 + 2 * 0.06f)},    // height decides
        {{300, 2000}, 3, 4, 300 / (4 + 3 * 0.06f)},    // width decides
        {{2000, 2000}, 2, 2, GridLayout::kMaxCellSize}, // capped
        {{1000, 720}, 0, 4, GridLayout::kMaxCellSize},  // no grid
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GridLayout::CellSize(c.container, c.rows, c.cols), c.expected) << c.rows << "x" << c.cols;
}

TEST_F(PuzzleTest, GridLayoutStartsWordsAtTheirFirstCellOfACentredGrid) {
    AnswerInfo info;
    info.firstLetterRow = 2;
    info.firstLetterCol = 1;
    eng::RectTransform& rect = eng::GameObject::Create("Word")->transform();
    const float s = 100;
    GridLayout::PlaceWord(info, rect, {1000, 800}, s, 3, 4);
    // Gives 418 wide and 312 high. The word starts at x = 291 + 106 = 397 and y = -(244 + 212) =
    // -456, negative because y grows upwards from the top left pivot.
    const float gridWidth = 4 * s + 3 * s * GridLayout::SpaceScale;
    const float gridHeight = 3 * s + 2 * s * GridLayout::SpaceScale;
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, (1000 - gridWidth) / 2 + 1 * s * 1.06f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -((800 - gridHeight) / 2 + 2 * s * 1.06f));
    EXPECT_EQ(rect.pivot, (eng::Vec2{0, 1}));
}

TEST(HintPrices, OneTableForTheButtonsAndTheHints) {
    for (auto [type, price] : {std::pair{PropType::RandomHint, 100}, {PropType::CustomHint, 200}, {PropType::RocketHint, 300}}) {
        EXPECT_EQ(Prop::PriceOf(type), price);
        EXPECT_EQ(PropController::Instance().GetProp(type).Price, price);
    }
}

TEST_F(PuzzleTest, WordsAndCellsServeTheBoardThatBuiltThem) {
    LoadAndEnter();
    LineWord* cats = board->GetLineWord("cats");
    ASSERT_NE(cats, nullptr);
    EXPECT_EQ(cats->Board(), board);
    // The crossing of CATS and SAT registered with this board: the second cell there is covered.
    EXPECT_TRUE(board->GetLineWord("sat")->GetCell(0)->IsCover());
}

TEST_F(PuzzleTest, LettersInFlightOutliveTheirBoardQuietly) {
    LoadAndEnter();
    board->CheckAnswer("cats");
    Seconds(0.25);  // the preview pulse ends and the letters take off
    eng::GameObject::Destroy(&board->gameObject());
    // Long enough for the letters to arrive after their board is gone; they must cope without it.
    Seconds(1.5);
    EXPECT_EQ(WordRegionBase::Instance(), nullptr);
}

TEST_F(PuzzleTest, EncouragementWithoutItsTemplateStillShowsTheStandardBanner) {
    struct Case {
        const char* enBgIndex;
        const char* sprite;
    };
    // An index that is not a plain number, or is empty, falls back to the first banner.
    for (Case c : {Case{"3", "encourage_3"}, Case{"x3", "encourage_1"}, Case{"", "encourage_1"}}) {
        GameScenery scenery = SmallScenery();
        scenery.enBgIndex = c.enBgIndex;
        board->SetLevel(SmallLevel(), scenery);
        board->Load(true);
        Seconds(1.0);
        board->RefreshEncourageWord(true);
        EncourageEffect* fx = board->m_EffectParent->GetComponentInChildren<EncourageEffect>(true);
        ASSERT_NE(fx, nullptr) << c.enBgIndex;
        ASSERT_TRUE(fx->m_Banner && fx->m_Banner->sprite) << c.enBgIndex;
        EXPECT_NE(fx->m_Banner->sprite->name.find(c.sprite), std::string::npos) << c.enBgIndex << " " << fx->m_Banner->sprite->name;
        // The old effect is removed and a frame is run, so the search in the next round cannot
        // find it again.
        board->DestroyPlayingEffect();
        Frames(1);
    }
}

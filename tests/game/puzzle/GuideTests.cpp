/*
 * Drives the first-level swipe tutorial on a small board and checks which word it teaches, what it
 * lifts above the screen and when its finger and lines are visible. Entering a level starts the
 * tutorial if the level number, the replay flag and a saved flag permit it. FindThisAnswer then
 * stands in for a successful swipe and moves the lesson on until no answer is left. The guide is
 * created before the level is entered, which SetUp takes care of. The last test covers a separate
 * tip overlay that blocks drawing.
 */
#include <gtest/gtest.h>

#include "core/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "puzzle/GuideCrossModeController.h"
#include "puzzle/GuideSlidePanLetter.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/LineWord.h"
#include "puzzle/Pan.h"
#include "puzzle/PanLetter.h"
#include "puzzle/ShowTipGuide.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

using namespace eng;

namespace {

// The small test level renumbered to 1, the level at which the tutorial starts.
GameLevel LevelOne() {
    GameLevel level = puzzletest::SmallLevel();
    level.level = "1";
    return level;
}

// Returns the canvas only if it overrides sorting, so null covers both a missing canvas and one
// without an order of its own.
const Canvas* OwnOrder(const GameObject& go) {
    const Canvas* c = go.GetComponent<Canvas>();
    return c && c->overrideSorting ? c : nullptr;
}

class GuideTest : public puzzletest::PuzzleTest {
protected:
    void SetUp() override {
        // The base SetUp comes first because the guide is created under the parent of its board.
        PuzzleTest::SetUp();
        guide = GuideCrossModeController::Create(board->gameObject().parent());
        Frames(1);
    }
    GuideSlidePanLetter* Overlay() const { return guide->m_SlidePanletter.Get(); }
    // Gives null for an answer the board does not have. The tests use the result directly, so they
    // must pass answers of the loaded level.
    LineWord* Word(const std::string& answer) const {
        for (LineWord* w : board->GetLineWords())
            if (w->Answer == answer) return w;
        return nullptr;
    }
    void Press(bool down) {
        Input::QueuePointer(down ? Input::PointerAction::Down : Input::PointerAction::Up, {540, 1800});
        Frames(1);
    }
    GuideCrossModeController* guide = nullptr;
};

} // namespace

TEST_F(GuideTest, LevelOneTeachesTheFirstUnfoundAnswerAndAcceptsOnlyIt) {
    LoadAndEnter(LevelOne());
    ASSERT_TRUE(guide->IsRunning());
    EXPECT_EQ(guide->m_CurGuideLevel, "1");
    EXPECT_EQ(guide->m_CurGuideAnswer, "cats") << "first in layout order";
    // The default passed is true, so false can come only from a stored value: the guide has marked
    // itself as shown.
    EXPECT_FALSE(PlayerPrefsUtil::GetBool(GuideCrossModeController::FirstLevelSlideWordGuide, true));
    EXPECT_TRUE(guide->CheckSwipeWordResult("cats"));
    EXPECT_FALSE(guide->CheckSwipeWordResult("act")) << "another answer";
    EXPECT_FALSE(guide->CheckSwipeWordResult("cast")) << "a bonus word";

    GuideSlidePanLetter* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->m_Content->activeSelf());
    EXPECT_EQ(overlay->m_TipText->text(), "Swipe the word <color=#F1DB13>CATS</color>");
    ASSERT_EQ(overlay->m_PanLetters.size(), 4u);
    for (auto& letter : overlay->m_PanLetters) {
        const Canvas* c = OwnOrder(letter->gameObject());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->sortingLayer, SortingLayer::UpUI);
        EXPECT_EQ(c->sortingOrder, 12);
    }
    for (LetterCell* cell : Word("cats")->GetAllShowLetterCell()) {
        const Canvas* c = OwnOrder(cell->gameObject());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->sortingOrder, 10);
    }
    const Canvas* wheel = OwnOrder(board->GetPan()->gameObject());
    ASSERT_NE(wheel, nullptr);
    // The lifted parts stack as wheel 9, answer cells 10 and wheel letters 12, which keeps the
    // letters above their own wheel.
    EXPECT_EQ(wheel->sortingOrder, 9);
    // Four letters are joined by three lines.
    EXPECT_EQ(overlay->VisibleLineCount(), 3);

    // The taught word found: 0.5 s later the next one, with the next opening.
    Word("cats")->FindThisAnswer();
    Frames(1);
    EXPECT_FALSE(overlay->m_Content->activeSelf());
    EXPECT_EQ(OwnOrder(board->GetPan()->gameObject()), nullptr) << "the wheel's own order is removed";
    Seconds(0.6);
    EXPECT_EQ(guide->m_CurGuideAnswer, "act");
    EXPECT_EQ(overlay->m_TipText->text(), "Great! Swipe the word <color=#F1DB13>ACT</color>");

    // Every answer found ends the tutorial and removes the overlay.
    Word("act")->FindThisAnswer();
    Seconds(0.6);
    Word("sat")->FindThisAnswer();
    Seconds(1);
    EXPECT_FALSE(guide->IsRunning());
    EXPECT_EQ(Overlay(), nullptr);
    // With no lesson running, the word filter lets any swipe through.
    EXPECT_TRUE(guide->CheckSwipeWordResult("anything"));
}

TEST_F(GuideTest, NoTutorialInAReplayAfterTheFirstTimeOrOnOtherLevels) {
    struct Case {
        const char* name;
        std::string level;
        bool replay;
        bool firstTime;
    };
    // Each row breaks one of the three conditions and keeps the other two. The check after the
    // loop meets all three, which shows that the refusals were not caused by something else.
    for (const Case& c : {Case{"replay", "1", true, true}, Case{"shown before", "1", false, false},
                          Case{"level 2", "2", false, true}}) {
        PlayerPrefsUtil::SetBool(GuideCrossModeController::FirstLevelSlideWordGuide, c.firstTime);
        board->IsPlayOldLevel = c.replay;
        EXPECT_FALSE(guide->CheckFirstLevelGuide(c.level)) << c.name;
    }
    board->IsPlayOldLevel = false;
    PlayerPrefsUtil::SetBool(GuideCrossModeController::FirstLevelSlideWordGuide, true);
    EXPECT_TRUE(guide->CheckFirstLevelGuide("1"));

    PlayerPrefsUtil::SetBool(GuideCrossModeController::FirstLevelSlideWordGuide, false);
    LoadAndEnter(LevelOne());
    EXPECT_FALSE(guide->IsRunning());
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(guide->CheckSwipeWordResult("act"));
}

TEST_F(GuideTest, PressHidesFingerAndLineReleaseBringsThemBack) {
    LoadAndEnter(LevelOne());
    GuideSlidePanLetter* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->FingerVisible()) << "the first word's finger starts at once";
    Press(true);
    EXPECT_FALSE(overlay->FingerVisible());
    EXPECT_EQ(overlay->VisibleLineCount(), 0);
    Press(false);
    EXPECT_TRUE(overlay->FingerVisible()) << "at once for the first word";
    EXPECT_EQ(overlay->VisibleLineCount(), 3);

    Word("cats")->FindThisAnswer();
    Seconds(0.6);
    ASSERT_EQ(guide->m_CurGuideAnswer, "act");
    Press(true);
    Press(false);
    // ACT has three letters, so two lines come back at once while the finger still waits.
    EXPECT_EQ(overlay->VisibleLineCount(), 2);
    EXPECT_FALSE(overlay->FingerVisible()) << "later words wait 0.5 s";
    Seconds(0.55);
    EXPECT_TRUE(overlay->FingerVisible());
    // One pass: 3 letters × 0.4 s, then 0.2 s, then hidden until the 2.8 s repeat.
    Seconds(1.5);
    // The finger appeared 0.5 s after the release, so about 1.55 s of its pass have gone by, more
    // than the 3 * 0.4 + 0.2 = 1.4 s it lasts.
    EXPECT_FALSE(overlay->FingerVisible());
    Seconds(1.0);
    EXPECT_TRUE(overlay->FingerVisible());
}

TEST_F(GuideTest, RepeatedLetterUsesTheFirstMatchingWheelLetter) {
    GameLevel level;
    level.level = "1";
    level.sceneryId = "1";
    level.letterString = "tac";
    level.answerLayout = "4_1_tact,1,0,0";
    LoadAndEnter(level, puzzletest::SmallScenery());
    GuideSlidePanLetter* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    // There is one entry per letter of the word, not of the wheel. Both t's of "tact" point at the
    // single t of "tac", so the finger's path ends where it began.
    ASSERT_EQ(overlay->m_PanLetters.size(), 4u);
    EXPECT_EQ(overlay->m_PanLetters[0].Get(), overlay->m_PanLetters[3].Get());
    EXPECT_EQ(overlay->m_FingerPath.front().xy(), overlay->m_FingerPath.back().xy());
}

TEST(GuideTipText, OpeningsTakeTurns) {
    EXPECT_EQ(GuideSlidePanLetter::TipText(0, "cat"), "Swipe the word <color=#F1DB13>CAT</color>");
    EXPECT_EQ(GuideSlidePanLetter::TipText(1, "act"), "Great! Swipe the word <color=#F1DB13>ACT</color>");
    EXPECT_EQ(GuideSlidePanLetter::TipText(2, "a"), "Nice! Swipe the word <color=#F1DB13>A</color>");
    // Index 3 wraps round to the first of the three openings.
    EXPECT_EQ(GuideSlidePanLetter::TipText(3, "b"), "Swipe the word <color=#F1DB13>B</color>");
}

TEST_F(GuideTest, TipOverlayBlocksSwipingUntilConfirmed) {
    LoadAndEnter(LevelOne());
    ASSERT_TRUE(guide->IsRunning());
    GameObject* go = GameObject::Create("TipGuide", board->gameObject().parent());
    // The object is inactive while the component is added and is switched on afterwards. The
    // drawer refuses lines from then on, even before Begin is called.
    go->SetActive(false);
    auto* tip = go->AddComponent<ShowTipGuide>();
    go->SetActive(true);
    LineDrawer* drawer = LineDrawer::Instance();
    ASSERT_NE(drawer, nullptr);
    EXPECT_FALSE(drawer->IsCanDrawLine());
    int called = 0;
    GameObject* lifted = &board->GetPan()->gameObject();
    tip->Begin({lifted}, [&called] { ++called; });
    ASSERT_NE(OwnOrder(*lifted), nullptr);
    tip->OnGotIt();
    Frames(1);
    EXPECT_TRUE(drawer->IsCanDrawLine());
    EXPECT_EQ(called, 1);
    // Confirming also ends the running tutorial, which had lifted the wheel as well, so the wheel
    // is left with no order of its own.
    EXPECT_FALSE(guide->IsRunning());
    EXPECT_EQ(OwnOrder(*lifted), nullptr);
}

/*
 * Types on a keyboard and checks that the letter wheel behaves as it does under a swipe. Queued
 * text and keys are handled when a frame runs; accepted letters go into LineDrawer's
 * currentIndexes, which the preview text, highlights and connecting lines must match. Return hands
 * the word to the board, which judges it and clears the selection. Typing is taken in the Start
 * state with no finger down. Sounds from the journal show whether a key was accepted or refused.
 */
#include "tests/game/puzzle/PuzzleTestSupport.h"

#include "puzzle/BoardQuery.h"
#include "puzzle/KeyboardInput.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/LineTool.h"
#include "puzzle/LineWord.h"
#include "puzzle/Pan.h"
#include "puzzle/PanLetter.h"
#include "puzzle/TextTipPreview.h"

using namespace puzzletest;
using eng::Input;
using eng::KeyCode;

// ChooseSlot returns the lowest unselected slot holding the letter, ignoring case, or -1. In TEER
// with slot 1 taken, 'e' gives slot 2; with slot 2 taken, it gives slot 1, so the order of
// selection does not matter.
TEST(KeyboardLetterChoice, RepeatedLettersAreTakenInSlotOrderUntilUsedUp) {
    struct Case {
        const char* wheel;
        std::vector<int> selected;
        char typed;
        int slot;
    };
    const Case cases[] = {
        {"TEER", {}, 'e', 1},     {"TEER", {1}, 'e', 2},   {"TEER", {1, 2}, 'e', -1},  // the third E is refused
        {"TEER", {2}, 'E', 1},    {"TEER", {}, 't', 0},    {"TEER", {0}, 't', -1},
        {"TEER", {}, 'x', -1},    {"TEER", {}, '1', -1},   {"", {}, 'a', -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyboardInput::ChooseSlot(c.wheel, c.selected, c.typed), c.slot)
            << c.wheel << " '" << c.typed << "' after " << c.selected.size();
}

namespace {

/// TREE across the top row, TEE down from its T: two E's on the wheel.
GameLevel TreeLevel() {
    GameLevel level;
    level.level = "21";
    level.sceneryId = "1";
    level.letterString = "tree";
    level.aloneAnswer = "tee";
    level.answerLayout = "3_4_tree,1,0,0|tee,0,0,0";
    level.extra = "";
    return level;
}

class KeyboardTest : public PuzzleTest {
protected:
    // The input component is added before the level loads. The journal is cleared once play has
    // started, so the sound lists compared later begin with the first key typed.
    void Enter() {
        board->GetPan()->gameObject().AddComponent<KeyboardInput>();
        LoadAndEnter(TreeLevel());
        ASSERT_EQ(board->CurGameState, GameState::Start);
        eng::Journal::Clear();
    }
    // Runs a frame after every character, so each is handled by itself; tests about several keys
    // in one frame queue them directly.
    static void Type(const std::string& text) {
        for (char c : text) {
            Input::QueueText(std::string(1, c));
            Frames(1);
        }
    }
    static void Press(KeyCode key) {
        Input::QueueKey(key);
        Frames(1);
    }
    static LineDrawer& Drawer() { return *LineDrawer::Instance(); }
    static std::string Preview() { return TextTipPreview::Instance()->GetText(); }
    // Sorted because wheel positions need not follow the spelling of the word; entries without a
    // letter object are skipped.
    std::vector<char> Highlighted() {
        std::vector<char> out;
        for (auto& letter : board->GetPan()->m_letterTexts)
            if (letter && letter->IsSelected()) out.push_back(static_cast<char>(letter->Letter()));
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<std::string> Sounds() { return eng::Journal::Sounds(); }
};

} // namespace

TEST_F(KeyboardTest, TypedLettersSelectBothEsAndShowAsASwipeDoes) {
    Enter();
    // The wheel's order is read rather than assumed. The slots holding E, collected in ascending
    // order, are exactly the order in which typed E's must be taken.
    const std::string wheel = BoardQuery::WheelLetters();
    Type("ee");
    std::vector<int> es;
    for (size_t k = 0; k < wheel.size(); ++k)
        if (wheel[k] == 'E') es.push_back(static_cast<int>(k));
    ASSERT_EQ(es.size(), 2u);
    EXPECT_EQ(Drawer().currentIndexes, es);
    EXPECT_EQ(Preview(), "EE");
    EXPECT_TRUE(TextTipPreview::Instance()->IsVisible());
    EXPECT_EQ(Highlighted(), (std::vector<char>{'e', 'e'}));
    // Two selected letters are joined by one line, so the count is one less than the number of
    // letters.
    EXPECT_EQ(Drawer().m_LineTool->VisibleCount(), 1);

    // A third E is used up and a letter not on the wheel is not there: neither changes anything.
    Type("e");
    Type("x");
    Type("7");
    EXPECT_EQ(Drawer().currentIndexes, es);
    EXPECT_EQ(Preview(), "EE");
    // The select sounds are numbered by the new length of the word. The third E, the missing x and
    // the digit each give one refusal and leave the selection alone.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"letter_select_1", "letter_select_2", "letter_refuse",
                                                  "letter_refuse", "letter_refuse"}));
}

TEST_F(KeyboardTest, BackspaceRemovesTheLastLetterAndEnterHandsTheWordIn) {
    Enter();
    // The x is not on the wheel and is refused, so Backspace works on TRE and leaves TR.
    Type("trex");
    Press(KeyCode::Backspace);
    EXPECT_EQ(Preview(), "TR");
    EXPECT_EQ(Drawer().currentIndexes.size(), 2u);
    EXPECT_EQ(Drawer().m_LineTool->VisibleCount(), 1);
    // The number is the length before the removal: taking the third letter away plays 3.
    EXPECT_EQ(Sounds().back(), "letter_deselect_3");
    // Backspace down to nothing puts the wheel back at rest; one more is refused.
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    EXPECT_TRUE(Drawer().currentIndexes.empty());
    EXPECT_FALSE(TextTipPreview::Instance()->IsVisible());
    EXPECT_TRUE(Highlighted().empty());
    Press(KeyCode::Backspace);
    EXPECT_EQ(Sounds().back(), "letter_refuse");
    Press(KeyCode::Return);  // nothing to hand in
    EXPECT_EQ(board->ErrorNum(), 0);

    Type("tree");
    // The wheel has to be free for the next word at once, while the answer gets a second to show
    // in the grid.
    Press(KeyCode::Return);
    EXPECT_TRUE(Drawer().currentIndexes.empty());
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_EQ(Drawer().m_LineTool->VisibleCount(), 0);
    Seconds(1.0);
    EXPECT_TRUE(board->GetLineWord("tree")->IsDataShow);
    EXPECT_TRUE(board->GetLineWord("tree")->IsShow);
    EXPECT_TRUE(Played("answer_word"));

    // A wrong word is judged wrong, as a swipe's would be.
    Type("ret");
    Press(KeyCode::Return);
    EXPECT_EQ(board->ErrorNum(), 1);
    EXPECT_TRUE(Played("word_invalid"));
}

TEST_F(KeyboardTest, KeysInOneFrameKeepTheirOrder) {
    Enter();
    // Handled in order, TR loses its R and gains an E. Taking all text before the keys would give
    // TR, and keys before text would give TRE.
    Input::QueueText("tr");
    Input::QueueKey(KeyCode::Backspace);
    Input::QueueText("e");
    Frames(1);
    EXPECT_EQ(Preview(), "TE");
}

TEST_F(KeyboardTest, NoTypingOutsidePlayOrWhileAFingerIsDown) {
    board->GetPan()->gameObject().AddComponent<KeyboardInput>();
    // Loaded step by step instead of through Enter, because the test must type during StartAni,
    // before play begins.
    board->SetLevel(TreeLevel(), SmallScenery());
    board->Load(true);
    Frames(3);
    ASSERT_EQ(board->CurGameState, GameState::StartAni);
    Type("tr");
    EXPECT_TRUE(Drawer().currentIndexes.empty());
    Seconds(1.0);
    ASSERT_EQ(board->CurGameState, GameState::Start);

    // A finger pressed away from the letters owns the wheel until it lifts.
    Input::QueuePointer(Input::PointerAction::Down, {0, 0});
    Frames(1);
    Type("t");
    EXPECT_TRUE(Drawer().currentIndexes.empty());
    Input::QueuePointer(Input::PointerAction::Up, {0, 0});
    Frames(1);
    Type("t");
    EXPECT_EQ(Preview(), "T");

    // A press on the wheel takes over a typed word, as a new swipe would.
    std::vector<int> slots;
    // Finds where R lies on this wheel and turns its world position into the layout coordinates
    // that pointer input uses. The T typed before must be dropped, leaving R and not TR.
    ASSERT_TRUE(BoardQuery::SlotsForWord("r", slots, nullptr));
    const eng::Vec2 at = eng::Screen::WorldToLayout(board->GetPan()->SlotWorldPosition(slots[0]).xy());
    Input::QueuePointer(Input::PointerAction::Down, at);
    Frames(2);
    EXPECT_EQ(Preview(), "R");
    Input::QueuePointer(Input::PointerAction::Up, at);
    Frames(1);
}

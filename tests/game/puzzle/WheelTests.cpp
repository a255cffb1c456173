/*
 * Checks the letter wheel in two layers: its slot geometry and stored order, then whole swipes on
 * a live board. The geometry tests call static functions of Pan and need no engine. The WheelTest
 * cases call LoadAndEnter, queue pointer events at slot positions, step frames, and then read the
 * selection, the preview, the journal and the stored preferences. Swipes count only once the board
 * has reached GameState::Start, so most tests let the entrance finish first. Slot numbers run
 * along the wheel, while m_sequenceList maps each letter to the slot it stands on.
 */
#include "tests/game/puzzle/PuzzleTestSupport.h"

#include "core/Palette.h"
#include "puzzle/BoardQuery.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/LineTool.h"
#include "puzzle/LineWord.h"
#include "puzzle/Pan.h"
#include "puzzle/PanLetter.h"
#include "puzzle/TextTipPreview.h"

using namespace puzzletest;
using eng::Vec2;

TEST(PanMath, RadiusAndScaleFollowTheLetterCount) {
    struct Row {
        int n;
        float radius, scale;
    };
    // From three to eight letters the radius grows by 8.6 and the scale shrinks by 0.06 per
    // letter: five letters give 215 + 2 * 8.6 = 232.2 and 1 - 2 * 0.06 = 0.88. The row for ten
    // repeats the values for eight, so both stop changing there.
    const Row rows[] = {{3, 215, 1}, {4, 223.6f, 0.94f}, {5, 232.2f, 0.88f}, {6, 240.8f, 0.82f},
                        {7, 249.4f, 0.76f}, {8, 258, 0.7f}, {10, 258, 0.7f}};
    for (const Row& r : rows) {
        float radius = 0, scale = 0;
        Pan::SlotMetrics(r.n, radius, scale);
        EXPECT_NEAR(radius, r.radius, 1e-3) << r.n;
        EXPECT_NEAR(scale, r.scale, 1e-4) << r.n;
    }
}

TEST(PanMath, SlotZeroIsAtTheTopAndSlotsRunCounterClockwise) {
    Vec2 top = Pan::SlotPosition(0, 4, 200);
    EXPECT_NEAR(top.x, 0, 1e-3);
    EXPECT_NEAR(top.y, 200, 1e-3);
    Vec2 next = Pan::SlotPosition(1, 4, 200);  // a quarter turn counter-clockwise: the left
    EXPECT_NEAR(next.x, -200, 1e-3);
    EXPECT_NEAR(next.y, 0, 1e-3);
    // Three slots are 120 degrees apart, which puts slot 1 near (-186, -108). The checks pin only
    // its distance from the centre and that it lies on the left.
    Vec2 third = Pan::SlotPosition(1, 3, 215);
    EXPECT_NEAR(std::hypot(third.x, third.y), 215, 1e-3);
    EXPECT_LT(third.x, 0);
}

TEST(PanMath, StoredArrangementMustBeAPermutation) {
    struct Row {
        const char* text;
        int n;
        bool ok;
    };
    // One valid order, then the ways a text can fail: too few or too many entries, a non-number, a
    // repeat, an index outside 0..2, a missing entry and a stray space. With n = 3, "0|1|3" has
    // the right length but names a slot that does not exist.
    const Row rows[] = {{"2|0|1", 3, true}, {"0|1", 3, false}, {"0|1|2|3", 3, false}, {"0|x|2", 3, false},
                        {"0|1|1", 3, false}, {"0|1|3", 3, false}, {"0||1", 3, false}, {"", 3, false},
                        {"1|0|-1", 3, false}, {"1 |0|2", 3, false}};
    for (const Row& r : rows) {
        std::vector<int> out;
        EXPECT_EQ(Pan::ParseSequence(r.text, r.n, out), r.ok) << r.text;
    }
    // Success alone would not show that the order survives, so the parsed values are compared too.
    std::vector<int> out;
    ASSERT_TRUE(Pan::ParseSequence("2|0|1", 3, out));
    EXPECT_EQ(out, (std::vector<int>{2, 0, 1}));
}

class WheelTest : public PuzzleTest {
protected:
    Pan* pan() { return board->GetPan(); }
    /// Layout position of wheel slot k.
    Vec2 Slot(int k) { return eng::Screen::WorldToLayout(pan()->SlotWorldPosition(k).xy()); }
    // Pointer events are only queued, so frames must run before a check can see their effect. Two
    // frames follow a press or a move and one follows a release.
    void Down(Vec2 p) { eng::Input::QueuePointer(eng::Input::PointerAction::Down, p); Frames(2); }
    void Move(Vec2 p) { eng::Input::QueuePointer(eng::Input::PointerAction::Move, p); Frames(2); }
    void Up(Vec2 p) { eng::Input::QueuePointer(eng::Input::PointerAction::Up, p); Frames(1); }
    // Returns a copy, so a later drag does not change a list the test already holds.
    std::vector<int> Selected() { return LineDrawer::Instance()->currentIndexes; }
};

TEST_F(WheelTest, ArrangementIsStoredUnderTheLetterStringAndReused) {
    LoadAndEnter();
    const std::string stored = PlayerPrefsUtil::GetString("stac", "");
    std::vector<int> seq;
    // ParseSequence also serves as the check here: it accepts only a permutation of 0..3, so a
    // partial or foreign value under the key would fail.
    ASSERT_TRUE(Pan::ParseSequence(stored, 4, seq)) << stored;
    EXPECT_NE(seq, (std::vector<int>{0, 1, 2, 3}));  // a first arrangement is never the identity
    EXPECT_EQ(pan()->m_sequenceList, seq);
    const std::string wheel = BoardQuery::WheelLetters();
    // Loading the same letters again (a restart) keeps the order.
    board->Load(false);
    Seconds(1.0);
    EXPECT_EQ(BoardQuery::WheelLetters(), wheel);
    // A damaged stored value is replaced by a new arrangement.
    PlayerPrefsUtil::SetString("stac", "0|0|1|2");
    board->Load(false);
    Seconds(1.0);
    // The damaged text repeats 0 and would be refused, so a successful parse proves that loading
    // wrote a new arrangement over it.
    ASSERT_TRUE(Pan::ParseSequence(PlayerPrefsUtil::GetString("stac", ""), 4, seq));
}

TEST_F(WheelTest, LettersStandAtTheirSlotsAndShuffleMovesAtLeastTwo) {
    LoadAndEnter();
    const auto before = pan()->m_sequenceList;
    for (size_t i = 0; i < pan()->m_letterTexts.size(); ++i) {
        PanLetter* letter = pan()->m_letterTexts[i].Get();
        ASSERT_NE(letter, nullptr);
        // before[i] is the slot of letter i, while WheelLetters lists the letters by slot. With
        // the order 2|0|1|3, letter 0 must therefore appear at index 2 of that string. The
        // arithmetic raises the tile's lower-case letter to the upper case that WheelLetters uses.
        EXPECT_EQ(BoardQuery::WheelLetters()[static_cast<size_t>(before[i])],
                  static_cast<char>(letter->Letter() - 'a' + 'A'));
    }
    pan()->Shuffle();
    // Gives the letters time to slide to their new slots; the positions below are compared with a
    // tolerance of half a unit.
    Seconds(0.4);
    const auto after = pan()->m_sequenceList;
    int moved = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) ++moved;
        Vec2 at = pan()->m_letterTexts[i]->transform().anchoredPosition;
        Vec2 want = pan()->m_letterLocalPositions[static_cast<size_t>(after[i])].xy();
        EXPECT_NEAR(at.x, want.x, 0.5f);
        EXPECT_NEAR(at.y, want.y, 0.5f);
    }
    // A permutation cannot move just one letter, because the slot it takes must be given up by
    // another. Any real change therefore moves two or more.
    EXPECT_GE(moved, 2);
    std::vector<int> stored;
    ASSERT_TRUE(Pan::ParseSequence(PlayerPrefsUtil::GetString("stac", ""), 4, stored));
    // The shuffled order must reach the preferences as well, since the next load of the same
    // letters reads it from there.
    EXPECT_EQ(stored, after);
}

TEST_F(WheelTest, SingleLetterSetDoesNotHangTheShuffle) {
    GameLevel level = SmallLevel();
    level.letterString = "a";
    board->SetLevel(level, SmallScenery());
    board->Load(true);
    // One letter has only the identity arrangement. The rule that a new order must differ from the
    // old one cannot be met, so a search for a different one would never end, on loading or on
    // shuffling.
    EXPECT_EQ(pan()->m_sequenceList, (std::vector<int>{0}));
    pan()->Shuffle();
    EXPECT_EQ(pan()->m_sequenceList, (std::vector<int>{0}));
}

TEST_F(WheelTest, DraggingBackRemovesTheLastLetterAndNoLetterTwice) {
    LoadAndEnter();
    ASSERT_EQ(board->CurGameState, GameState::Start);
    Down(Slot(0));
    Move(Slot(1));
    Move(Slot(2));
    // The list holds slot numbers in the order they were touched. Returning to the slot before the
    // last removes the last entry, so moving to slot 1 turns {0, 1, 2} into {0, 1}.
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(TextTipPreview::Instance()->GetText(), BoardQuery::WheelLetters().substr(0, 3));
    EXPECT_TRUE(pan()->m_letterTexts.size() == 4);
    Move(Slot(1));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    Move(Slot(0));
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    Move(Slot(1));
    Move(Slot(0));  // back onto the first of two: removes the second
    // Slot 0 is now the only selected letter, so staying on it changes nothing and plays no sound;
    // the list of sounds below would show an extra entry otherwise.
    Move(Slot(0));
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    const auto& s = eng::Journal::Sounds();
    // The number is the length of the selection: after adding for a select, before removing for a
    // deselect. Going from three letters to two therefore plays letter_deselect_3.
    std::vector<std::string> want = {"letter_select_1", "letter_select_2", "letter_select_3", "letter_deselect_3",
                                     "letter_deselect_2", "letter_select_2", "letter_deselect_2"};
    EXPECT_EQ(std::vector<std::string>(s.begin(), s.end()), want);
    // The finger past the first letter draws one segment towards it.
    Move((Slot(0) + Slot(2)) / 2);
    // Slots 0 and 2 of four face each other, so their midpoint is the wheel's centre, where no
    // letter is hit. The one segment runs from the selected letter to the finger.
    EXPECT_EQ(LineDrawer::Instance()->m_LineTool->VisibleCount(), 1);
    Up(Slot(0));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(LineDrawer::Instance()->m_LineTool->VisibleCount(), 0);
}

TEST_F(WheelTest, TheCentreOfTheWheelSelectsNothing) {
    LoadAndEnter();
    Vec2 centre = eng::Screen::WorldToLayout(pan()->transform().position());
    Down(centre);
    // The small move makes sure that a drag beginning off the letters does not pick one up either.
    Move(centre + Vec2{5, 5});
    EXPECT_TRUE(Selected().empty());
    Up(centre);
}

TEST_F(WheelTest, OneLetterReleasesCountAsTapsAndTheFifthShowsTheHint) {
    LoadAndEnter();
    // Each press and release on one slot selects a single letter and drops it again. Four of these
    // only raise the counter; the fifth shows the message and sets the counter back to 0.
    for (int i = 0; i < 4; ++i) {
        Down(Slot(1));
        Up(Slot(1));
    }
    EXPECT_EQ(pan()->ClickNoUseSafeNum, 4);
    EXPECT_EQ(CountOf(eng::Journal::Sounds(), "letter_deselect_1"), 4);
    EXPECT_EQ(CountOf(eng::Journal::Messages(), "Swipe the letters"), 0);
    Down(Slot(1));
    Up(Slot(1));
    EXPECT_EQ(pan()->ClickNoUseSafeNum, 0);
    EXPECT_EQ(CountOf(eng::Journal::Messages(), "Swipe the letters"), 1);
}

TEST_F(WheelTest, SwipeThroughTheInputQueueFindsTheAnswer) {
    LoadAndEnter();
    std::string error;
    ASSERT_TRUE(BoardQuery::SwipeWord("cats", &error)) << error;
    // Lets the accepted word finish its pulse, after which its data and its cells must both be
    // shown.
    Seconds(1.0);
    LineWord* cats = board->GetLineWord("cats");
    EXPECT_TRUE(cats->IsDataShow);
    EXPECT_TRUE(cats->IsShow);
    EXPECT_TRUE(Played("answer_word"));
    EXPECT_TRUE(Played("answer_put_on_panel"));
    auto state = BoardQuery::BoardState();
    // ACT and SAT are still open, so finding CATS must leave the board playable.
    EXPECT_EQ(state["state"], "Start");
    EXPECT_EQ(state["answers"][0]["answer"], "cats");
    EXPECT_EQ(state["answers"][0]["revealed"], nlohmann::json({0, 1, 2, 3}));
    EXPECT_EQ(state["found_words"], nlohmann::json({"cats"}));

    EXPECT_FALSE(BoardQuery::SwipeWord("dog", &error));
    // The error must name the missing letter, in upper case as it stands on the wheel.
    EXPECT_NE(error.find("'D'"), std::string::npos) << error;
    EXPECT_FALSE(BoardQuery::SwipeWord("catss", &error));  // only one S on the wheel

    ASSERT_TRUE(BoardQuery::SwipeWord("ta", &error));  // two letters: wrong without a lookup
    // The count is 1 and not 3: the two words that could not be spelled were refused before any
    // swipe and did not count as wrong guesses.
    EXPECT_EQ(board->ErrorNum(), 1);
    EXPECT_TRUE(Played("word_invalid"));
}

TEST_F(WheelTest, ANewSwipeCompletesThePreviousPulseAtOnce) {
    LoadAndEnter();
    std::string error;
    ASSERT_TRUE(BoardQuery::SwipeWord("sat", &error, 1));
    LineWord* sat = board->GetLineWord("sat");
    EXPECT_FALSE(sat->IsDataShow);  // still pulsing
    std::vector<int> slots;
    ASSERT_TRUE(BoardQuery::SlotsForWord("act", slots, &error));
    // Only the press is queued and a single frame runs, so the flag below can change only because
    // the new swipe cut the pulse short, not because the pulse ran out.
    eng::Input::QueuePointer(eng::Input::PointerAction::Down, Slot(slots[0]));
    Frames(1);
    EXPECT_TRUE(sat->IsDataShow);
    EXPECT_EQ(TextTipPreview::Instance()->GetText().size(), 1u);  // the new swipe's first letter only
    eng::Input::QueuePointer(eng::Input::PointerAction::Up, Slot(slots[0]));
    Frames(1);
}

TEST_F(WheelTest, NoSwipesOutsidePlay) {
    board->SetLevel(SmallLevel(), SmallScenery());
    board->Load(true);
    Frames(3);
    ASSERT_EQ(board->CurGameState, GameState::StartAni);
    LineDrawer* drawer = LineDrawer::Instance();
    // Plants a selection by hand, so the check depends on the drawer clearing it and not on
    // whether a pointer event was accepted.
    drawer->currentIndexes = {0, 1};
    Frames(1);  // not yet playable: the tracker resets
    Seconds(1.0);
    EXPECT_TRUE(drawer->currentIndexes.empty());
}

TEST_F(WheelTest, OnlyAWordThatIsNoWordTintsThePreviewRedAndOnlyWhileItShakes) {
    LoadAndEnter();
    TextTipPreview* preview = TextTipPreview::Instance();
    ASSERT_NE(preview, nullptr);
    // Read before the first swipe, while no tint is applied, so that every later comparison is
    // with the untouched colour.
    const eng::Color own = preview->m_BgImage->color;
    struct Row {
        const char* word;
        bool tinted;
        const char* sound;
    };
    // In this order: the repeats follow their first finding.
    const Row rows[] = {
        {"tacs", true, "word_invalid"},      // not a word of the level
        {"ta", true, "word_invalid"},        // too short to be judged
        {"cats", false, "answer_word"},      // a new answer pulses
        {"cats", false, "answer_word_again"},  // a repeat shakes, but it is a word
        {"cast", false, "bonus_word"},       // a new bonus word pulses
        {"cast", false, "bonus_word_again"},   // a repeated bonus word shakes
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        // Without clearing, the word_invalid of the first row would still be in the journal and
        // satisfy the check of the second.
        eng::Journal::Clear();
        std::string error;
        ASSERT_TRUE(BoardQuery::SwipeWord(row.word, &error)) << error;
        EXPECT_EQ(preview->IsWrongTinted(), row.tinted);
        EXPECT_EQ(preview->m_BgImage->color == Palette::WrongWordTint, row.tinted);
        EXPECT_TRUE(Played(row.sound)) << "the judging sounds as before";
        Seconds(1.0);
        EXPECT_FALSE(preview->IsWrongTinted()) << "the tint ends with the shake";
        EXPECT_TRUE(preview->m_BgImage->color == own);
    }

    // A new swipe during a wrong word's shake starts from the bubble's own colour.
    std::string error;
    // There is no wait after this swipe, so the bubble is still red and shaking when the next
    // press arrives.
    ASSERT_TRUE(BoardQuery::SwipeWord("tacs", &error));
    ASSERT_TRUE(preview->IsWrongTinted());
    std::vector<int> slots;
    ASSERT_TRUE(BoardQuery::SlotsForWord("sat", slots, &error));
    eng::Input::QueuePointer(eng::Input::PointerAction::Down, Slot(slots[0]));
    Frames(1);
    EXPECT_FALSE(preview->IsWrongTinted());
    EXPECT_TRUE(preview->m_BgImage->color == own);
    eng::Input::QueuePointer(eng::Input::PointerAction::Up, Slot(slots[0]));
    Frames(1);
}

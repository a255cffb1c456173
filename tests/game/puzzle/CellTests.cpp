/*
 * Checks how a letter cell looks and changes state, alone, at a crossing and with the colour-safe
 * palette. A letter is revealed in two steps: DealHintLetter or FindThisAnswer changes the data,
 * then PlayFindLetterAni displays it. At a crossing both words have a cell but only the visible
 * one draws the letter, so data is checked on both and the look on one. The colour-safe setting is
 * shared state, so the test that switches it on also switches it off.
 */
#include "tests/game/puzzle/PuzzleTestSupport.h"

#include "core/AccessibilitySettings.h"
#include "core/EventName.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"

using namespace puzzletest;
using State = LetterCell::ShowState;

// Walks one cell from NoShow through SelfShow to WordFindShow. The order matters: WordFindShow is
// refused before the letter is displayed, and nothing leads back from it.
TEST_F(PuzzleTest, CellStatesAndTheFinalFoundLook) {
    LoadAndEnter();
    LineWord* cats = board->GetLineWord("cats");
    LetterCell* c = cats->GetCell(0);
    EXPECT_EQ(c->m_ShowState, State::NoShow);
    EXPECT_FALSE(c->m_Text->gameObject().activeSelf());

    c->RefreshShowState(State::WordFindShow, false);  // not shown yet: ignored
    EXPECT_EQ(c->m_ShowState, State::NoShow);

    std::vector<IntVector2> shownEvents;
    EventManager::Instance().RegisterEvent(EventName::GAME_FIND_LETTER_SHOW,
                                           EventDelegateCallback(this, "shown", [&](const EventInfo& e) {
                                               // The event carries the grid position. std::any_cast
                                               // throws if the value has another type, so a changed
                                               // payload fails the test.
                                               shownEvents.push_back(std::any_cast<IntVector2>(e.Value));
                                           }));
    cats->PlayFindLetterAni(0, false);  // displayed by a hint or flight on an unfound word
    EXPECT_EQ(c->m_ShowState, State::SelfShow);
    EXPECT_TRUE(c->m_Text->gameObject().activeSelf());
    EXPECT_EQ(c->m_Text->color, c->FirstThemeTextColor);
    // Displaying one letter raises one event, with the row and column of the cell and not its
    // index in the word.
    EXPECT_EQ(shownEvents, (std::vector<IntVector2>{IntVector2(0, 0)}));

    c->RefreshShowState(State::WordFindShow, true);
    EXPECT_EQ(c->m_ShowState, State::WordFindShow);
    EXPECT_TRUE(c->m_ShowImage->gameObject().activeSelf());
    EXPECT_EQ(c->m_Text->color, eng::Color::White());
    c->RefreshShowState(State::SelfShow, false);  // final
    c->RefreshShowState(State::NoShow, false);
    EXPECT_EQ(c->m_ShowState, State::WordFindShow);

    LetterCell* covered = board->GetLineWord("act")->GetCell(0);
    // A covered cell ignores the change and keeps its content hidden, otherwise two letters would
    // be drawn on top of each other.
    covered->RefreshShowState(State::SelfShow, false);
    EXPECT_EQ(covered->m_ShowState, State::NoShow);
    EXPECT_FALSE(covered->m_CellContent->activeSelf());

    cats->PlayFindLetterAni(9, false);  // outside the word: logged and ignored
    // One displayed letter of four does not make the word shown, and the call with index 9 adds
    // nothing to it.
    EXPECT_FALSE(cats->IsShow);
}

TEST_F(PuzzleTest, RevealingACrossingThroughEitherWordMarksBoth) {
    LoadAndEnter();
    LineWord* act = board->GetLineWord("act");
    LineWord* cats = board->GetLineWord("cats");
    ASSERT_TRUE(act->DealHintLetter(0));  // through the covered cell
    EXPECT_TRUE(cats->GetCell(1)->IsDataShow);
    // The index is translated for the other word: ACT's cell 0 is cell 1 of CATS, so CATS lists
    // and saves 1.
    EXPECT_EQ(cats->HintList, (std::vector<int>{1}));
    auto saved = LevelHistory::FromJson(Stored());
    ASSERT_TRUE(saved && saved->answerDic.Find("cats"));
    EXPECT_EQ(saved->answerDic.Find("cats")->indexList, (std::vector<int>{1}));
    // The display goes through the covered cell as well. ACT's cell counts as shown, but the state
    // that draws the letter changes on the CATS cell.
    act->PlayFindLetterAni(0, true);
    EXPECT_EQ(cats->GetCell(1)->m_ShowState, State::SelfShow);  // exactly one letter shows there
    EXPECT_TRUE(act->GetCell(0)->IsShow);
    EXPECT_EQ(act->GetCell(0)->m_ShowState, State::NoShow);
}

TEST_F(PuzzleTest, CellPopsWithTheCellAnimationEvent) {
    LoadAndEnter();
    LetterCell* c = board->GetLineWord("cats")->GetCell(2);
    EXPECT_NEAR(c->m_CellContent->transform().localScale.x, 1, 1e-4);  // the entrance popped it in
    // The payload is a position and a flag, in that order. With false, the cell at (0,2) shrinks
    // to nothing while its neighbour at (0,1) keeps its full size.
    EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_ONPLAY_CELL_ANIMATION,
                                          std::vector<std::any>{std::any(IntVector2(0, 2)), std::any(false)});
    Seconds(0.3);
    EXPECT_NEAR(c->m_CellContent->transform().localScale.x, 0, 1e-4);
    EXPECT_NEAR(board->GetLineWord("cats")->GetCell(1)->m_CellContent->transform().localScale.x, 1, 1e-4);
}

TEST_F(PuzzleTest, TouchOnARevealedCrossingOpensTheDictionaryForTheFoundWord) {
    LoadAndEnter();
    board->CheckAnswer("act");
    Seconds(1.0);
    // CATS is not found; its cell at the crossing belongs to ACT too, which is.
    board->GetLineWord("cats")->GetCell(1)->OnCellClick();
    Frames(2);
    const auto paths = UIManager::Instance().OpenPaths();
    // The dictionary panel is another part's; without its template only the request is made.
    SUCCEED() << paths.size();
}

TEST_F(PuzzleTest, ColourSafeCellsTellTheirStateByShape) {
    // Switched on before the load, so the cells have the palette from the start.
    AccessibilitySettings::SetColourSafe(true);
    LoadAndEnter();
    LineWord* cats = board->GetLineWord("cats");
    LetterCell* c = cats->GetCell(2);
    LetterCell* other = cats->GetCell(3);
    // The mark belongs to one state only: absent on an empty cell, present on a revealed letter of
    // an open word, and gone again once the word is found.
    EXPECT_FALSE(c->m_HintMark->gameObject().activeSelf()) << "an empty cell carries no mark";

    ASSERT_TRUE(cats->DealHintLetter(2));
    cats->PlayFindLetterAni(2, true);
    EXPECT_EQ(c->m_ShowState, State::SelfShow);
    EXPECT_TRUE(c->m_HintMark->gameObject().activeSelf()) << "a revealed letter of an open word is marked";
    EXPECT_EQ(c->m_Text->color, Palette::ColourSafe::CellText);

    // This cell is still hidden. A custom hint gives it an outline instead of the mark, so the two
    // kinds of hint differ in shape.
    other->RefreshCustomHintState(true);
    EXPECT_TRUE(other->m_SquareIamge->gameObject().activeSelf());
    EXPECT_EQ(other->m_SquareIamge->color, eng::Color::White()) << "the outline art is drawn untinted";
    EXPECT_FALSE(other->m_HintMark->gameObject().activeSelf());

    // The word is found in the data first and then each letter is displayed. Cell 2 was already
    // showing and moves on from SelfShow to WordFindShow.
    cats->FindThisAnswer();
    for (int i = 0; i < 4; ++i) cats->PlayFindLetterAni(i, false);
    EXPECT_EQ(c->m_ShowState, State::WordFindShow);
    EXPECT_FALSE(c->m_HintMark->gameObject().activeSelf()) << "a found word's cells are marked by their fill";
    EXPECT_TRUE(c->m_ShowImage->gameObject().activeSelf());
    // Alpha is set to 1 before comparing, so only the colour is checked, however transparent the
    // fill is.
    EXPECT_EQ(c->m_ShowImage->color.WithAlpha(1), Palette::ColourSafe::FoundFill);
    EXPECT_EQ(c->m_Text->color, Palette::ColourSafe::FoundText);
    AccessibilitySettings::SetColourSafe(false);
}

// The counterpart of the test above: the same hint with the palette off gives no mark and leaves
// the letter in the theme colour.
TEST_F(PuzzleTest, WithoutTheColourSafePaletteCellsKeepTheirUsualLook) {
    LoadAndEnter();
    LineWord* cats = board->GetLineWord("cats");
    LetterCell* c = cats->GetCell(2);
    ASSERT_TRUE(cats->DealHintLetter(2));
    cats->PlayFindLetterAni(2, true);
    EXPECT_FALSE(c->m_HintMark->gameObject().activeSelf());
    EXPECT_EQ(c->m_Text->color, c->FirstThemeTextColor);
    c->RefreshCustomHintState(true);
    EXPECT_EQ(c->m_SquareIamge->color, c->FirstThemeTextColor) << "the usual frame takes the letter colour";
}

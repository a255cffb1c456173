/*
 * Plays a small three-word level through loading, judging, saving, restoring and completion, and
 * checks the board, its words and cells, the stored record, sounds, tasks and money. The usual
 * path is LoadAndEnter, then CheckAnswer with a swiped word, then Seconds to let time pass,
 * because a found word changes its data and the record first and its visible letters later. Tests
 * of restoring write the record under CrossGameHistory before the load, which reads it. CATS lies
 * along the top row; ACT and SAT run down from its A and its S.
 */
#include "tests/game/puzzle/PuzzleTestSupport.h"

#include "core/EventName.h"
#include "puzzle/BoardQuery.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "puzzle/Pan.h"

using namespace puzzletest;

namespace {
// Progress of a task in the player's real task sets.
int Task(TaskType type) {
    // A task type missing from the player's set reads as progress 0, so callers can compare
    // numbers without a null check.
    const TaskBean* task = PlayerDataModule::Instance().GetTaskBean(type);
    return task ? task->Progress : 0;
}
} // namespace

TEST_F(PuzzleTest, LoadBuildsWordsCellsAndCrossings) {
    LoadAndEnter();
    EXPECT_EQ(board->CurGameState, GameState::Start);
    EXPECT_EQ(board->RowNum(), 3);
    EXPECT_EQ(board->ColNum(), 4);
    EXPECT_FLOAT_EQ(board->CellSize(), 160);  // 1000 / 4.18 and 820 / 3.12 both exceed the largest size
    ASSERT_EQ(board->GetLineWords().size(), 3u);
    LineWord* cats = board->GetLineWord("cats");
    LineWord* act = board->GetLineWord("act");
    LineWord* sat = board->GetLineWord("sat");
    EXPECT_TRUE(cats->IsMaxAnswer);
    EXPECT_FALSE(act->IsMaxAnswer);
    EXPECT_TRUE(sat->IsAloneAnswer);
    // Positions are (row, column). CATS fills (0,0) to (0,3), so ACT starting at (0,1) shares its
    // A and SAT starting at (0,3) shares its S.
    EXPECT_EQ(board->OverlapPositions(), (std::vector<IntVector2>{IntVector2(0, 1), IntVector2(0, 3)}));
    // The crossing cell of ACT is covered; CATS's cell is the visible one and the partner of ACT's.
    LetterCell* visible = cats->GetCell(1);
    LetterCell* covered = act->GetCell(0);
    EXPECT_FALSE(visible->IsCover());
    EXPECT_TRUE(covered->IsCover());
    // The partner lookup works in both directions, and a cell without a crossing, such as the C of
    // CATS, has no partner.
    EXPECT_EQ(board->GetCoverLetterCell(covered), visible);
    EXPECT_EQ(board->GetCoverLetterCell(visible), covered);
    EXPECT_EQ(board->GetCoverLetterCell(cats->GetCell(0)), nullptr);
    EXPECT_EQ(board->GetLetterCellByIntVector2(IntVector2(0, 1), false), visible);
    // Row 2 holds only the last letters of ACT in column 1 and SAT in column 3, so column 2 is a
    // gap and gives null.
    EXPECT_EQ(board->GetLetterCellByIntVector2(IntVector2(2, 2), true), nullptr);
    // ACT's own first cell is covered, so its list of visible cells has the CATS cell in that
    // place.
    EXPECT_EQ(act->GetAllShowLetterCell()[0], visible);
    // Word placement: centred grid, one cell step = 1.06 cells.
    const float s = 160, W = 1000, H = 820;
    eng::Vec2 p = act->transform().anchoredPosition;
    // The grid is 640 + 28.8 = 668.8 wide, which leaves a margin of 165.6 on each side. ACT starts
    // one column in, so x is 165.6 + 169.6 = 335.2.
    EXPECT_NEAR(p.x, (W - (s * 4 + s * 3 * 0.06f)) * 0.5f + s * 1 * 1.06f, 1e-3);
    // The height is 480 + 19.2 = 499.2, which leaves 160.4 above the grid. The sign is negative
    // because y falls going down from the top.
    EXPECT_NEAR(p.y, -((H - (s * 3 + s * 2 * 0.06f)) * 0.5f), 1e-3);
    EXPECT_NEAR(act->transform().sizeDelta.y, 3 * s + 2 * s * 0.06f, 1e-3);
    EXPECT_EQ(act->GetCell(-1), nullptr);
    // ACT has cells 0 to 2. A position outside them comes back as (1, 1, 1), not as zero, so a
    // caller testing for a bad index must compare with One.
    EXPECT_EQ(act->GetCellPosition(7), eng::Vec3::One());
    // The fresh record is not written at load: the empty text stands.
    EXPECT_TRUE(board->IsFirstEnterLevel());
    EXPECT_EQ(Stored(), "");
}

TEST_F(PuzzleTest, JudgingTable) {
    LoadAndEnter();
    // The word task is compared with its value after entering, so progress made before the first
    // swipe cannot disturb the check.
    const int wordTasks0 = Task(TaskType::DailyTaskWord);

    board->CheckAnswer("tacs");  // wrong
    EXPECT_EQ(board->ErrorNum(), 1);
    EXPECT_TRUE(Played("word_invalid"));

    board->CheckAnswer("cast");  // new bonus word
    Seconds(1.0);
    EXPECT_TRUE(Played("bonus_word"));
    EXPECT_EQ(Task(TaskType::DailyTaskBonusWord), 1);
    EXPECT_EQ(Task(TaskType::WeekTaskBonusWord), 1);
    // A bonus word counts towards the general word task as well as the two bonus word tasks.
    EXPECT_EQ(Task(TaskType::DailyTaskWord), wordTasks0 + 1);
    EXPECT_EQ(board->GetUserExtraWordCount(), 1);
    EXPECT_EQ(board->GetAllFindWords(), (std::vector<std::string>{"cast"}));

    board->CheckAnswer("cast");  // repeated bonus word
    Seconds(0.1);
    EXPECT_TRUE(Played("bonus_word_again"));
    EXPECT_EQ(CountOf(eng::Journal::Messages(), "Bonus word already found"), 1);
    // The repeat pays nothing a second time: task progress and the extra word count stay where the
    // first "cast" left them.
    EXPECT_EQ(Task(TaskType::DailyTaskBonusWord), 1);
    EXPECT_EQ(board->GetUserExtraWordCount(), 1);

    board->CheckAnswer("act");  // an answer that is also a bonus word: an answer
    Seconds(1.0);
    EXPECT_TRUE(Played("answer_word"));
    EXPECT_TRUE(board->GetLineWord("act")->IsDataShow);
    EXPECT_EQ(board->GetUserExtraWordCount(), 1);
    // Record, save count and task progress are taken after the first "act", so the repeat below is
    // measured against them alone.
    const std::string record = Stored();
    const int saves = board->saves;
    const int tasks = Task(TaskType::DailyTaskWord);

    board->CheckAnswer("act");  // repeated answer: changes nothing
    Seconds(1.0);
    EXPECT_TRUE(Played("answer_word_again"));
    EXPECT_EQ(Stored(), record);
    EXPECT_EQ(board->saves, saves);
    EXPECT_EQ(Task(TaskType::DailyTaskWord), tasks);
    // Still the 1 from "tacs": bonus words, answers and repeats neither raise the count nor clear
    // it here.
    EXPECT_EQ(board->ErrorNum(), 1);
    EXPECT_EQ(board->GetAllFindWords(), (std::vector<std::string>{"cast", "act"}));
}

TEST_F(PuzzleTest, AnswerIsFoundAtTheDataLevelFirstThenShownAndSaved) {
    LoadAndEnter();
    std::vector<std::string> order;
    EventManager::Instance().RegisterEvent(EventName::GAME_FIND_LETTER_LINEWORD_DATASHOW,
                                           EventDelegateCallback(this, "data", [&](const EventInfo&) { order.push_back("data"); }));
    EventManager::Instance().RegisterEvent(EventName::GAME_FIND_LETTER_LINEWORD_SHOW,
                                           EventDelegateCallback(this, "show", [&](const EventInfo&) { order.push_back("show"); }));
    board->CheckAnswer("cats");
    Seconds(0.25);  // the pulse has ended: found, letters in flight
    LineWord* cats = board->GetLineWord("cats");
    EXPECT_TRUE(cats->IsDataShow);
    EXPECT_FALSE(cats->IsShow);
    // The record is read while the letters are still in flight. Leaving the level at this moment
    // would therefore not lose the word.
    auto saved = LevelHistory::FromJson(Stored());
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->answerDic.Find("cats"));
    EXPECT_EQ(saved->answerDic.Find("cats")->indexList, (std::vector<int>{0, 1, 2, 3}));
    // Its crossing letters are revealed in both crossing words and saved for them.
    EXPECT_EQ(saved->answerDic.Find("act")->indexList, (std::vector<int>{0}));
    EXPECT_EQ(saved->answerDic.Find("sat")->indexList, (std::vector<int>{0}));
    EXPECT_TRUE(board->GetLineWord("act")->GetCell(0)->IsDataShow);
    Seconds(1.0);
    EXPECT_TRUE(cats->IsShow);
    EXPECT_EQ(order, (std::vector<std::string>{"data", "show"}));
    EXPECT_EQ(cats->GetCell(1)->m_ShowState, LetterCell::ShowState::WordFindShow);
    EXPECT_EQ(board->GetLineWord("act")->GetCell(0)->m_ShowState, LetterCell::ShowState::NoShow);  // covered
    EXPECT_TRUE(board->GetLineWord("act")->GetCell(0)->IsShow);
}

TEST_F(PuzzleTest, AnswerCompletedThroughCrossingsIsFoundOnceAndCanFinishTheLevel) {
    LoadAndEnter();
    LineWord* act = board->GetLineWord("act");
    LineWord* sat = board->GetLineWord("sat");
    // These hints open everything in ACT and SAT except their first letters, which are the two
    // cells shared with CATS.
    ASSERT_TRUE(act->DealHintLetter(1));
    ASSERT_TRUE(act->DealHintLetter(2));
    ASSERT_TRUE(sat->DealHintLetter(1));
    ASSERT_TRUE(sat->DealHintLetter(2));
    // Index 3 lies past the end of a three-letter word, so the hint is refused.
    EXPECT_FALSE(act->DealHintLetter(3));
    // Two of three letters are not enough: ACT is found only when its crossing cell is revealed
    // too.
    EXPECT_FALSE(act->IsDataShow);
    for (LineWord* w : {act, sat})  // the hint effects arrive
        for (int i : {1, 2}) w->PlayFindLetterAni(i, true);
    // CATS reveals (0,1) and (0,3), the last hidden letters of ACT and SAT, so one swipe finds all
    // three words.
    board->CheckAnswer("cats");
    Seconds(1.5);
    EXPECT_TRUE(act->IsDataShow);
    EXPECT_TRUE(sat->IsDataShow);
    // A word completed through a crossing must enter the list once; a second entry would mean that
    // it had been processed twice.
    EXPECT_EQ(CountOf(board->GetAllFindWords(), "act"), 1);
    EXPECT_EQ(CountOf(board->GetAllFindWords(), "sat"), 1);
    EXPECT_NE(board->CurGameState, GameState::Start);  // every answer found: End, then the exit
    EXPECT_TRUE(Played("level_complete_celebrate"));
}

TEST_F(PuzzleTest, CompletionDropsTheRecordAfterTheExit) {
    LoadAndEnter();
    // The handler is registered after the level has been entered, so the count covers only start
    // events raised during completion, and none is expected.
    int starts = 0;
    EventManager::Instance().RegisterEvent(EventName::GAME_PLAY_START_ANIMATION_COMPLETE,
                                           EventDelegateCallback(this, "start", [&](const EventInfo&) { ++starts; }));
    for (const char* word : {"act", "sat", "cats"}) {
        board->CheckAnswer(word);
        // 0.3 s outlasts the pulse, so each word is found in the data before the next one is
        // judged.
        Seconds(0.3);
    }
    EXPECT_EQ(board->CurGameState, GameState::End);
    // The level is already at End but the record still stands. It goes only with the exit, which
    // the later checks see as CloseAni.
    EXPECT_NE(Stored(), "");
    Seconds(1.0);
    EXPECT_TRUE(Played("level_complete_celebrate"));
    EXPECT_TRUE(std::find(WordRegionBase::LengthEncourageWords.begin(), WordRegionBase::LengthEncourageWords.end(),
                          board->LastEncourageWord) != WordRegionBase::LengthEncourageWords.end());
    Seconds(2.0);
    EXPECT_EQ(board->CurGameState, GameState::CloseAni);
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(board->CurrentLevelHistory(), nullptr);
    EXPECT_EQ(starts, 0);
}

TEST_F(PuzzleTest, RestoredRecordShowsFoundWordsWithoutEventsOrCoins) {
    // Level number, letters and layout must match the level being loaded, or the record is
    // replaced instead of restored.
    LevelHistory h("12", "stac", SmallLevel().answerLayout);
    h.answerDic.GetOrAdd("cats").indexList = {0, 1, 2, 3};
    h.answerDic.GetOrAdd("sat").indexList = {0};
    h.answerDic.GetOrAdd("act").indexList = {0};
    h.answerDic.GetOrAdd("dog").indexList = {0, 1, 2};  // not an answer of this level: skipped
    h.extraList = {"cast"};
    PlayerPrefsUtil::SetString(StoredKeys::CrossGameHistory, h.ToJson());
    int dataEvents = 0;
    // Registered before the load, so an event raised while words are being restored would be
    // counted.
    EventManager::Instance().RegisterEvent(EventName::GAME_FIND_LETTER_LINEWORD_DATASHOW,
                                           EventDelegateCallback(this, "data", [&](const EventInfo&) { ++dataEvents; }));
    LoadAndEnter();
    EXPECT_FALSE(board->IsFirstEnterLevel());
    EXPECT_EQ(dataEvents, 0);
    LineWord* cats = board->GetLineWord("cats");
    EXPECT_TRUE(cats->IsDataShow && cats->IsShow);
    // CATS returns from the answer lists and "cast" from the extra list. SAT and ACT have one
    // letter each and are not found.
    EXPECT_EQ(board->GetAllFindWords(), (std::vector<std::string>{"cats", "cast"}));
    LineWord* sat = board->GetLineWord("sat");
    EXPECT_TRUE(sat->GetCell(0)->IsDataShow);
    EXPECT_FALSE(sat->GetCell(0)->m_Coin->activeSelf());   // restored: no coin
    EXPECT_TRUE(sat->GetCell(1)->m_Coin->activeSelf());    // still hidden: the alone answer's coin
    EXPECT_EQ(cats->GetCell(3)->m_ShowState, LetterCell::ShowState::WordFindShow);
    board->CheckAnswer("cast");  // still known as found
    EXPECT_TRUE(Played("bonus_word_again"));
}

TEST_F(PuzzleTest, RecordOfAFinishedLevelLoadsStraightToTheCompletion) {
    LevelHistory h("12", "stac", SmallLevel().answerLayout);
    h.answerDic.GetOrAdd("cats").indexList = {0, 1, 2, 3};
    // The indices are stored in the order of revealing. A list running backwards still makes the
    // word complete, as it names each cell once.
    h.answerDic.GetOrAdd("act").indexList = {2, 1, 0};
    h.answerDic.GetOrAdd("sat").indexList = {0, 1, 2};
    PlayerPrefsUtil::SetString(StoredKeys::CrossGameHistory, h.ToJson());
    int starts = 0;
    EventManager::Instance().RegisterEvent(EventName::GAME_PLAY_START_ANIMATION_COMPLETE,
                                           EventDelegateCallback(this, "start", [&](const EventInfo&) { ++starts; }));
    board->SetLevel(SmallLevel(), SmallScenery());
    // The board is loaded directly, so the 0.8 s below runs from the load itself. No word is
    // swiped: the restored data alone leads to End.
    board->Load(true);
    Seconds(0.8);
    EXPECT_EQ(board->CurGameState, GameState::End);
    EXPECT_EQ(starts, 0);
    Seconds(2.0);
    EXPECT_EQ(Stored(), "");
}

TEST_F(PuzzleTest, StoredRecordsThatNoLongerFitAreReplaced) {
    struct Row {
        const char* what;
        LevelHistory record;
    };
    const std::string layout = SmallLevel().answerLayout;
    // Each row differs from the fitting record in one value. The letters "tacs" are those of
    // "stac" in another order, and that already counts as a change.
    const Row rows[] = {{"empty letters", LevelHistory("12", "", layout)},
                        {"empty layout", LevelHistory("12", "stac", "")},
                        {"other level", LevelHistory("13", "stac", layout)},
                        {"changed letters", LevelHistory("12", "tacs", layout)},
                        {"changed layout", LevelHistory("12", "stac", "4_3_cats,1,0,0")}};
    for (const Row& r : rows) {
        LevelHistory stored = r.record;
        // CATS is marked as found in each record, so a record accepted by mistake would show up in
        // IsDataShow below.
        stored.answerDic.GetOrAdd("cats").indexList = {0, 1, 2, 3};
        PlayerPrefsUtil::SetString(StoredKeys::CrossGameHistory, stored.ToJson());
        board->SetLevel(SmallLevel(), SmallScenery());
        board->Load(true);
        EXPECT_TRUE(board->IsFirstEnterLevel()) << r.what;
        EXPECT_FALSE(board->GetLineWord("cats")->IsDataShow) << r.what;
        EXPECT_EQ(Stored(), "") << r.what;
    }
    // Text that is not valid JSON is treated like no record: the load goes through and the level
    // counts as entered for the first time.
    PlayerPrefsUtil::SetString(StoredKeys::CrossGameHistory, "{broken");
    board->Load(true);
    EXPECT_TRUE(board->IsFirstEnterLevel());
}

TEST_F(PuzzleTest, SaveAnswerWordCompletesTheListAfterWhatIsListed) {
    LoadAndEnter();
    board->OnPassiveAppear("cats", 2);
    board->OnPassiveAppear("cats", 2);
    board->SaveAnswerWord("cats", 0);
    board->SaveAnswerWord("cats", -1);
    auto saved = LevelHistory::FromJson(Stored());
    ASSERT_TRUE(saved);
    // The double reveal of cell 2 is listed once and keeps its place at the front. The missing
    // cells follow in word order: 0, 1, 3.
    EXPECT_EQ(saved->answerDic.Find("cats")->indexList, (std::vector<int>{2, 0, 1, 3}));
}

TEST_F(PuzzleTest, ShortEncouragementAfterFiveWrongSwipes) {
    LoadAndEnter();
    for (int i = 0; i < 4; ++i) board->CheckAnswer("tsac");
    board->CheckAnswer("act");
    Seconds(1.0);
    EXPECT_EQ(board->LastEncourageWord, "");  // four wrong words: none
    EXPECT_EQ(board->ErrorNum(), 4);

    // Another level load resets the count; five wrong, then an answer neither alone, longest nor last.
    PlayerPrefsUtil::SetString(StoredKeys::CrossGameHistory, "");
    // The record was cleared first because it names ACT as found. Restoring it would turn the next
    // "act" into a repeat, which earns no encouragement.
    board->Load(false);
    Seconds(1.0);
    for (int i = 0; i < 5; ++i) board->CheckAnswer("tsac");
    board->CheckAnswer("act");
    Seconds(1.0);
    const auto& shorts = WordRegionBase::ShortEncourageWords;
    EXPECT_TRUE(std::find(shorts.begin(), shorts.end(), board->LastEncourageWord) != shorts.end()) << board->LastEncourageWord;
    // The encouragement uses up the count, whereas the four wrong swipes above stayed at 4 because
    // none was shown.
    EXPECT_EQ(board->ErrorNum(), 0);
    EXPECT_TRUE(Played("encourage_show"));
}

TEST_F(PuzzleTest, EncouragementWordNeverRepeatsTheLastOne) {
    LoadAndEnter();
    for (int i = 0; i < 60; ++i) {
        // Copied before the refresh, which overwrites LastEncourageWord.
        const std::string last = board->LastEncourageWord;
        board->RefreshEncourageWord(i % 2 == 0);
        const auto& list = i % 2 == 0 ? WordRegionBase::LengthEncourageWords : WordRegionBase::ShortEncourageWords;
        // The comparison is made only when the last word is not the first entry of the list being
        // drawn from.
        if (last != list.front()) {
            EXPECT_NE(board->LastEncourageWord, last);
        }
    }
}

TEST_F(PuzzleTest, AloneAnswerPaysOneCoinPerCellNotShownBefore) {
    LoadAndEnter();
    const int before = PlayerDataModule::Instance().Money();
    // CATS itself pays nothing, as SAT is the only alone answer checked here, but it reveals one
    // of SAT's three cells.
    board->CheckAnswer("cats");  // shows S, the first letter of SAT
    Seconds(1.0);
    EXPECT_EQ(PlayerDataModule::Instance().Money(), before);
    board->CheckAnswer("sat");
    Seconds(1.0);
    // SAT has three cells and its S was already shown, so 3 - 1 = 2 coins are paid.
    EXPECT_EQ(PlayerDataModule::Instance().Money(), before + 2);
}

TEST_F(PuzzleTest, ReplayPaysNoCoins) {
    // Set before the load, so the cells are built without coins; the check before the swipe relies
    // on this.
    board->IsPlayOldLevel = true;
    LoadAndEnter();
    const int before = PlayerDataModule::Instance().Money();
    EXPECT_FALSE(board->GetLineWord("sat")->GetCell(1)->m_Coin->activeSelf());
    board->CheckAnswer("sat");
    Seconds(1.0);
    EXPECT_EQ(PlayerDataModule::Instance().Money(), before);
}

/*
 * Runs the crossword board in its own scene against a small catalogue of five levels. Each test
 * sets the player's current level, opens the scene, hands the board a level and lets the entrance
 * play, then checks the board, the stored record and the player data. Whether the opened level is
 * the player's current one decides most outcomes: the current level advances on completion, while
 * an older one counts as a replay and leaves progress and record alone. Answers are mostly given
 * straight to the board, without going through the wheel.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/UIManager.h"
#include "data/DataModule.h"
#include "data/PlayerDataModule.h"
#include "engine/core/World.h"
#include "puzzle/CrossGameScene.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "puzzle/WordRegion.h"
#include "widgets/hud/LuckyPlateButton.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace {

// One scenery of five levels (2, 7, 12 have the special-cell rule below 52):
//   level 2: CATS across, ACT and SAT down (alone answer SAT) — the second-shortest open answer is chosen;
//   the others: small two-word grids.
const char* kCatalogue = R"({"countryList":[{"lastLevel":12,"sceneryList":[
{"sceneryId":"1","countryId":"1","lastLevel":12,"sceneryName":"meadow","themeId":0,"bgColor":"#2f7d32","enBgIndex":"1","levelList":[
{"level":"2","sceneryId":"1","letterString":"stac","aloneAnswer":"sat","answerLayout":"4_3_cats,1,0,0|act,0,0,1|sat,0,0,3","extra":"cast|scat"},
{"level":"5","sceneryId":"1","letterString":"tca","aloneAnswer":"act","answerLayout":"3_3_cat,1,0,0|act,0,0,1","extra":""},
{"level":"6","sceneryId":"1","letterString":"eod","aloneAnswer":"ode","answerLayout":"3_3_doe,1,0,0|ode,0,0,1","extra":""},
{"level":"7","sceneryId":"1","letterString":"stac","aloneAnswer":"act","answerLayout":"4_3_cats,1,0,0|act,0,0,1|sat,0,0,3","extra":""},
{"level":"12","sceneryId":"1","letterString":"rab","aloneAnswer":"bra","answerLayout":"3_3_bra,0,0,1|bar,1,2,0","extra":""}]}]}]})";

class WordRegionTest : public puzzletest::PuzzleTest {
protected:
    // The base set-up resets the engine and the player data, so the catalogue and the scene are
    // added after it.
    void SetUp() override {
        PuzzleTest::SetUp();
        DataModule::Instance().InitCommonGameData(kCatalogue);
        eng::World::Get().RegisterScene("CrossTest", [](eng::Scene&) { CrossGameScene::BuildObjects(); });
    }
    /// Opens the crossword scene for `level` with the player's current level at `current`.
    WordRegion* Open(const std::string& level, const std::string& current) {
        // Must come before Init, because the board compares its level with the current one:
        // Open("5", "5") is normal play and Open("5", "9") a replay.
        PlayerDataModule::Instance().SetCurrentLevel(current);
        eng::World::Get().LoadSceneAsync("CrossTest");
        Frames(2);
        WordRegion* cross = WordRegion::Instance();
        // The scene has already run two frames without a level at this point, so the board has to
        // wait for Init before it starts.
        if (cross) cross->Init(level);
        Seconds(1.2);
        return cross;
    }
    /// Finds every answer at the data level and lets the completion run its course.
    void SolveAll(WordRegion* cross) {
        // Words that are already revealed are skipped, so each open answer is submitted once.
        for (LineWord* word : cross->GetLineWords())
            if (!word->IsDataShow) cross->CheckAnswer(word->Answer);
        Seconds(4);
    }
};

TEST_F(WordRegionTest, SpecialCellRule) {
    // The accepted levels below 52 are those five apart from 2, such as 47 = 2 + 9 * 5. From 52 on
    // they are three apart: 52, 55, 58. Text that is not a number has no special cell.
    for (const char* yes : {"2", "7", "12", "47", "52", "55", "58"}) EXPECT_TRUE(WordRegion::HasSpecialCellRule(yes)) << yes;
    for (const char* no : {"1", "3", "50", "51", "53", "54", "x", ""}) EXPECT_FALSE(WordRegion::HasSpecialCellRule(no)) << no;
}

TEST_F(WordRegionTest, StartWaitsForTheLevelAndReadsItsState) {
    WordRegion* cross = Open("2", "2");
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->GetGameLevel(), "2");
    EXPECT_EQ(cross->CurGameState, GameState::Start);
    EXPECT_FALSE(cross->IsPlayOldLevel);
    ASSERT_TRUE(cross->m_Level);
    EXPECT_EQ(cross->m_Level->text(), "LEVEL 2");
    EXPECT_FLOAT_EQ(cross->m_PanParent->transform().anchoredPosition.y, WordRegion::kPanParentHeight);
}

TEST_F(WordRegionTest, SpecialCellIsTheLastCrossingOfTheChosenAnswerAndIsKept) {
    WordRegion* cross = Open("2", "2");
    ASSERT_NE(cross, nullptr);
    // Open answers by length: act, sat (alone) ... act is not alone, so the third: cats. Its crossings are at
    // columns 1 and 3 of row 0; the last from the second cell on is (0,3).
    const LevelHistory* record = cross->CurrentLevelHistory();
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->specialCell.has_value());
    // The text is row, then column. SAT starts at row 0, column 3, where it shares the S of CATS.
    EXPECT_EQ(*record->specialCell, "0,3");
    EXPECT_NE(Stored().find("\"specialCell\":\"0,3\""), std::string::npos);
    EXPECT_EQ(cross->m_SpecialCell, IntVector2(0, 3));
    EXPECT_TRUE(cross->m_Turntable) << "the marker shows on its cell";

    // Entering again keeps the stored cell rather than choosing one.
    WordRegion* again = Open("2", "2");
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->CurrentLevelHistory(), nullptr);
    EXPECT_EQ(again->CurrentLevelHistory()->specialCell.value_or(""), "0,3");
    // The record written by the first visit is what makes this a return to the level.
    EXPECT_FALSE(again->IsFirstEnterLevel());
}

TEST_F(WordRegionTest, ACellRevealedOtherwiseStillCollectsTheSpin) {
    WordRegion* cross = Open("7", "7");
    ASSERT_NE(cross, nullptr);
    ASSERT_FALSE(cross->m_SpecialCell == WordRegion::kNoSpecialCell);
    // Taken as a baseline, so the test does not depend on how many spins a new player starts with.
    const int spins = PlayerDataModule::Instance().LuckyPlateNum();
    // What a hint does: reveal the letter in place.
    LetterCell* cell = cross->GetLetterCellByIntVector2(cross->m_SpecialCell, false);
    ASSERT_NE(cell, nullptr);
    cell->FindLetter();
    cell->PlayFindLetterAni(false);
    // The cell is given up at once, in memory and in the stored record, while the spin itself is
    // added only when the marker's flight ends. The wait below covers that gap.
    EXPECT_TRUE(cross->m_SpecialCell == WordRegion::kNoSpecialCell);
    EXPECT_NE(Stored().find("\"specialCell\":null"), std::string::npos) << Stored();
    Seconds(1.2);
    EXPECT_EQ(PlayerDataModule::Instance().LuckyPlateNum(), spins + 1);
}

TEST_F(WordRegionTest, LeavingMidFlightStillGrantsTheSpin) {
    WordRegion* cross = Open("7", "7");
    ASSERT_NE(cross, nullptr);
    const int spins = PlayerDataModule::Instance().LuckyPlateNum();
    LetterCell* cell = cross->GetLetterCellByIntVector2(cross->m_SpecialCell, false);
    ASSERT_NE(cell, nullptr);
    cell->PlayFindLetterAni(false);
    // Three frames start the flight but are far too few to finish it.
    Frames(3);
    // The scene closes while the marker flies; the record no longer holds the cell, so the spin must not be lost.
    eng::World::Get().Shutdown();
    EXPECT_EQ(PlayerDataModule::Instance().LuckyPlateNum(), spins + 1);
}

TEST_F(WordRegionTest, ReplayAdvancesWithoutTouchingTheCurrentLevelOrStorage) {
    // This text is no record the board could write, so any save during the replay would replace it
    // and show up in the check below.
    PlayerPrefsUtil::SetString(StoredKeys::CrossGameHistory, "keep");
    WordRegion* cross = Open("5", "9");
    ASSERT_NE(cross, nullptr);
    EXPECT_TRUE(cross->IsPlayOldLevel);
    EXPECT_TRUE(cross->m_SpecialCell == WordRegion::kNoSpecialCell);
    const int levelTasks = TaskProgress(TaskType::DailyTaskLevel);
    SolveAll(cross);
    EXPECT_EQ(PlayerDataModule::Instance().CurrentLevel(), "9");
    // The board moves on from 5 to 6 by itself while the player's current level stays at 9.
    EXPECT_EQ(cross->m_LevelID, "6");
    EXPECT_EQ(Stored(), "keep") << "a replay never writes the record";
    EXPECT_EQ(TaskProgress(TaskType::DailyTaskLevel), levelTasks + 1) << "replays count";
    cross->LoadLevel(false);
    Seconds(1.2);
    EXPECT_EQ(cross->GetGameLevel(), "6");
    // Level 6 is still behind the current level 9, so the next level is a replay as well.
    EXPECT_TRUE(cross->IsPlayOldLevel);
}

TEST_F(WordRegionTest, CompletingTheCurrentLevelAdvancesIt) {
    WordRegion* cross = Open("5", "5");
    ASSERT_NE(cross, nullptr);
    SolveAll(cross);
    // Here the opened level is the current one, so the player's own progress moves along with the
    // board's next level.
    EXPECT_EQ(PlayerDataModule::Instance().CurrentLevel(), "6");
    EXPECT_EQ(cross->m_LevelID, "6");
    EXPECT_EQ(Stored(), "");
    EXPECT_FALSE(cross->m_Level->gameObject().activeSelf()) << "the title hides for the complete screen";
}

TEST_F(WordRegionTest, GiftDialogOnLevelTwelveOnlyUntilShownAndNeverInAReplay) {
    // Counts the dialog's opening sound. The journal is not cleared between the three visits, so a
    // total that stays at 1 means that no further dialog opened.
    auto gifts = [] { return CountOf(eng::Journal::Sounds(), "daily_reward_dialog_show"); };
    UIManager::Instance();  // the dialog opens only where a panel manager exists
    Open("12", "12");
    Seconds(0.5);
    EXPECT_EQ(gifts(), 1);
    PlayerPrefsUtil::SetBool(StoredKeys::show_12_level_gift, true);
    Open("12", "12");
    Seconds(0.5);
    EXPECT_EQ(gifts(), 1);
    // Takes the flag back so that it cannot be the reason for the dialog staying away; only the
    // replay, level 12 with 20 as the current one, is left to prevent it.
    PlayerPrefsUtil::SetBool(StoredKeys::show_12_level_gift, false);
    Open("12", "20");
    Seconds(0.5);
    EXPECT_EQ(gifts(), 1) << "not in a replay";
}

TEST_F(WordRegionTest, BackButtonLeavesThroughTheExit) {
    WordRegion* cross = Open("5", "5");
    ASSERT_NE(cross, nullptr);
    cross->OnBackClick();
    EXPECT_EQ(cross->CurGameState, GameState::CloseAni);
    EXPECT_EQ(CountOf(eng::Journal::Events(), "Click_CrossGame_Close"), 1);
    cross->OnBackClick();
    // The first click put the board in CloseAni, and a click in that state is ignored, so no
    // second event is logged.
    EXPECT_EQ(CountOf(eng::Journal::Events(), "Click_CrossGame_Close"), 1) << "one leave at a time";
}

} // namespace

/*
 * Plays the daily crossword on a tiny three-word board and follows the butterfly that marks one
 * hidden letter. A made-up catalogue gives all days the same level; a test may store a saved
 * record first, then PlayToday loads the scene, starts today's level and waits for the butterfly
 * to land. Tests then solve words or use a hint directly on the board and read back the marked
 * cell, the star count and the saved history. A record must be stored before PlayToday, because
 * the level picks it up while loading.
 */
#include <string>

#include "core/DateTime.h"
#include "core/StoredKeys.h"
#include "daily/DailyButterfly.h"
#include "daily/DailyGamePanel.h"
#include "daily/DailyGameScene.h"
#include "daily/DailyRewardBox.h"
#include "daily/DailyWordRegion.h"
#include "data/DailyDataMoudle.h"
#include "data/DataModule.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

// Every day of the year plays the same small crossword: cats across the top, act and sat down from its
// second and fourth letters.
constexpr const char* kLetters = "stac";
// The first two numbers are the board's width and height. Each word then has 1 for across or 0 for
// down, its row and its column: "act,0,0,1" runs down from row 0, column 1, the a of cats, and
// "sat,0,0,3" from column 3, its s. These two cells are the board's only crossings.
constexpr const char* kLayout = "4_3_cats,1,0,0|act,0,0,1|sat,0,0,3";

std::string DailyCatalogue() {
    std::string levels;
    for (int day = 1; day <= 366; ++day) {
        // A comma goes before each entry but the first, since JSON allows none at the end of a
        // list.
        if (!levels.empty()) levels += ",";
        levels += R"({"level":")" + std::to_string(day) + R"(","sceneryId":"1","letterString":")" + kLetters +
                  R"(","aloneAnswer":"sat","answerLayout":")" + kLayout + R"(","extra":""})";
    }
    // The two literals are joined into one before the + is applied. The lastLevel value has to
    // match the number of entries built above.
    return R"({"sceneryId":"1","countryId":"1","lastLevel":366,"sceneryName":"daily","themeId":0,"bgColor":"#ffffff",)"
           R"("enBgIndex":"0","levelList":[)" + levels + "]}";
}

class DailyWordRegionTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        DataModule::Instance().InitDailyGameData(DailyCatalogue());
        // The scene is only registered here and is loaded by PlayToday, which leaves room for
        // SaveProgress in between.
        eng::World::Get().RegisterScene("DailyTest", [](eng::Scene&) { DailyGameScene::BuildObjects(); });
        // A fixed seed makes the random choice of word and letter the same on each run.
        eng::Random::Seed(5);
        Player();
    }
    /// Today's key; the fixture's clock stands on day 100.
    static std::string Today() { return DailyDataMoudle::Instance().GetDateKey(DailyDataMoudle::Instance().GetCurrentTime()); }
    /// A saved record of today's level with no letter revealed and `stars` on the bar: no first-visit hint, no box.
    static void SaveProgress(int stars) {
        // The key holds the day number, 100, so it matches only while the fixture's clock stands
        // on that day. The letters and layout are the catalogue's own, so the record fits the
        // level being loaded.
        PlayerPrefsUtil::SetString(StoredKeys::DailyGameHistoryKey("100"),
                                   std::string(R"({"level":"100","answerDic":{},"extraList":[],"letterString":")") +
                                       kLetters + R"(","answerLayout":")" + kLayout +
                                       R"(","specialCell":null,"starCount":)" + std::to_string(stars) +
                                       R"(,"starLineWordAnswer":""})");
    }
    /// Opens the scene and plays today; the butterfly has landed when this returns.
    DailyWordRegion* PlayToday() {
        eng::World::Get().LoadSceneAsync("DailyTest");
        // The load is asynchronous, so the board exists only after some frames; asking for the
        // instance earlier could give null.
        Frames(2);
        DailyWordRegion* board = DailyWordRegion::Instance();
        EXPECT_NE(board, nullptr);
        if (!board) return nullptr;
        RunSeconds(0.5);
        board->LoadLevel(DailyData(Today()));
        // Covers the level's opening and the butterfly's flight. Less time could leave it in the
        // air, where its state isn't Stop.
        RunSeconds(4);
        return board;
    }
    static LineWord* Word(DailyWordRegion* board, const std::string& answer) { return board->GetLineWord(answer); }
};

TEST_F(DailyWordRegionTest, TodaysFirstVisitRevealsAHintPlacesTheBoxOnACrossingAndLandsAButterfly) {
    DailyWordRegion* board = PlayToday();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->m_Level, 100);
    EXPECT_EQ(board->CurGameState, GameState::Start);
    const LevelHistory* history = board->CurrentLevelHistory();
    ASSERT_NE(history, nullptr);
    // Nothing was saved for the day, so the level counts as a first visit and reveals one letter.
    ASSERT_EQ(history->answerDic.size(), 1u) << "one hint letter on the first visit";
    DailyRewardBox* box = board->CurRewardBox.Get();
    ASSERT_NE(box, nullptr);
    // The box must lie on a cell shared by two words, here the a or the s of cats, and the history
    // keeps that cell as "x,y" text.
    EXPECT_TRUE(board->CheckIsOverlapIntVector2(box->InV2Index));
    ASSERT_TRUE(history->specialCell.has_value());
    EXPECT_EQ(*history->specialCell, std::to_string(box->InV2Index.x) + "," + std::to_string(box->InV2Index.y));
    LetterCell* star = board->CurStarCell.Get();
    ASSERT_NE(star, nullptr);
    // The butterfly must sit on a letter the player still has to find, so it can't be the one the
    // hint revealed.
    EXPECT_FALSE(star->IsDataShow);
    EXPECT_EQ(history->starLineWordAnswer, board->CurStarLineWord->Answer);
    ASSERT_EQ(board->m_ButterFlyList.size(), 1u);
    EXPECT_TRUE(board->m_ButterFlyList[0]->EqualsVector2(star->V2Index));
    EXPECT_EQ(board->m_ButterFlyList[0]->State(), FlyState::Stop);
}

TEST_F(DailyWordRegionTest, AHintOnTheButterflysLetterMovesItAlongTheSameWordAtOnce) {
    SaveProgress(0);
    DailyWordRegion* board = PlayToday();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->m_ButterFlyList.size(), 1u);
    LineWord* word = board->CurStarLineWord.Get();
    LetterCell* star = board->CurStarCell.Get();
    ASSERT_TRUE(word && star);
    // The hint reveals the marked letter without the word being found, so the mark has to move on
    // and no star is earned.
    ASSERT_TRUE(board->UseCustomHintConfirm(word, star->Index));
    RunSeconds(1.5);
    LetterCell* next = board->CurStarCell.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(board->CurStarLineWord.Get(), word);
    // This relies on a still hidden letter right after the marked one in the same word, which the
    // fixed seed and a record without revealed letters provide.
    EXPECT_EQ(next->Index, star->Index + 1);
    ASSERT_EQ(board->m_ButterFlyList.size(), 1u) << "the same butterfly, no new one";
    EXPECT_TRUE(board->m_ButterFlyList[0]->EqualsVector2(next->V2Index));
    EXPECT_EQ(board->StarCount(), 0);
}

TEST_F(DailyWordRegionTest, FindingTheCrossingWordThroughTheButterflysLetterEarnsTheStar) {
    SaveProgress(0);
    DailyWordRegion* board = PlayToday();
    ASSERT_NE(board, nullptr);
    // The butterfly's letter becomes act's first one, where cats crosses it.
    LineWord* act = Word(board, "act");
    ASSERT_NE(act, nullptr);
    // The word and the cell are set together because they describe one mark; the cell has to be a
    // letter of that word.
    board->CurStarLineWord = act;
    board->CurStarCell = act->GetCell(0);
    // The marked a is also the second letter of cats, so solving cats reveals it although the mark
    // belongs to act. That is enough for the star.
    board->CheckAnswer("cats");
    RunSeconds(2);
    EXPECT_EQ(board->StarCount(), 1);
    EXPECT_EQ(board->CurrentLevelHistory()->starCount, 1);
    // Letters of act and sat are still hidden, so there is a place for the next butterfly.
    EXPECT_NE(board->CurStarCell.Get(), nullptr) << "a new butterfly goes out";
}

TEST_F(DailyWordRegionTest, TheTenthStarFillsTheBarSendsNoMoreButterfliesAndSolvesForThreeStars) {
    SaveProgress(9);
    DailyWordRegion* board = PlayToday();
    ASSERT_NE(board, nullptr);
    LineWord* word = board->CurStarLineWord.Get();
    ASSERT_NE(word, nullptr);
    // Solving the marked word takes the bar from nine stars to ten, which is full.
    board->CheckAnswer(word->Answer);
    RunSeconds(2);
    EXPECT_EQ(board->StarCount(), 10);
    EXPECT_EQ(board->CurStarCell.Get(), nullptr);
    EXPECT_TRUE(board->m_ButterFlyList.empty());
    EXPECT_FLOAT_EQ(board->m_StarSlider->fillAmount, 1.f);
    EXPECT_EQ(board->m_ThirdStarImage->sprite, eng::Resources::LoadSprite(DailyWordRegion::m_FillStar));

    // Words already shown are skipped; the others are solved in turn to finish the level.
    for (LineWord* w : board->GetLineWords())
        if (!w->IsDataShow) board->CheckAnswer(w->Answer);
    RunSeconds(4);
    EXPECT_FALSE(board->IsInGame);
    const auto& days = DailyGamePanel::Instance()->m_DailyDataDic;
    // Asserted first because at() throws for a missing key, which would end the test with a less
    // clear message.
    ASSERT_EQ(days.count(Today()), 1u);
    EXPECT_EQ(days.at(Today()).Star, 3);
    EXPECT_EQ(days.at(Today()).Over, 1);
    EXPECT_EQ(PlayerPrefsUtil::GetString(StoredKeys::DailyGameHistoryKey("100"), "<none>"), "");
}

TEST_F(DailyWordRegionTest, DayStarsFromTheBar) {
    // The pairs sit on both sides of each step: the day's stars rise at 4, 7 and 10 on the bar, so
    // 6 still gives one star and 7 gives two.
    const std::pair<int, int> table[] = {{0, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {9, 2}, {10, 3}};
    for (auto [bar, day] : table) EXPECT_EQ(DailyWordRegion::DayStarsOf(bar), day) << bar;
}

} // namespace

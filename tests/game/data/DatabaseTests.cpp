/*
 * Checks how DBManager stores day scores, looked-up words and daily results, and how
 * DailyDataMoudle turns dates into keys and remembers month rewards. Each test gets a fresh data
 * folder and a clock fixed on 2030-04-10, so that date serves as today. A store can be closed or
 * have its file deleted, and a later call opens it again. Day scores are keyed as yyyy-MM-dd but
 * daily results as yyyyMMdd, so the two forms must not be mixed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/GameDefine.h"
#include "core/PlayerPrefsUtil.h"
#include "engine/storage/Database.h"
#include "tests/game/data/PlayerDataTestSupport.h"

namespace {

namespace fs = std::filesystem;

class DatabaseTests : public playertest::PlayerDataTest {
protected:
    static DBManager& Db() { return DBManager::Instance(); }
    // Counts back from the fixed clock: 31 days gives 2030-03-10 and 32 gives 2030-03-09.
    static std::string DaysAgo(int days) { return DateTime::UtcNow().AddDays(-days).ToString("yyyy-MM-dd"); }
    static fs::path File(long address) {
        return eng::Database::FilePath(GameDefine::DatabasePath(), static_cast<int>(address));
    }
};

TEST_F(DatabaseTests, DayScoresInsertOrUpdateAndSum) {
    EXPECT_EQ(Db().QueryDateScore("2030-04-10"), 0);
    Db().SetDateScore("2030-04-10", 30, 1);
    // A second write for the same day replaces the first, hence 45 below and not 75.
    Db().SetDateScore("2030-04-10", 45, 1);
    Db().SetDateScore("2030-04-09", 5, 0);
    EXPECT_EQ(Db().QueryDateScore("2030-04-10"), 45);
    // 2030-04-08 has no record and adds nothing: 0 + 5 + 45 = 50.
    EXPECT_EQ(Db().QueryDateScore(std::vector<std::string>{"2030-04-08", "2030-04-09", "2030-04-10"}), 50);
    EXPECT_EQ(Db().QueryDateScore(std::vector<std::string>{}), 0);
    EXPECT_EQ(Db().QueryUploadErrorDateScore(), (std::vector<DateScore>{{"2030-04-10", 45, 1}}));
    Db().DeleDataSocre("2030-04-10");
    EXPECT_EQ(Db().QueryDateScore("2030-04-10"), 0);
}

TEST_F(DatabaseTests, ReuploadWindowIsThirtyOneDays) {
    Db().SetDateScore(DaysAgo(0), 1, 1);
    Db().SetDateScore(DaysAgo(31), 2, 1);
    Db().SetDateScore(DaysAgo(32), 3, 1);
    Db().SetDateScore(DaysAgo(5), 4, 0);
    auto pending = Db().QueryUploadErrorDateScore();
    std::vector<int> scores;
    for (const auto& s : pending) scores.push_back(s.Socre);
    // The oldest day comes first although today was stored first. Score 3 is one day outside the
    // window and score 4 has state 0, so neither is listed.
    EXPECT_EQ(scores, (std::vector<int>{2, 1}));

    Db().SetDateScoreState(pending, 0);
    EXPECT_TRUE(Db().QueryUploadErrorDateScore().empty());
    Db().SetDateScoreState(DaysAgo(31), 1);
    Db().SetDateScoreState("2001-01-01", 1); // no record: nothing is created
    EXPECT_EQ(Db().QueryUploadErrorDateScore().size(), 1u);
    EXPECT_EQ(Db().QueryDateScore("2001-01-01"), 0);
}

TEST_F(DatabaseTests, ClearingScoresDeletesTheirFile) {
    Db().SetDateScore("2030-04-10", 45, 1);
    ASSERT_TRUE(fs::exists(File(DBManager::DateScoreDBAddress)));
    Db().ClearDateSore();
    // The handle and the file are looked at before the next query, which may open the store again.
    EXPECT_FALSE(Db().IsOpen(DBManager::DateScoreDBAddress));
    EXPECT_FALSE(fs::exists(File(DBManager::DateScoreDBAddress)));
    EXPECT_EQ(Db().QueryDateScore("2030-04-10"), 0);
    Db().SetDateScore("2030-04-10", 7, 1);
    EXPECT_EQ(Db().QueryDateScore("2030-04-10"), 7);
}

TEST_F(DatabaseTests, WordsAreLookedUpByBoundKeys) {
    EXPECT_TRUE(Db().QueryOnlineWord({}).empty());
    EXPECT_FALSE(Db().IsOpen(DBManager::OnlineDBAddress)) << "an empty lookup opens nothing";

    // Holds quotes, a closing bracket and a comment mark, so pasted into SQL text it would break
    // the statement; as a bound value it is an ordinary key.
    const std::string tricky = "o'brien\"); DROP TABLE t_online; --";
    Db().SaveOnlineWord("cat", "a small animal");
    Db().SaveOnlineWord("cat", "a small furry animal");
    Db().SaveOnlineWord(tricky, "still a key");
    auto found = Db().QueryOnlineWord({"cat", "dog", tricky, ""});
    EXPECT_EQ(found, (std::map<std::string, std::string>{{"cat", "a small furry animal"}, {tricky, "still a key"}}));
    EXPECT_TRUE(Db().IsOpen(DBManager::OnlineDBAddress));
    Db().CloseDB();
    EXPECT_FALSE(Db().IsOpen(DBManager::OnlineDBAddress));
    EXPECT_EQ(Db().QueryOnlineWord({"cat"}).size(), 1u) << "reopened on next use";
}

TEST_F(DatabaseTests, DailyResultsAreStoredWithTheGivenState) {
    DailyData d("20300410", 3, 1, 1);
    d.State = 9;
    // The state to store is passed apart from the record; the 9 set above must not show in the row
    // read back.
    Db().SaveDailyDate(d, 0);
    Db().SaveDailyDate(DailyData("20300409"), 0);
    Db().SaveDailyDate(DailyData("20300409", 2, 0, 1), 0);
    auto got = Db().QueryDailyData({"20300408", "20300409", "20300410"});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got["20300410"], DailyData("20300410", 3, 1, 1));
    EXPECT_EQ(got["20300409"], DailyData("20300409", 2, 0, 1));
    EXPECT_TRUE(Db().QueryDailyData({}).empty());
    Db().CloseAllDB();
    for (long a : {DBManager::OnlineDBAddress, DBManager::DateScoreDBAddress, DBManager::DailyDataDBAddress})
        EXPECT_FALSE(Db().IsOpen(a));
}

TEST_F(DatabaseTests, DamagedFilesNeverCrash) {
    fs::create_directories(GameDefine::DatabasePath());
    // Both obstacles are placed before the test's first database call, so the manager meets them
    // when it opens the files.
    std::ofstream(File(DBManager::DateScoreDBAddress), std::ios::binary) << std::string(4096, '\x5a');
    fs::create_directories(File(DBManager::DailyDataDBAddress)); // a folder where the file should be

    EXPECT_EQ(Db().QueryDateScore("2030-04-10"), 0);
    Db().SetDateScore("2030-04-10", 3, 1);
    EXPECT_EQ(Db().QueryDateScore("2030-04-10"), 3) << "the damaged file is set aside and a fresh one used";

    Db().SaveDailyDate(DailyData("20300410", 1, 0, 1), 0);
    EXPECT_TRUE(Db().QueryDailyData({"20300410"}).empty());
    EXPECT_FALSE(Db().IsOpen(DBManager::DailyDataDBAddress));

    // A foreign table under our name: queries fail, are logged, and answer empty.
    {
        // The inner scope lets go of this handle before DBManager works on the same file.
        auto foreign = eng::Database::Open(GameDefine::DatabasePath(), DBManager::OnlineDBAddress);
        ASSERT_TRUE(foreign);
        ASSERT_TRUE(foreign->Exec("CREATE TABLE t_online (Other INTEGER)"));
    }
    Db().SaveOnlineWord("cat", "x");
    EXPECT_TRUE(Db().QueryOnlineWord({"cat"}).empty());
}

TEST_F(DatabaseTests, DailyDatesAndMonthRewards) {
    DailyDataMoudle& d = DailyDataMoudle::Instance();
    // The clock reads 10:00, but the current date comes back with no time of day.
    EXPECT_EQ(d.GetCurrentTime(), DateTime::FromParts(2030, 4, 10));
    EXPECT_EQ(d.GetDateKey(DateTime::FromParts(2026, 12, 2, 15, 4, 5)), "20261202");
    EXPECT_EQ(d.FormatDateTime("20261202"), DateTime::FromParts(2026, 12, 2));
    // Text in another form, such as this one without a day, yields the epoch instead of an error.
    EXPECT_EQ(d.FormatDateTime("2026-12"), DateTime::UnixEpoch());

    const DateTime december = DateTime::FromParts(2026, 12, 20);
    EXPECT_FALSE(d.GetMonthReward(december, 2));
    d.SetMonthReward(december, 2);
    EXPECT_TRUE(d.GetMonthReward(DateTime::FromParts(2026, 12, 1), 2));
    // The key is made of year, month and reward index with no day in it, so day 20 and day 1 share
    // the flag, while the other month, year and index below don't.
    EXPECT_TRUE(PlayerPrefsUtil::GetBool("2026_12&2", false));
    EXPECT_FALSE(d.GetMonthReward(DateTime::FromParts(2026, 11, 20), 2));
    EXPECT_FALSE(d.GetMonthReward(DateTime::FromParts(2025, 12, 20), 2));
    EXPECT_FALSE(d.GetMonthReward(december, 3));
}

} // namespace

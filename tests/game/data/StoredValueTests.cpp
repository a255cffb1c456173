/*
 * Puts rows with bad values or wrong types directly into a SQLite prefs.db, then opens Prefs on
 * that file and reads the values through PlayerDataModule. Writing past Prefs is what lets a test
 * store a type or size that the normal setters would not produce. Each case needs a new file and a
 * restarted player, so that neither old rows nor values already read can hide the result.
 */
#include <climits>

#include <sqlite3.h>

#include "tests/game/data/PlayerDataTestSupport.h"

namespace {

// Values a damaged, edited or foreign prefs.db may hold: each must come back clamped or as the default, logged.
class StoredValueTests : public playertest::PlayerDataTest {
protected:
    // The store is closed before the base fixture is taken down, so it no longer holds the file in
    // the data directory.
    void TearDown() override {
        eng::Prefs::Get().Close();
        playertest::PlayerDataTest::TearDown();
    }
    /// Writes rows straight into a prefs.db (type 0 int, 1 float, 2 string), then opens the store on it.
    void OpenWith(const std::vector<std::tuple<std::string, int, std::string>>& rows) {
        const std::string path = (m_dataDir / "prefs.db").string();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // There is no IF NOT EXISTS, so this fails on a file that already has the table; callers
        // must start without a prefs.db. The value column has no declared type, so SQLite keeps
        // integers and text just as they are bound.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                                   "WITHOUT ROWID", nullptr, nullptr, nullptr), SQLITE_OK);
        for (const auto& [key, type, value] : rows) {
            sqlite3_stmt* stmt = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?1, ?2, ?3)", -1, &stmt, nullptr), SQLITE_OK);
            // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the statement does
            // not depend on the string's lifetime.
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(stmt, 2, type);
            // Needs 64 bits, since some cases lie beyond the int range. A float row is bound as
            // text and is marked as a float only by its type column.
            if (type == 0) sqlite3_bind_int64(stmt, 3, std::stoll(value));
            else sqlite3_bind_text(stmt, 3, value.c_str(), -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
            sqlite3_finalize(stmt);
        }
        // The raw connection is closed before Prefs opens the same file, so the two never hold it
        // together.
        sqlite3_close(db);
        ASSERT_TRUE(eng::Prefs::Get().Open(path));
    }
};

TEST_F(StoredValueTests, OutOfRangeAndWrongTypeValuesAreClampedOrDefaultedAndLogged) {
    struct Case {
        const char* name;
        std::vector<std::tuple<std::string, int, std::string>> rows;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        int (*read)(PlayerDataModule&);
        int expect;
        const char* logged;  // a piece of the log line
    };
    // A number out of range goes to the nearest limit: 7 spins become 3 and -5 coins become 0. A
    // value of the wrong type is not converted but replaced by the default, so the text "500"
    // reads as 200 coins.
    const Case cases[] = {
        {"coins beyond 32 bits", {{"PlayerMoney", 0, "9223372036854775807"}}, [](PlayerDataModule& p) { return p.Money(); },
         INT_MAX, "PlayerMoney = 9223372036854775807 is out of range"},
        {"coins below 32 bits", {{"PlayerMoney", 0, "-9223372036854775807"}}, [](PlayerDataModule& p) { return p.Money(); },
         0, "金币出错了!!"},
        {"negative coins", {{"PlayerMoney", 0, "-5"}}, [](PlayerDataModule& p) { return p.Money(); }, 0, "金币出错了!!"},
        {"coins as text", {{"PlayerMoney", 2, "500"}}, [](PlayerDataModule& p) { return p.Money(); }, 200,
         "PlayerMoney holds a string, read as int"},
        {"the lowest lives", {{"PlayerLifeNum", 0, "-2147483648"}}, [](PlayerDataModule& p) { return p.LifeNum(); }, 0,
         "PlayerLifeNum = -2147483648 is out of range"},
        {"negative hints", {{"RandomHintPropNum", 0, "-3"}},
         [](PlayerDataModule& p) { return p.GetPropNum(PropType::RandomHint); }, 0, "RandomHintPropNum = -3"},
        {"spins above the cap", {{"LuckyPlateNum", 0, "7"}}, [](PlayerDataModule& p) { return p.LuckyPlateNum(); }, 3,
         "LuckyPlateNum = 7"},
        {"hints as a float", {{"RocketHintPropNum", 1, "2.5"}},
         [](PlayerDataModule& p) { return p.GetPropNum(PropType::RocketHint); }, 0, "RocketHintPropNum holds a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the store lets go of the file before it is removed, and the log is
        // emptied so that lines from the previous case cannot satisfy this one.
        eng::Prefs::Get().Close();
        std::filesystem::remove(m_dataDir / "prefs.db");
        eng::Log::ClearRecent();
        Restart();
        OpenWith(c.rows);
        PlayerDataModule& p = Player();
        EXPECT_EQ(c.read(p), c.expect);
        EXPECT_EQ(c.read(p), c.expect) << "read twice";
        EXPECT_TRUE(eng::Log::RecentContains(c.logged));
        int mentions = 0;
        // The comparison adds 1 for each matching line. Two reads happened above, so a total of 1
        // shows that the second one did not log again.
        for (const auto& line : eng::Log::Recent()) mentions += line.find(c.logged) != std::string::npos;
        EXPECT_EQ(mentions, 1) << "logged once";
    }
}

TEST_F(StoredValueTests, SpendingFromClampedCoinsNeverGoesNegative) {
    OpenWith({{"PlayerMoney", 0, "-100"}});
    PlayerDataModule& p = Player();
    EXPECT_EQ(p.Money(), 0);
    // The check works on the clamped 0, so even a price of 1 is too much.
    EXPECT_FALSE(p.IsMoneyEnough(1));
    p.UpdateMoney(50, true);
    EXPECT_EQ(p.Money(), 50) << "credits start from zero, not from the stored debt";
}

} // namespace

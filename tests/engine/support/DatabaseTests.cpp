/*
 * Exercises the SQLite wrapper on real files in a temporary folder: opening numbered databases,
 * binding and reading typed values, transactions, deletion and recovery from a damaged file.
 * Failures come back as return values with a log line, so several tests read the recent log as
 * well as the result. Tests about persistence close one handle by ending its scope and open a
 * second on the same file.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/storage/Database.h"
#include "engine/util/Log.h"
#include "tests/engine/support/TestSupport.h"

namespace {

using eng::Database;
using eng::DbRow;
using eng::DbValue;
namespace fs = std::filesystem;

class DatabaseTest : public ::testing::Test {
protected:
    // The recent log is shared by the whole process; clearing it lets a test count just its own
    // lines.
    void SetUp() override { eng::Log::ClearRecent(); }
    std::string Folder() const { return m_dir / "Database"; }
    // May be called again on an existing file, since the table is created only if absent. It
    // returns null when opening fails, so tests assert the handle before using it.
    std::unique_ptr<Database> OpenScores() {
        auto db = Database::Open(Folder(), 17);
        if (db)
            db->Exec("CREATE TABLE IF NOT EXISTS t_dateaddscore(Key TEXT PRIMARY KEY, Socre INTEGER, State INTEGER)");
        return db;
    }
    test::TempDir m_dir;
};

TEST_F(DatabaseTest, NumberedFilesAreCreatedInTheFolder) {
    auto db = OpenScores();
    ASSERT_TRUE(db);
    EXPECT_EQ(db->Path(), Folder() + "/17.db");
    EXPECT_EQ(Database::FilePath(Folder(), 1), Folder() + "/1.db");
    EXPECT_TRUE(fs::exists(Folder() + "/17.db"));
}

TEST_F(DatabaseTest, BoundValuesRoundTripWithTheirTypes) {
    auto db = OpenScores();
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Exec("CREATE TABLE t(k TEXT PRIMARY KEY, i INTEGER, r REAL, n)"));
    const std::string hostile = "x'); DROP TABLE t; --";
    // The first value contains a quote and a DROP statement and must be stored as plain text,
    // which binding ensures. 1 << 40 does not fit in 32 bits, and std::monostate is stored as
    // NULL.
    ASSERT_TRUE(db->Exec("INSERT INTO t VALUES(?, ?, ?, ?)",
                         {std::string(hostile), std::int64_t{1} << 40, 2.5, std::monostate{}}));
    EXPECT_EQ(db->Changes(), 1);
    EXPECT_EQ(db->LastInsertId(), 1);
    ASSERT_TRUE(db->Exec("INSERT INTO t(k, i) VALUES(?, ?)", {std::string("单词"), std::int64_t{-7}}));

    bool ok = false;
    // Ordering by i puts -7 first, so rows[0] is the record inserted second. Its r and n were not
    // given and read as NULL.
    const auto rows = db->QueryRows("SELECT k, i, r, n FROM t WHERE k IN (?, ?) ORDER BY i",
                                    {std::string(hostile), std::string("单词")}, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(eng::DbText(rows[0][0]), "单词");
    EXPECT_EQ(eng::DbInt(rows[0][1]), -7);
    EXPECT_TRUE(eng::DbIsNull(rows[0][2]));
    EXPECT_EQ(eng::DbText(rows[1][0]), hostile);
    EXPECT_EQ(eng::DbInt(rows[1][1]), std::int64_t{1} << 40);
    EXPECT_DOUBLE_EQ(eng::DbReal(rows[1][2]), 2.5);
    EXPECT_TRUE(eng::DbIsNull(rows[1][3]));

    const auto count = db->QueryValue("SELECT count(*) FROM t");
    ASSERT_TRUE(count);
    EXPECT_EQ(eng::DbInt(*count), 2);
    // A query without a matching row gives an empty optional, not a NULL value.
    EXPECT_FALSE(db->QueryValue("SELECT k FROM t WHERE k = ?", {std::string("none")}));
}

TEST_F(DatabaseTest, ErrorsAreReturnedAndLoggedNeverThrown) {
    auto db = OpenScores();
    ASSERT_TRUE(db);
    struct Case {
        const char* sql;
        std::vector<DbValue> params;
    };
    const Case cases[] = {
        {"SELEC nonsense", {}},
        {"SELECT * FROM missing_table", {}},
        {"INSERT INTO t_dateaddscore VALUES(?, ?, ?)", {std::string("2026-01-01")}},  // too few
        {"SELECT 1", {std::int64_t{1}}},                                              // too many
        {"INSERT INTO t_dateaddscore VALUES(?, 1, 1); DELETE FROM t_dateaddscore", {std::string("k")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        eng::Log::ClearRecent();
        // Starts as true so that the check below proves QueryRows set it to false.
        bool ok = true;
        EXPECT_NO_THROW({
            EXPECT_FALSE(db->Exec(c.sql, c.params));
            (void)db->QueryRows(c.sql, c.params, &ok);
        });
        EXPECT_FALSE(ok);
        EXPECT_FALSE(db->LastError().empty());
        // One line comes from Exec and one from QueryRows. The last case fails because bound
        // parameters are accepted for a single statement only; scripts of several statements must
        // have none.
        EXPECT_EQ(eng::Log::Recent().size(), 2u);
    }
    // Unique-key clash: the second insert fails, the first record stays.
    ASSERT_TRUE(db->Exec("INSERT INTO t_dateaddscore VALUES(?, 5, 1)", {std::string("d")}));
    EXPECT_FALSE(db->Exec("INSERT INTO t_dateaddscore VALUES(?, 6, 1)", {std::string("d")}));
    EXPECT_EQ(eng::DbInt(*db->QueryValue("SELECT Socre FROM t_dateaddscore WHERE Key = ?", {std::string("d")})), 5);
    // And the connection is still usable.
    EXPECT_TRUE(db->Exec("UPDATE t_dateaddscore SET Socre = ? WHERE Key = ?", {std::int64_t{9}, std::string("d")}));
    EXPECT_EQ(db->Changes(), 1);
}

TEST_F(DatabaseTest, TransactionsCommitOrRollBackAndDataPersists) {
    {
        auto db = OpenScores();
        ASSERT_TRUE(db);
        EXPECT_TRUE(db->Transaction([&] {
            for (int d = 1; d <= 3; ++d)
                if (!db->Exec("INSERT INTO t_dateaddscore VALUES(?, ?, 1)", {"2026-01-0" + std::to_string(d),
                                                                             std::int64_t{d * 10}}))
                    return false;
            return true;
        }));
        // Returning false rolls the unit back. If the DELETE survived, the sum read after
        // reopening would be 0 instead of 10 + 20 + 30 = 60.
        EXPECT_FALSE(db->Transaction([&] {
            db->Exec("DELETE FROM t_dateaddscore");
            return false;
        }));
        // A script of several statements without parameters.
        EXPECT_TRUE(db->Exec("CREATE TABLE a(x); CREATE TABLE b(y);"));
    }
    auto db = OpenScores();
    ASSERT_TRUE(db);
    int sum = 0;
    EXPECT_TRUE(db->Query("SELECT Socre FROM t_dateaddscore", {}, [&](const DbRow& row) { sum += eng::DbInt(row[0]); }));
    EXPECT_EQ(sum, 60);
    // count(*) yields a row even for an empty table, so a value here means that table b exists and
    // the second statement of the script ran.
    EXPECT_TRUE(db->QueryValue("SELECT count(*) FROM b"));
}

TEST_F(DatabaseTest, DeleteRemovesTheStoredData) {
    {
        auto db = OpenScores();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->Exec("INSERT INTO t_dateaddscore VALUES('k', 1, 1)"));
    }
    // The handle was closed at the end of the block above, so the file is no longer in use when it
    // is deleted.
    EXPECT_TRUE(Database::Delete(Folder(), 17));
    EXPECT_FALSE(fs::exists(Folder() + "/17.db"));
    EXPECT_TRUE(Database::Delete(Folder(), 17)); // nothing there is fine
    auto db = OpenScores();
    ASSERT_TRUE(db);
    EXPECT_EQ(eng::DbInt(*db->QueryValue("SELECT count(*) FROM t_dateaddscore")), 0);
}

TEST_F(DatabaseTest, DamagedFileIsKeptAsideAndReplaced) {
    // No database has been opened yet, so the folder must be made before the damaged file can be
    // written into it.
    fs::create_directories(Folder());
    const std::string path = Database::FilePath(Folder(), 18);
    const std::string garbage(5000, '\x13');
    test::WriteFile(path, garbage);
    auto db = Database::Open(Folder(), 18);
    ASSERT_TRUE(db);
    EXPECT_EQ(test::ReadFile(path + ".corrupt"), garbage);
    const auto recent = eng::Log::Recent();
    // Recovery logs exactly one line, and it names the affected file. Open still returns a handle,
    // and the statements below show that the new database accepts writes.
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_NE(recent[0].find(path), std::string::npos);
    EXPECT_TRUE(db->Exec("CREATE TABLE t_daily_data(Key TEXT PRIMARY KEY, Star INTEGER)"));
    EXPECT_TRUE(db->Exec("INSERT INTO t_daily_data VALUES(?, ?)", {std::string("20260101"), std::int64_t{3}}));
}

TEST_F(DatabaseTest, UnusableFolderGivesNoHandle) {
    test::WriteFile(m_dir / "file", "x");
    // The folder path names a regular file, so no database can be created beneath it and Open
    // returns null.
    EXPECT_EQ(Database::Open(m_dir / "file", 1), nullptr);
    EXPECT_FALSE(eng::Log::Recent().empty());
}

} // namespace

/*
 * Verifies that writes to Prefs and Database stay pending until a flush, which commits them
 * together. Pending writes are visible through the handle that made them, while a second handle on
 * the same file sees only what was committed. Commit counts are compared before and after a flush,
 * and a forked child killed by SIGKILL shows what survives a sudden end.
 */
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/storage/Database.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SqliteFile.h"
#include "tests/engine/support/TestSupport.h"

namespace {

using eng::Database;
using eng::DbInt;
using eng::Prefs;
namespace sf = eng::sqlite_file;

// Runs body in a child that must end by killing itself (before its locals flush on the way out).
template <class Body> void InKilledChild(Body body) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        // Reached only if body returned. _exit ends the child without running the parent's exit
        // handlers or the remaining tests, and the status check below then fails because no signal
        // ended it.
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exited on its own";
}

TEST(PrefsFlush, WritesAreReadAtOnceAndReachTheFileTogetherInOneCommit) {
    test::TempDir dir;
    const std::string path = dir / "prefs.db";
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    prefs.SetInt("PlayerMoney", 150);
    prefs.SetString("CrossGameHistory", "{}");
    prefs.DeleteKey("CrossGameHistory");
    prefs.SetInt("PlayerMoney", 170);
    EXPECT_EQ(prefs.GetInt("PlayerMoney"), 170) << "reads see pending writes";
    EXPECT_FALSE(prefs.HasKey("CrossGameHistory"));
    EXPECT_TRUE(prefs.HasPending());
    {
        // A second Prefs on the same path has none of the first one's pending writes, so it shows
        // what the file holds.
        Prefs other;
        ASSERT_TRUE(other.Open(path));
        EXPECT_FALSE(other.HasKey("PlayerMoney")) << "nothing reaches the file before the flush";
    }
    // The counter is not reset between tests, so only the difference is meaningful. The four
    // changes above make one commit.
    const long before = sf::CommitCount();
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(sf::CommitCount(), before + 1);
    EXPECT_FALSE(prefs.HasPending());
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(sf::CommitCount(), before + 1) << "an empty flush commits nothing";

    // A clear followed by writes in the same frame keeps only the later writes.
    prefs.SetInt("gone", 1);
    prefs.DeleteAll();
    prefs.SetInt("kept", 2);
    // There is no explicit flush here, so finding "kept" after reopening shows that Close writes
    // pending changes. The committed PlayerMoney is gone because DeleteAll covers stored keys as
    // well as pending ones.
    prefs.Close();
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(prefs.Keys(), std::vector<std::string>{"kept"});
}

TEST(PrefsFlush, AKillBeforeTheFlushLosesTheWholeFrameAndNothingOfTheLastOne) {
    test::TempDir dir;
    const std::string path = dir / "prefs.db";
    // The database is opened inside the child, and by the parent only after the child has died,
    // because an SQLite connection must not be carried across a fork.
    InKilledChild([&] {
        Prefs prefs;
        if (!prefs.Open(path)) _exit(1);
        prefs.SetInt("PlayerMoney", 300);
        prefs.SetString("CrossGameHistory", "{\"level\":\"2\"}");
        prefs.Flush();
        // The next action: coins paid and the record cleared, never committed.
        prefs.SetInt("PlayerMoney", 350);
        prefs.DeleteKey("CrossGameHistory");
        raise(SIGKILL);
    });
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    // 300 with the history still present is the flushed state; 350 or a missing history would mean
    // that part of the unflushed frame got through.
    EXPECT_EQ(prefs.GetInt("PlayerMoney"), 300);
    EXPECT_EQ(prefs.GetString("CrossGameHistory"), "{\"level\":\"2\"}");
}

class DatabaseFlush : public ::testing::Test {
protected:
    std::string Folder() const { return m_dir / "Database"; }
    std::unique_ptr<Database> Open() {
        auto db = Database::Open(Folder(), 18);
        if (db) db->Exec("CREATE TABLE IF NOT EXISTS t(Key TEXT PRIMARY KEY, Star INTEGER)");
        return db;
    }
    // Also returns 0 when the query gives no value, so a 0 alone does not prove that the table
    // exists.
    static long Count(Database& db) { return DbInt(db.QueryValue("SELECT count(*) FROM t").value_or(0)); }
    test::TempDir m_dir;
};

TEST_F(DatabaseFlush, WritesWaitForTheFlushAndAUnitRollsBackOnlyItself) {
    auto db = Open();
    ASSERT_TRUE(db);
    // Commits the table creation first, so that the reader opened below finds t and the later
    // flush contains just the insert.
    ASSERT_TRUE(db->Flush());
    ASSERT_TRUE(db->Exec("INSERT INTO t VALUES(?, ?)", {std::string("20260101"), std::int64_t{3}}));
    EXPECT_EQ(Count(*db), 1) << "the same handle reads its pending write";
    // The unit runs while the earlier insert is still pending, so undoing it must not undo the
    // whole frame.
    EXPECT_FALSE(db->Transaction([&] {
        db->Exec("INSERT INTO t VALUES(?, ?)", {std::string("20260102"), std::int64_t{1}});
        return false;
    }));
    EXPECT_EQ(Count(*db), 1) << "the failed unit is gone, the earlier write stays";
    {
        auto reader = Database::Open(Folder(), 18);
        ASSERT_TRUE(reader);
        EXPECT_EQ(Count(*reader), 0) << "nothing committed yet";
        const long before = sf::CommitCount();
        ASSERT_TRUE(Database::FlushAll());
        EXPECT_EQ(sf::CommitCount(), before + 1) << "one commit for the frame, none for the idle reader";
        EXPECT_EQ(Count(*reader), 1);
    }
}

TEST_F(DatabaseFlush, AKillBeforeTheFlushKeepsOnlyCommittedFrames) {
    InKilledChild([&] {
        auto db = Open();
        if (!db) _exit(1);
        db->Exec("INSERT INTO t VALUES('a', 1)");
        db->Flush();
        db->Exec("INSERT INTO t VALUES('b', 2)");
        db->Exec("UPDATE t SET Star = 3 WHERE Key = 'a'");
        raise(SIGKILL);
    });
    auto db = Open();
    ASSERT_TRUE(db);
    EXPECT_EQ(Count(*db), 1);
    // Star is 1, not 3: the update was lost together with the insert of 'b', since both came after
    // the flush.
    EXPECT_EQ(DbInt(db->QueryValue("SELECT Star FROM t WHERE Key = 'a'").value_or(0)), 1);
}

} // namespace

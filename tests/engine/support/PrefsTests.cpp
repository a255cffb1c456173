/*
 * Checks the preference store against real files: typed values, deletes, a killed process, damaged
 * databases and conversion to and from text. Many tests write, close the store by scope end or
 * Close, and open the same path again, so that the values read come from disk and not from memory.
 * The damage test also counts log lines, which is why the fixture clears the process-wide list
 * first.
 */
#include <climits>
#include <csignal>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "engine/util/Log.h"
#include "tests/engine/support/TestSupport.h"

namespace {

using eng::PrefType;
using eng::Prefs;
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::ClearRecent(); }
    std::string DbPath() const { return m_dir / "prefs.db"; }
    test::TempDir m_dir;
};

TEST_F(PrefsTest, ValuesKeepTheirTypesAcrossReopen) {
    // Quotes and SQL inside a value would break a statement built by pasting text together; here
    // they must come back unchanged.
    const std::string text = "金币 \"quoted\" 'single'; DROP TABLE prefs;--";
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(DbPath()));
        prefs.SetInt("Coins", 200);
        prefs.SetInt("Min", INT_MIN);
        prefs.SetInt("Max", INT_MAX);
        prefs.SetFloat("Volume", 0.1f);
        prefs.SetString("Name", text);
        prefs.SetString("Empty", "");
        // The explicit length keeps all three bytes; built from the bare literal, the string would
        // end at the NUL and hold just "a".
        prefs.SetString("WithNul", std::string("a\0b", 3));
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(DbPath()));
    EXPECT_EQ(prefs.GetInt("Coins"), 200);
    EXPECT_EQ(prefs.GetInt("Min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("Max"), INT_MAX);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.1f); // exact, not merely close
    EXPECT_EQ(prefs.GetString("Name"), text);
    EXPECT_TRUE(prefs.HasKey("Empty"));
    // GetString alone could not tell a stored empty string from an absent key, so the type is
    // checked.
    EXPECT_EQ(prefs.TypeOf("Empty"), PrefType::String);
    EXPECT_EQ(prefs.GetString("WithNul"), std::string("a\0b", 3));
    EXPECT_EQ(prefs.Keys().size(), 7u);
}

TEST_F(PrefsTest, ReadingWithAnotherTypeGivesTheDefault) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(DbPath()));
    prefs.SetString("s", "12");
    prefs.SetInt("i", 12);
    prefs.SetFloat("f", 1.5f);
    // Nothing is converted between types: the text "12" is not parsed as a number, and the int 12
    // is not widened to 12.0.
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    EXPECT_EQ(prefs.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("i", "d"), "d");
    EXPECT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetInt("absent", 7), 7);
    EXPECT_EQ(prefs.TypeOf("absent"), PrefType::None);

    // Writing another type replaces the value and its type, in memory and on disk.
    prefs.SetInt("s", 5);
    EXPECT_EQ(prefs.TypeOf("s"), PrefType::Int);
    // The same object can be opened again after Close, and then shows what the file holds.
    prefs.Close();
    ASSERT_TRUE(prefs.Open(DbPath()));
    EXPECT_EQ(prefs.GetInt("s"), 5);
    EXPECT_EQ(prefs.GetString("s", "d"), "d");
}

TEST_F(PrefsTest, DeletesReachTheFile) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(DbPath()));
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        prefs.DeleteKey("a");
        // Deleting a key that was never set must do nothing, and leave the other rows alone.
        prefs.DeleteKey("never-there");
        EXPECT_FALSE(prefs.HasKey("a"));
    }
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(DbPath()));
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        // Done in a second session, on rows loaded from the file, so the third one proves that the
        // delete was saved.
        prefs.DeleteAll();
        EXPECT_TRUE(prefs.Keys().empty());
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(DbPath()));
    EXPECT_TRUE(prefs.Keys().empty());
}

// The process dies the instant the flush returns: nothing flushed may be lost, nothing unflushed half-kept.
TEST_F(PrefsTest, FlushedWritesSurviveSigkillRightAfterTheFlush) {
    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save anything.
    // The child reports trouble through _exit codes, because a gtest failure would be recorded
    // only in its own copy of the process, and returning would let it run on through the remaining
    // tests.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs prefs;
        if (!prefs.Open(DbPath()))
            _exit(1);
        for (int i = 0; i < 200; ++i)
            prefs.SetInt(std::string("k").append(std::to_string(i)), i);
        prefs.SetString("last", "written just before the kill");
        prefs.SetFloat("f", 2.25f);
        prefs.DeleteKey("k0");
        // Whatever was done before this call, the delete of k0 included, is what the parent
        // demands to find.
        if (!prefs.Flush())
            _exit(3);
        // These two writes come after the flush and must be gone: the parent expects k1 to be 1
        // again.
        prefs.SetInt("k1", -1);
        prefs.SetString("unflushed", "gone with the process");
        raise(SIGKILL);
        // Reached only if the signal did not end the process; the parent then sees a normal exit
        // and fails.
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Prefs prefs;
    ASSERT_TRUE(prefs.Open(DbPath()));
    EXPECT_FALSE(prefs.HasKey("k0"));
    EXPECT_FALSE(prefs.HasKey("unflushed"));
    // The default of -1 equals the unflushed value of k1, so a missing key and a half-kept write
    // both fail the comparison with i.
    for (int i = 1; i < 200; ++i)
        ASSERT_EQ(prefs.GetInt(std::string("k").append(std::to_string(i)), -1), i) << i;
    EXPECT_EQ(prefs.GetString("last"), "written just before the kill");
    EXPECT_EQ(prefs.GetFloat("f"), 2.25f);
}

// Returns the bytes of a sound database with 500 rows of 100 characters each. That is 50,000 bytes
// of values alone, enough to spread over many pages. The store must be closed before the read, so
// that the main file is complete by itself.
std::string ValidDbBytes(const std::string& scratch) {
    {
        Prefs prefs;
        EXPECT_TRUE(prefs.Open(scratch));
        for (int i = 0; i < 500; ++i)
            prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
    } // closing checkpoints the WAL into the main file
    return test::ReadFile(scratch);
}

TEST_F(PrefsTest, DamagedFilesAreKeptAsideAndReplacedByWhatCanStillBeRead) {
    const std::string valid = ValidDbBytes(m_dir / "scratch.db");
    ASSERT_GT(valid.size(), 8192u);
    std::string zeroedHeader = valid;
    // An SQLite file starts with a 100-byte header; without it the rest is not recognised as a
    // database.
    std::fill(zeroedHeader.begin(), zeroedHeader.begin() + 100, '\0');
    std::string scribbled = valid;
    // The first 4096 bytes stay whole, header included; after them every seventh byte is
    // overwritten.
    for (std::size_t i = 4096; i < scribbled.size(); i += 7)
        scribbled[i] = static_cast<char>(0xA5);
    // A rollback-journal file whose write format version is past what SQLite knows: readable, but it would
    // open read-only and never save.
    std::string newerWriteFormat = valid;
    // Bytes 18 and 19 of the SQLite header are the write and read format versions. A read version
    // of 1 keeps the file readable, which is why all 500 rows are expected back.
    newerWriteFormat[18] = '\x41';
    newerWriteFormat[19] = '\x01';
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t keys;  // what is salvaged; npos: some of the rows
    };
    // npos cannot be a real row count, so it can mark the case whose exact number is not fixed.
    constexpr std::size_t kSome = std::string::npos;
    const Case cases[] = {
        {"garbage", std::string(3000, '\x5a'), 0},
        {"text", "this is not a database at all", 0},
        {"zeroed header", zeroedHeader, 0},
        {"scribbled pages", scribbled, kSome},
        {"newer write format", newerWriteFormat, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so an old copy is removed first; the one compared below must
        // come from this case.
        fs::remove(DbPath() + ".corrupt");
        test::WriteFile(DbPath(), c.bytes);
        eng::Log::ClearRecent();

        Prefs prefs;
        EXPECT_TRUE(prefs.Open(DbPath()));
        // Whatever a scribbled file still yields must be what was written; the others yield nothing.
        for (const std::string& key : prefs.Keys())
            EXPECT_EQ(prefs.GetString(key), std::string(100, 'v')) << key;
        if (c.keys != kSome) {
            EXPECT_EQ(prefs.Keys().size(), c.keys);
        }
        // The copy must match byte for byte, so nothing may write to the damaged file before it is
        // put aside.
        EXPECT_EQ(test::ReadFile(DbPath() + ".corrupt"), c.bytes);
        const auto recent = eng::Log::Recent();
        // Exactly two lines are allowed: the first names the file, the second gives a count that
        // must agree with Keys().
        ASSERT_EQ(recent.size(), 2u);
        EXPECT_NE(recent[0].find(DbPath()), std::string::npos) << recent[0];
        EXPECT_NE(recent[1].find("salvaged " + std::to_string(prefs.Keys().size()) + " values"), std::string::npos)
            << recent[1];

        // The fresh store works and persists.
        prefs.SetInt("after", 1);
        prefs.Close();
        ASSERT_TRUE(prefs.Open(DbPath()));
        EXPECT_EQ(prefs.GetInt("after"), 1);
        // Still two, so opening the replaced file again raised no new message.
        EXPECT_EQ(eng::Log::Recent().size(), 2u);
    }
}

TEST_F(PrefsTest, UnopenablePathKeepsWorkingInMemoryWithoutRenaming) {
    // This is a path problem and not damage, so the folder must stay in place and no ".corrupt"
    // copy may appear. Open reports failure, yet set and get go on working in memory.
    fs::create_directories(DbPath()); // a folder where the file should be
    Prefs prefs;
    EXPECT_FALSE(prefs.Open(DbPath()));
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_FALSE(fs::exists(DbPath() + ".corrupt"));
    EXPECT_TRUE(fs::is_directory(DbPath()));
    prefs.SetInt("Coins", 5);
    EXPECT_EQ(prefs.GetInt("Coins"), 5);
    EXPECT_FALSE(eng::Log::Recent().empty());
}

TEST_F(PrefsTest, TextFormsForTheAutomationCommands) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(DbPath()));
    EXPECT_TRUE(prefs.SetFromText("i", "int", "-42"));
    EXPECT_TRUE(prefs.SetFromText("f", "float", "0.1"));
    EXPECT_TRUE(prefs.SetFromText("s", "string", "hello world"));
    // Refused in turn are trailing characters, a number beyond 2147483647, a value that is not a
    // number and an unknown type name. None of them may leave the key behind.
    EXPECT_FALSE(prefs.SetFromText("bad", "int", "12x"));
    EXPECT_FALSE(prefs.SetFromText("bad", "int", "99999999999"));
    EXPECT_FALSE(prefs.SetFromText("bad", "float", "nan"));
    EXPECT_FALSE(prefs.SetFromText("bad", "bool", "1"));
    EXPECT_FALSE(prefs.HasKey("bad"));
    EXPECT_EQ(prefs.GetInt("i"), -42);
    EXPECT_EQ(prefs.GetAsText("i"), "-42");
    // The float nearest to 0.1 is about 0.100000001, so the text has to be a short form that still
    // stands for the same float.
    EXPECT_EQ(prefs.GetAsText("f"), "0.1");
    EXPECT_EQ(prefs.GetAsText("s"), "hello world");
    // An empty optional keeps an absent key apart from a stored empty string.
    EXPECT_EQ(prefs.GetAsText("absent"), std::nullopt);
}

} // namespace

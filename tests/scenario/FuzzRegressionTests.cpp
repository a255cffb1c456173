#include <gtest/gtest.h>

#include <filesystem>

#include "tests/scenario/ScenarioSupport.h"

namespace fs = std::filesystem;

// Inputs the fuzz harnesses broke the parsers with (fuzz/regressions), fed to the real game.
TEST(FuzzRegressions, EveryScriptReproducerEndsWithAStatusNotAnAbort) {
    const fs::path dir = fs::path(WT_SOURCE_DIR) / "fuzz/regressions/script";
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        GameRun run("fuzz_script");
        const auto r = run.Run(GameRun::Read(entry.path().string()));
        EXPECT_TRUE(r.status == 0 || r.status == 2 || r.status == 3) << entry.path() << " ended with " << r.status << "\n"
                                                                     << r.err;
        ++seen;
    }
    EXPECT_GE(seen, 2);
}

// "pref set KEY TYPE VALUE" keeps the rest of the line as the value even when the type's text occurs in the key.
TEST(FuzzRegressions, StringPreferenceValueIsTheRestOfTheLineAfterTheType) {
    GameRun run("fuzz_pref_value");
    const auto r = run.Run("pref set string string hello  world\npref set a\tstring b\vc d\r\npref get string\npref get a\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Pref("string"), "hello  world");
    EXPECT_EQ(r.Pref("a"), "b\vc d");
}

// A prefs.db that SQLite cannot use the way it stands (a table of another shape, a header it refuses as an
// unsupported format, a write format that would leave it read-only) is set aside like a damaged file, and the
// fresh store saves.
TEST(FuzzRegressions, UnreadablePrefsFilesAreReplacedAndKeepNewWrites) {
    for (const char* file : {"wrong_schema.db", "unsupported_format.db", "header_refused.db", "newer_write_format.db"}) {
        GameRun run(std::string("fuzz_prefs_") + file);
        fs::create_directories(run.dataDir());
        fs::copy_file(fs::path(WT_SOURCE_DIR) / "fuzz/regressions/prefs" / file, run.dataDir() + "/prefs.db");
        ASSERT_EQ(run.Run("pref set Saved int 42\nquit\n").status, 0) << file;
        EXPECT_TRUE(fs::exists(run.dataDir() + "/prefs.db.corrupt")) << file;
        const auto again = run.Run("pref get Saved\n");
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.Pref("Saved"), "42") << file;
    }
}

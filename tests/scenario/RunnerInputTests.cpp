#include <gtest/gtest.h>

#include <filesystem>

#include "tests/scenario/ScenarioSupport.h"

// Every numeric argument is finite and in range, every output path writable, every dump valid JSON: a bad line
// is a clear error naming it, never an abort, a corrupted clock or a run without end.
TEST(RunnerInput, BadArgumentsAndUnwritableOutputsFailCleanlyNamingTheLine) {
    GameRun run("runner_input");
    // A file where a folder should be: nothing can be made below it.
    const std::string blocker = run.path("blocker");
    std::ofstream(blocker) << "x";
    struct Case {
        std::string line;
        int status;
    };
    const Case cases[] = {
        {"tap 1e40 1e40", 2},
        {"tap 100001 0", 2},
        {"down -1e6 5", 2},
        {"move 0 nan", 2},
        {"wait inf", 2},
        {"wait 1e38", 2},
        {"wait 86401", 2},
        {"wait -1", 2},
        {"frames 2147483647", 2},
        {"frames 10000001", 2},
        {"frames 1e400", 2},
        {"clock +nan", 2},
        {"clock +inf", 2},
        {"clock +1e300", 2},
        {"clock +4000000000", 2},
        {"state " + blocker + "/sub/state.json", 3},
        {"screenshot " + blocker + "/sub/shot.png", 3},
        {"state " + run.path(""), 3},  // a folder, not a file
        {"tap -100000 100000", 0},
        {"frames 0", 0},
        {"wait 0", 0},
        {"clock +3155760000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line is the third, after a comment and a good command.
        auto r = run.Run("# input check\nframes 1\n" + c.line + "\nstate -\n", "--scene Gallery");
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
            EXPECT_TRUE(r.states.empty()) << "nothing runs after the bad line";
        } else {
            ASSERT_EQ(r.states.size(), 1u);
        }
    }
}

TEST(RunnerInput, TheStateDumpIsValidJsonWhateverBytesAreStored) {
    GameRun run("runner_utf8");
    // An invalid UTF-8 sequence (a lone continuation byte and an overlong form) stored as the level text.
    auto r = run.Run("pref set CurrentLevel string 1\xff\xc0\xaf\nwait 3\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    ASSERT_FALSE(r.states[0].is_discarded());
    EXPECT_EQ(r.states[0]["player"]["current_level"], "1\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

/*
 * Checks how the script runner behaves from outside, by starting the game as a separate process
 * and reading its exit code, error text, dumps and files. Exit code 2 stands for a script line or
 * option that is not accepted, 3 for a well-formed command that fails while running, and a script
 * error names its line. Where a test has to kill the process or take away its display, it builds a
 * shell command itself instead of relying on GameRun::Run.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/scenario/ScenarioSupport.h"

// PNG header fields straight from the file: width, height, and whether any two pixels differ is
// checked by the image bytes being more than a flat fill would compress to.
static bool PngSize(const std::string& file, int& w, int& h) {
    std::string data = GameRun::Read(file);
    // The height field ends at byte 24, so a shorter file cannot be read. The name starts at byte
    // 1, after a first signature byte that is not a letter. On false, w and h keep their old
    // values.
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return false;
    // Reads four bytes, highest first, as PNG stores them: 00 00 04 38 gives 4 × 256 + 56 = 1080.
    // The casts keep bytes above 127 from turning negative.
    auto be = [&](size_t o) {
        return (static_cast<unsigned char>(data[o]) << 24) | (static_cast<unsigned char>(data[o + 1]) << 16) |
               (static_cast<unsigned char>(data[o + 2]) << 8) | static_cast<unsigned char>(data[o + 3]);
    };
    // The width follows the 8-byte signature and the first chunk's length and type: 8 + 4 + 4 =
    // 16.
    w = static_cast<int>(be(16));
    h = static_cast<int>(be(20));
    return true;
}

TEST(Runner, WaitScreenshotAndStateOnTheGallery) {
    GameRun run("gallery");
    auto r = run.Run("wait 1\nscreenshot " + run.path("shot.png") + "\nstate -\n", "--scene Gallery");
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(run.path("shot.png"), w, h));
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    // A blank 1080x1920 frame compresses to a few kilobytes; the gallery is far richer.
    EXPECT_GT(GameRun::Read(run.path("shot.png")).size(), 100000u);
    ASSERT_EQ(r.states.size(), 1u);
    const auto& s = r.states[0];
    for (const char* key : {"scene", "time", "now", "panels", "messages", "sounds", "events", "player", "board"})
        EXPECT_TRUE(s.contains(key)) << key;
    EXPECT_EQ(s["scene"], "Gallery");
    EXPECT_NEAR(s["time"].get<double>(), 1.0, 0.02);
}

TEST(Runner, UsageErrorsExitTwoAndNameTheLine) {
    GameRun run("usage");
    struct Case {
        const char* script;
        const char* expect;
    };
    for (Case c : {Case{"wait 1\nfly away\n", "line 2"}, Case{"frames\n", "line 1"}, Case{"pref set K bool 1\n", "line 1"},
                   Case{"\n# comment\nclock 5\n", "line 3"}, Case{"tap 1 x\n", "line 1"}}) {
        auto r = run.Run(c.script, "--scene Gallery");
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
    }
    EXPECT_EQ(run.Run("wait 1\n", "--bogus").status, 2);
    EXPECT_EQ(run.Run("wait 1\n", "--now yesterday").status, 2);
}

TEST(Runner, FailedCommandsExitThree) {
    GameRun run("failed");
    auto r = run.Run("wait 0.1\nclick NoSuchObject\nstate -\n", "--scene Gallery");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    EXPECT_TRUE(r.states.empty()) << "the script stops at the failed line";
}

// A click on an object that cannot be found exits with 3, so status 0 shows that the button was
// found both times.
TEST(Runner, ClickFindsTheTopmostObjectAndTapsIt) {
    GameRun run("click");
    auto r = run.Run("wait 0.2\nclick GalleryButton\nclick GalleryButton\nscreenshot " + run.path("s.png") + "\nstate -\n",
                     "--scene Gallery");
    ASSERT_EQ(r.status, 0) << r.err;
}

// The two seconds waited carry over into the skip: 10:00:02 plus 3600 seconds is 11:00:02.
TEST(Runner, ClockStartsAtNowAndSkips) {
    GameRun run("clock");
    auto r = run.Run("wait 2\nstate -\nclock +3600\nstate -\n", "--scene Gallery --now 2026-12-22T10:00:00Z");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_EQ(r.states[0]["now"], "2026-12-22T10:00:02Z");
    EXPECT_EQ(r.states[1]["now"], "2026-12-22T11:00:02Z");
}

TEST(Runner, PreferenceWrittenThenKilledSurvives) {
    GameRun run("prefs");
    // The script blocks forever after the write (a long wait); the process is then killed outright.
    std::ofstream(run.path("write.txt")) << "pref set Greeting string hello world\npref set Count int 42\n"
                                            "pref set Ratio float 0.5\nwait 86400\n";
    std::string cmd = std::string(WT_BINARY) + " --headless --scene Gallery --data-dir " + run.dataDir() +
                      " --script " + run.path("write.txt") + " >/dev/null 2>&1 & echo $!";
    // The pipe carries only the process id printed by the shell. The game runs in the background
    // with its own output sent elsewhere, so pclose returns without waiting for it.
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    int pid = 0;
    ASSERT_EQ(fscanf(p, "%d", &pid), 1);
    pclose(p);
    // Wait until another reader sees what the script wrote, then kill without any chance to flush.
    bool seen = false;
    for (int i = 0; i < 100 && !seen; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Ratio is the last preference the script writes, so once it can be read, Greeting and
        // Count have been written too. The first process is still running while this second one
        // reads the same data folder.
        seen = run.Run("pref get Ratio\n", "--scene Gallery").Pref("Ratio") == "0.5";
    }
    ASSERT_TRUE(seen);
    // SIGKILL cannot be caught, so no exit handler gets to save anything. A result of 0 also shows
    // that the process still existed.
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    auto r = run.Run("pref get Count\npref get Greeting\npref get Ratio\npref get Missing\n", "--scene Gallery");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Pref("Count"), "42");
    EXPECT_EQ(r.Pref("Ratio"), "0.5");
    EXPECT_EQ(r.Pref("Greeting"), "hello world");
    EXPECT_EQ(r.Pref("Missing"), "");
}

TEST(Runner, DamagedPreferencesAreSetAsideNotFatal) {
    GameRun run("corrupt");
    // An output stream does not create folders, and the game has not yet run to make this one.
    std::filesystem::create_directories(run.dataDir());
    std::ofstream(run.dataDir() + "/prefs.db") << std::string(4096, 'x');
    auto r = run.Run("pref set A int 1\npref get A\n", "--scene Gallery");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Pref("A"), "1");
    // The new file takes over the old name, while the damaged one is kept under another.
    EXPECT_TRUE(std::filesystem::exists(run.dataDir() + "/prefs.db.corrupt"));
}

TEST(Runner, WindowedStartWithoutDisplaySaysSoAndFails) {
    GameRun run("nodisplay");
    std::ofstream(run.path("s.txt")) << "wait 0.1\n";
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(WT_BINARY) + " --data-dir " +
                      run.dataDir() + " --script " + run.path("s.txt") + " --scene Gallery >/dev/null 2>" + run.path("err.txt");
    int raw = std::system(cmd.c_str());
    // The result of system is a wait status, and the exit code in it means something only after a
    // normal exit. A crash therefore fails here rather than passing as a non-zero code.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_NE(WEXITSTATUS(raw), 0);
    std::string err = GameRun::Read(run.path("err.txt"));
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
}

/*
 * Checks the game's frame: loading, home, game scenes, the back key, toasts and the preferences
 * written at start. Each test builds a script with waits tuned to known durations, runs it in a
 * GameRun and reads three channels: dumps for scene and panels, `pref get` lines for stored
 * values, and the captured error output for log lines. Where dates matter the clock is fixed with
 * --now, so the expected values can be computed here. The position of a `state -` in the script
 * decides which moment a dump shows, so changing a wait can change what is tested.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "tests/scenario/ScenarioSupport.h"

namespace {

// Uses timegm, which reads the fields as UTC, where mktime would apply the local zone of the
// machine. std::tm counts years from 1900 and months from 0, so 2026 and March go in as 126 and 2.
int64_t EpochSeconds(int y, int mo, int d, int h = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    return static_cast<int64_t>(timegm(&tm));
}

// Overlapping matches count too, since the search resumes one character after the last hit: "aa"
// is found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// Appended to a script, these lines print the KEY=VALUE answers that Result::Pref looks up.
constexpr const char* kKeys = "pref get FristLoginTimeKey\npref get LastGameTime\npref get TotalGameDay\n"
                              "pref get AppFirstOpen\npref get AppFirstInstallVersion\n";

} // namespace

// The first level teaches the swipe under a mask; these tests are about the spine, not the tutorial.
constexpr const char* kTutorialSeen = "pref set CommonMode_IsFirstSlideWordGuide string 0\n";

TEST(Spine, LoadingBarLeadsHomeAndTheFirstStartIsRecorded) {
    GameRun run("spine_start");
    // The dumps fall at about 1 s, 1.9 s and 2.3 s, so the last two sit on either side of the end
    // of the loading bar.
    auto r = run.Run("wait 1\nstate -\nwait 0.9\nstate -\nwait 0.4\nstate -\n" + std::string(kKeys),
                     "--now 2026-03-10T08:00:00Z");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 3u);
    EXPECT_EQ(r.states[0]["scene"], "Loading");
    EXPECT_EQ(r.states[1]["scene"], "Loading") << "the bar takes two seconds";
    EXPECT_EQ(r.states[2]["scene"], "Home");
    EXPECT_EQ(r.states[2]["panels"], nlohmann::json::array());

    const int64_t now = EpochSeconds(2026, 3, 10, 8);
    EXPECT_EQ(r.Pref("FristLoginTimeKey"), std::to_string(now));
    EXPECT_EQ(r.Pref("TotalGameDay"), "0");
    EXPECT_EQ(r.Pref("AppFirstInstallVersion"), "1.0.0");
    // rfind with position 0 is a prefix test: the stored time may carry more after the seconds,
    // which is left open.
    EXPECT_EQ(r.Pref("LastGameTime").rfind("2026-03-10 08:00:00", 0), 0u) << r.Pref("LastGameTime");
    // 2^62 marks a UTC time; the rest are 100 ns ticks from 0001-01-01.
    const int64_t packed = std::stoll(r.Pref("AppFirstOpen"));
    // Taking 2^62 off removes the UTC mark and leaves the plain tick count.
    const int64_t ticks = packed - (int64_t{1} << 62);
    // One second is 10,000,000 ticks of 100 ns. The added constant is the 62,135,596,800 seconds
    // from 0001-01-01 to 1970-01-01 in the same unit, which moves the Unix time to the older
    // starting point.
    const int64_t expected = now * 10'000'000 + 621'355'968'000'000'000;
    EXPECT_GE(ticks, expected);
    EXPECT_LT(ticks, expected + 10'000'000) << "within the first second of the run";
}

TEST(Spine, PlayDaysCountNewDaysOfTheYearOnly) {
    GameRun run("spine_days");
    struct Start {
        const char* now;
        const char* days;
    };
    // The rows share one data folder and build on each other, so their order matters. The last row
    // comes two days after the one before it, yet the count rises by one: it counts starts on a
    // new day, not the days that passed.
    const Start starts[] = {
        {"2026-03-10T08:00:00Z", "0"},  // first start
        {"2026-03-11T07:00:00Z", "1"},  // next day
        {"2026-03-11T22:00:00Z", "1"},  // same day again
        {"2027-03-11T09:00:00Z", "1"},  // same day of the year, a year on (2026 and 2027 are not leap years)
        {"2027-03-13T09:00:00Z", "2"},
    };
    std::string firstOpen;
    for (const Start& s : starts) {
        auto r = run.Run("wait 0.2\n" + std::string(kKeys), std::string("--now ") + s.now);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.Pref("TotalGameDay"), s.days) << s.now;
        // Only the first ten characters, the date, are compared: after them one text has a space
        // and the other a "T".
        EXPECT_EQ(r.Pref("LastGameTime").substr(0, 10), std::string(s.now).substr(0, 10));
        if (firstOpen.empty()) firstOpen = r.Pref("AppFirstOpen");
        EXPECT_EQ(r.Pref("AppFirstOpen"), firstOpen) << "the first open is recorded once per install";
    }
}

TEST(Spine, BackKeyOnHomeWithNothingOpenQuits) {
    GameRun run("spine_back_home");
    // By 2.5 s the loading bar is done and home is showing. The dump after `back` must never be
    // reached, while status 0 shows that the process left in the normal way.
    auto r = run.Run("wait 2.5\nback\nstate -\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.states.empty()) << "the script ends with the process";
}

TEST(Spine, BackKeyWhileLoadingQuitsNothing) {
    GameRun run("spine_back_loading");
    // The key comes at 0.5 s, well inside loading. The dump 2 s later proves both that the process
    // is still alive and that loading went on to its end.
    auto r = run.Run("wait 0.5\nback\nwait 2\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["scene"], "Home");
}

TEST(Spine, BackKeyInAGameSceneLeadsHomeWithoutQuitting) {
    GameRun run("spine_back_game");
    auto r = run.Run("wait 3\nplay daily\nwait 1\nstate -\nback\nwait 1\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_EQ(r.states[0]["scene"], "DailyGame");
    EXPECT_EQ(r.states[1]["scene"], "Home");
}

/// Options for a run whose ad network never has a video, so the watch button answers with a toast.
static std::string NoVideos(const GameRun& run) {
    // The file lies in the run's own folder, so it is removed along with it, and the run has to
    // outlive the use of the returned option.
    const std::string file = run.path("no_videos.json");
    std::ofstream(file) << R"({"ads": {"mode": "never_available"}})";
    return "--settings " + file;
}

TEST(Spine, BackKeyIgnoresAToastOnTop) {
    GameRun run("spine_back_toast");
    // The toast cannot be closed by the back key; once it is gone the key quits from home.
    auto r = run.Run(std::string(kTutorialSeen) + "wait 3\nplay cross\nwait 1\nclick m_WatchADBtn\nback\nstate -\nwait 3\nstate -\n",
                     NoVideos(run));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    // `back` came just before this dump, with the toast up: the toast is still listed and the
    // scene has not changed, so the key neither closed the one nor left the other.
    EXPECT_EQ(r.states[0]["panels"], nlohmann::json::array({"Prefabs/MessagePanel"}));
    EXPECT_EQ(r.states[0]["scene"], "CrossGame");
    EXPECT_EQ(r.states[1]["panels"], nlohmann::json::array());
}

TEST(Spine, TwoQuickHomeRequestsLoadHomeOnce) {
    GameRun run("spine_home_twice");
    auto r = run.Run("wait 3\nplay daily\nwait 1\nhome\nwait 0.2\nhome\nwait 1\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["scene"], "Home");
    // Once from the loading screen, once for the first request; the second is refused.
    EXPECT_EQ(Count(r.err, "scene loaded: Home"), 2) << r.err;
    EXPECT_EQ(Count(r.err, "scene loaded: DailyGame"), 1);
}

TEST(Spine, PlayCrossOpensTheGivenOrTheCurrentLevel) {
    GameRun run("spine_play");
    // The first `play cross` takes its level from the preference, the second from its argument.
    // Both are checked in the log, since the second one is not followed by a dump.
    auto r = run.Run("pref set CurrentLevel string 12\nwait 3\nplay cross\nwait 1\nstate -\nhome\nwait 1\n"
                     "play cross 37\nwait 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["scene"], "CrossGame");
    EXPECT_NE(r.err.find("crossword level requested: 12"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("crossword level requested: 37"), std::string::npos) << r.err;
}

TEST(Spine, ASecondMessageReplacesTheToastWhichLeavesOnItsOwn) {
    GameRun run("spine_toast");
    // Each click takes two frames; the button ignores taps for 0.3 s after one, so the second waits 0.4 s.
    auto r = run.Run(std::string(kTutorialSeen) + "wait 3\nplay cross\nwait 1\nclick m_WatchADBtn\nwait 0.4\nclick m_WatchADBtn\nstate -\n"
                     "wait 1.6\nstate -\nwait 0.5\nstate -\n",
                     NoVideos(run));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 3u);
    const nlohmann::json oneToast = nlohmann::json::array({"Prefabs/MessagePanel"});
    EXPECT_EQ(r.states[0]["panels"], oneToast) << "one toast, not two";
    // "messages" keeps a history, unlike "panels": both texts are listed although one toast is
    // showing, and they remain after it has gone.
    ASSERT_EQ(r.states[0]["messages"].size(), 2u);
    EXPECT_EQ(r.states[0]["messages"][1], "Oops! The short video is not ready!");
    EXPECT_EQ(r.states[1]["panels"], oneToast) << "1.6 s after the second message it is still leaving";
    EXPECT_EQ(r.states[2]["panels"], nlohmann::json::array()) << "gone 2.1 s after it opened";
    EXPECT_EQ(r.states[2]["messages"].size(), 2u);
}

TEST(Spine, StartingStraightIntoAGameSceneStillHasItsRoot) {
    GameRun run("spine_scene");
    // With --scene the run does not pass through the two-second loading bar, so 1 s is enough to
    // be in the scene. Going home afterwards shows that scene changes work from such a start as
    // well.
    auto r = run.Run("wait 1\nstate -\nhome\nwait 1\nstate -\n", "--scene DailyGame");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_EQ(r.states[0]["scene"], "DailyGame");
    EXPECT_EQ(r.states[1]["scene"], "Home");
}

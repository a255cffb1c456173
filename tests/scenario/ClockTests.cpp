#include <gtest/gtest.h>

#include "tests/scenario/ScenarioSupport.h"

// Three launches: 10:06, then with the clock set back to 09:00, then 10:07 the same day. Only the minute that
// really passed between 10:06 and 10:07 (plus the seconds played) may count towards the next life.
TEST(Clock, AClockSetBackNeverCreditsLivesForTimeThatDidNotPass) {
    GameRun run("clock_back");
    auto first = run.Run("pref set PlayerLifeNum int 5\n"
                         "pref set LastExitGameTime string 2026-12-22 10:06:00.0000000\n"
                         "pref set LastExitGameLifeGrowRemain int 300\n"
                         "wait 1\nstate -\npref get TotalGameDay\nquit\n",
                         "--now 2026-12-22T10:06:00Z");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.size(), 1u);
    EXPECT_EQ(first.states[0]["player"]["lives"], 5);

    auto back = run.Run("wait 1\nstate -\nbackground\nforeground\nwait 1\npref get LastExitGameTime\n"
                        "pref get TotalGameDay\nquit\n",
                        "--now 2026-12-22T09:00:00Z");
    ASSERT_EQ(back.status, 0) << back.err;
    ASSERT_EQ(back.states.size(), 1u);
    EXPECT_EQ(back.states[0]["player"]["lives"], 5) << "a clock gone back gives nothing";
    EXPECT_EQ(back.Pref("LastExitGameTime").rfind("2026-12-22 10:06:", 0), 0u)
        << "the save keeps the later time: " << back.Pref("LastExitGameTime");

    auto later = run.Run("wait 1\nstate -\npref get LastExitGameLifeGrowRemain\npref get TotalGameDay\n",
                         "--now 2026-12-22T10:07:00Z");
    ASSERT_EQ(later.status, 0) << later.err;
    ASSERT_EQ(later.states.size(), 1u);
    EXPECT_EQ(later.states[0]["player"]["lives"], 5) << "about a minute passed since 10:06, not an hour";
    const int remain = std::stoi(later.Pref("LastExitGameLifeGrowRemain"));
    EXPECT_GT(remain, 200);
    EXPECT_LT(remain, 250);
    // The play-day count is the same day throughout.
    EXPECT_EQ(first.Pref("TotalGameDay"), back.Pref("TotalGameDay"));
    EXPECT_EQ(back.Pref("TotalGameDay"), later.Pref("TotalGameDay"));
}

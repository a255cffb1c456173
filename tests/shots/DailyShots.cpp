/*
 * Drives a scripted game run from the home scene to the daily calendar and on to its board, with a
 * picture of each.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/scenario/ScenarioSupport.h"

TEST(DailyShots, CalendarAndBoard) {
    const char* dir = std::getenv("WT_SCREENSHOT_DIR");
    ASSERT_TRUE(dir && *dir) << "run through ./dev shots DIR (WT_SCREENSHOT_DIR)";
    const std::string d(dir);
    GameRun run("daily_shots");
    // The fixed clock and seed keep the date and random draws the same between runs.
    auto r = run.Run("pref set CurrentLevel string 16\npref set UnlockedLevel string 16\nwait 3\nclick DailyGameBtn\n"
                     "wait 3\nscreenshot " + d + "/daily_calendar.png\nclick PlayButton\nwait 3\nscreenshot " + d +
                         "/daily_board.png\n",
                     "--now 2026-12-24T10:00:00Z --seed 3");
    ASSERT_EQ(r.status, 0) << r.err;
}

/*
 * Runs two scripted games, one for the first-level guide and one for the bonus word list, and
 * takes their pictures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/scenario/ScenarioSupport.h"

namespace {
// Starts both scripts, giving the game time to reach the home scene before the first command.
constexpr const char* kToHome = "wait 3\n";
} // namespace

TEST(TutorialShots, FirstLevelGuideAndBonusList) {
    const char* dir = std::getenv("WT_SCREENSHOT_DIR");
    ASSERT_TRUE(dir && *dir) << "run through ./dev shots DIR (WT_SCREENSHOT_DIR)";
    GameRun run("tutorial_shots");
    const std::string d(dir);
    auto r = run.Run(std::string(kToHome) + "click LevelBtn\nwait 3.6\nscreenshot " + d +
                     "/tutorial_first.png\nswipe cat\nwait 2.2\nscreenshot " + d + "/tutorial_second.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // A separate run, so the first one's progress does not reach it.
    GameRun bonus("bonus_shots");
    auto b = bonus.Run(std::string(kToHome) + "play cross 8\nwait 2\nswipe nut\nwait 2\nclick m_ExtraBtn\nwait 1\n"
                       "screenshot " + d + "/bonus_list.png\n");
    ASSERT_EQ(b.status, 0) << b.err;
}

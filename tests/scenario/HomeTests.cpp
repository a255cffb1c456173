/*
 * Scripts the home screen and compares the JSON state dumps with what a player should get on
 * pressing the level or daily button. A test first builds a player from preference lines, then
 * waits 3 s for the home screen, clicks, and dumps the state after a chosen delay. The delay is
 * part of the check: a dump taken too late would miss the step between paying for a level and
 * entering it. Runs share one fixed clock, so the saved life countdown stays predictable.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/ScenarioSupport.h"

namespace {

constexpr const char* kNow = "--now 2026-03-10T08:00:00Z";

/// Preferences of a player at `current` who has paid for `unlocked` and holds `lives`; below 10 a countdown was
/// saved at the fixed start time, so no lives are credited for time away.
std::string Player(const std::string& current, const std::string& unlocked, int lives) {
    // The block ends in a newline, so a script can be appended directly. The saved exit time
    // equals kNow: zero seconds have passed, and the 300 left on the countdown cannot run out
    // before the checks.
    return "pref set CurrentLevel string " + current + "\npref set UnlockedLevel string " + unlocked +
           "\npref set PlayerLifeNum int " + std::to_string(lives) +
           "\npref set LastExitGameTime string 2026-03-10 08:00:00.0000000\npref set LastExitGameLifeGrowRemain int 300\n";
}

bool Contains(const nlohmann::json& list, const std::string& what) {
    for (const auto& item : list)
        if (item == what) return true;
    return false;
}

} // namespace

TEST(Home, AFreshInstallLandsOnHomeAndTheLevelButtonOpensLevelOne) {
    GameRun run("home_fresh");
    auto r = run.Run("wait 3\nstate -\nclick LevelBtn\nwait 1.5\nstate -\n", kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_EQ(r.states[0]["scene"], "Home");
    EXPECT_EQ(r.states[0]["panels"], nlohmann::json::array());

    const nlohmann::json& game = r.states[1];
    EXPECT_EQ(game["scene"], "CrossGame");
    EXPECT_EQ(game["player"]["current_level"], "1");
    EXPECT_EQ(game["player"]["lives"], 30) << "level 1 is paid for on a fresh install";
    // The board may still be missing 1.5 s after the click, so the level is compared only once
    // there is a board object.
    if (game["board"].is_object()) {
        EXPECT_EQ(game["board"]["level"], "1");
    }
}

TEST(Home, AnUnpaidLevelSpendsOneLifeAndStartsWhenTheHeartLands) {
    GameRun run("home_spend");
    // Level 6 with only 5 unlocked is unpaid. The dump after 0.1 s catches the life already taken
    // (30 - 1 = 29) while the scene is still Home; the later one shows the level open.
    auto r = run.Run(Player("6", "5", 30) + "wait 3\nclick LevelBtn\nwait 0.1\nstate -\nwait 1.5\nstate -\n", kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_EQ(r.states[0]["scene"], "Home") << "the heart is still on its way";
    EXPECT_EQ(r.states[0]["player"]["lives"], 29);
    EXPECT_EQ(r.states[0]["player"]["unlocked_level"], "6");
    EXPECT_EQ(r.states[1]["scene"], "CrossGame");
    EXPECT_EQ(r.states[1]["player"]["lives"], 29) << "one life, not two";
}

TEST(Home, NoLivesAndAnUnpaidLevelOpenTheRefillDialog) {
    GameRun run("home_nolives");
    auto r = run.Run(Player("4", "3", 0) + "wait 3\nclick LevelBtn\nwait 1\nstate -\n", kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["scene"], "Home");
    EXPECT_EQ(r.states[0]["panels"], nlohmann::json::array({"Prefabs/AddLifePanel"}));
    EXPECT_EQ(r.states[0]["player"]["lives"], 0);
    EXPECT_EQ(r.states[0]["player"]["unlocked_level"], "3");

    // Paid for already, the same level starts with no lives at all.
    GameRun paid("home_paid");
    r = paid.Run(Player("4", "4", 0) + "wait 3\nclick LevelBtn\nwait 1.5\nstate -\n", kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["scene"], "CrossGame");
    EXPECT_EQ(r.states[0]["player"]["lives"], 0);
}

TEST(Home, TheDailyPuzzleButtonShowsFromLevelSixteen) {
    GameRun at15("home_daily15");
    // No state is requested here: the click on a missing button ends the run with status 3, which
    // is the whole result.
    auto r = at15.Run(Player("15", "15", 30) + "wait 3\nclick DailyGameBtn\n", kNow);
    EXPECT_EQ(r.status, 3) << "no active daily button at level 15\n" << r.err;

    GameRun at16("home_daily16");
    r = at16.Run(Player("16", "16", 30) + "wait 3\nclick DailyGameBtn\nwait 3\nstate -\n", kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["scene"], "DailyGame");
    EXPECT_FALSE(Contains(r.states[0]["messages"], "Coming soon!")) << r.states[0]["messages"];
}

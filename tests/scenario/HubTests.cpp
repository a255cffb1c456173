/*
 * Drives the task list, the lucky spin, the level map and the profile editor from the home screen,
 * using clicks, drags and typed keys. Dumps are read back by index, so adding or removing a "state
 * -" in a script shifts the numbers used in the checks below it. Later runs on the same GameRun
 * start from what earlier ones saved, which is how the tests prove that a payment, a name or a
 * level survives a restart. Status 0 means the script ran through, and a click on an object that
 * is not active ends it with status 3.
 */
#include <gtest/gtest.h>

#include "tests/scenario/ScenarioSupport.h"

namespace {

constexpr const char* kNow = "--now 2026-12-24T10:00:00Z"; // a Thursday, day 358 of the year

// Looks through the whole panel list, because a dialog can lie on top of another panel; the energy
// task test expects two at once.
bool HasPanel(const nlohmann::json& state, const std::string& path) {
    for (auto& p : state["panels"])
        if (p == path) return true;
    return false;
}

bool HasMessage(const nlohmann::json& state, const std::string& text) {
    for (auto& m : state["messages"])
        if (m == text) return true;
    return false;
}

} // namespace

// The setup run stores the tasks and quits, and the main run then loads them. Rows are separated
// by "|", and a last field of 1 marks a collected row, so rows 0 to 2 give the three collections.
// Row 5 is the energy task: it starts as 5,2,0,0 and must end as 5,2,2,1. The end date 359 is the
// day after the clock's day 358, which keeps these rows valid for today.
TEST(HubTasks, BuyingLivesFinishesTheEnergyTaskAndItsCollectPaysTheFirstGiftOnce) {
    GameRun run("hub_tasks");
    // Three daily tasks already collected today: the energy task's collect is the fourth, gift 1's threshold.
    auto setup = run.Run("pref set TaskDailyEndDateNew int 359\n"
                         "pref set TaskDailyState string "
                         "0,12,12,1|1,1,1,1|2,2,2,1|3,2,0,0|4,2,0,0|5,2,0,0|6,30,0,0|7,5,0,0|8,120,0,0|9,3,0,0\n"
                         "quit\n",
                         kNow);
    ASSERT_EQ(setup.status, 0) << setup.err;

    // The energy row is below the fold: drag the list up first.
    const std::string scroll = "down 540 1650\nframes 3\nmove 540 1350\nframes 3\nmove 540 1050\nframes 3\n"
                               "move 540 750\nframes 3\nup\nwait 1\n";
    // The dumps are: 0 the list, 1 the refill dialog, 2 after buying, 3 the weekly tab, 4 after
    // collecting, 5 after two more taps, 6 after closing. The same button is GO at first and
    // COLLECT once the task is done. The list is dragged again after the tab change so that the
    // energy row is back in reach, and each drag moves 900 units up in three steps of 300.
    auto r = run.Run("wait 3.5\nclick m_TaskBtn\nwait 1.5\nstate -\n" + scroll +
                     "click m_LiveTask/CompleteButton\nwait 1\nstate -\n" // GO: the refill dialog
                     "click m_UseCoinsBtn\nwait 2\nstate -\n"
                     "click m_WeeklyTabBtn\nwait 0.5\nstate -\nclick m_DailyTabBtn\nwait 0.5\n" + scroll +
                     "screenshot " + run.path("collect.png") + "\nclick m_LiveTask/CompleteButton\nwait 0.2\nstate -\n" // COLLECT
                     "tap 540 1000\nwait 0.2\ntap 540 1000\nwait 3\nstate -\n"
                     "click CloseButton\nwait 1.5\nstate -\n",
                     kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 7u);
    EXPECT_TRUE(HasPanel(r.states[0], "Prefabs/TaskListPanel"));
    EXPECT_EQ(r.states[0]["player"]["tasks"]["done_uncollected"], 0);
    EXPECT_TRUE(HasPanel(r.states[1], "Prefabs/AddLifePanel"));
    EXPECT_TRUE(HasPanel(r.states[1], "Prefabs/TaskListPanel")) << "GO on an energy task stays on the list";

    const auto& bought = r.states[2];
    // The purchase empties the purse, so the coins seen after collecting are exactly what the gift
    // paid.
    EXPECT_EQ(bought["player"]["coins"], 0);
    EXPECT_EQ(bought["player"]["tasks"]["done_uncollected"], 1) << "the daily energy task is done";
    EXPECT_TRUE(HasMessage(bought, "Get 2 extra lives complete"));

    const auto& collected = r.states[4];
    EXPECT_EQ(collected["player"]["tasks"]["done_uncollected"], 0);
    EXPECT_EQ(collected["player"]["tasks"]["daily_collected"], 4);
    const int paid = collected["player"]["coins"].get<int>();
    EXPECT_TRUE(paid == 50 || paid == 100) << "gift 1 pays 50 or 100 coins, got " << paid;
    // Tapping the collected row again pays nothing more.
    EXPECT_EQ(r.states[5]["player"]["coins"], paid);
    EXPECT_EQ(r.states[5]["player"]["tasks"]["daily_collected"], 4);
    EXPECT_FALSE(HasPanel(r.states[6], "Prefabs/TaskListPanel"));

    // A third run under the same date must find the payment and the collected mark on disk; with
    // another day the daily rows might no longer apply.
    auto again = run.Run("wait 3.5\nclick m_TaskBtn\nwait 1.5\nstate -\npref get TaskDailyState\n", kNow);
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(again.states.size(), 1u);
    EXPECT_EQ(again.states[0]["player"]["coins"], paid);
    EXPECT_EQ(again.states[0]["player"]["tasks"]["daily_collected"], 4);
    EXPECT_NE(again.Pref("TaskDailyState").find("5,2,2,1"), std::string::npos) << again.Pref("TaskDailyState");
}

TEST(HubLuckySpin, OneTokenOneSpinPaidOnceThenTheButtonAsksForTokens) {
    GameRun run("hub_spin");
    // The dump comes 4.2 s after the click, when the token is spent but the prize is not yet
    // collected.
    const std::string spin = "click RotateButton\nwait 4.2\nstate -\n";
    // One token is stored and a fixed seed is passed, so the spin can be repeated. The dumps are:
    // 0 in the level, 1 panel open, 2 after the spin, 3 after collecting, 4 after closing, 5 after
    // clicking the button with no tokens left.
    auto r = run.Run("pref set CommonMode_IsFirstSlideWordGuide string 0\npref set LuckyPlateNum int 1\n"
                     "pref set CurrentLevel string 3\npref set UnlockedLevel string 3\n"
                     "wait 3.5\nplay cross\nwait 3\nstate -\nclick m_LuckyBtn\nwait 1\nstate -\n" +
                         spin + "click ColletTextButton\nwait 1.5\nstate -\n"
                                "click CloseButton\nwait 1\nstate -\nclick m_LuckyBtn\nwait 0.5\nstate -\n",
                     "--seed 7");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 6u);
    // Adds coins, lives and the three kinds of hint into one number, so the checks hold whichever
    // of these the wheel lands on. The sum has no meaning as an amount; it only shows whether
    // something was paid between two dumps.
    auto wealth = [](const nlohmann::json& s) {
        const auto& p = s["player"];
        return p["coins"].get<int>() + p["lives"].get<int>() + p["hints"]["random"].get<int>() +
               p["hints"]["custom"].get<int>() + p["hints"]["rocket"].get<int>();
    };
    EXPECT_EQ(r.states[0]["player"]["spins"], 1);
    EXPECT_TRUE(HasPanel(r.states[1], "Prefabs/TurnTablePanel"));
    EXPECT_EQ(r.states[2]["player"]["spins"], 0) << "the spin spends the token";
    EXPECT_EQ(wealth(r.states[2]), wealth(r.states[0])) << "nothing paid before collecting";
    EXPECT_GT(wealth(r.states[3]), wealth(r.states[0])) << "collect pays";
    EXPECT_TRUE(HasPanel(r.states[3], "Prefabs/TurnTablePanel")) << "two bought spins remain on offer";
    EXPECT_EQ(wealth(r.states[4]), wealth(r.states[3])) << "closing pays nothing more";
    EXPECT_FALSE(HasPanel(r.states[4], "Prefabs/TurnTablePanel"));
    // With no tokens the click must leave the panel shut and show the message instead.
    EXPECT_FALSE(HasPanel(r.states[5], "Prefabs/TurnTablePanel"));
    EXPECT_TRUE(HasMessage(r.states[5], "You need to collect spin item to open lucky box."));
}

// Three runs begin with the same opening steps, which store level 40 again and leave one dump
// behind. The first run tries a locked level and then replays a reached one, the second taps a
// locked scenery, and the third an unlocked one.
TEST(HubLevelMap, OpensOnThePlayersSceneryReplaysReachedLevelsAndKeepsLockedOnesShut) {
    GameRun run("hub_map");
    const std::string open = "pref set CommonMode_IsFirstSlideWordGuide string 0\n"
                             "pref set CurrentLevel string 40\npref set UnlockedLevel string 40\n"
                             "wait 3.5\nclick m_ExploreBtn\nwait 1.5\nstate -\n";
    // Level 40 lies in scenery 5 (levels 37-50): it opens by itself; 38 is reached, 44 is not.
    auto r = run.Run(open + "click ExploreLevel_44\nwait 0.3\nstate -\nclick ExploreLevel_38\nwait 3\nstate -\n"
                            "pref get CurrentLevel\nhome\nwait 3\nstate -\npref get CurrentLevel\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 4u);
    EXPECT_TRUE(HasPanel(r.states[0], "Prefabs/ExplorePanel"));
    EXPECT_TRUE(HasMessage(r.states[1], "Level is locked"));
    // The scene must still be Home here, since the click on 38 that follows needs the map to be
    // open.
    EXPECT_EQ(r.states[1]["scene"], "Home");
    EXPECT_EQ(r.states[2]["scene"], "CrossGame");
    EXPECT_EQ(r.states[2]["board"]["level"], "38");
    EXPECT_EQ(r.states[3]["player"]["current_level"], "40") << "a replay stores no progress";
    EXPECT_EQ(r.Pref("CurrentLevel"), "40");

    // Scenery 6 is locked: tapping it opens nothing, so its first level never shows.
    auto locked = run.Run(open + "click ExploreScenery_6\nwait 0.5\nclick ExploreLevel_51\n");
    EXPECT_EQ(locked.status, 3);
    // The message names the level button, which proves that the run got past the scenery click and
    // stopped at the level itself.
    EXPECT_NE(locked.err.find("no active object named ExploreLevel_51"), std::string::npos) << locked.err;
    // An unlocked one of the same card moves the grid there.
    auto other = run.Run(open + "click ExploreScenery_3\nwait 0.5\nclick ExploreLevel_16\nwait 3\nstate -\n");
    ASSERT_EQ(other.status, 0) << other.err;
    // The opening steps already produced dump 0, so the last dump is the one taken inside the
    // level.
    EXPECT_EQ(other.states.back()["board"]["level"], "16");
}

TEST(HubProfile, ANameSavedInTheEditorShowsAfterARestartAndBadNamesAreRefused) {
    GameRun run("hub_profile");
    std::string erase;
    // Twenty backspaces are more than the 15 characters the field takes, so whatever name is there
    // is erased before the test types its own.
    for (int i = 0; i < 20; ++i) erase += "key backspace\n";
    const std::string edit = "wait 3.5\nclick UserBtn\nwait 1.5\nclick m_HeadBtn\nwait 1\nclick m_InputName\n" + erase;
    // Empty: refused, the editor stays.
    auto empty = run.Run(edit + "click m_OkBtn\nwait 0.3\nstate -\npref get PlayerName\n");
    ASSERT_EQ(empty.status, 0) << empty.err;
    EXPECT_TRUE(HasMessage(empty.states[0], "Please check name or head portrait"));
    EXPECT_TRUE(HasPanel(empty.states[0], "Prefabs/ModifyPlayerInfoPanel"));
    // The refused empty name must not have been stored: the preference still holds some name.
    const std::string before = empty.Pref("PlayerName");
    EXPECT_FALSE(before.empty());
    // Over-long: typing stops at 15 characters.
    auto longName = run.Run(edit + "type Abcdefghijklmnopqrstu\nclick Head_head_03\nclick m_OkBtn\nwait 1\n"
                                   "pref get PlayerName\n");
    ASSERT_EQ(longName.status, 0) << longName.err;
    // 21 letters are typed and the first 15 are kept, A to o; the rest are dropped without the
    // save being refused.
    EXPECT_EQ(longName.Pref("PlayerName"), "Abcdefghijklmno");

    // The field now starts with the 15-letter name of the previous run, so "Ada" fits only because
    // the edit steps erase it first.
    auto saved = run.Run(edit + "type Ada\nclick Head_head_03\nclick m_OkBtn\nwait 1\nstate -\n");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_FALSE(HasPanel(saved.states[0], "Prefabs/ModifyPlayerInfoPanel"));
    EXPECT_TRUE(HasPanel(saved.states[0], "Prefabs/PlayerInfoPanel"));
    // Only reads, in a new run, so the name and the portrait must come from what was saved. The
    // stored portrait is the button's name without its "Head_" prefix.
    auto again = run.Run("wait 3.5\nclick UserBtn\nwait 1.5\nstate -\npref get PlayerName\npref get PlayerHeadUrl\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.Pref("PlayerName"), "Ada");
    EXPECT_EQ(again.Pref("PlayerHeadUrl"), "head_03");
    EXPECT_TRUE(HasPanel(again.states[0], "Prefabs/PlayerInfoPanel"));
}

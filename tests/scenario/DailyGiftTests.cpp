/*
 * Plays the daily gift through on one data folder: it stays closed before a crossword level has
 * been started, opens on the return home, pays once, stays away for the rest of the day and comes
 * back the next day. State dumps are checked in script order, and the second launch depends on
 * what the first one saved.
 */
#include <gtest/gtest.h>

#include "tests/scenario/ScenarioSupport.h"

namespace {
constexpr const char* kDailyGift = "Prefabs/DailyRewardPanel";
constexpr const char* kTutorialSeen = "pref set CommonMode_IsFirstSlideWordGuide string 0\n";

bool HasPanel(const nlohmann::json& state, const std::string& path) {
    for (auto& p : state["panels"])
        if (p == path) return true;
    return false;
}

// Adds coins and all three hint kinds, because the drawn prize may be any of them: 1 extra rocket
// raises the sum just as extra coins do.
int Prize(const nlohmann::json& player) {
    const auto& h = player["hints"];
    return player["coins"].get<int>() + h["random"].get<int>() + h["custom"].get<int>() + h["rocket"].get<int>();
}
}  // namespace

TEST(DailyGift, OpensOncePerDayAfterACrosswordLevelWasStartedAndPays) {
    GameRun run("daily_gift");
    std::string day1 = std::string(kTutorialSeen) +
                       "wait 3.5\nstate -\n"                          // home before any level: no gift
                       "play cross\nwait 2\nhome\nwait 2.5\nstate -\n"  // after a level: the gift
                       "click GiftButton2\nwait 2.5\nclick CollecttButton\nwait 3\nstate -\n"
                       "play cross\nwait 2\nhome\nwait 2.5\nstate -\n";  // the same day: not again
    // The fixed time keeps all four states within one UTC day.
    auto r = run.Run(day1, "--now 2026-12-22T10:00:00Z --seed 7");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 4u);
    EXPECT_FALSE(HasPanel(r.states[0], kDailyGift));
    EXPECT_TRUE(HasPanel(r.states[1], kDailyGift));
    EXPECT_FALSE(HasPanel(r.states[2], kDailyGift)) << "collected and closed";
    EXPECT_GT(Prize(r.states[2]["player"]), Prize(r.states[1]["player"])) << "the drawn prize was paid";
    EXPECT_FALSE(HasPanel(r.states[3], kDailyGift));

    // The next UTC day it is due again once a level has been started.
    auto next = run.Run(std::string("wait 3.5\nplay cross\nwait 2\nhome\nwait 2.5\nstate -\n"),
                        "--now 2026-12-23T09:00:00Z");
    ASSERT_EQ(next.status, 0) << next.err;
    ASSERT_EQ(next.states.size(), 1u);
    EXPECT_TRUE(HasPanel(next.states[0], kDailyGift));
}

/*
 * Tests the life countdown: LifeNumGrower adds a life every 300 seconds until the player has ten,
 * and credits time spent away. PlayerDataModule holds the number of lives, and using or adding one
 * can start or stop the countdown. Time moves in two ways here: RunSeconds steps frames and so
 * produces ticks, while Clock::Skip jumps the clock without running frames. The remainder and exit
 * time saved in Prefs link one run to the next.
 */
#include <gtest/gtest.h>

#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "data/LifeNumGrower.h"
#include "engine/core/World.h"
#include "tests/game/data/PlayerDataTestSupport.h"

namespace {

using eng::Prefs;
using playertest::EventLog;

class LifeTests : public playertest::PlayerDataTest {
protected:
    /// Starts a run with `lives` stored and, when `remain` > 0, a countdown saved `ago` seconds before now.
    static LifeNumGrower& Start(int lives, int remain = 0, int ago = 0) {
        Prefs::Get().SetInt(StoredKeys::PlayerLifeNum, lives);
        if (remain > 0) {
            PlayerPrefsUtil::SetDateTime(StoredKeys::LastExitGameTime, DateTime::UtcNow().AddSeconds(-ago));
            Prefs::Get().SetInt(StoredKeys::LastExitGameLifeGrowRemain, remain);
        }
        // Comes after the writes above because the player data is loaded from the store on first
        // use; values written later would be missed.
        Player();
        return LifeNumGrower::Instance();
    }
    /// Ends the process without any focus or quit notice, and starts the data services again.
    static LifeNumGrower& KillAndRestart() {
        // Neither this nor Restart clears Prefs, so the new run sees just what the old one had
        // saved by then.
        ReloadWorld();
        Restart();
        Player();
        return LifeNumGrower::Instance();
    }
    static std::vector<std::string> CDTexts(const EventLog& log) {
        std::vector<std::string> out;
        for (const auto& [name, value] : log.Seen())
            if (name == EventName::LIFE_GROW_REMAIN_CD) out.push_back(std::any_cast<std::string>(value));
        return out;
    }
};

TEST_F(LifeTests, CountdownText) {
    EXPECT_EQ(LifeNumGrower::GetCDString(300), "05:00");
    EXPECT_EQ(LifeNumGrower::GetCDString(220), "03:40");
    EXPECT_EQ(LifeNumGrower::GetCDString(59), "00:59");
    EXPECT_EQ(LifeNumGrower::GetCDString(0), "00:00");
    EXPECT_EQ(Start(30).GetCDString(), "FULL");
}

TEST_F(LifeTests, LivesEarnedWhileAway) {
    const DateTime now = DateTime::UtcNow();
    struct Case {
        int away;
        int remain;
        int earned;
        int remainAfter;
    };
    // 120 s to the first life, then one every 300 s: lives at 120, 420 and 720 s, the fourth at 1020 s.
    for (Case c : {Case{1000, 120, 3, 20}, Case{100, 120, 0, 20}, Case{120, 120, 1, 300}, Case{419, 120, 1, 1},
                   Case{420, 120, 2, 300}, Case{0, 300, 0, 300}, Case{-50, 120, 0, 120}}) {
        // Goes in as the seconds left and comes out updated. For 1000 s away, 880 s remain after
        // the first life: two more lives and 280 s, leaving 20 s. At 420 s the second life is
        // exactly due and a full 300 s starts; -50 s changes nothing.
        int remain = c.remain;
        EXPECT_EQ(LifeNumGrower::GetNeedAddLife(now.AddSeconds(-c.away), remain), c.earned) << c.away;
        EXPECT_EQ(remain, c.remainAfter) << c.away;
    }
}

TEST_F(LifeTests, UsingTheTenthLifeStartsAFiveMinuteCountdown) {
    LifeNumGrower& g = Start(10);
    EventLog log({EventName::LIFE_GROW_REMAIN_CD});
    ASSERT_TRUE(Player().UseLifeNum());
    EXPECT_TRUE(g.IsGrowing());
    EXPECT_EQ(g.GetCDString(), "05:00");
    EXPECT_EQ(CDTexts(log), std::vector<std::string>{"05:00"});
    RunSeconds(1.0);
    EXPECT_EQ(g.GetCDString(), "04:59");
    RunSeconds(2.0);
    EXPECT_EQ(CDTexts(log), (std::vector<std::string>{"05:00", "04:59", "04:58", "04:57"}));

    // With 30 lives nothing starts.
    ReloadWorld();
    Restart();
    LifeNumGrower& fresh = Start(30);
    ASSERT_TRUE(Player().UseLifeNum());
    EXPECT_FALSE(fresh.IsGrowing());
    EXPECT_EQ(fresh.GetCDString(), "FULL");
}

TEST_F(LifeTests, EachFiveMinutesAddALifeUntilTen) {
    LifeNumGrower& g = Start(10);
    ASSERT_TRUE(Player().UseLifeNum());
    // The second use, from 9 to 8, must leave the running countdown alone: the next life is still
    // due 300 s after the first use.
    ASSERT_TRUE(Player().UseLifeNum());
    EventLog log({EventName::LIFE_GROW_REMAIN_CD, EventName::UI_EVENT_REFRESH_LIFE_NUM});
    RunSeconds(299);
    EXPECT_EQ(g.GetCDString(), "00:01");
    EXPECT_EQ(Player().LifeNum(), 8);
    RunSeconds(1);
    EXPECT_EQ(Player().LifeNum(), 9);
    EXPECT_EQ(CDTexts(log).back(), "00:00");
    EXPECT_EQ(log.Count(EventName::UI_EVENT_REFRESH_LIFE_NUM), 1);
    // 00:00 and the start of the next countdown fall on the same moment, so a second later it
    // shows 04:59 and the pace stays 300 s a life.
    RunSeconds(1);
    EXPECT_EQ(g.GetCDString(), "04:59");
    RunSeconds(299);
    EXPECT_EQ(Player().LifeNum(), 10);
    EXPECT_EQ(CDTexts(log).back(), "FULL");
    EXPECT_FALSE(g.IsGrowing());
    EXPECT_EQ(g.LifeGrowRemain(), 0);
    EXPECT_EQ(g.GetCDString(), "FULL");
    size_t seen = log.Seen().size();
    RunSeconds(3);
    EXPECT_EQ(log.Seen().size(), seen) << "no tick after the count reached ten";
    EXPECT_FALSE(g.IsTicking());
}

TEST_F(LifeTests, BackgroundTimeIsCreditedOnReturn) {
    // 6 lives with 120 s to the next one.
    LifeNumGrower& g = Start(6, 300, 180);
    ASSERT_TRUE(g.IsGrowing());
    EXPECT_EQ(g.GetCDString(), "02:00");
    EventLog log({EventName::LIFE_GROW_REMAIN_CD});

    eng::Engine::Get().SetFocus(false);
    Frames(90); // a desktop window keeps stepping without focus: 1.5 s that must not tick as well
    EXPECT_EQ(g.LifeGrowRemain(), 120);
    EXPECT_TRUE(log.Seen().empty());
    eng::Clock::Skip(1000);
    eng::Engine::Get().SetFocus(true);
    // 1001.5 s away: lives at 120, 420 and 720 s; the fourth is due at 1020 s.
    EXPECT_EQ(Player().LifeNum(), 9);
    // Counted in whole seconds: 1020 - 1001 = 19.
    EXPECT_EQ(g.LifeGrowRemain(), 19);
    EXPECT_EQ(g.GetCDString(), "00:19");
    EXPECT_EQ(CDTexts(log).back(), "00:19");
    RunSeconds(1.5);
    EXPECT_EQ(g.GetCDString(), "00:18");

    // Killed now and started again at once: the lives just credited are not credited again.
    LifeNumGrower& again = KillAndRestart();
    // The kill gives no notice, so 00:18 can come back only if the countdown was saved while it
    // ran.
    EXPECT_EQ(Player().LifeNum(), 9);
    EXPECT_EQ(again.GetCDString(), "00:18");
}

TEST_F(LifeTests, AwayLongEnoughFillsToExactlyTen) {
    LifeNumGrower& g = Start(2, 120, 0);
    ASSERT_TRUE(g.IsGrowing());
    eng::Engine::Get().SetFocus(false);
    eng::Clock::Skip(86400);
    eng::Engine::Get().SetFocus(true);
    // 86400 s would earn 288 lives, one after 120 s and 287 in the other 86280 s; the count stops
    // at ten.
    EXPECT_EQ(Player().LifeNum(), 10);
    EXPECT_FALSE(g.IsGrowing());
    EXPECT_EQ(g.LifeGrowRemain(), 0);
    EXPECT_EQ(g.GetCDString(), "FULL");
}

TEST_F(LifeTests, MissingSaveFillsAndAClockGoneBackGivesNothing) {
    // Four lives are stored but no exit time or remainder, which is answered with a full ten.
    LifeNumGrower& g = Start(4);
    EXPECT_EQ(Player().LifeNum(), 10);
    EXPECT_FALSE(g.IsGrowing());

    ReloadWorld();
    Restart();
    // Saved "in the future": the clock was moved back.
    LifeNumGrower& h = Start(4, 90, -600);
    EXPECT_EQ(Player().LifeNum(), 4);
    // A save 600 s ahead of the clock counts as no time away, so the stored 90 s stand.
    EXPECT_EQ(h.GetCDString(), "01:30");
}

TEST_F(LifeTests, RefillWhileCountingThenUseStartsExactlyOneCountdown) {
    LifeNumGrower& g = Start(10);
    ASSERT_TRUE(Player().UseLifeNum());
    RunSeconds(10);
    EventLog log({EventName::LIFE_GROW_REMAIN_CD});
    // Takes 9 lives to 10 and stops the countdown without a text event, unlike growth to ten,
    // which announces FULL.
    Player().AddLifeNum(1, true);
    EXPECT_FALSE(g.IsGrowing());
    EXPECT_EQ(g.LifeGrowRemain(), 0);
    ASSERT_TRUE(Player().UseLifeNum());
    EXPECT_EQ(g.GetCDString(), "05:00");
    RunSeconds(5);
    EXPECT_EQ(g.GetCDString(), "04:55");
    // Compared exactly, because a ticker left over from the first countdown would add extra texts.
    EXPECT_EQ(CDTexts(log), (std::vector<std::string>{"05:00", "04:59", "04:58", "04:57", "04:56", "04:55"}));
}

TEST_F(LifeTests, KilledMidCountdownResumesWhereItWas) {
    Start(10);
    ASSERT_TRUE(Player().UseLifeNum());
    RunSeconds(60);
    eng::Clock::Skip(30);
    LifeNumGrower& g = KillAndRestart();
    EXPECT_EQ(Player().LifeNum(), 9);
    EXPECT_TRUE(g.IsGrowing());
    // 60 s played and 30 s shut down leave 300 - 90 = 210, give or take a second.
    EXPECT_NEAR(g.LifeGrowRemain(), 210, 1);
}

TEST_F(LifeTests, QuitSavesTheCountdown) {
    LifeNumGrower& g = Start(10);
    ASSERT_TRUE(Player().UseLifeNum());
    RunSeconds(20);
    // Called directly, as the test process itself goes on; 20 s of the 300 have passed, so 280 is
    // stored.
    g.OnApplicationQuit();
    EXPECT_EQ(Prefs::Get().GetInt(StoredKeys::LastExitGameLifeGrowRemain), 280);
    EXPECT_EQ(PlayerPrefsUtil::GetDateTime(StoredKeys::LastExitGameTime).Ticks / DateTime::kTicksPerSecond,
              DateTime::UtcNow().Ticks / DateTime::kTicksPerSecond);
}

} // namespace

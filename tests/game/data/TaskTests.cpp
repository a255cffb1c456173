/*
 * Covers the daily and weekly task sets: how they are created, counted, stored, renewed and
 * collected, and what their reward chests hold. Each set is saved in Prefs as short strings joined
 * by a bar, next to the day number on which it ends. UpdateTask first renews a set whose end day
 * has come, then counts, stores and raises events; CollectTask accepts only finished tasks. Tests
 * reach a new day either by a restart on a later date or by skipping the clock while the player
 * keeps running.
 */
#include <gtest/gtest.h>

#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "tests/game/data/PlayerDataTestSupport.h"

namespace {

using eng::Prefs;
using playertest::EventLog;
using R = TaskRewardType;

class TaskTests : public playertest::PlayerDataTest {
protected:
    // 2030: day 100 is Wednesday 10 April, day 104 Sunday 14 April.
    static DateTime Day(int dayOfYear, int hour = 10) {
        // Days count from 1, so one is taken off: Day(100) is 1 January plus 99 days, which is 10
        // April.
        return DateTime::FromParts(2030, 1, 1, hour).AddDays(dayOfYear - 1);
    }
    static std::vector<int> Order(const PlayerDataModule::TaskDic& set) {
        std::vector<int> out;
        for (const TaskBean& b : set) out.push_back(static_cast<int>(b.Type));
        return out;
    }
    // Gives -1 when the set has no such task, which keeps a missing task apart from one with no
    // progress.
    static int Progress(TaskType t) {
        const TaskBean* b = Player().GetTaskBean(t);
        return b ? b->Progress : -1;
    }
};

TEST_F(TaskTests, ShortStringsReadBackAndRejectDamage) {
    TaskBean b{TaskType::DailyTaskLevel, 12, 3, false};
    // The fields are type, limit, progress and the collected flag.
    EXPECT_EQ(b.ToShortingString(), "0,12,3,0");
    EXPECT_EQ(TaskBean::FromShortingString("0,12,3,0"), b);
    // Progress above the limit is valid, because counting goes on after a task is finished.
    EXPECT_EQ(TaskBean::FromShortingString("16,1000,1001,1"), (TaskBean{TaskType::WeekTaskWord, 1000, 1001, true}));
    // The last field is read leniently: a word that is not a flag means not collected, while a bad
    // number in the first three rejects the whole string.
    EXPECT_FALSE(TaskBean::FromShortingString("0,12,3,yes")->IsRewarded);
    // Covers too few and too many fields, a letter and a gap where numbers belong, and types just
    // outside the range 0 to 18.
    for (const char* bad : {"", "0,12,3", "0,12,3,0,1", "x,12,3,0", "0,12,,0", "19,1,0,0", "-1,1,0,0"})
        EXPECT_FALSE(TaskBean::FromShortingString(bad)) << bad;
}

TEST_F(TaskTests, FirstStartCreatesBothSetsInTheirOrders) {
    SetNow(Day(100));
    PlayerDataModule& p = Player();
    EXPECT_EQ(Order(p.DailyTasks()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The weekly order is not the numeric one: 15 comes before 14 and 17 before 16. Sorting the
    // set by type would break this.
    EXPECT_EQ(Order(p.WeeklyTasks()), (std::vector<int>{10, 11, 12, 13, 15, 14, 17, 16, 18}));
    // The end day is the first day that no longer belongs to the set: day 101 for the daily tasks,
    // Sunday the 104th for the weekly ones.
    EXPECT_EQ(Prefs::Get().GetInt(StoredKeys::TaskDailyEndDateNew), 101);
    EXPECT_EQ(Prefs::Get().GetInt(StoredKeys::TaskWeeklyEndDateNew), 104);
    EXPECT_EQ(Prefs::Get().GetString(StoredKeys::TaskDailyState).substr(0, 17), "0,12,0,0|1,1,0,0|");
    EXPECT_EQ(Prefs::Get().GetString(StoredKeys::TaskWeeklyState).substr(0, 26), "10,90,0,0|11,15,0,0|12,15,");
    EXPECT_STREQ(p.GetTaskShowMessage(TaskType::WeekTaskLuckyPanel), "Play Lucky Spin 40 times");
    EXPECT_EQ(p.GetTaskShowMessage(static_cast<TaskType>(42)), nullptr);
    EXPECT_EQ(p.GetTaskBean(static_cast<TaskType>(42)), nullptr);
    // The first day counts: the board reports right after the first start.
    p.UpdateTask(TaskType::DailyTaskWord);
    p.UpdateTask(TaskType::WeekTaskWord);
    EXPECT_EQ(Progress(TaskType::DailyTaskWord), 1);
    EXPECT_EQ(Progress(TaskType::WeekTaskWord), 1);
}

TEST_F(TaskTests, LaterStartsKeepOrRenewEachSet) {
    SetNow(Day(100));
    Player().UpdateTask(TaskType::DailyTaskLevel);
    Player().UpdateTask(TaskType::WeekTaskLevel);

    SetNow(Day(100, 23)); // same day: both read back
    Restart();
    EXPECT_EQ(Progress(TaskType::DailyTaskLevel), 1);
    EXPECT_EQ(Progress(TaskType::WeekTaskLevel), 1);

    SetNow(Day(101)); // next day: a new daily set, the week goes on
    Restart();
    EXPECT_EQ(Progress(TaskType::DailyTaskLevel), 0);
    EXPECT_EQ(Player().DailyEndDay(), 102);
    EXPECT_EQ(Progress(TaskType::WeekTaskLevel), 1);
    EXPECT_EQ(Player().WeeklyEndDay(), 104);

    // The stored end day 104 has been reached, so the set is renewed and the new end is 104 + 7 =
    // 111. Day 110 is still below that, and the progress made on Sunday survives.
    SetNow(Day(104)); // Sunday: a new week that lasts until the next Sunday
    Restart();
    EXPECT_EQ(Progress(TaskType::WeekTaskLevel), 0);
    EXPECT_EQ(Player().WeeklyEndDay(), 111);
    Player().UpdateTask(TaskType::WeekTaskLevel);
    SetNow(Day(110)); // Saturday: still that week
    Restart();
    EXPECT_EQ(Progress(TaskType::WeekTaskLevel), 1);
}

TEST_F(TaskTests, ReachingTheLimitShowsTheMessageOnce) {
    PlayerDataModule& p = Player();
    EventLog log({EventName::TASK_DATE_REFRESH, EventName::TASK_DONE_REFRESH});
    for (int i = 0; i < 12; ++i) p.UpdateTask(TaskType::DailyTaskLevel);
    Frames(2);
    EXPECT_EQ(eng::Journal::Messages(), std::vector<std::string>{"Pass 12 levels complete"});
    // The date refresh comes with each count, the done refresh only with the twelfth, when
    // progress meets the limit.
    EXPECT_EQ(log.Count(EventName::TASK_DATE_REFRESH), 12);
    EXPECT_EQ(log.Count(EventName::TASK_DONE_REFRESH), 1);
    // The event carries the task type as its payload. It must be stored as exactly TaskType, since
    // any_cast throws for another type.
    ASSERT_EQ(std::any_cast<TaskType>(log.Seen().front().second), TaskType::DailyTaskLevel);
    EXPECT_EQ(p.GetDoneNoCollectTaskNum(), 1);

    // One step past the limit still counts, to 13, but neither the message nor the done event
    // comes again.
    p.UpdateTask(TaskType::DailyTaskLevel);
    Frames(2);
    EXPECT_EQ(Progress(TaskType::DailyTaskLevel), 13);
    EXPECT_EQ(eng::Journal::Messages().size(), 1u);
    EXPECT_EQ(log.Count(EventName::TASK_DONE_REFRESH), 1);
    // Stored at every count.
    EXPECT_EQ(Prefs::Get().GetString(StoredKeys::TaskDailyState).substr(0, 8), "0,12,13,");
}

TEST_F(TaskTests, MidnightWhileRunningResetsTheDailySetBeforeCounting) {
    PlayerDataModule& p = Player();
    p.UpdateTask(TaskType::DailyTaskHint);
    p.UpdateTask(TaskType::DailyTaskHint);
    p.UpdateTask(TaskType::WeekTaskHint);
    // The fixture's clock starts at 10:00 on day 100, so 14 hours lead to the first moment of day
    // 101. There is no restart here, so the update itself has to notice the change of day.
    eng::Clock::Skip(14 * 3600); // Thursday 00:00
    p.UpdateTask(TaskType::DailyTaskHint);
    // The two hints from yesterday are dropped before the new one is counted. Counting first would
    // give 0, and no reset would give 3.
    EXPECT_EQ(Progress(TaskType::DailyTaskHint), 1);
    EXPECT_EQ(p.DailyEndDay(), 102);
    EXPECT_EQ(Progress(TaskType::WeekTaskHint), 1);
    eng::Clock::Skip(3 * 86400); // Sunday
    // Only a daily task is updated, yet the weekly set is renewed too: an update checks the end
    // days of both sets.
    p.UpdateTask(TaskType::DailyTaskHint);
    EXPECT_EQ(Progress(TaskType::WeekTaskHint), 0);
    EXPECT_EQ(p.WeeklyEndDay(), 111);
}

TEST_F(TaskTests, CollectingOnlyFinishedTasks) {
    PlayerDataModule& p = Player();
    EventLog log({EventName::TASK_DONE_REFRESH, EventName::TASK_PROGRESS_REFRESH});
    // An unfinished task cannot be collected, and the attempt raises no event.
    p.CollectTask(TaskType::DailyTaskDailyChallenge);
    EXPECT_TRUE(log.Seen().empty());

    // One update is enough for this daily task. The weekly rocket task takes eight, one here and
    // seven in the loop.
    p.UpdateTask(TaskType::DailyTaskDailyChallenge);
    p.UpdateTask(TaskType::WeekTaskRocket);
    for (int i = 0; i < 7; ++i) p.UpdateTask(TaskType::WeekTaskRocket);
    EXPECT_EQ(p.GetDoneNoCollectTaskNum(), 2);
    log.Clear();

    p.CollectTask(TaskType::DailyTaskDailyChallenge);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{EventName::TASK_DONE_REFRESH, EventName::TASK_PROGRESS_REFRESH}));
    EXPECT_TRUE(p.GetTaskBean(TaskType::DailyTaskDailyChallenge)->IsRewarded);
    EXPECT_EQ(p.GetDoneNoCollectTaskNum(), 1);
    EXPECT_EQ(p.GetRewardTaskProgress(true), 1);
    EXPECT_EQ(p.GetRewardTaskProgress(false), 0);
    // Collecting again does nothing: the log was not cleared, and it still holds the two events of
    // the first time.
    p.CollectTask(TaskType::DailyTaskDailyChallenge);
    EXPECT_EQ(log.Seen().size(), 2u);

    Restart();
    EXPECT_TRUE(Player().GetTaskBean(TaskType::DailyTaskDailyChallenge)->IsRewarded);
    EXPECT_EQ(Player().GetDoneNoCollectTaskNum(), 1);
}

TEST_F(TaskTests, DamagedStoredSetsAreReplacedNotTrusted) {
    SetNow(Day(100));
    Player();
    // The single record is valid but leaves the set incomplete. The long string has the right ten
    // records, yet type 0 appears twice and type 1 is missing, so checking the count alone would
    // let it through.
    for (const char* damaged : {"", "garbage", "0,12,3,0", "0,12,3,0|0,12,3,0|2,2,0,0|3,2,0,0|4,2,0,0|5,2,0,0|6,30,0,0|"
                                                           "7,5,0,0|8,120,0,0|9,3,0,0"}) {
        Prefs::Get().SetString(StoredKeys::TaskDailyState, damaged);
        Prefs::Get().SetString(StoredKeys::TaskWeeklyState, damaged);
        Restart();
        EXPECT_EQ(Player().DailyTasks().size(), 10u) << damaged;
        EXPECT_EQ(Player().WeeklyTasks().size(), 9u) << damaged;
        Player().UpdateTask(TaskType::DailyTaskBonusWord);
        EXPECT_EQ(Progress(TaskType::DailyTaskBonusWord), 1) << damaged;
        // The damaged records carried a progress of 3 for this task. Zero shows that a rejected
        // set is replaced whole, with nothing kept from its readable parts.
        EXPECT_EQ(Progress(TaskType::DailyTaskLevel), 0) << damaged;
    }
}

TEST_F(TaskTests, ChestContentsForDisplay) {
    PlayerDataModule& p = Player();
    // Chests 1 and 2 have their own entries, and other indexes such as 7 or 0 get the contents of
    // chest 3. Cash availability changes the weekly chest 3 from 24 to 56, which adds 32.
    EXPECT_EQ(p.GetTaskRewardList(1, true), 1);
    EXPECT_EQ(p.GetTaskRewardList(2, true), 3);
    EXPECT_EQ(p.GetTaskRewardList(3, true), 24);
    EXPECT_EQ(p.GetTaskRewardList(7, true), 24);
    EXPECT_EQ(p.GetTaskRewardList(1, false), 1);
    EXPECT_EQ(p.GetTaskRewardList(2, false), 6);
    EXPECT_EQ(p.GetTaskRewardList(0, false), 24);
    Prefs::Get().SetInt(StoredKeys::ShowBalance, 1);
    EXPECT_EQ(p.GetTaskRewardList(3, false), 56);
}

TEST_F(TaskTests, ChestDraws) {
    PlayerDataModule& p = Player();
    struct Case {
        int index;
        bool daily;
        int r;
        TaskRewardInfo expected;
    };
    // Passing r fixes the draw, so the rows can sit on the band edges: in daily chest 1, 29 gives
    // 50 coins and 30 gives 100. Index 9 falls back to chest 3, just as in the display list.
    for (Case c : {Case{1, true, 29, {R::Coin, 50}}, Case{1, true, 30, {R::Coin, 100}},
                   Case{2, true, 0, {R::Hint, 2}}, Case{2, true, 35, {R::Hint, 4}}, Case{2, true, 36, {R::Coin, 200}},
                   Case{2, true, 48, {R::Coin, 250}}, Case{3, true, 14, {R::Rocket, 1}}, Case{3, true, 29, {R::Rocket, 2}},
                   Case{3, true, 44, {R::LuckySpin, 1}}, Case{3, true, 45, {R::LuckySpin, 2}},
                   Case{1, false, 19, {R::Coin, 300}}, Case{1, false, 59, {R::Coin, 500}},
                   Case{2, false, 29, {R::Hint, 8}}, Case{2, false, 30, {R::Bullseye, 2}},
                   Case{2, false, 59, {R::Bullseye, 4}}, Case{3, false, 39, {R::Rocket, 3}},
                   Case{3, false, 40, {R::LuckySpin, 3}}, Case{9, false, 0, {R::Rocket, 2}}})
        EXPECT_EQ(p.GetTaskReward(c.index, c.daily, c.r), c.expected) << c.index << c.daily << " r=" << c.r;
    EXPECT_FALSE(Prefs::Get().HasKey(StoredKeys::TaskWeekGetMoney)) << "no cash without cash availability";

    Prefs::Get().SetInt(StoredKeys::ShowBalance, 1);
    // With cash available, r = 45 pays money and sets the stored flag. After that the same r gives
    // three lucky spins, so the cash prize cannot be drawn again while the flag stands.
    EXPECT_EQ(p.GetTaskReward(3, false, 45), (TaskRewardInfo{R::Money, 5}));
    EXPECT_TRUE(PlayerPrefsUtil::GetBool(StoredKeys::TaskWeekGetMoney, false));
    // This overload draws its own number. Twenty tries back up the fixed check that follows.
    for (int i = 0; i < 20; ++i) EXPECT_NE(p.GetTaskReward(3, false).RewardType, R::Money);
    EXPECT_EQ(p.GetTaskReward(3, false, 45), (TaskRewardInfo{R::LuckySpin, 3}));
}

} // namespace

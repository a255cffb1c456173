/*
 * Checks the task dialog: its countdown, the daily and weekly tabs, the collecting of finished
 * rows and the gifts paid by the progress bar. Tests bring the player into the wanted state first,
 * by FinishDaily or a stored preference, and then call OpenPanel, so that the rows are filled from
 * that state. Rows are mostly driven by calling OnButtonClick directly, and the outcome is read
 * from the player's money, balance and collect count as well as from the reward popup.
 */
#include "data/TaskBean.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/TaskPanel.h"
#include "widgets/hud/TaskShowGetReward.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

class TaskPanelTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        TaskPanel::RegisterPrefab();
        Player();
    }
    TaskPanel* OpenPanel() {
        // The panel is looked up by path after the wait, so the result is null if it did not stay
        // open or has another type.
        UIManager::Instance().ShowUI(TaskPanel::kPath);
        RunSeconds(0.8);
        return dynamic_cast<TaskPanel*>(UIManager::Instance().GetUI(TaskPanel::kPath));
    }
    /// Finishes `count` daily tasks (in table order) without collecting them.
    static void FinishDaily(int count) {
        // Entry t is the number of updates sent to the task type with value t, so the table must
        // keep the enum's order. FinishDaily(5) sends 12, 1, 2, 2 and 2 updates. The count must
        // not exceed the ten entries.
        const int limits[] = {12, 1, 2, 2, 2, 2, 30, 5, 120, 3};
        for (int t = 0; t < count; ++t)
            for (int i = 0; i < limits[t]; ++i) Player().UpdateTask(static_cast<TaskType>(t));
    }
};

TEST_F(TaskPanelTest, RemainingTimeReadsDaysThenClockAndRenewsOnTime) {
    // The whole day is split off and the remaining 7384 seconds print as a clock. Without a full
    // day the day part is left out, and a negative remainder reads as zero.
    EXPECT_EQ(TaskPanel::FormatRemain(86400 + 2 * 3600 + 3 * 60 + 4), "1 DAY 02:03:04");
    EXPECT_EQ(TaskPanel::FormatRemain(5 * 3600), "05:00:00");
    EXPECT_EQ(TaskPanel::FormatRemain(0), "00:00:00");
    EXPECT_EQ(TaskPanel::FormatRemain(-30), "00:00:00");
    // A week ends at the start of a Sunday. 27 December 2026 is itself a Sunday, so its week runs
    // seven days to 3 January, while the Saturday before has only until the next midnight, the
    // same end as its daily tasks.
    const DateTime sunday = DateTime::FromParts(2026, 12, 27, 9, 0, 0);
    const DateTime saturday = DateTime::FromParts(2026, 12, 26, 9, 0, 0);
    EXPECT_EQ(TaskPanel::GetEndTime(false, sunday), DateTime::FromParts(2027, 1, 3)) << "a full week from a Sunday";
    EXPECT_EQ(TaskPanel::GetEndTime(false, saturday), DateTime::FromParts(2026, 12, 27));
    EXPECT_EQ(TaskPanel::GetEndTime(true, saturday), DateTime::FromParts(2026, 12, 27));

    // Two seconds before midnight, so the day changes while the panel is open. Opening takes 0.8 s
    // of that, which is why either one or two seconds may be showing.
    SetNow(DateTime::FromParts(2026, 12, 24, 23, 59, 58));
    TaskPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    const std::string first = panel->m_RemainTime->text();
    EXPECT_TRUE(first == "00:00:01" || first == "00:00:02") << first;
    RunSeconds(3.2);
    // The length is checked first because the next line compares text: two zero-padded clocks of
    // eight characters sort like the times they show. About two seconds into the new day the text
    // is near 23:59:58.
    EXPECT_EQ(panel->m_RemainTime->text().size(), 8u);
    EXPECT_GT(panel->m_RemainTime->text(), "23:59:00") << "rolled over to the next day";
}

TEST_F(TaskPanelTest, TabsSwapTheRowsAndMirrorTheMarker) {
    TaskPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_LiveTask->m_Type, TaskType::DailyTaskEnergy);
    EXPECT_TRUE(panel->m_DailyLevelTask->gameObject().activeSelf());
    EXPECT_EQ(panel->m_LevelTask->m_Text->text(), "Pass 12 levels");
    EXPECT_EQ(panel->m_LevelTask->m_BtnText->text(), "GO");
    Tap(panel->m_WeeklyTabBtn->gameObject());
    RunSeconds(0.4);
    EXPECT_FALSE(panel->m_IsDailyPanel);
    EXPECT_FLOAT_EQ(panel->m_SelectRect->transform().localScale.x, -1.f);
    EXPECT_FALSE(panel->m_DailyLevelTask->gameObject().activeSelf());
    // The same row object serves both tabs; switching only gives it another task type. The daily
    // level row has no weekly use and is hidden instead.
    EXPECT_EQ(panel->m_LiveTask->m_Type, TaskType::WeekTaskEnergy);
    EXPECT_EQ(panel->m_LuckySpinTask->m_Text->text(), "Play Lucky Spin 40 times");
    EXPECT_EQ(panel->m_WeeklyText->color, TaskPanel::CheckedColor);
    EXPECT_EQ(panel->m_DailyText->color, TaskPanel::UnCheckedColor);
    EXPECT_FLOAT_EQ(panel->m_Progress->m_Progress->maxValue(), 9.f);
}

TEST_F(TaskPanelTest, TheFourthCollectPaysGiftOneOnceAndTheFifthNothing) {
    // The tasks are finished before the panel opens, so the rows already offer COLLECT when they
    // are first filled.
    FinishDaily(5);
    TaskPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    Task* rows[] = {panel->m_LevelTask.Get(), panel->m_DailyLevelTask.Get(), panel->m_HintTask.Get(),
                    panel->m_BullseyesTask.Get(), panel->m_RocketTask.Get()};
    for (Task* row : rows) EXPECT_EQ(row->m_BtnText->text(), "COLLECT");
    for (int i = 0; i < 3; ++i) rows[i]->OnButtonClick();
    // The player starts with 200 coins, and the first three collects only move the progress bar.
    EXPECT_EQ(Player().Money(), 200) << "no gift before its threshold";
    rows[3]->OnButtonClick();
    const int paid = Player().Money() - 200;
    // The gift is a random draw between two amounts, so the paid sum is measured here and reused
    // in the checks below.
    EXPECT_TRUE(paid == 50 || paid == 100) << paid;
    EXPECT_TRUE(rows[3]->m_RewardedMark->activeSelf());
    EXPECT_FALSE(rows[3]->CompleteButton->gameObject().activeSelf());
    RunSeconds(1.2);
    TaskShowGetReward* popup = panel->m_Progress->m_ShowGetReward.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->m_Text->text(), "+" + std::to_string(paid) + " Coins");
    // Row 3 was already collected, so this click must neither pay nor count. Six clicks on five
    // rows therefore leave the progress at 5.
    rows[3]->OnButtonClick();
    rows[4]->OnButtonClick();
    EXPECT_EQ(Player().Money(), 200 + paid) << "collected again pays nothing; the fifth collect has no gift";
    EXPECT_EQ(Player().GetRewardTaskProgress(true), 5);
}

TEST_F(TaskPanelTest, AWeeklyCashGiftAddsHalfAUnit) {
    // Cash rewards depend on this preference, which is set before the panel opens.
    eng::Prefs::Get().SetInt(StoredKeys::ShowBalance, 1);
    TaskPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    TaskProgress& bar = *panel->m_Progress;
    // Switches the bar to its weekly scale first, because m_MaxValue must be the weekly maximum
    // when the value is set to it below.
    bar.UpdateProgress(false);
    // The count reaching the weekly maximum opens gift 3, whose first draw with cash on is the cash reward.
    bar.m_Value = bar.m_MaxValue;
    bar.CheckCanReward();
    EXPECT_EQ(bar.m_TaskRewardInfo.RewardType, TaskRewardType::Money);
    // The balance is credited by the check itself, before the popup has had time to appear.
    EXPECT_DOUBLE_EQ(Player().Balance(), 0.5);
    RunSeconds(1.2);
    EXPECT_EQ(bar.m_ShowGetReward->m_Text->text(), "+0.5$");
}

TEST_F(TaskPanelTest, GoOnAnEnergyTaskOffersLivesInsteadOfLeaving) {
    TaskPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // This row's task is unfinished, so the click takes the GO branch. Both dialogs must be
    // present afterwards: the one offering lives opens while the task panel stays.
    panel->m_LiveTask->OnButtonClick();
    RunSeconds(0.5);
    EXPECT_NE(UIManager::Instance().GetUI(AddLifePanel::kPath), nullptr);
    EXPECT_NE(UIManager::Instance().GetUI(TaskPanel::kPath), nullptr);
}

} // namespace

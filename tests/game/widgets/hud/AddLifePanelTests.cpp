/*
 * Tests the dialog that refills lives, either for 200 coins or for a rewarded video, two lives at
 * a time. A successful refill adds the lives, advances the daily and weekly energy tasks, sends
 * the hearts flying and closes the dialog, while the number in the header waits for the hearts to
 * land. Open() stores coins and lives, creates the header counters and then shows the dialog.
 * Results are read from the player data, the counters and an event log.
 */
#include "core/StoredKeys.h"
#include "data/LifeNumGrower.h"
#include "data/TaskType.h"
#include "engine/ui/Text.h"
#include "widgets/hud/AddLifePanel.h"
#include "widgets/hud/LifeNumButton.h"
#include "widgets/hud/MoneyButton.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

using eng::GameObject;
using playertest::EventLog;

class AddLifePanelTest : public ScreensTest {
protected:
    /// A header with both counters, `coins` and `lives`, and the refill dialog open and shown.
    AddLifePanel* Open(int coins, int lives) {
        // Coins and lives are stored before Player() is called, so that the player data starts
        // from them. The counters are made before the dialog, so they are already there when a
        // purchase sends its events.
        eng::Prefs::Get().SetInt(StoredKeys::PlayerMoney, coins);
        StoreLives(lives);
        Player();
        m_money = MoneyButton::Create(m_canvas);
        m_lives = LifeNumButton::Create(m_canvas);
        Frames(1);
        // The cast gives null if the shown panel is of another type.
        auto* panel = dynamic_cast<AddLifePanel*>(UIManager::Instance().ShowUI(AddLifePanel::kPath, ParamList{}));
        RunSeconds(0.5);  // shown and its buttons bound
        return panel;
    }
    // Returns -1 for a task that does not exist, which keeps it apart from a task with no
    // progress.
    static int Progress(TaskType type) {
        const TaskBean* task = Player().GetTaskBean(type);
        return task ? task->Progress : -1;
    }
    // Tells whether the panel manager still lists the dialog. That ends as soon as closing starts,
    // while the panel object itself is still animating out.
    static bool IsOpen() { return UIManager::Instance().GetUI(AddLifePanel::kPath) != nullptr; }

    MoneyButton* m_money = nullptr;
    LifeNumButton* m_lives = nullptr;
};

TEST_F(AddLifePanelTest, ShowsTheOfferAndTurnsTheLight) {
    AddLifePanel* panel = Open(500, 5);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_AddLifeNumText->text(), "+2");
    EXPECT_EQ(panel->m_AddLifeCostText->text(), "200");
    for (const char* name : {"m_CloseBtn", "m_UseCoinsBtn", "m_WatchVideoBtn", "m_LifeIconRect", "m_LightRect"})
        EXPECT_NE(panel->gameObject().FindDeep(name), nullptr) << name;
    // The light has been turning since the dialog opened, so the speed of -30 degrees a second is
    // measured as a difference.
    const float before = panel->m_LightRect->transform().localRotation;
    RunSeconds(1.0);
    EXPECT_NEAR(panel->m_LightRect->transform().localRotation - before, -30.f, 1.f);
}

TEST_F(AddLifePanelTest, NotEnoughCoinsSpendsNothingAndStaysOpen) {
    AddLifePanel* panel = Open(150, 3);
    // The offer costs 200, so 150 coins fall short and neither coins nor lives may change.
    Tap(panel->m_UseCoinsBtn->gameObject());
    EXPECT_TRUE(Shown("Not enough gold!"));
    EXPECT_EQ(Player().Money(), 150);
    EXPECT_EQ(Player().LifeNum(), 3);
    EXPECT_TRUE(IsOpen());
    RunSeconds(0.5);
    EXPECT_TRUE(panel->m_UseCoinsBtn->GetButton()->enabled()) << "the player may try again";
}

TEST_F(AddLifePanelTest, BuyingWithCoinsPaysSpendsAndFliesTwoHearts) {
    struct Case {
        int lives;
        std::string countdownAfter;
    };
    // Below 10 a countdown runs and the purchase stops it; at 10 and above nothing regenerates.
    for (const Case& c : {Case{9, "FULL"}, Case{10, "FULL"}, Case{30, "FULL"}}) {
        SCOPED_TRACE(c.lives);
        // The framework sets up the fixture once for the whole test, so each case tears it down
        // and builds it again by hand to start with fresh player data.
        TearDown();
        SetUp();
        // Exactly the price, so the purchase must go through and leave 0 coins.
        AddLifePanel* panel = Open(200, c.lives);
        ASSERT_EQ(Player().LifeNum(), c.lives);
        // With 9 lives the countdown is running, and the purchase takes the count to 11, past the
        // limit of 10, which stops it. The other two cases start with no countdown.
        ASSERT_EQ(LifeNumGrower::Instance().IsGrowing(), c.lives < 10);
        const int daily = Progress(TaskType::DailyTaskEnergy), weekly = Progress(TaskType::WeekTaskEnergy);
        // Created after the dialog has opened, so events from the opening are not counted.
        EventLog log({EventName::LIFE_ADD_ANI, EventName::UI_EVENT_REFRESH_LIFE_NUM});

        Tap(panel->m_UseCoinsBtn->gameObject());
        EXPECT_EQ(Player().Money(), 0);
        EXPECT_EQ(m_money->CoinText->text(), "0") << "spent with an immediate refresh";
        EXPECT_EQ(Player().LifeNum(), c.lives + 2);
        EXPECT_EQ(Progress(TaskType::DailyTaskEnergy), daily + 2);
        EXPECT_EQ(Progress(TaskType::WeekTaskEnergy), weekly + 2);
        EXPECT_FALSE(LifeNumGrower::Instance().IsGrowing());
        EXPECT_EQ(log.Count(EventName::LIFE_ADD_ANI), 1);
        EXPECT_EQ(m_lives->FlyingHeartCount(), 2);
        EXPECT_FALSE(IsOpen()) << "closed through the panel manager";
        EXPECT_EQ(m_lives->m_LifeNumText->text(), std::to_string(c.lives)) << "the count waits for the hearts";

        // Long enough for the hearts to land. Although two of them fly, the refresh event is sent
        // only once.
        RunSeconds(0.65);
        EXPECT_EQ(m_lives->m_LifeNumText->text(), std::to_string(c.lives + 2));
        EXPECT_EQ(m_lives->m_LifeCDText->text(), c.countdownAfter);
        EXPECT_EQ(log.Count(EventName::UI_EVENT_REFRESH_LIFE_NUM), 1);
    }
}

TEST_F(AddLifePanelTest, BuyButtonsStayOffOnceABuyStarted) {
    // There are coins enough for several purchases, so only the disabled buttons prevent a second
    // one. It would leave 600 coins and 6 lives in place of 800 and 4.
    AddLifePanel* panel = Open(1000, 2);
    Tap(panel->m_UseCoinsBtn->gameObject());
    ASSERT_EQ(Player().LifeNum(), 4);
    EXPECT_FALSE(panel->m_WatchVideoBtn->GetButton()->enabled());
    Tap(panel->m_UseCoinsBtn->gameObject());  // the dialog is animating out
    EXPECT_EQ(Player().Money(), 800);
    EXPECT_EQ(Player().LifeNum(), 4);
}

TEST_F(AddLifePanelTest, VideoNotReadyShowsTheMessage) {
    // No ad service in this build: no rewarded video is ever ready.
    AddLifePanel* panel = Open(0, 0);
    Tap(panel->m_WatchVideoBtn->gameObject());
    EXPECT_TRUE(Shown("Oops! The short video is not ready!"));
    EXPECT_EQ(Player().LifeNum(), 0);
    EXPECT_TRUE(IsOpen());
}

TEST_F(AddLifePanelTest, RewardedVideoClosesLikeACoinPurchaseWithoutSpending) {
    AddLifePanel* panel = Open(500, 8);
    // The result is reported by hand, which runs the reward without a real video.
    panel->OnVideoResult(true);
    panel->OnVideoResult(true);  // a second report pays nothing more
    EXPECT_EQ(Player().Money(), 500);
    EXPECT_EQ(Player().LifeNum(), 10);
    // Progress of 2 and not 4 shows that the second report left the tasks alone as well.
    EXPECT_EQ(Progress(TaskType::DailyTaskEnergy), 2);
    EXPECT_EQ(m_lives->FlyingHeartCount(), 2);
    EXPECT_FALSE(IsOpen());
}

TEST_F(AddLifePanelTest, VideoWithoutRewardEnablesTheButtonsAgain) {
    AddLifePanel* panel = Open(500, 4);
    // Both buttons are switched off by hand to put the dialog in its waiting state; a result
    // without a reward has to switch them on again.
    panel->m_UseCoinsBtn->ControllerBtnEnable(false);
    panel->m_WatchVideoBtn->ControllerBtnEnable(false);
    panel->OnVideoResult(false);
    EXPECT_TRUE(panel->m_UseCoinsBtn->GetButton()->enabled());
    EXPECT_TRUE(panel->m_WatchVideoBtn->GetButton()->enabled());
    EXPECT_EQ(Player().LifeNum(), 4);
    EXPECT_TRUE(IsOpen());
}

TEST_F(AddLifePanelTest, WithoutALivesDisplayTheCountStillRefreshes) {
    // Open() is not used here because it would create the counters. With no lives counter to fly
    // the hearts, the refresh event must still be sent, and only once.
    eng::Prefs::Get().SetInt(StoredKeys::PlayerMoney, 300);
    StoreLives(1);
    Player();
    auto* panel = dynamic_cast<AddLifePanel*>(UIManager::Instance().ShowUI(AddLifePanel::kPath, ParamList{}));
    RunSeconds(0.5);
    EventLog log({EventName::UI_EVENT_REFRESH_LIFE_NUM});
    Tap(panel->m_UseCoinsBtn->gameObject());
    EXPECT_EQ(Player().LifeNum(), 3);
    EXPECT_EQ(log.Count(EventName::UI_EVENT_REFRESH_LIFE_NUM), 1);
}

TEST_F(AddLifePanelTest, CloseButtonAndBackKeyClose) {
    AddLifePanel* panel = Open(0, 0);
    Tap(panel->m_CloseBtn->gameObject());
    EXPECT_FALSE(IsOpen());
    // The back key is covered by the escape type the panel carries. The panel can still be read
    // here because it is only animating out.
    EXPECT_EQ(panel->EscapeType, WindowEscapeType::Close);
}

} // namespace

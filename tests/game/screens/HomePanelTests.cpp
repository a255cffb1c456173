/*
 * Drives the home screen through its start, its exit and entry animations, and the events that
 * change it while it is open. Open stores the levels, creates the panel and runs it until the
 * entry animation is over; tests of the first frame do these steps by hand to read positions
 * before the slides begin. Leaving by a button runs the exit transition, during which
 * ButtonsEnabled is false, and UI_EVENT_PLAY_HOME_ANI brings the screen back. Levels are strings,
 * and a level counts as paid when the unlocked level equals the current one.
 */
#include <ctime>

#include "core/DateTime.h"
#include "core/StoredKeys.h"
#include "daily/DailyRewardPanel.h"
#include "data/RewardUtil.h"
#include "data/TaskType.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/RankListPanel.h"
#include "screens/FreeCoinsPanel.h"
#include "screens/ExplorePanel.h"
#include "screens/HomePanel.h"
#include "screens/PlayerInfoPanel.h"
#include "screens/TaskPanel.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "widgets/hud/MoneyButton.h"
#include "tests/game/screens/ScreensFixture.h"
#include "widgets/AmbientParticles.h"

namespace {

using eng::GameObject;
using playertest::EventLog;

class HomePanelTest : public ScreensTest {
protected:
    /// The home screen on a fresh canvas at `current` (paid when `unlocked` is the same), started and settled.
    HomePanel* Open(const std::string& current = "1", const std::string& unlocked = "1") {
        // Both levels are stored before Player() and the panel start, because they are read at
        // that point.
        eng::Prefs::Get().SetString(StoredKeys::CurrentLevel, current);
        eng::Prefs::Get().SetString(StoredKeys::UnlockedLevel, unlocked);
        Player();
        m_home = HomePanel::Create(m_canvas);
        Frames(1);
        RunSeconds(1.0);  // entry animation over
        return m_home;
    }
    [[nodiscard]] float X(GameObject& o) const { return o.transform().localPosition().x; }
    [[nodiscard]] GameObject& Obj(const std::string& name) const {
        // ASSERT macros need a function returning void, so a missing object is reported with
        // EXPECT and its name.
        GameObject* o = m_home->gameObject().FindDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    /// The local x of every side button.
    [[nodiscard]] std::vector<float> SideX() const {
        // The exit test indexes its expected offsets by this order of names, so a change here has
        // to be made there too.
        std::vector<float> xs;
        for (const char* name : {"SettingBtn", "ShopBtn", "UserBtn", "m_TaskBtn", "MakeMoneyButton"})
            xs.push_back(X(Obj(name)));
        return xs;
    }
    static bool IsOpen(const std::string& path) { return UIManager::Instance().GetUI(path) != nullptr; }

    HomePanel* m_home = nullptr;
};

TEST_F(HomePanelTest, StartUpShowsLevelWordsDateMusicAndTheControls) {
    // Stored before Open, since the panel fills MileageText as it starts.
    eng::Prefs::Get().SetInt(StoredKeys::IntelligenceNum, 345);
    HomePanel* home = Open("12", "12");
    EXPECT_EQ(home->LevelText->text(), "LEVEL 12");
    EXPECT_EQ(home->MileageText->text(), "345");
    EXPECT_EQ(home->DailyMonthText->text(), "APR");
    // Month and day both of the daily puzzle's (UTC) date, never a local day beside a UTC month.
    EXPECT_EQ(home->DailyDayText->text(), std::to_string(DateTime::UtcNow().Day()));
    EXPECT_EQ(AudioModule::Instance().CurSelectBackgroundName(), "home_bg_music");
    for (const char* name : {"SettingBtn", "m_ExploreBtn", "LevelBtn", "m_TaskBtn", "m_TaskDoneContent",
                             "m_TaskDoneNum", "UserBtn", "RankListBtn", "DailyGameBtn", "ShopBtn", "Sun", "LevelText",
                             "MileageText", "MakeMoneyButton", "DailyMonthText", "DailyDayText", "m_LifeIcon"})
        EXPECT_NE(home->gameObject().FindDeep(name), nullptr) << name;
    EXPECT_FLOAT_EQ(home->CanvasGroup->alpha, 1.f);
    EXPECT_TRUE(home->ButtonsEnabled());
    EXPECT_TRUE(UIManager::Instance().OpenPaths().empty()) << "no daily gift is due on a fresh install";
}

TEST_F(HomePanelTest, DailyPuzzleButtonShowsFromLevelSixteen) {
    // 15 and 16 sit on either side of the threshold, and 240 shows that the button stays for high
    // levels.
    const std::pair<const char*, bool> cases[] = {{"1", false}, {"15", false}, {"16", true}, {"240", true}, {"", false}};
    for (const auto& [level, shown] : cases) {
        SCOPED_TRACE(level);
        // The test framework has already run SetUp once and will run TearDown at the end, so each
        // round tears down first and then sets up. Every level thus gets fresh player data and a
        // new panel.
        TearDown();
        SetUp();
        HomePanel* home = Open(level, level);
        EXPECT_EQ(home->DailyGameBtn->gameObject().activeSelf(), shown);
    }
}

TEST_F(HomePanelTest, LifeIconIsFullOnlyForAPaidLevel) {
    HomePanel* home = Open("7", "7");
    EXPECT_EQ(home->m_LifeIcon->sprite, home->m_LifeRed);
    TearDown();
    SetUp();
    home = Open("8", "7");
    EXPECT_EQ(home->m_LifeIcon->sprite, home->m_LifeHollow);
    // Without this check the two sprite comparisons above would also pass if both fields held the
    // same sprite.
    EXPECT_NE(home->m_LifeRed, home->m_LifeHollow);
}

TEST_F(HomePanelTest, APaidLevelStartsWithoutALifeEvenWithNoneLeft) {
    // Lives are stored before Open, because the player data takes them over when it starts.
    StoreLives(0);
    HomePanel* home = Open("5", "5");
    EventLog log({EventName::LIFE_USE_ANI});
    Tap(home->LevelBtn->gameObject());
    EXPECT_EQ(Player().LifeNum(), 0);
    EXPECT_FALSE(IsOpen(AddLifePanel::kPath));
    EXPECT_EQ(log.Count(EventName::LIFE_USE_ANI), 0);
    EXPECT_FALSE(home->ButtonsEnabled()) << "the exit transition runs";
    // 0.7 s outlasts the exit fade, so the alpha and the sun's scale have reached exactly 0.
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(home->CanvasGroup->alpha, 0.f);
    EXPECT_FLOAT_EQ(home->Sun->transform().localScale.x, 0.f);
}

TEST_F(HomePanelTest, AnUnpaidLevelSpendsOneLifeAndStartsOnlyWhenItLands) {
    StoreLives(5);
    // Current level 9 with unlocked level 8 makes the level unpaid, so the tap has to spend a
    // life.
    HomePanel* home = Open("9", "8");
    EventLog log({EventName::LIFE_USE_ANI, EventName::LIFE_USE_ANI_OVER});
    Tap(home->LevelBtn->gameObject());
    // The payment is booked at the tap, 5 - 1 = 4 lives and "9" as unlocked level, while the heart
    // has yet to fly. The start of the level waits for the landing.
    EXPECT_EQ(Player().LifeNum(), 4);
    EXPECT_EQ(Player().UnlockedLevel(), "9");
    EXPECT_EQ(home->UnlockedLevel(), "9");
    ASSERT_EQ(log.Count(EventName::LIFE_USE_ANI), 1);
    // The event carries a reference to the object the heart flies to, and this must be the life
    // icon of this very panel.
    const auto* target = std::any_cast<eng::Ref<GameObject>>(&log.Seen().front().second);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Get(), &home->m_LifeIcon->gameObject());
    EXPECT_TRUE(home->ButtonsEnabled()) << "nothing leaves before the life arrives";
    // The icon follows the landing and not the payment: it stays hollow although the level is
    // already stored as unlocked.
    EXPECT_EQ(home->m_LifeIcon->sprite, home->m_LifeHollow);

    // A second tap while the heart flies neither pays again nor starts the level.
    RunSeconds(0.31);
    Tap(home->LevelBtn->gameObject());
    EXPECT_EQ(Player().LifeNum(), 4);
    EXPECT_TRUE(home->ButtonsEnabled());

    // At 0.31 s the heart was still on its way; by about 0.6 s after the first tap it must have
    // landed, turned the icon red and started the exit.
    RunSeconds(0.3);
    EXPECT_EQ(log.Count(EventName::LIFE_USE_ANI_OVER), 1);
    EXPECT_EQ(home->m_LifeIcon->sprite, home->m_LifeRed);
    EXPECT_FALSE(home->ButtonsEnabled()) << "the exit transition follows the landing";

    // A landing this screen did not ask for starts nothing.
    TearDown();
    SetUp();
    // Level 3 is already paid, so this panel has no heart in flight when the event is raised by
    // hand.
    home = Open("3", "3");
    EventManager::Instance().TriggerEvent(EventName::LIFE_USE_ANI_OVER);
    EXPECT_TRUE(home->ButtonsEnabled());
}

TEST_F(HomePanelTest, NoLivesAndAnUnpaidLevelOffersLivesAndSpendsNothing) {
    StoreLives(0);
    HomePanel* home = Open("4", "3");
    EventLog log({EventName::LIFE_USE_ANI});
    Tap(home->LevelBtn->gameObject());
    EXPECT_TRUE(IsOpen(AddLifePanel::kPath));
    EXPECT_EQ(Player().LifeNum(), 0);
    // The unlocked level must stay behind the current one; if it moved to "4" without a life being
    // spent, the level would count as paid.
    EXPECT_EQ(Player().UnlockedLevel(), "3");
    EXPECT_EQ(log.Count(EventName::LIFE_USE_ANI), 0);
    EXPECT_FLOAT_EQ(home->CanvasGroup->alpha, 1.f) << "no transition";
}

TEST_F(HomePanelTest, WithoutCashTheTaskButtonTakesTheCashSlotAndComesFromTheRight) {
    eng::Prefs::Get().SetString(StoredKeys::CurrentLevel, "1");
    Player();
    // Open is not used here, since it runs past the animation. The panel is created without a
    // frame, so positions can be read as they were placed.
    m_home = HomePanel::Create(m_canvas);
    GameObject& cash = Obj("MakeMoneyButton");
    GameObject& task = Obj("m_TaskBtn");
    // Read before the first frame, because the panel's start moves the task button into this slot
    // and hides the cash button.
    const eng::Vec2 cashSlot = cash.transform().anchoredPosition;
    const float cashX = X(cash);
    Frames(1);
    EXPECT_FALSE(m_home->ShowMoney());
    EXPECT_FALSE(cash.activeSelf());
    EXPECT_TRUE(task.activeSelf());
    // Anchored positions are relative to the anchors, so equal positions mean the same place only
    // if the anchors agree as well.
    EXPECT_EQ(task.transform().anchorMin, cash.transform().anchorMin);
    EXPECT_EQ(task.transform().anchorMax, cash.transform().anchorMax);
    EXPECT_NEAR(X(task), cashX + 380.f, 0.01f) << "starts off screen on the right";
    RunSeconds(1.0);
    EXPECT_NEAR(task.transform().anchoredPosition.x, cashSlot.x, 0.01f);
    EXPECT_NEAR(task.transform().anchoredPosition.y, cashSlot.y, 0.01f);
}

TEST_F(HomePanelTest, WithCashTheTaskButtonKeepsItsColumnAndComesFromTheLeft) {
    eng::Prefs::Get().SetInt(StoredKeys::ShowBalance, 1);
    Player();
    m_home = HomePanel::Create(m_canvas);
    GameObject& task = Obj("m_TaskBtn");
    // The task button's own anchors and x are taken before the first frame, as the start shifts it
    // 380 units to the left for its slide.
    const eng::Vec2 anchors = task.transform().anchorMin;
    const float homeX = X(task);
    Frames(1);
    EXPECT_TRUE(m_home->ShowMoney());
    EXPECT_TRUE(Obj("MakeMoneyButton").activeSelf());
    EXPECT_EQ(task.transform().anchorMin, anchors);
    EXPECT_NEAR(X(task), homeX - 380.f, 0.01f);
    RunSeconds(1.0);
    EXPECT_NEAR(X(task), homeX, 0.01f);
}

TEST_F(HomePanelTest, ExitAndEntryBringEveryButtonBackToItsPlace) {
    HomePanel* home = Open();
    const std::vector<float> placed = SideX();
    // Offsets in the order of SideX: settings leaves 150 units to the left, shop 380 to the right,
    // user 380 to the left, task and cash 380 to the right. The task button goes right because
    // cash is off and it sits in the cash slot.
    const std::vector<float> out = {placed[0] - 150, placed[1] + 380, placed[2] - 380, placed[3] + 380, placed[4] + 380};
    bool followed = false;
    // The callback writes to a local variable, which is fine as it runs within this test. It must
    // come only when the fade is over: not yet at 0.3 s, but by 0.7 s.
    home->PlayExitAni([&followed] { followed = true; });
    GameObject& sun = *home->Sun;
    // The argument true includes inactive objects, and the list is taken before the exit, so it
    // still holds the systems that get switched off. At least two are required, or the loop over
    // the sparkles would check nothing.
    auto systems = sun.GetComponentsInChildren<AmbientParticles>(true);
    ASSERT_GE(systems.size(), 2u);
    // The sparkles go out at the beginning of the exit, so one frame is enough to see it.
    Frames(1);
    EXPECT_TRUE(systems[0]->gameObject().activeSelf()) << "the sun's own glow stays";
    for (size_t i = 1; i < systems.size(); ++i) EXPECT_FALSE(systems[i]->gameObject().activeSelf());
    RunSeconds(0.3);
    EXPECT_FALSE(followed);
    RunSeconds(0.4);
    EXPECT_TRUE(followed) << "after the fade of 0.2 + 0.45 s";
    const std::vector<float> gone = SideX();
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(gone[i], out[i], 0.01f) << i;
    EXPECT_FLOAT_EQ(home->m_ExploreBtn->transform().localScale.x, 0.f);
    EXPECT_FLOAT_EQ(home->RankListBtn->transform().localScale.x, 0.f);

    // A closing full-screen panel asks for the entry animation.
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_PLAY_HOME_ANI);
    EXPECT_TRUE(home->ButtonsEnabled());
    // The entry has to end on the remembered places, not merely undo an offset, which the repeat
    // further down puts to the test.
    RunSeconds(1.0);
    const std::vector<float> back = SideX();
    for (size_t i = 0; i < placed.size(); ++i) EXPECT_NEAR(back[i], placed[i], 0.01f) << i;
    for (auto* b : {home->LevelBtn.Get(), home->m_ExploreBtn.Get(), home->RankListBtn.Get()})
        EXPECT_FLOAT_EQ(b->transform().localScale.x, 1.f);
    EXPECT_FLOAT_EQ(sun.transform().localScale.x, 1.f);
    EXPECT_FLOAT_EQ(home->CanvasGroup->alpha, 1.f);
    for (auto* p : systems) EXPECT_TRUE(p->gameObject().activeSelf()) << "the sparkles come back with the screen";

    // Asked again without an exit in between, the buttons stay where they are.
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_PLAY_HOME_ANI);
    RunSeconds(1.0);
    // Sliding in relative to the current position would show here as a drift, for example of 380
    // units for the shop button.
    const std::vector<float> again = SideX();
    for (size_t i = 0; i < placed.size(); ++i) EXPECT_NEAR(again[i], placed[i], 0.01f) << i;
}

TEST_F(HomePanelTest, EntryAnimationGrowsTheCentreAndSettles) {
    HomePanel* home = Open();
    home->PlayHomeAni();
    // PlayHomeAni sets its starting values at once, so they can be read before a frame has run:
    // invisible screen, level button at scale 0 and its own group at alpha 0.3.
    EXPECT_FLOAT_EQ(home->CanvasGroup->alpha, 0.f);
    EXPECT_FLOAT_EQ(home->LevelBtn->transform().localScale.x, 0.f);
    auto* levelGroup = home->LevelBtn->gameObject().GetComponent<eng::CanvasGroup>();
    ASSERT_NE(levelGroup, nullptr);
    EXPECT_FLOAT_EQ(levelGroup->alpha, 0.3f);
    // Half a second in, the button is near its peak of 1.1; at 0.8 s it has come back to exactly
    // 1.
    RunSeconds(0.5);
    EXPECT_NEAR(home->LevelBtn->transform().localScale.x, 1.1f, 0.02f) << "overshoots before it settles";
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(home->LevelBtn->transform().localScale.x, 1.f);
    EXPECT_FLOAT_EQ(levelGroup->alpha, 1.f);
}

TEST_F(HomePanelTest, TaskBadgeCountsFinishedUncollectedTasks) {
    HomePanel* home = Open();
    EXPECT_FALSE(home->m_TaskDoneContent->activeSelf());
    Player().UpdateTask(TaskType::DailyTaskDailyChallenge);  // raises TASK_DONE_REFRESH
    EXPECT_TRUE(home->m_TaskDoneContent->activeSelf());
    EXPECT_EQ(home->m_TaskDoneNum->text(), "1");
    // Eight updates finish the weekly task. The badge counts finished tasks and not updates, so it
    // goes from 1 to 2, with the daily task still uncollected.
    for (int i = 0; i < 8; ++i) Player().UpdateTask(TaskType::WeekTaskRocket);
    EXPECT_EQ(home->m_TaskDoneNum->text(), "2");
    Player().CollectTask(TaskType::DailyTaskDailyChallenge);
    Player().CollectTask(TaskType::WeekTaskRocket);
    // Collecting both brings the count to 0, which hides the whole badge instead of showing a
    // zero.
    EXPECT_FALSE(home->m_TaskDoneContent->activeSelf());
}

TEST_F(HomePanelTest, CashSwitchedOnWhileOpenShowsTheCashButtonInTheTaskSlot) {
    HomePanel* home = Open("20", "20");
    GameObject& cash = Obj("MakeMoneyButton");
    GameObject& task = Obj("m_TaskBtn");
    ASSERT_FALSE(cash.activeSelf());
    // These values change only after the panel has started, so it cannot show them until the login
    // event makes it read them again.
    eng::Prefs::Get().SetString(StoredKeys::AllUserCashAvailable, "1");
    eng::Prefs::Get().SetString(StoredKeys::CurrentLevel, "21");
    eng::Prefs::Get().SetInt(StoredKeys::IntelligenceNum, 77);
    EventManager::Instance().TriggerEvent(EventName::NET_LOGIN_SUCCESS);
    EXPECT_TRUE(cash.activeSelf());
    EXPECT_FALSE(task.activeSelf());
    EXPECT_EQ(home->LevelText->text(), "LEVEL 21");
    EXPECT_EQ(home->MileageText->text(), "77");
    EXPECT_EQ(home->UnlockedLevel(), "20") << "not read again";
    // ShowMoney reports what was decided at start-up and not whether the cash button is visible
    // now, so the two differ here.
    EXPECT_FALSE(home->ShowMoney());
    // The slides computed at start-up still hold: the task button's slot is the cash button's, from the right.
    const float placed = X(cash);
    // PlayExitAni accepts a null callback when nothing is to follow.
    home->PlayExitAni(nullptr);
    RunSeconds(0.7);
    EXPECT_NEAR(X(cash), placed + 380.f, 0.01f);
}

TEST_F(HomePanelTest, ALoginWithCashOnFromTheStartKeepsTheTaskButton) {
    eng::Prefs::Get().SetInt(StoredKeys::ShowBalance, 1);
    HomePanel* home = Open();
    // With cash on before the start, both buttons already have their own place, so the login has
    // nothing to swap, unlike in the test above.
    EventManager::Instance().TriggerEvent(EventName::NET_LOGIN_SUCCESS);
    EXPECT_TRUE(home->MakeMoneyButton->gameObject().activeSelf());
    EXPECT_TRUE(home->m_TaskBtn->gameObject().activeSelf()) << "it has a column of its own";
}

TEST_F(HomePanelTest, DailyGiftOpensWhenDueButNeverOverTheCoinShop) {
    m_assets.WriteWav("Sounds/daily_reward_dialog_show.wav");
    // This record is what makes the gift due; the start-up test does without it and expects no
    // dialog.
    RewardUtil::RecordCrossLevelStart();
    HomePanel* home = Open();
    EXPECT_TRUE(IsOpen(DailyRewardPanel::kPath));
    EXPECT_EQ(SoundCount("daily_reward_dialog_show"), 1);
    auto* gift = dynamic_cast<DailyRewardPanel*>(UIManager::Instance().GetUI(DailyRewardPanel::kPath));
    ASSERT_NE(gift, nullptr);
    // The gift dialog is handed the shop button of this screen as its money button.
    EXPECT_EQ(gift->m_MoneyButton.Get(), home->ShopBtn.Get());
    EXPECT_FALSE(home->CheckDailyReward()) << "opening it marked today as given";

    TearDown();
    SetUp();
    // SetUp renews the fixture's assets, so the clip is written again; the silence checked below
    // then comes from the dialog staying closed.
    m_assets.WriteWav("Sounds/daily_reward_dialog_show.wav");
    FreeCoinsPanel::RegisterPrefab();
    RewardUtil::RecordCrossLevelStart();
    // The shop must be open before the home screen starts, because the check for a due gift runs
    // during that start.
    UIManager::Instance().ShowUI(FreeCoinsPanel::kPath, ParamList{});
    Open();
    EXPECT_FALSE(IsOpen(DailyRewardPanel::kPath));
    EXPECT_EQ(SoundCount("daily_reward_dialog_show"), 0);
    EXPECT_TRUE(RewardUtil::CanShowDailyRewardDialog()) << "still due for a later visit";
}

TEST_F(HomePanelTest, TaskMapAndProfileOpenAfterTheExitAndTheirClosingBringsTheScreenBack) {
    // The four panels are not registered by the base fixture, and the manager needs their prefabs
    // before a tap can open them.
    TaskPanel::RegisterPrefab();
    ExplorePanel::RegisterPrefab();
    PlayerInfoPanel::RegisterPrefab();
    RankListPanel::RegisterPrefab();
    HomePanel* home = Open("30", "30");
    const std::pair<ButtonTouchEffect*, const char*> buttons[] = {{home->m_TaskBtn.Get(), TaskPanel::kPath},
                                                                 {home->m_ExploreBtn.Get(), ExplorePanel::kPath},
                                                                 {home->UserBtn.Get(), PlayerInfoPanel::kPath},
                                                                 {home->RankListBtn.Get(), RankListPanel::kPath}};
    for (const auto& [button, path] : buttons) {
        SCOPED_TRACE(path);
        // Cleared for each button, so that the "coming soon" check sees only messages of this tap.
        eng::Journal::Clear();
        Tap(button->gameObject());
        EXPECT_FALSE(Shown(HomePanel::kComingSoon));
        EXPECT_FALSE(home->ButtonsEnabled()) << "the exit transition runs first";
        // Long enough for the exit fade of 0.65 s and then the opening of the panel, which begins
        // only after it.
        RunSeconds(1.2);
        EXPECT_TRUE(IsOpen(path));
        UIManager::Instance().CloseUI(path);
        // Covers the closing of the panel and the entry animation it triggers, so the next button
        // is tapped on a settled screen.
        RunSeconds(1.2);
        EXPECT_FALSE(IsOpen(path));
        EXPECT_TRUE(home->ButtonsEnabled()) << "the entry animation played again";
        EXPECT_FLOAT_EQ(home->CanvasGroup->alpha, 1.f);
    }
}

} // namespace

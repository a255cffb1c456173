/*
 * Checks two award dialogs: the daily gift, where one of three boxes is picked, and the award of
 * lives and coins for full stars. The gift is opened through TryShowDailyReward, which needs a
 * level started that day and refuses a second go; its prize comes from a random draw that the
 * fixture steers by choosing a seed. After a pick the reveal runs on a timeline, and collecting
 * pays the player at once while the counter on screen catches up later. The tests walk along those
 * times with RunSeconds, and the steps are cumulative, so changing one wait shifts all later
 * checks.
 */
#include "daily/DailyFullStarAwardPanel.h"
#include "daily/DailyRewardPanel.h"
#include "data/RewardUtil.h"
#include "engine/core/Random.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "screens/FreeCoinsPanel.h"
#include "widgets/hud/LifeNumButton.h"
#include "widgets/hud/MoneyButton.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

using playertest::EventLog;

class DailyRewardPanelTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // These are the clips whose plays the tests count with SoundCount.
        for (const char* clip : {"daily_reward_dialog_show", "daily_rewardbox_reward_show"})
            m_assets.WriteWav(std::string("Sounds/") + clip + ".wav");
        DailyRewardPanel::RegisterPrefab();
        DailyFullStarAwardPanel::RegisterPrefab();
        FreeCoinsPanel::RegisterPrefab();
        // The money is stored before Player() is called, and the totals expected below build on
        // it: 100 + 200 = 300 after a coin prize, still 100 after a hint prize.
        eng::Prefs::Get().SetInt(StoredKeys::PlayerMoney, 100);
        Player();
    }
    static DailyRewardPanel* Live() {
        // Gives null both when the dialog isn't open and when the cast fails.
        return dynamic_cast<DailyRewardPanel*>(UIManager::Instance().GetUI(DailyRewardPanel::kPath));
    }
    /// A seed whose first daily draw (normal table) is `type`.
    static uint32_t SeedFor(RewardType::Type type) {
        // Tries seeds one by one until the first draw from 0 to 99 lands on the wanted type. There
        // is no upper limit, so a type missing from the normal table would loop without end.
        for (uint32_t seed = 1;; ++seed) {
            eng::Random::Seed(seed);
            if (RewardUtil::DailyRewardOf(eng::Random::Range(0, 100)).Type == type) return seed;
        }
    }
    /// Opens the gift as the home screen would, drawing `type`, and lets it show.
    DailyRewardPanel* OpenWith(RewardType::Type type, MoneyButton* counter) {
        // Without a level start recorded for the day the dialog would refuse to open.
        RewardUtil::RecordCrossLevelStart();
        // The search leaves the generator one draw further on, so the seed found is set again. The
        // dialog's draw must then be the first one made after this line, or another prize comes
        // up.
        eng::Random::Seed(SeedFor(type));
        EXPECT_TRUE(DailyRewardPanel::TryShowDailyReward(counter));
        RunSeconds(0.5);
        return Live();
    }
};

TEST_F(DailyRewardPanelTest, OpensOncePerUtcDayAfterALevelWasStarted) {
    EXPECT_FALSE(DailyRewardPanel::TryShowDailyReward(nullptr)) << "no level started today";
    RewardUtil::RecordCrossLevelStart();
    ASSERT_TRUE(DailyRewardPanel::TryShowDailyReward(nullptr));
    EXPECT_EQ(SoundCount("daily_reward_dialog_show"), 1);
    Frames(1);
    // The default is true, so a false here proves that opening the dialog stored the flag. The day
    // is spent by opening, not by collecting.
    EXPECT_FALSE(PlayerPrefsUtil::GetBool(StoredKeys::show_daily_reward, true));
    EXPECT_EQ(PlayerPrefsUtil::GetDateTime(StoredKeys::daily_reward_date).Date(), DateTime::UtcNow().Date());

    // Left without collecting (a scene switch): still spent for today.
    UIManager::Instance().CloseAllUI();
    Frames(1);
    // A second level start on the same day doesn't bring the gift back.
    RewardUtil::RecordCrossLevelStart();
    EXPECT_FALSE(DailyRewardPanel::TryShowDailyReward(nullptr));

    // Five seconds past midnight UTC is enough for a new day, but yesterday's level start no
    // longer counts.
    SetNow(DateTime::UtcNow().Date().AddDays(1).AddSeconds(5));
    EXPECT_FALSE(DailyRewardPanel::TryShowDailyReward(nullptr)) << "the new day has no level started yet";
    RewardUtil::RecordCrossLevelStart();
    UIManager::Instance().ShowUI(FreeCoinsPanel::kPath);
    // A refusal over the coin shop doesn't use up the day: the last call succeeds with no further
    // level start.
    EXPECT_FALSE(DailyRewardPanel::TryShowDailyReward(nullptr)) << "not over the coin shop";
    UIManager::Instance().CloseUI(FreeCoinsPanel::kPath);
    // Gives the shop time to finish closing before the gift is tried again.
    RunSeconds(0.5);
    EXPECT_TRUE(DailyRewardPanel::TryShowDailyReward(nullptr));
}

TEST_F(DailyRewardPanelTest, PickingAGiftRevealsThePrizeInSteps) {
    DailyRewardPanel* panel = OpenWith(RewardType::Type::Coin100, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CoinText->text(), "+100 Coins");
    EXPECT_EQ(panel->RewardImage->transform().sizeDelta, (eng::Vec2{160, 160})) << "320 px pile at half size";
    // The prize is already chosen and filled in, but stays hidden at scale 0 until a box is
    // picked.
    EXPECT_EQ(panel->RewardImage->transform().localScale.x, 0.f);
    for (auto& burst : panel->ParticleSystem) EXPECT_FALSE(burst->gameObject().activeSelf());
    auto* page = panel->ResultPage->GetComponent<eng::Canvas>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sortingLayer, eng::SortingLayer::UpDailog);

    // Times below count from this tap: burst by 0.55 s, sound by 0.85 s, prize at full size by
    // 1.15 s, text and button complete by 1.75 s.
    Tap(panel->GiftButton[1]->gameObject());
    EXPECT_FALSE(panel->GiftButton[0]->gameObject().activeSelf());
    EXPECT_FALSE(panel->GiftButton[2]->gameObject().activeSelf());
    EXPECT_TRUE(panel->GiftButton[1]->gameObject().GetComponentInChildren<eng::Animator>()->IsInState(
        DailyRewardPanel::kOpenState));
    // Box 0 is hidden now and can't be tapped, so its handler is called directly to show that a
    // second pick changes nothing.
    panel->OnGiftCick(0);
    EXPECT_FALSE(panel->GiftButton[0]->gameObject().activeSelf()) << "one pick only";

    RunSeconds(0.55);
    EXPECT_TRUE(panel->ParticleSystem[1]->gameObject().activeSelf());
    // Checked before and after the next 0.3 s, so the sound has to start between 0.55 s and 0.85
    // s.
    EXPECT_EQ(SoundCount("daily_rewardbox_reward_show"), 0);
    RunSeconds(0.3);
    EXPECT_EQ(SoundCount("daily_rewardbox_reward_show"), 1);
    RunSeconds(0.3);  // 1.15 s
    EXPECT_FLOAT_EQ(panel->RewardImage->transform().localScale.x, 1.f);
    // The text fades in only after the prize has grown, so it must still be less than half visible
    // here.
    EXPECT_LT(panel->CoinText->gameObject().GetComponent<eng::CanvasGroup>()->alpha, 0.5f);
    RunSeconds(0.6);  // 1.75 s
    EXPECT_FLOAT_EQ(panel->CoinText->gameObject().GetComponent<eng::CanvasGroup>()->alpha, 1.f);
    EXPECT_FLOAT_EQ(panel->CollecttButton->transform().localScale.x, 1.f);
    // World positions are compared because the box and the prize may sit under different parents;
    // the picked box has moved to where the prize appears.
    const eng::Vec2 gift = panel->GiftButton[1]->transform().position();
    const eng::Vec2 reward = panel->RewardImage->transform().position();
    EXPECT_NEAR(gift.x, reward.x, 1e-3);
    EXPECT_NEAR(gift.y, reward.y, 1e-3);
}

TEST_F(DailyRewardPanelTest, CoinsFlyToTheGivenCounter) {
    MoneyButton* counter = MoneyButton::Create(m_canvas);
    Frames(1);
    DailyRewardPanel* panel = OpenWith(RewardType::Type::Coin200, counter);
    Tap(panel->GiftButton[0]->gameObject());
    RunSeconds(2);
    Tap(panel->CollecttButton->gameObject());
    // Stands for a double tap. Were the prize paid again, the money would be 500 and not 300.
    panel->CollecttButtonClick();
    EXPECT_EQ(Player().Money(), 300) << "paid once";
    EXPECT_GT(counter->FlyingCoinCount(), 0);
    EXPECT_EQ(Live(), nullptr);
    // The player's money is right at once, but the label shows it only after the coins have
    // landed.
    RunSeconds(2.5);
    EXPECT_EQ(counter->CoinText->text(), "300");
}

TEST_F(DailyRewardPanelTest, HintPrizesAddUnits) {
    struct Case {
        RewardType::Type type;
        const char* text;
        PropType prop;
        float width;
    };
    // The picture's width is 160 times a factor for each prize: 208 for the rocket, 192 for the
    // hint and 240 for the bullseye.
    const Case cases[] = {{RewardType::Type::Rocket1, "+1 Rocket", PropType::RocketHint, 160 * 1.3f},
                          {RewardType::Type::Light1, "+1 Hint", PropType::RandomHint, 160 * 1.2f},
                          {RewardType::Type::Bazi1, "+1 Bullseye", PropType::CustomHint, 160 * 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The gift opens once a day, so each case needs a fresh fixture. This ends the current one
        // and SetUp starts the next; the framework's own TearDown then ends the last.
        TearDown();
        SetUp();
        DailyRewardPanel* panel = OpenWith(c.type, nullptr);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->CoinText->text(), c.text);
        EXPECT_NEAR(panel->RewardImage->transform().sizeDelta.x, c.width, 0.01);
        Tap(panel->GiftButton[2]->gameObject());
        RunSeconds(2);
        Tap(panel->CollecttButton->gameObject());
        EXPECT_EQ(Player().GetPropNum(c.prop), 1);
        EXPECT_EQ(Player().Money(), 100);
        EXPECT_EQ(Live(), nullptr);
    }
}

TEST_F(DailyRewardPanelTest, FullStarAwardPaysLivesAndCoinsThenRunsItsCallback) {
    StoreLives(30);  // full and more: still paid
    Player();
    MoneyButton* counter = MoneyButton::Create(m_canvas);
    LifeNumButton::Create(m_canvas);
    Frames(1);
    // Captured by reference, so it has to outlive the dialog's callback, which runs well before
    // the test ends.
    int closed = 0;
    UIManager::Instance().ShowUIAndResiterCallback(DailyFullStarAwardPanel::kPath, {[&closed] { ++closed; }});
    RunSeconds(0.5);
    auto* panel = dynamic_cast<DailyFullStarAwardPanel*>(UIManager::Instance().GetUI(DailyFullStarAwardPanel::kPath));
    ASSERT_NE(panel, nullptr);
    // Listening must begin before the tap, as both events are sent while the click is handled.
    EventLog log({EventName::UI_EVENT_COIN_ANIMATION, EventName::LIFE_ADD_ANI});
    Tap(panel->ReceiveBtn->gameObject());
    // A second click pays nothing more: 30 + 5 lives and 100 + 200 coins, with each event sent
    // once.
    panel->ReceiveClick();
    EXPECT_EQ(log.Count(EventName::LIFE_ADD_ANI), 1);
    EXPECT_EQ(log.Count(EventName::UI_EVENT_COIN_ANIMATION), 1);
    EXPECT_EQ(Player().LifeNum(), 35);
    EXPECT_EQ(Player().Money(), 300);
    // The next steps straddle the delay: at 0.15 s the dialog is still registered, at 0.25 s it is
    // gone from UIManager, and the callback follows only once the close animation has run.
    RunSeconds(0.15);
    EXPECT_NE(UIManager::Instance().GetUI(DailyFullStarAwardPanel::kPath), nullptr);
    EXPECT_EQ(closed, 0);
    RunSeconds(0.1);
    EXPECT_EQ(UIManager::Instance().GetUI(DailyFullStarAwardPanel::kPath), nullptr) << "closing after 0.2 s";
    EXPECT_EQ(closed, 0) << "the callback waits for the close animation";
    RunSeconds(0.5);
    EXPECT_EQ(closed, 1);
    RunSeconds(2);
    EXPECT_EQ(counter->CoinText->text(), "300");
}

} // namespace

/*
 * Exercises the coin shop dialog with the running UI manager, event manager and player data: what
 * it shows, which handlers it holds while open, and how offer wall and video rewards become coins.
 * Tests that need the dialog begin with Open, which stores a balance, creates the coin counter and
 * then shows the shop. From there they tap buttons or raise the offer wall events directly.
 * Payment is checked from two sides, the UI_EVENT_COIN_ANIMATION events caught by an EventLog and
 * the balance held by Player().
 */
#include "engine/ui/Text.h"
#include "screens/FreeCoinsPanel.h"
#include "widgets/hud/MoneyButton.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

using playertest::EventLog;

class FreeCoinsPanelTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        FreeCoinsPanel::RegisterPrefab();
    }
    /// A coin counter with `coins` and the shop open and shown.
    FreeCoinsPanel* Open(int coins = 200) {
        // The balance is stored before Player() is called, so that the player data starts with it.
        eng::Prefs::Get().SetInt(StoredKeys::PlayerMoney, coins);
        Player();
        m_money = MoneyButton::Create(m_canvas);
        Frames(1);
        auto* panel = dynamic_cast<FreeCoinsPanel*>(UIManager::Instance().ShowUI(FreeCoinsPanel::kPath));
        // Tap relies on the hit tests of the last frame, so the dialog gets time to open and
        // settle before a test touches it.
        RunSeconds(0.5);
        return panel;
    }
    static bool IsOpen() { return UIManager::Instance().GetUI(FreeCoinsPanel::kPath) != nullptr; }

    MoneyButton* m_money = nullptr;
};

TEST_F(FreeCoinsPanelTest, ShowsTheOfferAndTheOffersButton) {
    FreeCoinsPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CoinText->text(), "+50");
    EXPECT_TRUE(panel->OffersButton->gameObject().activeInHierarchy());
    for (const char* name : {"CloseButton", "WatchButton", "OffersButton", "CoinImage", "CoinText"})
        EXPECT_NE(panel->gameObject().FindDeep(name), nullptr) << name;
    // Exactly one handler per event matters: a second subscription would pay the same reward
    // twice.
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::OFFER_WALL_REWARD_EVENT), 1u);
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::OFFER_WALL_REQUEST_EVENT), 1u);

    Tap(panel->CloseButton->gameObject());
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(SoundCount("click"), 1);
    // The manager stops listing the panel at once, but the panel lives on while it animates out,
    // so the handler counts are read only after that time.
    RunSeconds(0.6);
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::OFFER_WALL_REWARD_EVENT), 0u) << "unsubscribed";
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::OFFER_WALL_REQUEST_EVENT), 0u);
}

TEST_F(FreeCoinsPanelTest, NoVideoAndNoOfferWallTellThePlayerAndPayNothing) {
    FreeCoinsPanel* panel = Open(200);
    // Created after Open, so it counts only what the taps below cause.
    EventLog log({EventName::UI_EVENT_COIN_ANIMATION});
    Tap(panel->WatchButton->gameObject());
    EXPECT_TRUE(Shown("Oops! The short video is not ready!"));
    RunSeconds(0.5);
    Tap(panel->OffersButton->gameObject());
    EXPECT_TRUE(Shown("Offer wall is not available"));
    EXPECT_EQ(log.Count(EventName::UI_EVENT_COIN_ANIMATION), 0);
    EXPECT_EQ(Player().Money(), 200);
    EXPECT_TRUE(IsOpen());
}

TEST_F(FreeCoinsPanelTest, OfferWallRequestResults) {
    Open();
    struct Case {
        std::any value;
        const char* message;
    };
    // A null message stands for silence: result 7 has no text, so nothing may reach the journal.
    const Case cases[] = {{2, "Offer wall is not available"}, {-1, "Connect to server failed."}, {7, nullptr}};
    for (const Case& c : cases) {
        // The whole message list is compared, so a message left from the previous case would fail
        // this one.
        eng::Journal::Clear();
        EventManager::Instance().TriggerEvent(EventName::OFFER_WALL_REQUEST_EVENT, c.value);
        if (c.message) EXPECT_EQ(eng::Journal::Messages(), std::vector<std::string>{c.message});
        else EXPECT_TRUE(eng::Journal::Messages().empty());
    }
}

TEST_F(FreeCoinsPanelTest, OfferWallRewardPaysItsCoinsInOneFlight) {
    Open(200);
    EventLog log({EventName::UI_EVENT_COIN_ANIMATION});
    EventManager::Instance().TriggerEvent(EventName::OFFER_WALL_REWARD_EVENT, 120.0);
    ASSERT_EQ(log.Count(EventName::UI_EVENT_COIN_ANIMATION), 1);
    // The pointer form of any_cast gives null on a wrong type instead of throwing, which lets the
    // next line report it.
    const auto* info = std::any_cast<AddCoinInfo>(&log.Seen()[0].second);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->coin, 120);
    EXPECT_TRUE(info->addCoin);
    // The balance rises as soon as the event is handled, 200 + 120 = 320; the counter's text is
    // checked only after the flight has had time to end.
    EXPECT_EQ(Player().Money(), 320);
    RunSeconds(2.5);
    EXPECT_EQ(m_money->CoinText->text(), "320");
}

TEST_F(FreeCoinsPanelTest, OfferWallDeltaToCoins) {
    struct Case {
        std::any value;
        int coins;
    };
    // Fractions round to the nearest coin, so 12.5 gives 13 and 12.4 gives 12. A negative amount
    // pays 0, numeric text is parsed, and unreadable text or an empty value also pays 0.
    const Case cases[] = {{120.0, 120}, {120, 120}, {12.5, 13}, {12.4, 12}, {0.0, 0},
                          {-30.0, 0},   {std::string("75"), 75}, {std::string("x"), 0}, {std::any{}, 0}};
    for (const Case& c : cases) {
        EventInfo info;
        info.Value = c.value;
        EXPECT_EQ(FreeCoinsPanel::OfferWallCoins(info), c.coins) << AnyToText(c.value);
    }
}

TEST_F(FreeCoinsPanelTest, VideoRewardPaysOnlyWhileTheShopIsOpen) {
    FreeCoinsPanel* panel = Open(200);
    EventLog log({EventName::UI_EVENT_COIN_ANIMATION});
    // VideoRewardHandler returns a callable; the second pair of parentheses runs it, as the end of
    // a video would.
    FreeCoinsPanel::VideoRewardHandler(panel)();
    ASSERT_EQ(log.Count(EventName::UI_EVENT_COIN_ANIMATION), 1);
    EXPECT_EQ(std::any_cast<AddCoinInfo>(log.Seen()[0].second).coin, 50);
    EXPECT_EQ(Player().Money(), 250);

    // Closed while the video played: the reward is forfeited, also while the dialog is still animating out.
    auto handler = FreeCoinsPanel::VideoRewardHandler(panel);
    // The handler was made while the shop was open and then runs twice, first during the closing
    // animation and again once that is over. It therefore has to check the panel when it runs, not
    // when it is made.
    UIManager::Instance().CloseUI(FreeCoinsPanel::kPath);
    handler();
    RunSeconds(0.6);
    handler();
    EXPECT_EQ(log.Count(EventName::UI_EVENT_COIN_ANIMATION), 1);
    EXPECT_EQ(Player().Money(), 250);
}

TEST_F(FreeCoinsPanelTest, CoinsWithoutACounterAreCreditedDirectly) {
    eng::Prefs::Get().SetInt(StoredKeys::PlayerMoney, 10);
    Player();
    EventLog log({EventName::UI_EVENT_REFRESH_MONEY_NUM});
    // No MoneyButton was created in this test, so there is no counter to fly to: 10 + 40 = 50 goes
    // straight to the balance and a refresh event is raised.
    MoneyButton::PayCoins({0, 0, 0}, 40);
    EXPECT_EQ(Player().Money(), 50);
    EXPECT_EQ(log.Count(EventName::UI_EVENT_REFRESH_MONEY_NUM), 1);
}

} // namespace

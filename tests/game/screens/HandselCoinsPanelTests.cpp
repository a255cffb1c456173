/*
 * Tests the one-time coin gift of level 12: when it is offered, that it pays once, and that it
 * does not come back. TryShowLevelGift decides and opens the dialog, the collect button pays, and
 * the dialog then closes by itself. The offer is used up when the dialog opens, so a second
 * TryShowLevelGift returns false whether or not the coins were collected.
 */
#include "engine/ui/Text.h"
#include "widgets/hud/AddCoinInfo.h"
#include "screens/HandselCoinsPanel.h"
#include "widgets/hud/MoneyButton.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

using playertest::EventLog;

class HandselCoinsPanelTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The gift dialog plays this clip, which is not among those the base fixture writes.
        m_assets.WriteWav("Sounds/daily_reward_dialog_show.wav");
        HandselCoinsPanel::RegisterPrefab();
        UIManager::Instance();  // the panel manager of a running game
        eng::Prefs::Get().SetInt(StoredKeys::PlayerMoney, 100);
        Player();
        m_money = MoneyButton::Create(m_canvas);
        Frames(1);
    }
    // Looks the panel up afresh on each call and gives null once the manager no longer lists it,
    // so it also serves to test for closing.
    static HandselCoinsPanel* Live() {
        return dynamic_cast<HandselCoinsPanel*>(UIManager::Instance().GetUI(HandselCoinsPanel::kPath));
    }
    MoneyButton* m_money = nullptr;
};

TEST_F(HandselCoinsPanelTest, OfferedAtLevelTwelveOnlyOutsideTheTutorialAndReplays) {
    struct Case {
        const char* level;
        bool tutorial, replay, offered;
    };
    // The other rows each change one condition of the offered case; 11 and 13 show that the level
    // must match exactly and is no minimum.
    const Case cases[] = {{"12", false, false, true}, {"11", false, false, false}, {"13", false, false, false},
                          {"12", true, false, false}, {"12", false, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(HandselCoinsPanel::ShouldOfferGift(c.level, c.tutorial, c.replay), c.offered)
            << c.level << c.tutorial << c.replay;
}

TEST_F(HandselCoinsPanelTest, CollectingPaysTheGiftOnceAndCloses) {
    ASSERT_TRUE(HandselCoinsPanel::TryShowLevelGift("12", false, false));
    EXPECT_EQ(SoundCount("daily_reward_dialog_show"), 1);
    RunSeconds(0.5);
    HandselCoinsPanel* panel = Live();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_CoinText->text(), "+800");
    EventLog log({EventName::UI_EVENT_COIN_ANIMATION});
    Tap(panel->CollectButton->gameObject());
    Tap(panel->CollectButton->gameObject());
    // Calling the handler directly bypasses the disabled button, so the panel itself must refuse a
    // second payment: 100 + 800 stays 900.
    panel->OnCollectClick();
    ASSERT_EQ(log.Count(EventName::UI_EVENT_COIN_ANIMATION), 1);
    EXPECT_EQ(std::any_cast<AddCoinInfo>(log.Seen()[0].second).coin, 800);
    EXPECT_EQ(Player().Money(), 900);
    EXPECT_FALSE(panel->CollectButton->GetButton()->enabled());
    // The checks after 0.4 s and after another 0.2 s bracket the closing delay from both sides.
    RunSeconds(0.4);
    EXPECT_NE(Live(), nullptr);
    RunSeconds(0.2);
    EXPECT_EQ(Live(), nullptr) << "closed 0.5 s after collecting";
    EXPECT_FALSE(HandselCoinsPanel::TryShowLevelGift("12", false, false));
}

TEST_F(HandselCoinsPanelTest, OfferedOncePerInstallEvenWhenNotCollected) {
    ASSERT_TRUE(HandselCoinsPanel::TryShowLevelGift("12", false, false));
    Frames(2);
    EXPECT_TRUE(PlayerPrefsUtil::GetBool(StoredKeys::show_12_level_gift, false)) << "marked when it opens";
    // The back key does not dismiss it: collecting is the way out.
    EXPECT_EQ(Live()->EscapeType, WindowEscapeType::None);
    UIManager::Instance().CloseAllUI();  // a scene switch
    Frames(1);
    EXPECT_FALSE(HandselCoinsPanel::TryShowLevelGift("12", false, false));
    EXPECT_EQ(Player().Money(), 100);
}

TEST_F(HandselCoinsPanelTest, TheOpenerMaySetTheCoins) {
    // Shown directly, without the level rule. The parameter replaces the usual 800 coins, so 100 +
    // 1500 = 1600.
    UIManager::Instance().ShowUI(HandselCoinsPanel::kPath, ParamList{1500});
    RunSeconds(0.5);
    Tap(Live()->CollectButton->gameObject());
    EXPECT_EQ(Player().Money(), 1600);
}

} // namespace

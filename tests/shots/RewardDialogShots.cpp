/*
 * Opens the settings, coin and daily reward dialogs over a home background with a live header,
 * taps their buttons and takes pictures before, during and after the animations. SetUp registers
 * the dialogs' prefabs, stores coins and lives and builds the header; the tests then open dialogs
 * by path or through their TryShow functions. Waits count from the last tap or opening, so each
 * tap has to stay right before its wait.
 */
#include <cstdlib>

#include "core/UiBuild.h"
#include "daily/DailyFullStarAwardPanel.h"
#include "daily/DailyRewardPanel.h"
#include "data/RewardUtil.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "screens/FreeCoinsPanel.h"
#include "screens/HandselCoinsPanel.h"
#include "widgets/hud/LifeNumButton.h"
#include "widgets/hud/MoneyButton.h"
#include "screens/SettingPanel.h"
#include "tests/game/screens/ScreensFixture.h"
#include "widgets/SwitchAniButton.h"

namespace {

// Pictures for looking at, not assertions: set WT_SCREENSHOT_DIR to write them.
class RewardDialogShots : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        const char* dir = std::getenv("WT_SCREENSHOT_DIR");
        ASSERT_TRUE(dir && *dir) << "run through ./dev shots DIR (WT_SCREENSHOT_DIR)";
        m_dir = dir;
        // Registered before a test runs, since the dialogs are opened by path through UIManager.
        SettingPanel::RegisterPrefab();
        FreeCoinsPanel::RegisterPrefab();
        HandselCoinsPanel::RegisterPrefab();
        DailyRewardPanel::RegisterPrefab();
        DailyFullStarAwardPanel::RegisterPrefab();
        auto* bg = UiBuild::Fill("Background", m_canvas)->AddComponent<eng::Image>();
        bg->SetSpritePath("home/home_tamsel");
        bg->raycastTarget = false;
        bg->gameObject().SetAsFirstSibling();
        // Stored before Player() and the counters are created, so that the header starts from
        // these values.
        eng::Prefs::Get().SetInt(StoredKeys::PlayerMoney, 1250);
        StoreLives(7);
        Player();
        LifeNumButton::Create(m_canvas);
        m_money = MoneyButton::Create(m_canvas);
        Frames(2);
    }
    void Shot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(eng::Engine::Get().Screenshot(m_dir + "/" + name + ".png", &error)) << error;
    }
    // The short run after closing gives the dialogs time to go before the next one opens.
    void CloseAll() {
        UIManager::Instance().CloseAllUI();
        RunSeconds(0.1);
    }
    std::string m_dir;
    MoneyButton* m_money = nullptr;
};

TEST_F(RewardDialogShots, Settings) {
    PlayerPrefsUtil::SetBool(StoredKeys::AudioEffectState, false);
    // Dropping the instance after the flag is stored makes the next use read the new value instead
    // of one held from before.
    SettingModule::ResetInstance();
    auto* panel = dynamic_cast<SettingPanel*>(UIManager::Instance().ShowUI(SettingPanel::kPath, ParamList{}));
    RunSeconds(0.6);
    Shot("settings");
    Tap(panel->m_MusicSwitch->gameObject());
    // 0.08 seconds catches the switch on its way; the next picture, 0.48 seconds after the tap,
    // shows it at rest.
    RunSeconds(0.08);
    Shot("settings_sliding");
    RunSeconds(0.4);
    Shot("settings_music_off");
}

TEST_F(RewardDialogShots, FreeAndGiftCoins) {
    auto* shop = dynamic_cast<FreeCoinsPanel*>(UIManager::Instance().ShowUI(FreeCoinsPanel::kPath));
    RunSeconds(0.6);
    Shot("free_coins");
    Tap(shop->WatchButton->gameObject());
    RunSeconds(0.3);
    Shot("free_coins_no_video");
    // Clears the shop so that the gift dialog is pictured without it.
    CloseAll();

    HandselCoinsPanel::TryShowLevelGift("12", false, false);
    RunSeconds(0.6);
    Shot("gift_coins");
    auto* gift = dynamic_cast<HandselCoinsPanel*>(UIManager::Instance().GetUI(HandselCoinsPanel::kPath));
    Tap(gift->CollectButton->gameObject());
    RunSeconds(0.4);
    Shot("gift_coins_collected");
}

TEST_F(RewardDialogShots, DailyGift) {
    RewardUtil::RecordCrossLevelStart();
    // Seeded before the dialog opens, so that random draws from here on repeat in every run.
    eng::Random::Seed(5);
    DailyRewardPanel::TryShowDailyReward(m_money);
    RunSeconds(0.6);
    Shot("daily_gift");
    auto* panel = dynamic_cast<DailyRewardPanel*>(UIManager::Instance().GetUI(DailyRewardPanel::kPath));
    Tap(panel->GiftButton[2]->gameObject());
    RunSeconds(0.6);
    Shot("daily_gift_opening");
    // Together with the 0.6 seconds above, the prize is pictured 2.0 seconds after the gift was
    // tapped.
    RunSeconds(1.4);
    Shot("daily_gift_prize");
    Tap(panel->CollecttButton->gameObject());
    RunSeconds(0.3);
    Shot("daily_gift_collected");
}

TEST_F(RewardDialogShots, FullStarAward) {
    // The registered callback does nothing; this test looks at the dialog alone.
    UIManager::Instance().ShowUIAndResiterCallback(DailyFullStarAwardPanel::kPath, {[] {}});
    RunSeconds(0.6);
    Shot("full_star_award");
    auto* panel = dynamic_cast<DailyFullStarAwardPanel*>(UIManager::Instance().GetUI(DailyFullStarAwardPanel::kPath));
    Tap(panel->ReceiveBtn->gameObject());
    RunSeconds(0.3);
    Shot("full_star_award_received");
}

} // namespace

/*
 * Pictures the header's life and coin counters at rest, while coins fly in, and around a purchase
 * of lives in the refill dialog. Events sent through EventManager start the coin flight, and a tap
 * on the dialog's button starts the hearts; the waits between pictures pick the moments shown.
 * Besides the pictures, the final coin count is checked.
 */
#include <cstdlib>

#include "core/UiBuild.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/hud/AddCoinInfo.h"
#include "widgets/hud/LifeNumButton.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "widgets/hud/MoneyButton.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

// Pictures for looking at, not assertions: set WT_SCREENSHOT_DIR to write them.
class ScreensScreenshot : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        const char* dir = std::getenv("WT_SCREENSHOT_DIR");
        ASSERT_TRUE(dir && *dir) << "run through ./dev shots DIR (WT_SCREENSHOT_DIR)";
        m_dir = dir;
        auto* bg = UiBuild::Fill("Background", m_canvas)->AddComponent<eng::Image>();
        bg->SetSpritePath("bg/bg_meadow");
        bg->raycastTarget = false;
        bg->gameObject().SetAsFirstSibling();
    }
    void Shot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(eng::Engine::Get().Screenshot(m_dir + "/" + name + ".png", &error)) << error;
    }
    std::string m_dir;
};

TEST_F(ScreensScreenshot, HeaderWithCoinsInFlightAndRefillDialog) {
    // Lives and coins are stored before Player() and the widgets are created, so that the counters
    // start from these values.
    StoreLives(7);
    eng::Prefs::Get().SetInt(StoredKeys::PlayerMoney, 1250);
    Player();
    LifeNumButton::Create(m_canvas);
    MoneyButton* counter = MoneyButton::Create(m_canvas);
    MakeMoneyButton::Create(m_canvas)->PlayEffect();
    Frames(2);
    Shot("header_idle");

    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, AddCoinInfo({0, -1, 0}, 120));
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_BALANCE_ANIMATION, AddBalanceInfo(eng::Vec3{-1, -2, 0}, 0.5));
    RunSeconds(0.3);
    Shot("coins_scatter");
    RunSeconds(0.35);
    Shot("coins_homing");
    RunSeconds(0.6);
    Shot("coins_counting");
    RunSeconds(1.5);
    // 1250 stored coins plus the 120 in the event make 1370, read 2.75 seconds after the event,
    // when the count has finished.
    EXPECT_EQ(counter->CoinText->text(), "1370");

    UIManager::Instance().ShowUI(AddLifePanel::kPath, ParamList{});
    RunSeconds(0.8);
    Shot("refill_dialog");
    // The cast gives null if the dialog is not open or is of another type, so it is checked before
    // the button is used.
    auto* panel = dynamic_cast<AddLifePanel*>(UIManager::Instance().GetUI(AddLifePanel::kPath));
    ASSERT_NE(panel, nullptr);
    Tap(panel->m_UseCoinsBtn->gameObject());
    RunSeconds(0.25);
    Shot("hearts_flying");
    RunSeconds(1.0);
    Shot("header_after");
}

} // namespace

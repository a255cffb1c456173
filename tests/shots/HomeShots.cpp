/*
 * Prepares a player's stored progress and tasks, opens the home panel and takes one picture during
 * its entrance and one after it.
 */
#include <cstdlib>

#include "core/StoredKeys.h"
#include "core/UiBuild.h"
#include "data/TaskType.h"
#include "engine/ui/Image.h"
#include "screens/HomePanel.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

// Pictures for looking at, not assertions: set WT_SCREENSHOT_DIR to write them.
class HomeShots : public ScreensTest {
protected:
    // The background is added here, before the test creates the panel on the same canvas, and
    // takes no pointer input.
    void SetUp() override {
        ScreensTest::SetUp();
        const char* dir = std::getenv("WT_SCREENSHOT_DIR");
        ASSERT_TRUE(dir && *dir) << "run through ./dev shots DIR (WT_SCREENSHOT_DIR)";
        m_dir = dir;
        auto* bg = UiBuild::Fill("Background", m_canvas)->AddComponent<eng::Image>();
        bg->SetSpritePath("home/home_tamsel");
        bg->raycastTarget = false;
    }
    void Shot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(eng::Engine::Get().Screenshot(m_dir + "/" + name + ".png", &error)) << error;
    }
    std::string m_dir;
};

TEST_F(HomeShots, CashBadgeAndDailyPuzzle) {
    // The level keys are stored as strings, not integers. All of this state is set before
    // HomePanel::Create, so that the panel is built from it.
    eng::Prefs::Get().SetString(StoredKeys::CurrentLevel, "48");
    eng::Prefs::Get().SetString(StoredKeys::UnlockedLevel, "47");
    eng::Prefs::Get().SetInt(StoredKeys::ShowBalance, 1);
    eng::Prefs::Get().SetInt(StoredKeys::IntelligenceNum, 5210);
    StoreLives(6);
    Player().UpdateTask(TaskType::DailyTaskDailyChallenge);
    for (int i = 0; i < 8; ++i) Player().UpdateTask(TaskType::WeekTaskRocket);
    HomePanel::Create(m_canvas);
    Frames(1);
    RunSeconds(0.35);
    Shot("home_entering");
    // Adds to the 0.35 seconds above, so the second picture comes 1.35 seconds after the first
    // frame.
    RunSeconds(1.0);
    Shot("home_cash_badge_daily");
}

} // namespace

/*
 * Opens the level-complete panel over a background and a header, then steps time forward and takes
 * a picture at chosen moments of its animation. The waits add up: the first test's pictures fall
 * at 0.9, 1.8, 4.0, 4.9, 6.3, 7.8 and 10.8 seconds after Show, so changing one wait moves every
 * later picture.
 */
#include <cstdlib>

#include "core/UiBuild.h"
#include "engine/ui/Image.h"
#include "widgets/hud/LifeNumButton.h"
#include "widgets/hud/MoneyButton.h"
#include "tests/game/puzzle/CompleteFixture.h"

namespace completetest {
namespace {

// Pictures for looking at, not assertions: set WT_SCREENSHOT_DIR to write them.
class CompleteShots : public CompleteTest {
protected:
    // A fatal failure here keeps gtest from running the test body, so m_dir is set whenever Shot
    // is called.
    void SetUp() override {
        const char* dir = std::getenv("WT_SCREENSHOT_DIR");
        ASSERT_TRUE(dir && *dir) << "run through ./dev shots DIR (WT_SCREENSHOT_DIR)";
        m_dir = dir;
        CompleteTest::SetUp();
        auto* bg = UiBuild::Fill("Background", canvas)->AddComponent<eng::Image>();
        bg->SetSpritePath("bg/bg_meadow");
        bg->raycastTarget = false;
        bg->gameObject().SetAsFirstSibling();
        // The header stays above the complete screen, as on the board.
        header = UiBuild::Fill("Header", canvas);
        MoneyButton::Create(header);
        LifeNumButton::Create(header);
    }
    // A failed write is reported without ending the test, so the later pictures are still taken.
    void Shot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(eng::Engine::Get().Screenshot(m_dir + "/complete_" + name + ".png", &error)) << error;
    }
    std::string m_dir;
    eng::GameObject* header = nullptr;
};

TEST_F(CompleteShots, LastLevelOfASceneryWithBonusWords) {
    MakeCashAvailable();
    Player().SetIntelligenceNum(1260);
    GameScenery scenery = MakeScenery("6", 40, 8, 7);
    panel->Show(scenery.levelList.back(), scenery, false, 12);
    RunSeconds(0.9);
    Shot("1_banner");
    RunSeconds(0.9);
    Shot("2_count_up");
    RunSeconds(2.2);
    Shot("3_progress");
    RunSeconds(0.9);
    Shot("4_box_jump");
    RunSeconds(1.4);
    Shot("5_box_open");
    RunSeconds(1.5);
    Shot("6_bonus_flight");
    RunSeconds(3.0);
    Shot("7_ready");
    // The click starts the last animation, so this wait counts from here and not from Show.
    panel->OnClickNext();
    RunSeconds(0.25);
    Shot("8_life_flight");
}

TEST_F(CompleteShots, ReplayedLevel) {
    GameScenery scenery = MakeScenery("2", 10, 6);
    panel->Show(scenery.levelList[2], scenery, true, 3);
    RunSeconds(4.0);
    Shot("9_replay");
}

} // namespace
} // namespace completetest

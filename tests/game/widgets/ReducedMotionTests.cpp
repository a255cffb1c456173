/*
 * Checks what holds still and what keeps working while reduced motion is on: a button gives up its
 * scaling but still clicks and sounds, and scenery, particles and a gated tween freeze in place.
 * The fixture turns the setting on before a test builds its objects. The second test turns it off
 * midway and expects motion to go on from where it was held.
 */
#include "tests/game/widgets/WidgetFixture.h"

#include "core/AccessibilitySettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/AmbientParticles.h"
#include "widgets/MotionGate.h"
#include "widgets/SceneryDrift.h"

using namespace eng;

namespace {

class ReducedMotion : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        AccessibilitySettings::SetReducedMotion(true);
    }
};

TEST_F(ReducedMotion, ButtonsKeepTheirSizeButStillClickOnce) {
    // A scale other than 1 shows that the button keeps its own size and is not reset to a fixed
    // one.
    ButtonTouchEffect* e = MakeButton({2, 2, 1});
    int clicks = 0;
    e->AddListener([&clicks] { ++clicks; });
    Down();
    Seconds(0.1);
    EXPECT_FLOAT_EQ(e->transform().localScale.x, 2) << "no press shrink";
    Up();
    // Checked frame by frame, because a bounce that had settled back to 2 by the end would escape
    // a single check.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(e->transform().localScale.x, 2) << "no release bounce";
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
}

TEST_F(ReducedMotion, SceneryAndAmbienceHoldStillAndMoveAgainWhenTurnedOff) {
    GameObject* root = GameObject::Create("Layer");
    root->transform().Stretch();
    GameObject* cloud = GameObject::Create("Cloud", root);
    cloud->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {100, 50});
    auto* drift = cloud->AddComponent<SceneryDrift>();
    drift->speed = 60;
    drift->bobAmplitude = 10;
    GameObject* snowObject = GameObject::Create("Snow", root);
    snowObject->transform().Stretch();
    auto* snow = snowObject->AddComponent<AmbientParticles>();
    snow->rate = 20;
    // Prewarming fills the picture at the start, so there are particles to look at even though
    // none may move.
    snow->prewarmSeconds = 2;
    GameObject* rays = GameObject::Create("Rays", root);
    auto* gate = rays->AddComponent<MotionGate>();
    // The turn is 36 degrees a second and repeats without end. Handing it to the gate is what lets
    // the setting pause it.
    gate->Hold(DoLocalRotate(rays->transform(), -360.f, 10.f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Incremental));
    Frames(2);

    const Vec2 cloudAt = cloud->transform().anchoredPosition;
    const int particles = snow->particleCount();
    ASSERT_GT(particles, 0) << "the prewarmed picture is still drawn";
    const Vec2 firstParticle = snow->particles().front().position;
    const float angle = rays->transform().localRotation;
    Seconds(1);
    EXPECT_EQ(cloud->transform().anchoredPosition, cloudAt);
    EXPECT_EQ(snow->particleCount(), particles);
    // The count alone could stay the same if new particles replaced old ones, so a position is
    // compared too.
    EXPECT_EQ(snow->particles().front().position, firstParticle);
    EXPECT_FLOAT_EQ(rays->transform().localRotation, angle);
    EXPECT_TRUE(gate->Paused());

    AccessibilitySettings::SetReducedMotion(false);
    Seconds(1);
    EXPECT_NE(cloud->transform().anchoredPosition.x, cloudAt.x);
    EXPECT_NE(snow->particles().front().position, firstParticle);
    // A full second should turn the rays by about 36 degrees; asking for 20 leaves a margin.
    EXPECT_LT(rays->transform().localRotation, angle - 20) << "the rays turn again from where they stopped";
    EXPECT_FALSE(gate->Paused());
}

} // namespace

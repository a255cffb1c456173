/*
 * Checks Evaluate, which maps a time from 0 to 1 to an eased value, by its end points, midpoints,
 * a table of values and the shape of the back and bounce curves. The tests share no state and need
 * no tween manager. SCOPED_TRACE adds the curve's number to a failure, since a loop would
 * otherwise not show which curve broke.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Walks the enum by number, so the curves must stay contiguous from Linear to InOutBounce; one
// placed outside that range is not checked here.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0.f), 0.f);
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1.f), 1.f);
    }
}

TEST(Ease, InOutCurvesPassTheMiddle) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // In and out variants mirror each other, In(t) = 1 - Out(1 - t): OutBounce gives 0.765625 at
    // 0.5, so InBounce gives 0.234375, and OutElastic's 1.25 at 0.1 becomes InElastic's -0.25 at
    // 0.9.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 1 / 2.75f, 1.f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InElastic, 0.9f, -0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, BackOvershootsByAboutTenPercent) {
    float peak = 0, dip = 0;
    // Steps of 0.001 come close enough to the turning points for the 1e-3 tolerance.
    for (int i = 0; i <= 1000; ++i) {
        float t = i / 1000.f;
        peak = std::max(peak, Evaluate(Ease::OutBack, t));
        dip = std::min(dip, Evaluate(Ease::InBack, t));
    }
    EXPECT_NEAR(peak, 1.0998f, 1e-3f);
    EXPECT_NEAR(dip, -0.0998f, 1e-3f);
    // A larger overshoot reaches further.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f, 3.f), Evaluate(Ease::OutBack, 0.6f));
}

TEST(Ease, BounceTouchesDownBetweenHops) {
    // Out-bounce lands on 1 at 1/2.75, 2/2.75 and 2.5/2.75, and never goes past it.
    for (float t : {2 / 2.75f, 2.5f / 2.75f}) EXPECT_NEAR(Evaluate(Ease::OutBounce, t), 1.f, 1e-5f);
    for (int i = 0; i <= 100; ++i) EXPECT_LE(Evaluate(Ease::OutBounce, i / 100.f), 1.f + 1e-6f);
}

} // namespace
} // namespace eng

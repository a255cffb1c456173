/*
 * Tests path geometry on its own, then the tweens that move a value along a path, in jumps, in a
 * shake or in a punch. The shape tests query a Path by fraction of its length. The tween tests
 * hand Tweens a getter and a setter on a local variable, advance time with Run and check what the
 * setter received. Those lambdas refer to locals, so a tween must not be stepped once its locals
 * are gone.
 */
#include "engine/tween/Path.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace eng::test {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 a, Vec3 b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(PathShape, LinearPathsAreMeasuredExactly) {
    // Two legs of 10 make 20 units, so the fraction 0.25 is 5 units in, 0.5 is the corner and 0.75
    // is 5 units up the second leg.
    Path p = Path::Linear({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    EXPECT_FLOAT_EQ(p.Length(), 20.f);
    EXPECT_EQ(p.SegmentCount(), 2u);
    ExpectNear(p.PointAt(0.25f), {5, 0, 0});
    ExpectNear(p.PointAt(0.5f), {10, 0, 0});
    ExpectNear(p.PointAt(0.75f), {10, 5, 0});
    ExpectNear(p.PointAt(2.f), {10, 10, 0}); // clamped
    ExpectNear(p.DirectionAt(0.75f), {0, 1, 0});
}

TEST(PathShape, BezierWithCrowdedControlPointsStillMovesEvenly) {
    // A straight Bézier whose control points crowd the far end: by parameter the midpoint is at x = 8.2,
    // by length it is at 5.
    Path p = Path::CubicBezier({0, 0, 0}, {{{9, 0, 0}, {9.5f, 0, 0}, {10, 0, 0}}}, 20);
    EXPECT_NEAR(p.Length(), 10.f, 1e-3f);
    for (float f : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) EXPECT_NEAR(p.PointAt(f).x, 10 * f, 0.05f) << f;
    ExpectNear(p.PointAt(0), {0, 0, 0});
    ExpectNear(p.PointAt(1), {10, 0, 0});
}

TEST(PathShape, CatmullRomPassesThroughItsPoints) {
    const std::vector<Vec3> points{{0, 0, 0}, {3, 4, 0}, {6, 0, 0}, {9, 4, 0}};
    Path p = Path::CatmullRom(points, 30);
    ExpectNear(p.Start(), points.front());
    ExpectNear(p.End(), points.back());
    for (const Vec3& target : points) {
        float best = 1e9f;
        // Neighbouring points are 5 units apart, so the samples lie roughly 0.005 apart along the
        // curve, well inside the 0.02 limit.
        for (int i = 0; i <= 3000; ++i) best = std::min(best, (p.PointAt(i / 3000.f) - target).Length());
        EXPECT_LT(best, 0.02f);
    }
}

using PathMoves = TweenTest;

TEST_F(PathMoves, EasedProgressFollowsArcLength) {
    // A curve with uneven control spacing at the game's resolution; waypoints laid out as end, c1, c2.
    Vec3 pos{0, 0, 90};
    std::vector<Vec3> seen;
    Tweens::PathTo([&] { return pos; }, [&](Vec3 v) { pos = v; seen.push_back(v); },
                   {{10, 0, 90}, {0.5f, 1, 90}, {6, 4, 90}}, 1.f, PathType::CubicBezier, 10)
        ->SetEase(Ease::Linear);
    // 64 steps of 1/64 s add up to exactly 1 s in binary, so the last step lands on the end point.
    Run(64, 1 / 64.f);
    ASSERT_EQ(seen.size(), 64u);
    ExpectNear(seen.back(), {10, 0, 90});
    float shortest = 1e9f, longest = 0;
    Vec3 previous{0, 0, 90};
    for (const Vec3& p : seen) {
        float d = (p - previous).Length();
        shortest = std::min(shortest, d);
        longest = std::max(longest, d);
        EXPECT_FLOAT_EQ(p.z, 90.f);
        previous = p;
    }
    // By parameter the longest step here is 4.7 times the shortest.
    EXPECT_LT(longest / shortest, 1.01f);
}

TEST_F(PathMoves, RelativeWaypointsOnAVec2) {
    Vec2 pos{5, 5};
    // Both waypoints are offsets from the start (5, 5), not from each other: the route is (7, 5),
    // then (7, 7). It is 4 units long, so half of the 0.5 s reaches the corner.
    Tweens::PathTo([&] { return pos; }, [&](Vec2 v) { pos = v; }, {{2, 0, 0}, {2, 2, 0}}, 0.5f)
        ->SetRelative()
        ->SetEase(Ease::Linear);
    Run(2);
    EXPECT_NEAR(pos.x, 7.f, kEps);
    EXPECT_NEAR(pos.y, 5.f, kEps);
    Run(2);
    EXPECT_NEAR(pos.x, 7.f, kEps);
    EXPECT_NEAR(pos.y, 7.f, kEps);
}

TEST_F(PathMoves, ReadyMadePathIsAbsolute) {
    Vec3 pos{100, 100, 0};
    Tweens::PathTo([&] { return pos; }, [&](Vec3 v) { pos = v; }, Path::Linear({{0, 0, 0}, {4, 0, 0}}), 0.5f)
        ->SetEase(Ease::Linear);
    // One step is a quarter of the 0.5 s, which gives x = 1 on the path; the start at (100, 100)
    // plays no part.
    Run(1);
    ExpectNear(pos, {1, 0, 0});
}

using Jumps = TweenTest;

TEST_F(Jumps, ApexIsJumpPowerAboveTheLine) {
    struct Case {
        Vec2 end;
        int jumps;
        float yAtQuarter, yAtHalf;
    };
    const Case cases[] = {
        {{4, 0}, 1, 1.5f, 2.f},    // out-quad rise: 2 * (1 - 0.5^2) at the quarter
        {{4, 0}, 2, 2.f, 0.f},     // two hops: top at a quarter, landing at the half
        {{4, 4}, 1, 2.5f, 4.f},    // rising line: 1 + 1.5, 2 + 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jumps);
        Vec2 pos{0, 0};
        float top = -1e9f;
        std::vector<Vec2> seen;
        Tweens::Jump([&] { return pos; }, [&](Vec2 v) { pos = v; seen.push_back(v); top = std::max(top, v.y); }, c.end,
                     2.f, c.jumps, 1.f)
            ->SetEase(Ease::Linear);
        Run(8);
        ASSERT_EQ(seen.size(), 8u);
        // Steps are 0.125 s, so index 1 holds the value at 0.25 s and index 3 the one at 0.5 s.
        EXPECT_NEAR(seen[1].y, c.yAtQuarter, kEps);
        EXPECT_NEAR(seen[3].y, c.yAtHalf, kEps);
        EXPECT_NEAR(seen[3].x, c.end.x / 2, kEps);
        EXPECT_NEAR(pos.x, c.end.x, kEps);
        EXPECT_NEAR(pos.y, c.end.y, kEps);
        // On the rising line the hop is added to the line's own height, so the top there is above
        // 2.
        if (c.end.y == 0) {
            EXPECT_NEAR(top, 2.f, kEps);
        }
    }
}

TEST_F(Jumps, DefaultEaseStillLands) {
    Vec3 pos{1, 1, 5};
    Tweens::Jump([&] { return pos; }, [&](Vec3 v) { pos = v; }, Vec3{-3, 2, 5}, 1.f, 3, 0.5f);
    Run(4);
    ExpectNear(pos, {-3, 2, 5});
}

using Shakes = TweenTest;

TEST_F(Shakes, ShakeStaysInRangeAndEndsWhereItBegan) {
    auto run = [this](std::uint32_t seed) {
        // The seed has to be set before the shake is created; x and seen are fresh in each run, so
        // the seed alone makes the difference.
        Tweens::SetSeed(seed);
        float x = 5;
        std::vector<float> seen;
        Tweens::Shake([&] { return x; }, [&](float v) { x = v; seen.push_back(v); }, 1.f, 2.f);
        Run(64, 1 / 64.f);
        EXPECT_FLOAT_EQ(x, 5.f);
        return seen;
    };
    std::vector<float> a = run(7);
    // Strength 2 around 5 allows 3 to 7. The checks for below 4 and above 6 make sure the shake
    // also uses a good part of that range.
    for (float v : a) {
        EXPECT_GE(v, 3.f - kEps);
        EXPECT_LE(v, 7.f + kEps);
    }
    EXPECT_LT(*std::min_element(a.begin(), a.end()), 4.f);
    EXPECT_GT(*std::max_element(a.begin(), a.end()), 6.f);
    EXPECT_EQ(run(7), a); // same seed, same shake
    EXPECT_NE(run(8), a);
}

TEST_F(Shakes, PunchGoesOutAndSpringsBack) {
    for (float elasticity : {1.f, 0.f}) {
        SCOPED_TRACE(elasticity);
        Vec2 scale{1, 1};
        float lowest = 1e9f, highest = -1e9f;
        Tweens::Punch([&] { return scale; },
                      [&](Vec2 v) { scale = v; lowest = std::min(lowest, v.x); highest = std::max(highest, v.x); },
                      Vec2{0.2f, 0.2f}, 0.5f, 10, elasticity);
        Run(64, 1 / 128.f);
        EXPECT_NEAR(highest, 1.2f, 0.01f); // the first swing goes all the way
        EXPECT_FLOAT_EQ(scale.x, 1.f);
        // Without elasticity the scale comes back to 1 but does not swing below it.
        if (elasticity == 0) {
            EXPECT_GE(lowest, 1.f - kEps);
        } else {
            EXPECT_LT(lowest, 1.f);
        }
    }
}

} // namespace
} // namespace eng::test

/*
 * Checks the triangles a LineSegment builds for its points and the area in which it can be hit.
 * Tests set the points, call Build and compare the vertices in their exact order, so a change to
 * the vertex order breaks them even if the line looks the same. The width is 20 throughout, which
 * puts the edges 10 from the centre line.
 */
#include "engine/ui/LineSegment.h"

#include <cmath>

#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {

class LineSegmentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        line = Root("Line")->AddComponent<LineSegment>();
        line->width = 20;
    }
    // Fills the same two vectors again on repeated calls; the sizes checked after a second Build
    // rely on the earlier contents being replaced.
    void Build() { line->BuildGeometry(v, idx); }
    LineSegment* line = nullptr;
    std::vector<Vec2> v;
    std::vector<int> idx;
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

}  // namespace

TEST_F(LineSegmentTest, QuadCornersSitHalfTheWidthEachSide) {
    line->SetPoints({0, 0}, {100, 0});
    Build();
    ASSERT_EQ(v.size(), 4u);
    ASSERT_EQ(idx.size(), 6u);
    ExpectNear(v[0], {0, -10});
    ExpectNear(v[1], {100, -10});
    ExpectNear(v[2], {100, 10});
    ExpectNear(v[3], {0, 10});

    // A diagonal: the corners are offset along the normal, not along an axis.
    line->SetPoints({0, 0}, {30, 40});
    Build();
    ASSERT_EQ(v.size(), 4u);
    // The direction (0.6, 0.8) turned a quarter to the left. That puts v[0] at (8, -6) and v[2] at
    // (22, 46).
    Vec2 n{-0.8f, 0.6f};
    ExpectNear(v[0], n * -10);
    ExpectNear(v[2], Vec2{30, 40} + n * 10);
    EXPECT_NEAR(Vec2::Distance(v[0], v[3]), 20, 1e-3);
}

TEST_F(LineSegmentTest, RoundCapsReachHalfTheWidthPastTheEnds) {
    line->SetPoints({0, 0}, {100, 0});
    line->roundCaps = true;
    Build();
    EXPECT_GT(v.size(), 4u);
    EXPECT_EQ(idx.size() % 3, 0u);
    float minX = 1e9f, maxX = -1e9f;
    for (Vec2 p : v) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        float d = std::min(Vec2::Distance(p, {0, 0}), Vec2::Distance(p, {100, 0}));
        // Between the ends a vertex must be within 10 of the axis; beyond them, within 10 of the
        // nearer end point.
        EXPECT_TRUE(std::fabs(p.y) <= 10.001f && (p.x >= 0 && p.x <= 100 ? true : d <= 10.001f));
    }
    EXPECT_NEAR(minX, -10, 1e-3);
    EXPECT_NEAR(maxX, 110, 1e-3);
}

TEST_F(LineSegmentTest, PolylineJointsAndRepeatedPoints) {
    line->SetPoints(std::vector<Vec2>{{0, 0}, {100, 0}, {100, 0}, {100, 100}});
    Build();
    // Two quads and a wedge on the outside of the left turn (below-right of the corner).
    ASSERT_EQ(v.size(), 11u);
    ASSERT_EQ(idx.size(), 15u);
    ExpectNear(v[8], {100, 0});
    ExpectNear(v[9], {100, -10});
    ExpectNear(v[10], {110, 0});

    line->SetLastPoint({200, 0});  // straight on: no wedge needed
    Build();
    EXPECT_EQ(v.size(), 8u);

    line->ClearPoints();
    Build();
    EXPECT_TRUE(idx.empty());
}

TEST_F(LineSegmentTest, WorldSpacePointsAndHits) {
    line->transform().anchoredPosition = {192, 0};  // one world unit right of the centre
    line->worldSpace = true;
    line->SetPoints({1, 0}, {1, 1});
    Build();
    ASSERT_EQ(v.size(), 4u);
    // One world unit is 192 layout units, so point (1, 0) falls on the object's own origin and (1,
    // 1) is 192 above it.
    ExpectNear(v[0], {10, 0});
    ExpectNear(v[2], {-10, 192});
    EXPECT_TRUE(line->HitLocal({5, 100}));
    EXPECT_FALSE(line->HitLocal({15, 100}));
    // The line ends at 192, so 205 is 13 past it, more than half the width.
    EXPECT_FALSE(line->HitLocal({0, 205}));
}

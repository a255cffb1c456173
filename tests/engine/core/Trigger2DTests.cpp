/*
 * Checks overlap triggers in two ways: enter and exit events that arise as frames are stepped, and
 * direct geometry queries that need no frame. Make builds a root object with a Probe at a world
 * position, and each Probe logs the partners it is told about. Tests then move, disable or destroy
 * objects and compare the logs, the contacts and the query results.
 */
#include "engine/ui/Trigger2D.h"

#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {

/// Counts its own hooks.
class Probe final : public Trigger2D {
public:
    // Names are stored as strings instead of references, so the log stays readable after the
    // partner has been destroyed.
    void OnTriggerEnter2D(Trigger2D& other) override { enters.push_back(other.name()); }
    void OnTriggerExit2D(Trigger2D& other) override { exits.push_back(other.name()); }
    std::vector<std::string> enters, exits;
};

class Trigger2DTest : public EngineTest {
protected:
    static Probe* Make(const std::string& name, Vec2 world, float radius = 0.5f) {
        GameObject* o = Root(name);
        o->transform().SetPosition(world);
        auto* t = o->AddComponent<Probe>();
        t->radius = radius;
        return t;
    }
};

}  // namespace

TEST_F(Trigger2DTest, EnterAndExitOnceEach) {
    Probe* a = Make("A", {0, 0});
    Probe* b = Make("B", {2, 0});
    int signalled = 0;
    a->onTriggerEnter.AddListener([&](Trigger2D& other) {
        EXPECT_EQ(&other, b);
        ++signalled;
    });
    Frames(2);
    EXPECT_TRUE(a->enters.empty());

    // Two radii of 0.5 touch at distance 1, so 0.9 overlaps and 1.1 below does not. Five frames
    // are stepped each time to show that a lasting state raises its event once, not once per
    // frame.
    b->transform().SetPosition({0.9f, 0});
    Frames(5);
    EXPECT_EQ(a->enters, (std::vector<std::string>{"B"}));
    EXPECT_EQ(b->enters, (std::vector<std::string>{"A"}));
    EXPECT_EQ(signalled, 1);
    EXPECT_TRUE(a->IsTouching(*b));

    b->transform().SetPosition({1.1f, 0});
    Frames(5);
    EXPECT_EQ(a->exits, (std::vector<std::string>{"B"}));
    EXPECT_EQ(b->exits, (std::vector<std::string>{"A"}));
    EXPECT_FALSE(a->IsTouching(*b));
}

TEST_F(Trigger2DTest, DisablingOrDestroyingEndsTheOverlap) {
    Probe* a = Make("A", {0, 0});
    Probe* b = Make("B", {0.5f, 0});
    Probe* c = Make("C", {-0.5f, 0});
    Frames(1);
    ASSERT_EQ(a->enters.size(), 2u);

    // Deactivating reports the exit during the call itself: a->exits is checked before another
    // frame runs.
    b->gameObject().SetActive(false);
    EXPECT_EQ(a->exits, (std::vector<std::string>{"B"}));
    Frames(2);
    b->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(a->enters.size(), 3u) << "coming back counts as a new enter";

    GameObject::Destroy(&c->gameObject());
    Frames(3);
    EXPECT_EQ(a->exits, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(Trigger2D::ActiveTriggers().size(), 2u);
    EXPECT_EQ(a->contacts().size(), 1u);
}

TEST_F(Trigger2DTest, ShapesOverlap) {
    Probe* a = Make("A", {0, 0});
    Probe* b = Make("B", {0, 0});
    struct Case {
        Trigger2D::Shape sa, sb;
        Vec2 bPos;
        bool overlap;
    };
    using S = Trigger2D::Shape;
    // a: radius 0.5 or a 1 x 1 box; b: radius 0.5 or a 1 x 1 box.
    const Case cases[] = {
        {S::Circle, S::Circle, {0.99f, 0}, true},  {S::Circle, S::Circle, {0.75f, 0.75f}, false},
        {S::Box, S::Box, {0.99f, 0.99f}, true},    {S::Box, S::Box, {1.01f, 0}, false},
        {S::Circle, S::Box, {0.99f, 0}, true},     {S::Circle, S::Box, {0.9f, 0.9f}, false},
        {S::Box, S::Circle, {0.8f, 0.8f}, true},
    };
    // The diagonal cases tell true shapes from bounding boxes. Circles at (0.75, 0.75) are 1.06
    // apart, more than 1. A box at (0.9, 0.9) has its nearest corner at (0.4, 0.4), 0.57 from the
    // circle's centre and so outside 0.5. A circle at (0.8, 0.8) is 0.42 from the box corner (0.5,
    // 0.5) and overlaps.
    for (const Case& c : cases) {
        a->shape = c.sa;
        b->shape = c.sb;
        b->transform().SetPosition(c.bPos);
        EXPECT_EQ(a->Overlaps(*b), c.overlap) << static_cast<int>(c.sa) << static_cast<int>(c.sb) << " at "
                                               << c.bPos.x << "," << c.bPos.y;
        EXPECT_EQ(b->Overlaps(*a), c.overlap);
    }
}

TEST_F(Trigger2DTest, OverlapPointOffsetsScaleAndLayoutUnits) {
    Probe* a = Make("A", {2, 0});
    a->offset = {0, 1};
    EXPECT_EQ(Trigger2D::OverlapPoint({2, 1.4f}), a);
    EXPECT_EQ(Trigger2D::OverlapPoint({2, 0.4f}), nullptr);
    // Scale 2 moves the centre from y = 1 to y = 2 and doubles the radius to 1, so y = 2.9 is
    // inside.
    a->transform().localScale = {2, 2, 1};
    EXPECT_NEAR(a->worldCenter().y, 2, 1e-4) << "the offset scales with the object";
    EXPECT_EQ(Trigger2D::OverlapPoint({2, 2.9f}), a);

    Probe* b = Make("B", {-2, 0});
    b->units = Trigger2D::Units::Layout;
    b->shape = Trigger2D::Shape::Box;
    b->size = {192, 96};  // one world unit by half of one
    EXPECT_EQ(Trigger2D::OverlapPoint({-1.6f, 0.2f}), b);
    EXPECT_EQ(Trigger2D::OverlapPoint({-1.6f, 0.3f}), nullptr);
    // The near edge of b is 1.5 from the origin, so this radius just reaches it. The circle of a,
    // centred at (2, 2) with radius 1, is first reached at about 1.83.
    EXPECT_EQ(Trigger2D::OverlapCircleAll({0, 0}, 1.5f).size(), 1u);
    EXPECT_EQ(Trigger2D::OverlapCircleAll({0, 0}, 1.9f).size(), 2u);
}

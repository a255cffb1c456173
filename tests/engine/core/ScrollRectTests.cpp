/*
 * Drives a scrolling list with queued pointer events and compares the content's offset, velocity
 * and normalized position with computed values. Pointer events take effect when a frame runs, so
 * each queued step is followed by one. The offset y is 0 at the top and grows to 1200 at the
 * bottom, while the normalized position runs the other way, from 1 to 0. Drags begun without a
 * release must be ended by the test itself.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {

/// A 600 x 800 vertical list whose 2000-unit content starts at the top (1200 units can scroll).
class ScrollRectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = Root("Scroll");
        root->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {600, 800});
        root->AddComponent<Image>()->color = Color::Clear();
        scroll = root->AddComponent<ScrollRect>();
        GameObject* view = GameObject::Create("Viewport", root);
        view->transform().Stretch();
        view->AddComponent<RectMask2D>();
        content = GameObject::Create("Content", view);
        // Anchor and pivot are both at the top edge, so the offset starts at 0 and grows as the
        // content moves up. The range is 2000 - 800 = 1200.
        content->transform().SetAnchoredRect({0.5f, 1}, {0, 0}, {600, 2000}, {0.5f, 1});
        scroll->viewport = view;
        scroll->content = content;
        scroll->horizontal = false;
        // Lets the layout settle before a test reads positions or presses anything.
        Frames(1);
    }
    float y() const { return content->transform().anchoredPosition.y; }
    /// Presses at `from`, moves up by `dy` in `steps` frames, optionally releases.
    static void Drag(Vec2 from, float dy, int steps, bool release = true) {
        Input::QueuePointer(Input::PointerAction::Down, from);
        Frames(1);
        // The first small step crosses the drag threshold; the drag measures from there.
        Vec2 begin = from + Vec2{0, dy > 0 ? 12.f : -12.f};
        Input::QueuePointer(Input::PointerAction::Move, begin);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Positions are computed from the start of the drag and not accumulated, so the last
            // step lands exactly on the full distance.
            Input::QueuePointer(Input::PointerAction::Move, begin + Vec2{0, dy * static_cast<float>(i) / steps});
            Frames(1);
        }
        // Without a release the pointer stays down, which lets a test inspect the drag in
        // progress.
        if (release) {
            Input::QueuePointer(Input::PointerAction::Up, begin + Vec2{0, dy});
            Frames(1);
        }
    }
    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
};

}  // namespace

TEST_F(ScrollRectTest, DragMovesContentOneToOneThenCoastsAndStops) {
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
    Drag({0, -200}, 300, 5, false);
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(y(), 300, 0.01);
    // 300 of 1200 units scrolled leaves 1 - 0.25 = 0.75.
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.75f, 1e-4);
    EXPECT_GT(scroll->velocity().y, 100);

    // Released where the drag ended: -200 + 12 + 300 = 112. A different point would add movement
    // of its own.
    Input::QueuePointer(Input::PointerAction::Up, {0, 112});
    Frames(1);
    EXPECT_FALSE(scroll->dragging());
    float released = y();
    Frames(10);
    EXPECT_GT(y(), released) << "inertia carries the content on";
    // Long enough for the inertia to die out, after which the velocity must be exactly zero and
    // the offset must hold.
    Frames(400);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    float rest = y();
    Frames(5);
    EXPECT_FLOAT_EQ(y(), rest);
    EXPECT_LE(rest, 1200.01f);
}

TEST_F(ScrollRectTest, PullPastTheTopStretchesLessThanTheFingerAndSpringsBack) {
    Drag({0, 200}, -400, 4, false);
    // Pulling down at the top moves the content below its resting place, so the offset turns
    // negative but stays short of the finger's -400.
    EXPECT_LT(y(), -1);
    EXPECT_GT(y(), -400) << "elastic drag gives less than the finger moved";
    Input::QueuePointer(Input::PointerAction::Up, {0, -212});
    Frames(1);
    Frames(90);
    EXPECT_NEAR(y(), 0, 0.5);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-3);
}

TEST_F(ScrollRectTest, ClampedAndUnrestrictedMovement) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({0, 200}, -400, 4, false);
    EXPECT_NEAR(y(), 0, 1e-3);
    Input::QueuePointer(Input::PointerAction::Up, {0, -212});
    // Finishes the clamped drag before the movement type changes, so the second drag starts from a
    // fresh press.
    Frames(2);

    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    // With inertia on, the content could coast after the release, and the exact -400 would not
    // hold.
    scroll->inertia = false;
    Drag({0, 200}, -400, 4);
    EXPECT_NEAR(y(), -400, 1e-3);
    Frames(30);
    EXPECT_NEAR(y(), -400, 1e-3);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTripsAndNotifies) {
    std::vector<Vec2> seen;
    scroll->onValueChanged.AddListener([&](Vec2 v) { seen.push_back(v); });
    for (float v : {0.f, 0.25f, 0.5f, 1.f}) {
        scroll->SetVerticalNormalizedPosition(v);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), v, 1e-4) << v;
        // The normalized value counts from the bottom: 0.25 corresponds to an offset of 0.75 *
        // 1200 = 900.
        EXPECT_NEAR(y(), (1 - v) * 1200, 1e-2) << v;
    }
    scroll->SetNormalizedPosition({0, 0.25f});
    Frames(1);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back().y, 0.25f, 1e-4);
    size_t count = seen.size();
    Frames(3);
    EXPECT_EQ(seen.size(), count) << "no change, no notification";
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysPut) {
    // At 300 units the content fits in the 800-unit view, leaving nothing to scroll. The position
    // then reads 0, and a drag must settle back at offset 0.
    content->transform().sizeDelta = {600, 300};
    Frames(1);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);
    Drag({0, 0}, 200, 4);
    Frames(120);
    EXPECT_NEAR(y(), 0, 0.5);
}

TEST_F(ScrollRectTest, ItemsGetTapsButNotDrags) {
    GameObject* item = GameObject::Create("Item", content);
    item->transform().SetAnchoredRect({0.5f, 1}, {0, -100}, {500, 150});
    item->AddComponent<Image>();
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The item needs a frame of layout before its position is read for the tap.
    Frames(1);
    Vec2 itemCentre = item->transform().LayoutPosition();

    // Proves that the button responds at this point, so the unchanged count after the drag means
    // cancellation and not a missed press.
    Tap(itemCentre);
    EXPECT_EQ(clicks, 1);

    Drag(itemCentre, 200, 4);
    EXPECT_EQ(clicks, 1) << "a drag taken by the list cancels the item's click";
    EXPECT_GT(y(), 150);
}

TEST_F(ScrollRectTest, PressStopsAFling) {
    scroll->SetVelocity({0, 3000});
    // At 3000 units a second, five frames cover at most 250 of the 1200 units, so the content is
    // still in motion and not stopped by the end of the range.
    Frames(5);
    EXPECT_GT(scroll->velocity().y, 0);
    // Pressed without moving, so the stop comes from the press itself and not from a drag.
    Input::QueuePointer(Input::PointerAction::Down, {0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    float held = y();
    Frames(5);
    EXPECT_FLOAT_EQ(y(), held);
    // Ends the press so that the pointer is not left down after the test.
    Input::QueuePointer(Input::PointerAction::Up, {0, 0});
    Frames(1);
}

/*
 * Starts tweens on transforms, images, canvas groups and sliders, steps the engine past their
 * duration and compares the targets with the requested end values. Other tests sample tweens on
 * the way through OnUpdate, or end them early by destroying the target or by DoKill. The frame
 * counts matter: they allow two frames more than a tween needs at 60 steps per second.
 */
#include "engine/ui/TweenShortcuts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {

class TweenShortcutsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = Root("Target");
        object->transform().SetAnchoredRect({0.5f, 0.5f}, {10, 20}, {100, 100});
        rt = &object->transform();
    }
    GameObject* object = nullptr;
    RectTransform* rt = nullptr;
};

}  // namespace

TEST_F(TweenShortcutsTest, EachShortcutReachesItsEndValue) {
    auto* image = object->AddComponent<Image>();
    auto* group = object->AddComponent<CanvasGroup>();
    GameObject* child = GameObject::Create("Child", object);
    DoAnchorPos(*rt, {100, 200}, 0.5f);
    DoScale(*rt, 2.f, 0.5f);
    DoLocalRotate(*rt, 90, 0.5f);
    DoSizeDelta(*rt, {300, 50}, 0.5f);
    DoFade(*image, 0.25f, 0.5f);
    DoFade(*group, 0.5f, 0.5f);
    DoFillAmount(*image, 0.3f, 0.5f);
    // The parent is being moved, scaled and rotated at the same time, so the child reaches its
    // world position only if those changes are taken into account.
    DoMove(child->transform(), {1, -1}, 0.5f);
    Frames(32);
    EXPECT_EQ(rt->anchoredPosition, (Vec2{100, 200}));
    EXPECT_EQ(rt->localScale, (Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(rt->localRotation, 90);
    EXPECT_EQ(rt->sizeDelta, (Vec2{300, 50}));
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.3f);
    EXPECT_NEAR(child->transform().position().x, 1, 1e-4) << "world units, whatever the parent does";
    EXPECT_NEAR(child->transform().position().y, -1, 1e-4);

    DoColor(*image, Color{1, 0, 0, 1}, 0.2f);
    // The X and Y tweens run together on one transform, each driving its own axis without undoing
    // the other.
    DoAnchorPosX(*rt, -50, 0.2f);
    DoLocalMoveY(*rt, 40, 0.2f);
    Frames(14);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -50);
    EXPECT_FLOAT_EQ(rt->localPosition().y, 40);
}

TEST_F(TweenShortcutsTest, PathsJumpsShakesAndPunches) {
    DoLocalPath(*rt, {{110, 20}, {110, 120}}, 0.5f, PathType::Linear)->SetEase(Ease::Linear);
    // The path has two legs of 100 units, from (10, 20) to (110, 20) to (110, 120). With linear
    // easing, 15 frames are 0.25 s of 0.5 s, or 100 of 200 units.
    Frames(15);
    EXPECT_NEAR(rt->localPosition().x, 110, 1) << "halfway along the path is the corner";
    EXPECT_NEAR(rt->localPosition().y, 20, 1);
    Frames(17);
    EXPECT_EQ(rt->localPosition(), (Vec2{110, 120}));

    float peak = -1e9f;
    // The jump starts at y = 120 with height 80, so the top is near 200. The tolerance is there
    // because the peak is sampled once per frame.
    DoLocalJump(*rt, {210, 120}, 80, 1, 0.5f)->OnUpdate([&] { peak = std::max(peak, rt->localPosition().y); });
    Frames(32);
    EXPECT_EQ(rt->localPosition(), (Vec2{210, 120}));
    EXPECT_NEAR(peak, 200, 3);

    Vec2 start = rt->anchoredPosition;
    // Both effects end where they began, so the final checks would also pass for a shake that did
    // nothing. This flag records that the position really changed in between.
    bool moved = false;
    DoShakeAnchorPos(*rt, 0.3f, 40)->OnUpdate([&] { moved = moved || rt->anchoredPosition != start; });
    DoPunchScale(*rt, {0.5f, 0.5f, 0}, 0.3f);
    Frames(20);
    EXPECT_TRUE(moved);
    EXPECT_NEAR(rt->anchoredPosition.x, start.x, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition.y, start.y, 1e-3);
    EXPECT_NEAR(rt->localScale.x, 1, 1e-4);
}

TEST_F(TweenShortcutsTest, SliderValueNotifiesAsItMoves) {
    auto* slider = object->AddComponent<Slider>();
    slider->SetMaxValue(10);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    DoValue(*slider, 8, 0.25f);
    Frames(17);
    EXPECT_FLOAT_EQ(slider->value(), 8);
    // Going from 0 to 8 takes about 15 frames, so more than five entries show that intermediate
    // values are notified, not just the last one.
    EXPECT_GT(seen.size(), 5u);
}

TEST_F(TweenShortcutsTest, DestroyingTheTargetKillsTheTween) {
    GameObject* other = Root("Other");
    auto* image = other->AddComponent<Image>();
    // The TweenPtr handles are kept so that the tweens can still be queried after their targets
    // are gone.
    TweenPtr move = DoAnchorPos(*rt, {500, 500}, 1);
    TweenPtr fade = DoFade(*image, 0, 1);
    Frames(5);
    ASSERT_TRUE(move->IsActive());
    ASSERT_TRUE(fade->IsActive());

    GameObject::Destroy(object);
    GameObject::Destroy(image);  // the component alone: its object stays
    Frames(2);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(fade->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(other->GetComponent<Image>(), nullptr);
    Frames(60);  // stepping on must not touch the freed targets
}

TEST_F(TweenShortcutsTest, KillByTarget) {
    TweenPtr a = DoAnchorPos(*rt, {500, 500}, 1);
    TweenPtr b = DoScale(*rt, 3.f, 1);
    Frames(3);
    // Both tweens share rt as their target, hence the count of 2. Killing leaves the position
    // where it was instead of jumping to the end value.
    EXPECT_EQ(DoKill(rt), 2);
    Vec2 at = rt->anchoredPosition;
    Frames(3);
    EXPECT_EQ(rt->anchoredPosition, at);
    EXPECT_FALSE(a->IsActive());
}

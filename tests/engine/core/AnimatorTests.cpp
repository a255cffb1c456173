/*
 * Drives an Animator through the real frame loop and checks which state it is in, what its clips
 * write to the object and which callbacks have run. The fixture builds a small state graph whose
 * callbacks record into its own fields, and the tests steer that graph with triggers, Play and
 * speed. Time is counted in frames of 1/60 s, and the frame that enters a state by a trigger does
 * not yet advance its clip, so the frame counts are exact.
 */
#include "engine/ui/Animator.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;
using Property = AnimationClip::Property;

namespace {

/// Idle (looping 1 s) --"pop"--> Pop (0.5 s, scale 1 -> 1.5 -> 1) --end--> Idle; any --"hide"--> Hidden.
class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = Root("Animated");
        animator = object->AddComponent<Animator>();
        AnimationClip idle;
        idle.loop = true;
        idle.sample = [this](float t, GameObject&) { idleT = t; };
        animator->AddState("Idle", idle);
        AnimationClip pop;
        pop.duration = 0.5f;
        pop.AddTrack(Property::Scale, {{0, 1}, {0.25f, 1.5f}, {0.5f, 1}});
        // Event positions are fractions of the clip, whereas track keys are in seconds: 0.5 here
        // means 0.25 s into the 0.5 s clip.
        pop.AddEvent(0.5f, [this] { ++popMiddles; });
        animator->AddState("Pop", pop);
        AnimationClip hidden;
        hidden.duration = 0.2f;
        hidden.AddTrack(Property::Alpha, {{0, 1}, {0.2f, 0}});
        animator->AddState("Hidden", hidden);
        animator->AddTransition("Idle", "pop", "Pop");
        animator->AddTransition("Pop", "Idle");
        animator->AddTransition(Animator::kAnyState, "hide", "Hidden");
        // Added before the first frame runs, so the entry into the starting state is recorded as
        // well.
        animator->onStateEntered.AddListener([this](const std::string& s) { entered.push_back(s); });
    }
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    float idleT = -1;
    int popMiddles = 0;
    std::vector<std::string> entered;
};

}  // namespace

TEST_F(AnimatorTest, TriggerThenClipEndTransitions) {
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetTrigger("pop");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Pop");
    EXPECT_FALSE(animator->IsTriggerSet("pop")) << "a transition uses its trigger up";
    Frames(15);  // 0.25 s into the pop
    EXPECT_NEAR(object->transform().localScale.x, 1.5f, 1e-3);
    EXPECT_EQ(popMiddles, 1);
    // 15 + 14 frames are 29/60 s, one frame short of the clip's end; the next frame reaches 0.5 s
    // and leaves the state.
    Frames(14);
    EXPECT_EQ(animator->currentState(), "Pop");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(object->transform().localScale.x, 1, 1e-4) << "the clip's last key is applied before leaving";
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Pop", "Idle"}));
    EXPECT_EQ(popMiddles, 1);
}

TEST_F(AnimatorTest, TriggersWaitForAStateThatUsesThemUnlessReset) {
    Frames(1);
    // Hidden has no transition for "pop", so the trigger stays set instead of being dropped.
    animator->Play("Hidden");
    animator->SetTrigger("pop");
    Frames(5);
    EXPECT_EQ(animator->currentState(), "Hidden");
    EXPECT_TRUE(animator->IsTriggerSet("pop"));
    animator->Play("Idle");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Pop") << "the waiting trigger fires once a state has a use for it";

    animator->Play("Idle");
    animator->SetTrigger("pop");
    animator->ResetTrigger("pop");
    Frames(3);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionAndAlphaTrack) {
    auto* image = object->AddComponent<Image>();
    Frames(1);
    animator->SetTrigger("pop");
    Frames(3);
    animator->SetTrigger("hide");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Hidden");
    // 12 frames are 0.2 s, the whole length of the Hidden clip.
    Frames(12);
    EXPECT_NEAR(image->color.a, 0, 1e-4);
    EXPECT_EQ(animator->currentState(), "Hidden") << "no end transition: the state holds its last frame";
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);

    auto* group = object->AddComponent<CanvasGroup>();
    // The second argument is the starting point as a fraction: half of 0.2 s is 0.1 s, where alpha
    // is 0.5. The pose is applied inside Play, with no frame in between.
    animator->Play("Hidden", 0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4) << "alpha goes to the canvas group when there is one";
}

TEST_F(AnimatorTest, LoopingSpeedAndEventsEveryPass) {
    AnimationClip spin;
    spin.duration = 0.5f;
    spin.loop = true;
    int starts = 0, halves = 0;
    spin.AddTrack(Property::Rotation, {{0, 0}, {0.5f, 360}});
    spin.AddEvent(0, [&] { ++starts; }).AddEvent(0.5f, [&] { ++halves; });
    animator->AddState("Spin", spin);
    animator->Play("Spin");
    // Play itself runs the event at position 0, before a frame has passed.
    EXPECT_EQ(starts, 1);
    Frames(61);  // just over two whole passes
    // 61 frames are 61/60 s, or 2.033 passes of 0.5 s. The start event has run on Play and at two
    // wraps, the middle one at 0.5 and 1.5 passes. The remaining 1/30 of a pass turns 360 degrees
    // into 12.
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(halves, 2);
    EXPECT_NEAR(animator->normalizedTime(), 2 + 1 / 30.f, 1e-3);
    EXPECT_NEAR(object->transform().localRotation, 12, 0.1);

    animator->speed = 0;
    float angle = object->transform().localRotation;
    Frames(10);
    EXPECT_FLOAT_EQ(object->transform().localRotation, angle);

    animator->speed = 2;
    animator->Play("Idle");
    // 15 frames are 0.25 s, doubled by the speed, which Play leaves as it was.
    Frames(15);
    EXPECT_NEAR(idleT, 0.5f, 1e-3);
}

TEST_F(AnimatorTest, EventCallbackMaySwitchState) {
    AnimationClip a;
    a.duration = 0.1f;
    // Runs at 0.05 s, on the third frame. Six frames cover the full 0.1 s, so the 0.9 event would
    // have come due had the state not changed.
    a.AddEvent(0.5f, [this] { animator->Play("Hidden"); });
    a.AddEvent(0.9f, [] { ADD_FAILURE() << "events after a switch do not run"; });
    animator->AddState("A", a);
    animator->Play("A");
    Frames(6);
    EXPECT_EQ(animator->currentState(), "Hidden");
}

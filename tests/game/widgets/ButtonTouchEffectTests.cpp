/*
 * Pins down the touch feedback and click handling of ButtonTouchEffect at chosen moments of
 * simulated time. Down, Up and Tap act as the finger, while Seconds and Frames move the clock
 * between the checks. Two states run through the tests: IsCanTouch on the effect, which governs
 * the shrinking, and the enabled state of the Button, which governs clicks and is also turned off
 * for a short lock after each tap. The event bus sets both, but they can differ, for instance
 * after the object is hidden and shown again.
 */
#include "tests/game/widgets/WidgetFixture.h"

#include "core/EventManager.h"
#include "core/EventName.h"

using namespace eng;

namespace {

using Feedback = WidgetTest;
using Click = WidgetTest;

float ScaleX(ButtonTouchEffect* e) { return e->transform().localScale.x; }

TEST_F(Feedback, CreationCapturesScaleFindsButtonAndSubscribes) {
    // Other subscribers may exist already, so the test compares with this count instead of a fixed
    // number. Destroying the effect must bring it back, or the bus would keep a handler for a dead
    // object.
    size_t before = EventManager::Instance().HandlerCount(EventName::GAME_PLAY_CAN_CLICK_BUTTON);
    ButtonTouchEffect* e = MakeButton({2, 3, 1});
    EXPECT_EQ(e->m_LocalScale, (Vec3{2, 3, 1}));
    EXPECT_TRUE(e->IsCanTouch);
    EXPECT_EQ(e->GetButton(), e->gameObject().GetComponent<Button>());
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::GAME_PLAY_CAN_CLICK_BUTTON), before + 1);

    GameObject::Destroy(&e->gameObject());
    Frames(1);
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::GAME_PLAY_CAN_CLICK_BUTTON), before);
}

TEST_F(Feedback, PressShrinksInTwoTenthsAndReleaseBouncesThroughOnePointOne) {
    ButtonTouchEffect* e = MakeButton({2, 2, 1});
    Down();
    // Out-quad: well past halfway after half the time, not yet there.
    Seconds(0.1);
    // The press shrinks to 0.96 of the captured scale, here from 2 to 1.92. An out-quad ease has
    // covered 75 percent at half time, which gives about 1.94, below this bound of 1.952. A linear
    // shrink would be at 1.96 and fail.
    EXPECT_LT(ScaleX(e), 2 - 0.08f * 0.6f);
    EXPECT_GT(ScaleX(e), 1.92f);
    Seconds(0.12);
    EXPECT_NEAR(ScaleX(e), 1.92f, 1e-4);

    Up();
    // The bounce peaks at 1.1x about 0.13 s after the release and settles 0.12 s later.
    float peak = 0;
    int peakFrame = 0;
    // Watches 24 frames, 0.4 s at 60 per second, which is longer than the whole bounce of about
    // 0.25 s, so the scale has settled when the loop ends.
    for (int frame = 1; frame <= 24; ++frame) {
        Frames(1);
        if (ScaleX(e) > peak) peak = ScaleX(e), peakFrame = frame;
    }
    EXPECT_NEAR(peak, 2.2f, 0.003f);
    // 0.13 s is 7.8 frames, and the tolerance is two frames, so a peak in frames 6 to 9 passes.
    EXPECT_NEAR(peakFrame / 60.0, 0.13, 2.0 / 60);
    EXPECT_NEAR(ScaleX(e), 2.0f, 1e-4);
    EXPECT_NEAR(e->transform().localScale.y, 2.0f, 1e-4);
}

TEST_F(Feedback, ReleaseDuringThePressTakesOverFromWhereItIs) {
    ButtonTouchEffect* e = MakeButton();
    Down();
    // Three frames are about 0.05 s, so the release comes well inside the 0.2 s press. The bounce
    // must still end at the captured scale, not at the partly shrunk one.
    Frames(3);
    Up();
    Seconds(0.5);
    EXPECT_NEAR(ScaleX(e), 1.0f, 1e-4);
}

TEST_F(Feedback, SwitchedOffButtonSnapsBackInsteadOfShrinking) {
    ButtonTouchEffect* e = MakeButton({1.5f, 1.5f, 1});
    Down();
    Frames(4);
    // Makes sure the shrink has really begun; otherwise the exact comparison after the release
    // would hold without any snap back.
    ASSERT_LT(ScaleX(e), 1.5f);
    e->ControllerBtnEnable(false);
    Up();
    EXPECT_EQ(e->transform().localScale, (Vec3{1.5f, 1.5f, 1}));
    Down();
    Frames(5);
    EXPECT_EQ(e->transform().localScale, (Vec3{1.5f, 1.5f, 1}));
    Up();
    Frames(10);
    EXPECT_EQ(e->transform().localScale, (Vec3{1.5f, 1.5f, 1}));
}

TEST_F(Click, CallbackRunsAtOnceAndSecondTapWithinLockIsIgnored) {
    ButtonTouchEffect* e = MakeButton();
    int calls = 0;
    e->AddListener([&] { ++calls; });
    Tap();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(e->GetButton()->enabled());
    Seconds(0.25);
    Tap();
    // The ignored tap must not prolong the lock. At about 0.35 s after the first tap the button is
    // free again, which would be too early if this tap had started a new lock.
    EXPECT_EQ(calls, 1);
    Seconds(0.1);
    EXPECT_TRUE(e->GetButton()->enabled());
    Tap();
    EXPECT_EQ(calls, 2);
}

TEST_F(Click, DelayedClickWaitsEighteenHundredthsAndLocksForFortyEight) {
    ButtonTouchEffect* e = MakeButton();
    int calls = 0;
    e->AddListener([&] { ++calls; }, true);
    EXPECT_TRUE(e->IsDelayClick);
    Tap();
    EXPECT_EQ(calls, 0);
    // The checks at 0.15 s and 0.20 s enclose the delay of 0.18 s. Those at 0.42 s and 0.52 s
    // enclose the lock of 0.48 s.
    Seconds(0.15);
    EXPECT_EQ(calls, 0);
    Seconds(0.05);
    EXPECT_EQ(calls, 1);
    Seconds(0.22);  // 0.42 s after the tap
    Tap();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(e->GetButton()->enabled());
    Seconds(0.1);
    EXPECT_TRUE(e->GetButton()->enabled());
    Tap();
    Seconds(0.2);
    EXPECT_EQ(calls, 2);
}

TEST_F(Click, EachListenerAddsOneAndTheLastCallSetsSoundAndDelay) {
    ButtonTouchEffect* e = MakeButton();
    int first = 0, second = 0;
    e->AddListener([&] { ++first; }, true, "dialog_close");
    // Delay and sound belong to the effect, not to a listener, so this call also changes the first
    // one: registered as delayed, it now runs at once with the tap.
    e->AddListener([&] { ++second; }, false, "");
    EXPECT_FALSE(e->IsDelayClick);
    EXPECT_EQ(e->AudioName, "");
    EXPECT_EQ(e->GetButton()->onClick.Count(), 2u);
    Tap();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(Click, PlaysClickByDefaultAndTheStoredSoundOtherwise) {
    ButtonTouchEffect* plain = MakeButton();
    plain->AddListener([] {});
    Tap();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"click"}));

    // Waits until the lock of the first tap is over, or the next tap would be ignored.
    Seconds(0.4);
    // A null callback still registers a listener, which is why the next tap plays the sound twice.
    plain->AddListener(nullptr, false, "dialog_close");
    Tap();
    // Two listeners now: each runs its own sequence with the sound stored last.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"click", "dialog_close", "dialog_close"}));
}

TEST_F(Click, EffectSwitchOffSilencesTheClickButNotTheCallback) {
    ButtonTouchEffect* e = MakeButton();
    int calls = 0;
    e->AddListener([&] { ++calls; });
    // Switched off after the listener was added, so the setting has to be read when the button is
    // tapped.
    SettingModule::Instance().SetAudioEffectState(false);
    Tap();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(Click, MissingCallbackStillLocksAndReleases) {
    ButtonTouchEffect* e = MakeButton();
    e->AddListener(nullptr);
    Tap();
    EXPECT_FALSE(e->GetButton()->enabled());
    Seconds(0.35);
    EXPECT_TRUE(e->GetButton()->enabled());
}

TEST_F(Click, BusSwitchOffDuringSequenceKeepsButtonOffAfterIt) {
    ButtonTouchEffect* e = MakeButton();
    int calls = 0;
    e->AddListener([&] { ++calls; });
    Tap();
    // Sent while the tap's lock is running. The end of the lock normally enables the button again,
    // so it must respect IsCanTouch or it would undo this switch-off.
    EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON, false);
    EXPECT_FALSE(e->IsCanTouch);
    Seconds(0.5);
    EXPECT_FALSE(e->GetButton()->enabled());
    Tap();
    EXPECT_EQ(calls, 1);

    EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON, true);
    EXPECT_TRUE(e->IsCanTouch);
    EXPECT_TRUE(e->GetButton()->enabled());
    Tap();
    EXPECT_EQ(calls, 2);
}

TEST_F(Click, BusSwitchOnDuringSequenceEnablesAtOnce) {
    ButtonTouchEffect* e = MakeButton();
    int calls = 0;
    e->AddListener([&] { ++calls; });
    Tap();
    ASSERT_FALSE(e->GetButton()->enabled());
    // Switching on through the bus ends the lock early, so the tap that follows at once counts as
    // a second click.
    EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON, true);
    EXPECT_TRUE(e->GetButton()->enabled());
    Tap();
    EXPECT_EQ(calls, 2);
}

TEST_F(Click, BusPayloadThatIsNotABoolIsIgnored) {
    ButtonTouchEffect* e = MakeButton();
    // The payload's type decides: text saying false is not read as a bool, and both states stay
    // on.
    EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON, std::string("false"));
    EXPECT_TRUE(e->IsCanTouch);
    EXPECT_TRUE(e->GetButton()->enabled());
}

TEST_F(Click, ReactivatedButtonTakesTapsButStaysFlatWhileSwitchedOff) {
    ButtonTouchEffect* e = MakeButton();
    int calls = 0;
    e->AddListener([&] { ++calls; });
    e->ControllerBtnEnable(false);
    Tap();
    EXPECT_EQ(calls, 0);

    e->gameObject().SetActive(false);
    Frames(1);
    e->gameObject().SetActive(true);
    Frames(1);
    // Showing the object again enables the Button but leaves IsCanTouch off. A press therefore
    // still clicks, yet the scale does not move.
    EXPECT_FALSE(e->IsCanTouch);
    EXPECT_TRUE(e->GetButton()->enabled());
    Down();
    Frames(6);
    EXPECT_EQ(e->transform().localScale, (Vec3{1, 1, 1}));
    Up();
    EXPECT_EQ(calls, 1);
}

TEST_F(Click, HidingMidSequenceDoesNotLeaveTheButtonDead) {
    ButtonTouchEffect* e = MakeButton();
    int calls = 0;
    e->AddListener([&] { ++calls; });
    Tap();
    e->gameObject().SetActive(false);
    // The object is hidden for longer than the lock lasts, so the lock's end falls into the hidden
    // time. The button must take taps again once shown.
    Seconds(0.5);
    e->gameObject().SetActive(true);
    Frames(1);
    Tap();
    EXPECT_EQ(calls, 2);
}

TEST_F(Click, GetButtonLooksTheControlUpAgainWhenItArrivesLater) {
    GameObject* o = GameObject::Create("m_LateBtn");
    auto* e = o->AddComponent<ButtonTouchEffect>();
    // The effect is added before any Button exists. The null found here must not be kept as the
    // answer, or the control added next would never be seen.
    EXPECT_EQ(e->GetButton(), nullptr);
    auto* button = o->AddComponent<Button>();
    EXPECT_EQ(e->GetButton(), button);
}

} // namespace

/*
 * Checks coroutines driven by the engine's frame loop. A component starts a routine, which runs at
 * once to its first wait and is resumed by later frames until it ends, its owner goes away or its
 * handle stops it. The routines report through pointers to the test's local variables, so those
 * variables must outlive them. Expected results depend on exact frame counts at 60 frames a
 * second.
 */
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {
// Adds no behaviour; it exists to own the routines, since they are started through a component.
class Host : public Component {};

Routine CountFrames(std::vector<int64_t>* frames, int n) {
    for (int i = 0; i < n; ++i) {
        // Recorded before the wait, so the first entry is made inside StartRoutine and not on the
        // next frame.
        frames->push_back(Time::frameCount());
        co_await NextFrame{};
    }
}

Routine WaitThenMark(float seconds, double* at) {
    co_await Seconds{seconds};
    *at = Time::time();
}

Routine Child(std::vector<int>* order) {
    order->push_back(1);
    co_await NextFrame{};
    order->push_back(2);
}

Routine Parent(std::vector<int>* order) {
    order->push_back(0);
    co_await Child(order);
    order->push_back(3);
}

Routine UntilFlag(bool* flag, bool* done) {
    co_await Until{[flag] { return *flag; }};
    *done = true;
}
// Conditions capturing owned memory, awaited as named awaiters (the form Routine.h asks for).
Routine WaitWithHeavyCaptures(std::shared_ptr<int> counter, int* done) {
    std::string label(64, 'x');
    std::vector<int> data(100, 1);
    // The lambda copies the shared pointer, raising its use count, and the awaiter keeps that copy
    // across suspensions. The string and vector are large enough to need heap memory, so a double
    // release would matter.
    Until enough{[counter, label, data] { return *counter >= 3 && label.size() == 64 && data.size() == 100; }};
    co_await enough;
    Until atOnce{[label] { return !label.empty(); }};  // ready at once: never suspends
    co_await atOnce;
    ++*done;
}
}  // namespace

TEST_F(EngineTest, NamedAwaitersWithOwningCapturesFreeOnce) {
    auto* host = Root("h")->AddComponent<Host>();
    auto counter = std::make_shared<int>(0);
    int done = 0;
    host->StartRoutine(WaitWithHeavyCaptures(counter, &done));
    for (int i = 0; i < 5; ++i) {
        // Raised before each frame, so the condition first holds on the third. The two remaining
        // rounds check that the routine does not complete twice.
        ++*counter;
        Frames(1);
    }
    EXPECT_EQ(done, 1);
    Frames(2);
    // One reference means the test's own pointer is the last, so every copy in the routine and its
    // condition is gone.
    EXPECT_EQ(counter.use_count(), 1) << "the condition released what it captured";
}

TEST_F(EngineTest, RoutineRunsToItsFirstWaitAtOnceThenOncePerFrame) {
    auto* host = Root("h")->AddComponent<Host>();
    std::vector<int64_t> frames;
    int64_t start = Time::frameCount();
    host->StartRoutine(CountFrames(&frames, 3));
    ASSERT_EQ(frames.size(), 1u);
    Frames(3);
    EXPECT_EQ(frames, (std::vector<int64_t>{start, start + 1, start + 2}));
}

TEST_F(EngineTest, SecondsWaitGameTimeAndHonourTimeScale) {
    auto* host = Root("h")->AddComponent<Host>();
    double at = -1;
    host->StartRoutine(WaitThenMark(0.5f, &at));
    // 29 frames are about 0.483 s, just short of the wait; the thirtieth reaches 0.5 s.
    Frames(29);
    EXPECT_LT(at, 0);
    Frames(1);
    EXPECT_NEAR(at, 0.5, 1e-4);

    at = -1;
    // At half speed, 0.5 s of game time takes 60 frames, so frame 59 must still be waiting.
    Time::SetTimeScale(0.5f);
    host->StartRoutine(WaitThenMark(0.5f, &at));
    Frames(59);
    EXPECT_LT(at, 0);
    Frames(1);
    EXPECT_GT(at, 0);
    // The scale is global state, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(EngineTest, AwaitingARoutineRunsItAsAChild) {
    auto* host = Root("h")->AddComponent<Host>();
    std::vector<int> order;
    host->StartRoutine(Parent(&order));
    // The child starts within the parent's await, so its first step is logged before any frame
    // runs. The parent's 3 must wait for the child's 2.
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(EngineTest, RoutinesStopWithTheirOwnerOrTheirHandle) {
    bool flag = false, done1 = false, done2 = false, done3 = false;
    GameObject* destroyed = Root("destroyed");
    destroyed->AddComponent<Host>()->StartRoutine(UntilFlag(&flag, &done1));
    GameObject* deactivated = Root("deactivated");
    deactivated->AddComponent<Host>()->StartRoutine(UntilFlag(&flag, &done2));
    auto* stopped = Root("stopped")->AddComponent<Host>();
    RoutineHandle h = stopped->StartRoutine(UntilFlag(&flag, &done3));
    EXPECT_TRUE(h.IsRunning());
    GameObject::Destroy(destroyed);
    deactivated->SetActive(false);
    h.Stop();
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    // Reactivation comes before the flag is set, so a routine that was merely paused would now
    // resume and set its done marker.
    deactivated->SetActive(true);
    flag = true;
    Frames(2);
    EXPECT_FALSE(done1);
    EXPECT_FALSE(done2);
    EXPECT_FALSE(done3);
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0);
}

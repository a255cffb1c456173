/*
 * Drives Timer components through simulated time and counts how often they complete.
 * TimerTest::Make builds a timer on its own object without starting it; a test then calls Play and
 * advances the frame loop with Seconds or Frames. Most waits stop a little before or after the due
 * moment, so rounding to whole frames cannot change the result. The last two tests cover delayed
 * calls tied to a component and the rule that an object singleton keeps its first instance.
 */
#include "tests/game/core/CoreFixture.h"

#include "core/ExtensionMethod.h"
#include "core/ObjectSingleton.h"
#include "core/Timer.h"

using namespace eng;

namespace {

class TimerTest : public CoreTest {
protected:
    // All timers of a test add to the same `completions`, because the callback captures the
    // fixture. SetTimer takes the removal flag before the loop count, the reverse of the order
    // here.
    Timer* Make(float time, int loop, bool needDestroy = false) {
        GameObject* o = GameObject::Create("TimerHost");
        Timer* t = ExtensionMethod::CreateTimer(*o);
        t->SetTimer(time, [this] { ++completions; }, needDestroy, loop);
        return t;
    }
    int completions = 0;
};

// Counts OnInit calls, to show that asking for the instance again does not initialise it again.
class Service final : public ObjectSingleton<Service> {
public:
    void OnInit() override { ++inits; }
    int inits = 0;
};

} // namespace

// -3 is clamped to 0, and the run completes inside Play, before any frame is run.
TEST_F(TimerTest, ANegativeTimeIsZeroAndCompletesWhenPlayed) {
    Timer* t = Make(-3, 1);
    EXPECT_EQ(t->MaxTime, 0.f);
    t->Play();
    EXPECT_EQ(completions, 1) << "in the same frame";
    EXPECT_FALSE(t->IsPlay);
    EXPECT_EQ(t->RemainTime(), 0.f);
}

TEST_F(TimerTest, LoopCountsGiveThatManyRuns) {
    struct Case {
        int loop;
        int runs;
    };
    // Zero and -5 both mean a single run. Three runs of 0.5 s end at 1.5 s, well inside the 3 s
    // wait, so an extra run would be counted too.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{-5, 1}}) {
        completions = 0;
        Timer* t = Make(0.5f, c.loop);
        t->Play();
        Seconds(3);
        EXPECT_EQ(completions, c.runs) << "Loop " << c.loop;
        EXPECT_FALSE(t->IsPlay);
        EXPECT_FLOAT_EQ(t->UsedTime, t->MaxTime);
    }
}

TEST_F(TimerTest, EndlessLoopKeepsGoing) {
    Timer* t = Make(0.5f, -1);
    t->Play();
    // Ten runs take 5.0 s; the 0.1 s on top keeps the tenth clear of frame rounding.
    Seconds(5.1);
    EXPECT_EQ(completions, 10);
    EXPECT_TRUE(t->IsPlay);
}

TEST_F(TimerTest, PauseHoldsTheCountAndResumeGoesOn) {
    Timer* t = Make(10, 1);
    t->Play();
    Seconds(5);
    t->Pause();
    float held = t->UsedTime;
    Seconds(5);
    EXPECT_FLOAT_EQ(t->UsedTime, held);
    EXPECT_TRUE(t->IsPlay);
    t->Resume();
    Seconds(4.9);
    EXPECT_EQ(completions, 0);
    Seconds(0.2);
    EXPECT_EQ(completions, 1) << "about 15 s after Play";
}

TEST_F(TimerTest, RestartOnAPausedRunResumesFromZero) {
    Timer* t = Make(2, 1);
    t->Play();
    Seconds(1.5);
    t->Pause();
    t->Restart();
    EXPECT_FALSE(t->IsPause);
    EXPECT_EQ(t->UsedTime, 0.f);
    Seconds(1.9);
    EXPECT_EQ(completions, 0);
    Seconds(0.2);
    EXPECT_EQ(completions, 1) << "one run only: Restart did not start a second";
    // Longer than a full 2 s run, so a second run started by Restart would complete here and be
    // counted.
    Seconds(2.5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTest, AddTimeBelowZeroEndsTheRunOnItsNextStep) {
    Timer* t = Make(40, 1);
    t->Play();
    Seconds(1);
    // 40 - 100 is clamped to 0. AddTime does not complete the run itself; the next frame does.
    t->AddTime(-100);
    EXPECT_EQ(t->MaxTime, 0.f);
    Frames(1);
    EXPECT_EQ(completions, 1);
    Timer* u = Make(1, 1);
    u->AddTime(2);
    EXPECT_EQ(u->MaxTime, 3.f);
}

TEST_F(TimerTest, ATimerMarkedForRemovalLeavesItsObject) {
    Timer* t = Make(0.2f, 1, true);
    // Fetched before Play, since the timer must not be touched once it has removed itself. Only
    // the component goes; the host object stays.
    GameObject& host = t->gameObject();
    t->Play();
    Seconds(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(host.GetComponent<Timer>(), nullptr);
}

TEST_F(TimerTest, DelayedCallsRunOnceAndNeverAfterTheirObjectIsGone) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ca = a->AddComponent<Timer>();
    auto* cb = b->AddComponent<Timer>();
    int calls = 0;
    ca->StartRoutine(DelayToInvoke::DelayToInvokeDo([&] { ++calls; }, 0.5f));
    // Adding 100 instead of 1 shows which call ran: 1 means only A's, 101 would mean both. B is
    // destroyed at 0.4 s, before its call is due at 0.5 s.
    cb->StartRoutine(DelayToInvoke::DelayToInvokeDo([&] { calls += 100; }, 0.5f));
    Seconds(0.4);
    EXPECT_EQ(calls, 0);
    GameObject::Destroy(b);
    Seconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, ObjectSingletonsKeepTheFirstInstance) {
    EXPECT_FALSE(Service::CheckInstance());
    EXPECT_FALSE(Service::CheckInstance()) << "asking does not create";
    Service& first = Service::Instance();
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(&Service::Instance(), &first);
    EXPECT_EQ(first.inits, 1);
    GameObject* later = GameObject::Create("LaterService");
    later->AddComponent<Service>();
    Frames(1);
    EXPECT_EQ(&Service::Instance(), &first);
    EXPECT_EQ(World::Get().activeScene()->Find("LaterService"), nullptr) << "the second removed its own object";
    // After the first instance is destroyed and a frame has run, CheckInstance reports none, and
    // asking does not create a replacement.
    first.Destroy();
    Frames(1);
    EXPECT_FALSE(Service::CheckInstance());
}

/*
 * Tests single tweens from creation to death: values, callbacks, loops, control calls, links to an
 * owner's lifetime, and changes made while a step is running. A test creates tweens over local
 * variables, moves time with Run or Tweens::Step, and then looks at the variables, the handle's
 * state and m_log. A tween leaves the manager when it completes, unless auto-kill is off, when it
 * is killed or when its link expires, but the handle can still be asked about its state. IsDone
 * holds after completion and after a kill, IsComplete after completion.
 */
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

using Values = TweenTest;

TEST_F(Values, FloatTweenFollowsItsEaseAndEndsExactly) {
    float x = 0;
    std::vector<float> seen;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; seen.push_back(v); }, 10.f, 1.f);
    EXPECT_EQ(t->Duration(), 1.f);
    Run(8);
    // Default ease is out-quad: 10 * (1 - (1 - t)^2).
    ASSERT_EQ(seen.size(), 8u);
    // The first step is t = 0.125, so 1 - t is 0.875. At index 3, t is 0.5 and the value is 10 *
    // (1 - 0.25) = 7.5.
    EXPECT_FLOAT_EQ(seen[0], 10 * (1 - 0.875f * 0.875f));
    EXPECT_FLOAT_EQ(seen[3], 7.5f);
    EXPECT_FLOAT_EQ(seen[7], 10.f);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(t->IsDone());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Values, CallbacksRunOnceInOrder) {
    float x = 0;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.25f);
    t->OnStart(Mark("start"))->OnUpdate(Note("update"))->OnComplete(Mark("complete"))->OnKill(Mark("kill"));
    // Two steps finish the tween and the other two show that nothing fires again. The last step
    // still reports an update before it completes.
    Run(4);
    EXPECT_THAT(m_log, ElementsAre("start@0.125", "update", "update", "complete@0.250", "kill@0.250"));
}

TEST_F(Values, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    float x = 0;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.25f);
    t->OnStart(Mark("start"));
    Run(1);
    x = 6; // changed while the tween waits
    Run(1);
    EXPECT_THAT(m_log, ElementsAre("start@0.250"));
    // The step that ends the delay starts the tween with no time elapsed, so the setter gets the
    // start value 6, not the 0 from creation.
    EXPECT_FLOAT_EQ(x, 6.f);
    Run(2);
    // Half of the 0.5 s has passed: 6 + (10 - 6) * 0.5 = 8. Elapsed does not count the delay.
    EXPECT_FLOAT_EQ(x, 8.f);
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.25f);
    Run(2);
    EXPECT_FLOAT_EQ(x, 10.f);
    EXPECT_TRUE(t->IsComplete());
}

TEST_F(Values, IntegerTweensRound) {
    int n = 0;
    std::vector<int> seen;
    // Halves round away from zero here: 2.5 becomes 3 and 7.5 becomes 8. Cutting off the fraction
    // would give 2 and 7.
    Tweens::To([&] { return n; }, [&](int v) { n = v; seen.push_back(v); }, 10, 1.f)->SetEase(Ease::Linear);
    Run(8); // 1.25, 2.5, 3.75, 5, 6.25, 7.5, 8.75, 10
    EXPECT_THAT(seen, ElementsAre(1, 3, 4, 5, 6, 8, 9, 10));

    int m = 3;
    seen.clear();
    Tweens::To([&] { return m; }, [&](int v) { m = v; seen.push_back(v); }, -1, 0.5f)->SetEase(Ease::Linear);
    Run(4); // 2, 1, 0, -1
    EXPECT_THAT(seen, ElementsAre(2, 1, 0, -1));
}

TEST_F(Values, VectorsAndColoursTweenPerComponent) {
    Vec2 p{0, 0};
    Vec3 s{1, 1, 1};
    // Start and end differ in alpha alone, so red must stay at 1 while alpha reaches 0.5.
    Color c = Color::White().WithAlpha(0);
    Tweens::To([&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{4, -8}, 0.5f)->SetEase(Ease::Linear);
    Tweens::To([&] { return s; }, [&](Vec3 v) { s = v; }, Vec3{2, 3, 1}, 0.5f)->SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color::White(), 0.5f)->SetEase(Ease::Linear);
    Run(2);
    EXPECT_EQ(p, (Vec2{2, -4}));
    EXPECT_EQ(s, (Vec3{1.5f, 2, 1}));
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 1.f);
}

TEST_F(Values, RelativeAndFrom) {
    float x = 5;
    // The value 2 is an offset from the current 5, so the tween ends at 7.
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 2.f, 0.25f)->SetRelative();
    Run(2);
    EXPECT_FLOAT_EQ(x, 7.f);

    // From sets the given value at once and tweens back to where the target was.
    float y = 1;
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 0.f, 0.5f)->SetEase(Ease::Linear)->From();
    EXPECT_FLOAT_EQ(y, 0.f);
    Run(2);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Run(2);
    EXPECT_FLOAT_EQ(y, 1.f);

    // Relative From: starts at current + offset.
    float z = 10;
    // The offset is -4, so z jumps to 10 - 4 = 6 during the From call and then tweens back to 10.
    Tweens::To([&] { return z; }, [&](float v) { z = v; }, -4.f, 0.25f)->SetRelative()->From();
    EXPECT_FLOAT_EQ(z, 6.f);
    Run(2);
    EXPECT_FLOAT_EQ(z, 10.f);
}

TEST_F(Values, Loops) {
    struct Case {
        LoopType type;
        std::vector<float> expected; // after each step of 0.25 s, a tween 0 -> 1 of 0.5 s, 3 loops, linear
    };
    // A step that lands on a loop's end already shows the next loop: Restart reads 0 there, and 1
    // at the very end. Yoyo turns round, so it passes through 1 and 0 without a jump. Incremental
    // starts each loop where the last one ended, so three loops reach 3.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0.f, 0.5f, 0.f, 0.5f, 1.f}},
        {LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f}},
        {LoopType::Incremental, {0.5f, 1.f, 1.5f, 2.f, 2.5f, 3.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float x = 0;
        int steps = 0;
        std::vector<float> seen;
        auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.5f)
                     ->SetEase(Ease::Linear)
                     ->SetLoops(3, c.type)
                     ->OnStepComplete([&] { ++steps; });
        // Duration covers all the loops, 3 * 0.5; passing false gives the length of one.
        EXPECT_FLOAT_EQ(t->Duration(), 1.5f);
        EXPECT_FLOAT_EQ(t->Duration(false), 0.5f);
        for (int i = 0; i < 6; ++i) {
            Run(1, 0.25f);
            seen.push_back(x);
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(steps, 3);
        EXPECT_TRUE(t->IsComplete());
        EXPECT_EQ(t->CompletedLoops(), 3);
    }
}

TEST_F(Values, EndlessLoopsNeverCompleteAndIgnoreComplete) {
    float x = 0;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.5f)
                 ->SetEase(Ease::Linear)
                 ->SetLoops(-1, LoopType::Yoyo)
                 ->OnComplete(Note("complete"));
    Run(40);
    EXPECT_TRUE(t->IsPlaying());
    // 40 steps of 0.125 s are 5 s, which is ten loops of 0.5 s.
    EXPECT_EQ(t->CompletedLoops(), 10);
    EXPECT_TRUE(std::isinf(t->Duration()));
    // An endless tween has no end value to jump to, so Complete leaves it running and it takes a
    // Kill to stop it.
    t->Complete();
    EXPECT_TRUE(t->IsActive());
    t->Kill();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(Values, KillStopsWithoutCompleting) {
    float x = 0;
    int sets = 0;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; ++sets; }, 1.f, 1.f)
                 ->OnComplete(Note("complete"))
                 ->OnKill(Note("kill"));
    Run(2);
    t->Kill();
    Run(4);
    // The two steps before the kill are the two setter calls; the four after it add none.
    EXPECT_EQ(sets, 2);
    EXPECT_THAT(m_log, ElementsAre("kill"));
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(t->IsComplete());
    EXPECT_TRUE(t->IsDone());
    t->Kill(); // a second kill is harmless
    EXPECT_THAT(m_log, ElementsAre("kill"));
}

TEST_F(Values, KillCompletingAndCompleteSetTheEndValueThenComplete) {
    for (bool viaKill : {true, false}) {
        SCOPED_TRACE(viaKill);
        // Both passes share the fixture's log, so the second has to start with it empty.
        m_log.clear();
        float x = 0;
        auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 4.f, 1.f)
                     ->SetDelay(0.5f)
                     ->OnStart(Note("start"))
                     ->OnComplete(Note("complete"))
                     ->OnKill(Note("kill"));
        Run(1); // still in its delay
        if (viaKill) t->Kill(true);
        else t->Complete();
        EXPECT_FLOAT_EQ(x, 4.f);
        // The start callback still comes first, although the tween is ended from within its delay
        // and had not started.
        EXPECT_THAT(m_log, ElementsAre("start", "complete", "kill"));
        EXPECT_TRUE(t->IsComplete());
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(Values, PausePlayAndRestart) {
    float x = 0;
    // Auto-kill is off because Restart has no effect on a tween that was killed at its end.
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.5f)->SetEase(Ease::Linear)->SetAutoKill(false);
    Run(1);
    t->Pause();
    Run(3);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FALSE(t->IsPlaying());
    t->Play();
    // The paused steps do not count: 0.125 s before the pause and three steps after it make up the
    // 0.5 s.
    Run(3);
    EXPECT_FLOAT_EQ(x, 1.f);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_TRUE(t->IsActive()); // no auto-kill: it waits at its end
    t->Restart();
    EXPECT_FLOAT_EQ(x, 0.f);
    Run(2);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(Values, IgnoringTimeScaleUsesUnscaledTime) {
    float a = 0, b = 0;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f)->SetEase(Ease::Linear);
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f)->SetEase(Ease::Linear)->SetUpdate(true);
    Tweens::Step(0.f, 0.5f); // game time stopped
    EXPECT_FLOAT_EQ(a, 0.f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(Values, DeadHandlesStaySafe) {
    float x = 0;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.125f);
    Run(2);
    ASSERT_FALSE(t->IsActive());
    // Control calls on a dead tween do nothing but still return a handle, so chains keep working.
    // The late callback must not run, even though Complete and Kill(true) follow, and Elapsed
    // keeps its last value.
    t->Play()->Pause()->SetEase(Ease::InBack)->OnComplete(Note("late"));
    t->Restart();
    t->Complete();
    t->Kill(true);
    Run(2);
    EXPECT_FLOAT_EQ(x, 1.f);
    EXPECT_TRUE(m_log.empty());
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.125f);
}

TEST_F(Values, CallbacksHoldingTheirOwnHandleAreLetGo) {
    float x = 0;
    std::weak_ptr<Tween> watch;
    {
        TweenPtr t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.125f);
        // The callback holds a copy of the handle, so the tween owns a callback that owns the
        // tween. The manager has to drop the callbacks when the tween ends, or this cycle would
        // keep it in memory. The block ends the test's own handle, and watch then shows whether
        // another is left.
        t->OnComplete([t, this] { m_log.push_back(t->IsComplete() ? "complete" : "?"); });
        watch = t;
    }
    Run(2);
    EXPECT_THAT(m_log, ElementsAre("complete"));
    EXPECT_TRUE(watch.expired());
}

TEST_F(Values, FloatAndDelayHelpers) {
    std::vector<float> seen;
    // Float has no getter, as both ends are given: half-way from 2 to 4 is 3, then 4.
    Tweens::Float(2, 4, 0.25f, [&](float v) { seen.push_back(v); })->SetEase(Ease::Linear);
    auto d = Tweens::Delay(0.375f, Mark("delayed"));
    Run(4);
    EXPECT_THAT(seen, ElementsAre(3.f, 4.f));
    EXPECT_THAT(m_log, ElementsAre("delayed@0.375"));
    EXPECT_TRUE(d->IsComplete());
}

using Linking = TweenTest;

TEST_F(Linking, ExpiredLinkStopsTheSetterWithoutCallbacks) {
    auto owner = std::make_unique<LifeToken>();
    float x = 0;
    int sets = 0;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; ++sets; }, 1.f, 1.f)
                 ->SetLink(owner->Watch())
                 ->OnUpdate(Note("update"))
                 ->OnComplete(Note("complete"))
                 ->OnKill(Note("kill"));
    Run(2);
    owner.reset();
    // The expired link counts at once, before another step runs. ActiveCount leaves the tween out
    // too.
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Run(10);
    t->Complete();
    t->Kill(true);
    EXPECT_EQ(sets, 2);
    // Death by link is silent: neither the kill callback nor the completion asked for afterwards
    // reaches the log.
    EXPECT_THAT(m_log, ElementsAre("update", "update"));
}

TEST_F(Linking, ObjectDyingMidStepStopsLaterTweensInTheSameStep) {
    auto owner = std::make_unique<LifeToken>();
    float a = 0, b = 0;
    // The first tween's last step destroys the object the second tween animates.
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 0.125f)->OnComplete([&] { owner->Kill(); });
    // Created second, so it is stepped after the tween that kills the owner. It would set b in
    // that same step if the link were checked just once at the start.
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f)->SetLink(*owner);
    Run(1);
    EXPECT_FLOAT_EQ(b, 0.f);
}

TEST_F(Linking, LinkedSequenceDiesWithItsChildren) {
    auto owner = std::make_unique<LifeToken>();
    float x = 0;
    // The -1 shows that the callback ran at all, since sets cannot be negative.
    int sets = 0, setsAtDeath = -1;
    auto s = Tweens::Sequence();
    s->Append(Tweens::To([&] { return x; }, [&](float v) { x = v; ++sets; }, 1.f, 0.5f))
        ->InsertCallback(0.25f, [&] { owner.reset(); setsAtDeath = sets; })
        ->AppendCallback(Note("after"))
        ->SetLink(owner->Watch());
    Run(4);
    // The callback at 0.25 s destroyed the object: nothing of the sequence runs from then on.
    EXPECT_EQ(setsAtDeath, 3); // at 0, 0.125 and 0.25
    EXPECT_EQ(sets, setsAtDeath);
    EXPECT_TRUE(m_log.empty());
    EXPECT_FALSE(s->IsActive());
}

TEST_F(Linking, KillByTargetIdAndAll) {
    LifeToken a, b;
    float x = 0;
    auto set = [&](float v) { x = v; };
    auto get = [&] { return x; };
    // Linking also makes the token the tween's target, so IsTweening and KillByTarget find it by
    // address without a SetTarget call.
    auto ta = Tweens::To(get, set, 1.f, 1.f)->SetLink(a)->OnKill(Note("a"));
    auto tb = Tweens::To(get, set, 1.f, 1.f)->SetLink(b)->SetId("pulse")->OnKill(Note("b"));
    auto tc = Tweens::To(get, set, 1.f, 1.f)->SetTarget(&x)->OnKill(Note("c"));
    EXPECT_TRUE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::KillByTarget(&a), 1);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::KillById("nothing"), 0);
    // Passing true completes the tween before it dies, which is why x reads 1. KillAll then finds
    // just the third tween, and each kill call returns how many it ended.
    EXPECT_EQ(Tweens::KillById("pulse", true), 1);
    EXPECT_FLOAT_EQ(x, 1.f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_THAT(m_log, ElementsAre("a", "b", "c"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

using Stepping = TweenTest;

TEST_F(Stepping, TweensStepInCreationOrderAndNewOnesWaitForTheNextStep) {
    float a = 0, c = 0;
    TweenPtr late;
    // The new tween is added while the manager is going through its tweens. It has to wait for the
    // next step, so its first update comes in the second Run, after a and b.
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 0.25f)->OnUpdate(Note("a"))->OnStart([&] {
        late = Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.f, 0.25f)->OnUpdate(Note("late"));
    });
    // The setter ignores its value, so this tween logs its updates without disturbing a.
    Tweens::To([&] { return a; }, [&](float) {}, 1.f, 0.25f)->OnUpdate(Note("b"));
    Run(1);
    EXPECT_THAT(m_log, ElementsAre("a", "b"));
    EXPECT_FLOAT_EQ(c, 0.f);
    Run(1);
    EXPECT_THAT(m_log, ElementsAre("a", "b", "a", "b", "late"));
}

TEST_F(Stepping, KillingFromCallbacksDuringAStepIsSafe) {
    float x = 0, y = 0;
    int ySets = 0;
    TweenPtr second;
    TweenPtr first = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f);
    second = Tweens::To([&] { return y; }, [&](float v) { y = v; ++ySets; }, 1.f, 1.f)->OnKill(Note("second killed"));
    // The first kills itself and the second one (not yet stepped this frame) from its own update.
    first->OnUpdate([&] {
        // The callback goes on after killing its own tween, so it must stay usable until it
        // returns. The second tween dies before its turn, hence no setter call, and KillAll finds
        // nothing left to kill, so each kill is logged once.
        first->Kill();
        second->Kill();
        Tweens::KillAll();
    })->OnKill(Note("first killed"));
    Run(3);
    EXPECT_EQ(ySets, 0);
    EXPECT_THAT(m_log, ElementsAre("first killed", "second killed"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Stepping, CompletingOrRestartingFromOwnCallbacks) {
    float x = 0;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 2.f, 1.f);
    // Completing from inside an update jumps to the end value, and the step that is under way must
    // not complete or kill the tween a second time.
    t->OnUpdate([&] { t->Complete(); })->OnComplete(Note("complete"))->OnKill(Note("kill"));
    Run(1);
    EXPECT_FLOAT_EQ(x, 2.f);
    EXPECT_THAT(m_log, ElementsAre("complete", "kill"));

    m_log.clear();
    int restarts = 0;
    float y = 0;
    auto r = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.f, 0.25f)->SetEase(Ease::Linear);
    r->OnComplete([&] {
        // The tween lasts two steps, so it completes at steps 2, 4 and 6. The first two
        // completions restart it, which also calls off the automatic kill; the third does not, so
        // the kill is logged once.
        if (++restarts < 3) r->Restart();
    })->OnKill(Note("kill"));
    Run(6);
    EXPECT_EQ(restarts, 3);
    EXPECT_THAT(m_log, ElementsAre("kill"));
}

TEST_F(Stepping, ClearDropsEverythingSilently) {
    float x = 0;
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f)->OnKill(Note("kill"));
    Tweens::Sequence()->AppendInterval(1)->OnKill(Note("kill"));
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    // Clear differs from KillAll in that no kill callback runs. The fixture relies on this in
    // TearDown, when the locals that a test's lambdas refer to are already gone.
    Tweens::Clear();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(m_log.empty());
}

} // namespace
} // namespace eng::test

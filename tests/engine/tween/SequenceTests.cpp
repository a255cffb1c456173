/*
 * Tests how a sequence lays its parts out on one timeline and drives them. Each test builds its
 * sequence through chained calls, moves time with Run or a direct Tweens::Step, and checks the
 * values or the order of entries in m_log. The order of the building calls matters, because
 * appending, joining and prepending work from what is already there. Run advances m_now, which
 * Mark logs, but a direct Step does not, so tests that check the log after a direct Step use Note.
 */
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gmock/gmock.h>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

/// A timeline using every way of placing items:
///   A 0.5-1.0, B 0.5-0.75 (joined), C 0.625-0.875 (inserted), callback c2 at 0.75, interval 1.0-1.25,
///   callback c1 at 1.25, D 1.5-1.75 (appended with its own 0.25 s delay); 0.5 s prepended before it all.
class Timeline : public TweenTest {
protected:
    // Makes a tween to 1 that logs name+ on start and name- on completion, with the time if timed.
    // The lambdas hold a reference to value, so it has to outlive the tween; the members m_a to
    // m_d do.
    TweenPtr Part(const std::string& name, float& value, float duration, bool timed) {
        auto t = Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.f, duration);
        t->OnStart(timed ? Mark(name + "+") : Note(name + "+"));
        t->OnComplete(timed ? Mark(name + "-") : Note(name + "-"));
        return t;
    }

    SequencePtr Build(bool timed) {
        auto s = Tweens::Sequence();
        // Before the prepend, A takes 0-0.5 and the interval ends at 0.75, so c1 sits at 0.75 and
        // D, after its delay, runs 1.0-1.25. C and c2 are placed at 0.125 and 0.25 from the start
        // as it is then. PrependInterval shifts all of them by 0.5.
        s->Append(Part("A", m_a, 0.5f, timed))
            ->Join(Part("B", m_b, 0.25f, timed))
            ->AppendInterval(0.25f)
            ->AppendCallback(timed ? Mark("c1") : Note("c1"))
            ->Insert(0.125f, Part("C", m_c, 0.25f, timed))
            ->InsertCallback(0.25f, timed ? Mark("c2") : Note("c2"))
            ->Append(Part("D", m_d, 0.25f, timed)->SetDelay(0.25f))
            ->PrependInterval(0.5f)
            ->OnStart(timed ? Mark("S+") : Note("S+"))
            ->OnComplete(timed ? Mark("S-") : Note("S-"))
            ->OnKill(Note("S killed"));
        return s;
    }

    float m_a = 0, m_b = 0, m_c = 0, m_d = 0;
};

TEST_F(Timeline, ItemsStartAndEndAtTheirTimes) {
    auto s = Build(true);
    EXPECT_FLOAT_EQ(s->Duration(), 1.75f);
    EXPECT_EQ(Tweens::ActiveCount(), 1); // the parts belong to the sequence
    // 16 steps make 2 s, past the end at 1.75. S+ comes with the first step, although the timeline
    // opens with an empty 0.5 s.
    Run(16);
    EXPECT_THAT(m_log, ElementsAre("S+@0.125", "A+@0.500", "B+@0.500", "C+@0.625", "B-@0.750", "c2@0.750",
                                   "C-@0.875", "A-@1.000", "c1@1.250", "D+@1.500", "D-@1.750", "S-@1.750",
                                   "S killed"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Timeline, OneLongStepKeepsTimeOrder) {
    Build(false);
    Tweens::Step(10, 10);
    EXPECT_THAT(m_log, ElementsAre("S+", "A+", "B+", "C+", "B-", "c2", "C-", "A-", "c1", "D+", "D-", "S-",
                                   "S killed"));
}

TEST_F(Timeline, CompleteRunsWhatIsLeftInOrder) {
    auto s = Build(false);
    // A, B and C have started by now, so their + entries are cleared away and D's is the one still
    // to come.
    Run(5); // 0.625
    m_log.clear();
    s->Complete();
    EXPECT_THAT(m_log, ElementsAre("B-", "c2", "C-", "A-", "c1", "D+", "D-", "S-", "S killed"));
    EXPECT_EQ(m_a + m_b + m_c + m_d, 4.f);
    EXPECT_TRUE(s->IsComplete());
}

TEST_F(Timeline, KillCompletingIsComplete) {
    auto s = Build(false);
    Run(5);
    m_log.clear();
    s->Kill(true);
    EXPECT_THAT(m_log, ElementsAre("B-", "c2", "C-", "A-", "c1", "D+", "D-", "S-", "S killed"));
}

TEST_F(Timeline, KillStopsEverything) {
    auto s = Build(false);
    // A and C are half-way here and D has not started, so a setter call after the kill would
    // change the values compared below.
    Run(6); // 0.75
    float a = m_a, c = m_c;
    m_log.clear();
    s->Kill();
    Run(16);
    EXPECT_THAT(m_log, ElementsAre("S killed"));
    EXPECT_EQ(m_a, a);
    EXPECT_EQ(m_c, c);
    EXPECT_EQ(m_d, 0.f);
}

using Sequences = TweenTest;

TEST_F(Sequences, KilledFromAChildsCallbackMidStep) {
    float x = 0, y = 0;
    SequencePtr s = Tweens::Sequence();
    auto first = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.25f);
    // The child has already set its end value when this runs, so x is 1, but the kill stops the
    // callback and the second tween that were due in the same step.
    first->OnComplete([&] { s->Kill(); });
    s->Append(first)
        ->AppendCallback(Note("callback"))
        ->Append(Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.f, 0.25f)->OnStart(Note("second")))
        ->OnKill(Note("killed"));
    Tweens::Step(1, 1); // the whole sequence would fit into this step
    EXPECT_THAT(m_log, ElementsAre("killed"));
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(y, 0.f);
}

TEST_F(Sequences, PrependAndJoinAfterACallback) {
    float a = 0, b = 0, c = 0;
    auto s = Tweens::Sequence();
    // B pushes A to 0.5-0.75. The inserted callback is then the latest item, so Join starts C at
    // 0.625, and C ends at 0.75 without making the sequence longer.
    s->Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 0.25f)->OnStart(Mark("A")))
        ->Prepend(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.f, 0.5f)->OnStart(Mark("B")))
        ->InsertCallback(0.625f, Mark("cb"))
        ->Join(Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.f, 0.125f)->OnStart(Mark("C")));
    EXPECT_FLOAT_EQ(s->Duration(), 0.75f);
    Run(6);
    EXPECT_THAT(m_log, ElementsAre("B@0.125", "A@0.500", "cb@0.625", "C@0.625"));
}

TEST_F(Sequences, NestedSequencesLoopAndRewind) {
    float x = 0;
    std::vector<float> seen;
    auto inner = Tweens::Sequence();
    inner->Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.25f)->SetEase(Ease::Linear))
        ->AppendCallback(Note("inner"));
    auto outer = Tweens::Sequence();
    outer->Append(inner)->AppendCallback(Note("outer"))->SetLoops(2)->OnStepComplete(Note("loop"));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // One loop takes two steps, so the second step logs both callbacks and the end of the loop,
    // although x then reads 0.
    for (int i = 0; i < 4; ++i) {
        Run(1);
        seen.push_back(x);
    }
    // At exactly 0.25 the second loop has begun: x is back at its start.
    EXPECT_THAT(seen, ElementsAre(0.5f, 0.f, 0.5f, 1.f));
    EXPECT_THAT(m_log, ElementsAre("inner", "outer", "loop", "inner", "outer", "loop"));
    EXPECT_TRUE(outer->IsComplete());
    EXPECT_TRUE(inner->IsComplete());
}

TEST_F(Sequences, YoyoPlaysBackwardsWithCallbacksForwardOnly) {
    float x = 0;
    std::vector<float> seen;
    auto s = Tweens::Sequence();
    // One pass is 0.5 s: loops one and three cross 0.25 going forward and log the callback, loop
    // two crosses it backwards and does not.
    s->Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.5f)->SetEase(Ease::Linear))
        ->InsertCallback(0.25f, Note("middle"))
        ->SetLoops(3, LoopType::Yoyo);
    for (int i = 0; i < 6; ++i) {
        Run(1, 0.25f);
        seen.push_back(x);
    }
    EXPECT_THAT(seen, ElementsAre(0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f));
    EXPECT_THAT(m_log, ElementsAre("middle", "middle"));
}

TEST_F(Sequences, PausedWhileBuiltThenPlayed) {
    float x = 0;
    auto s = Tweens::Sequence()->Pause();
    s->Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.25f));
    Run(4);
    EXPECT_EQ(x, 0.f);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    Run(2);
    EXPECT_EQ(x, 1.f);
    EXPECT_TRUE(s->IsDone());
}

TEST_F(Sequences, ChildrenAreDrivenOnlyByTheirSequence) {
    float x = 0;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f)->SetEase(Ease::Linear)->SetLoops(-1);
    auto s = Tweens::Sequence()->SetUpdate(true)->Append(t);
    EXPECT_TRUE(t->IsNested());
    EXPECT_FLOAT_EQ(s->Duration(), 1.f); // an endless child plays once
    Tweens::Step(0.f, 0.5f);             // only unscaled time passes: the sequence's setting counts
    EXPECT_FLOAT_EQ(x, 0.5f);
    t->Pause(); // a child cannot be controlled on its own
    t->Complete();
    Tweens::Step(0.f, 0.5f);
    EXPECT_FLOAT_EQ(x, 1.f);
    EXPECT_TRUE(s->IsComplete());
}

TEST_F(Sequences, SequenceDelayAndEmptySequences) {
    auto s = Tweens::Sequence()->SetDelay(0.25f)->AppendCallback(Mark("only"))->OnComplete(Mark("done"));
    // The self-append adds nothing: the callback and the end both still come at 0.25, as soon as
    // the delay is over.
    s->Append(s); // a sequence cannot hold itself
    auto empty = Tweens::Sequence()->OnComplete(Mark("empty"));
    Run(3);
    EXPECT_THAT(m_log, ElementsAre("empty@0.125", "only@0.250", "done@0.250"));
}

TEST_F(Sequences, RestartReplaysCallbacks) {
    float x = 0;
    // Without this the finished sequence would be killed at its end, and Restart would have
    // nothing to act on.
    auto s = Tweens::Sequence()->SetAutoKill(false);
    s->Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.25f))->AppendCallback(Note("end"));
    Run(2);
    EXPECT_EQ(x, 1.f);
    s->Restart();
    // Restart rewinds the child's value at once, without waiting for a step.
    EXPECT_EQ(x, 0.f);
    Run(2);
    EXPECT_THAT(m_log, ElementsAre("end", "end"));
}

} // namespace
} // namespace eng::test

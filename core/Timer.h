#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

/// A resettable countdown stepped once per frame on its own object.
class Timer final : public eng::Component {
public:
    /// Seconds of one run, never below 0.
    float MaxTime = 0;
    /// Seconds counted so far in the current run.
    float UsedTime = 0;
    /// A run is in progress.
    bool IsPlay = false;
    /// Counting is suspended.
    bool IsPause = false;
    /// -1 forever; N ≥ 2 gives N runs in all; anything else one run.
    int Loop = 0;
    /// Called at the end of every run.
    std::function<void()> OnComplete;
    /// Remove the timer from its object after the last run.
    bool m_needDestory = false;

    [[nodiscard]] float RemainTime() const { return MaxTime - UsedTime; }

    /// Configures without starting.
    void SetTimer(float time, std::function<void()> onComplete, bool needDestroy = false, int loop = 1);
    /// Rewinds and starts a run (a second one beside a running run).
    void Play();
    /// Rewinds; starts a run only when none is in progress, otherwise just resumes.
    void Restart();
    void Pause() { IsPause = true; }
    void Resume() { IsPause = false; }
    void AddTime(float time);

private:
    eng::Routine Run();
};

/// One-shot delayed calls on the caller's own object.
class DelayToInvoke final {
public:
    DelayToInvoke() = delete;
    /// A routine to start on one of the caller's components: after `delaySeconds` of game time it calls `action`
    /// once; it never calls if that component's object goes first.
    [[nodiscard]] static eng::Routine DelayToInvokeDo(std::function<void()> action, float delaySeconds);
};

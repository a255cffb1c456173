/*
 * Counts frame time up to a limit in a coroutine, then calls back and repeats or ends. SetTimer
 * only stores the settings; Play or Restart starts the count.
 */
#include "core/Timer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace eng;

void Timer::SetTimer(float time, std::function<void()> onComplete, bool needDestroy, int loop) {
    OnComplete = std::move(onComplete);
    IsPlay = false;
    IsPause = false;
    UsedTime = 0;
    MaxTime = std::max(time, 0.f);
    m_needDestory = needDestroy;
    Loop = loop;
}

void Timer::Play() {
    UsedTime = 0;
    StartRoutine(Run());
}

void Timer::Restart() {
    UsedTime = 0;
    // A running coroutine picks up the zeroed UsedTime itself, so only an idle timer needs a new
    // one.
    if (!IsPlay) StartRoutine(Run());
    else IsPause = false;
}

// The limit is read again every frame, so this also affects a count in progress.
void Timer::AddTime(float time) { MaxTime = std::max(MaxTime + time, 0.f); }

Routine Timer::Run() {
    Ref<Timer> self(this);
    for (;;) {
        IsPlay = true;
        while (UsedTime < MaxTime) {
            co_await EndOfFrame{};
            // The object may have gone during the wait, so this comes before any member is
            // touched.
            if (!self || gameObject().IsDestroying()) co_return;
            if (!IsPause) UsedTime += Time::deltaTime();
        }
        if (OnComplete) {
            // The callback may destroy the timer; keep a copy alive for the call.
            auto callback = OnComplete;
            callback();
            if (!self) co_return;
        }
        // -1 repeats forever; 3 counts down 2, 1, 0 and so completes three times; 0 and 1 both
        // complete once.
        bool again = Loop == -1;
        if (!again && Loop != 0) {
            --Loop;
            again = Loop > 0;
        }
        if (!again) break;
        UsedTime = 0;
    }
    IsPlay = false;
    UsedTime = MaxTime;
    if (m_needDestory) GameObject::Destroy(this);
}

Routine DelayToInvoke::DelayToInvokeDo(std::function<void()> action, float delaySeconds) {
    co_await Seconds{delaySeconds};
    if (action) action();
}

/*
 * Runs coroutines across frames by polling. Starting one wraps its frame in a shared RoutineState,
 * runs it to its first wait and lists it if it has not ended. Awaiters leave either a waitUntil
 * predicate or the endOfFrame flag in the promise, and the two step methods resume whatever is
 * ready. Stopping only sets a flag; Reap drops finished entries after each step.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace eng {

// Shared by the scheduler's lists and every RoutineHandle. It owns the coroutine frame, so a kept
// handle also keeps a finished routine's frame in memory.
struct RoutineState {
    Routine::Handle handle;
    Ref<Component> owner;
    // Tells a routine that never had an owner from one whose owner was destroyed; the Ref reads
    // null in both cases.
    bool hasOwner = false;
    bool stopped = false;
    bool done = false;

    ~RoutineState() {
        if (handle) handle.destroy();
    }
    // An owner that is inactive in the hierarchy counts as gone, just like a destroyed one.
    [[nodiscard]] bool OwnerGone() const {
        if (!hasOwner) return false;
        Component* c = owner.Get();
        return !c || c->gameObject().IsDestroying() || !c->gameObject().activeInHierarchy();
    }
    // The null check must precede done(), which may not be called on an empty handle.
    [[nodiscard]] bool Finished() const { return done || stopped || !handle || handle.done(); }
};

bool RoutineHandle::IsRunning() const { return m_state && !m_state->Finished() && !m_state->OwnerGone(); }

void RoutineHandle::Stop() const {
    if (m_state) m_state->stopped = true;
}

// Capturing the frame number keeps the wait closed for the rest of this frame: begun in frame 7,
// it opens at 8.
void NextFrame::await_suspend(Routine::Handle h) const {
    int64_t frame = Time::frameCount();
    h.promise().waitUntil = [frame] { return Time::frameCount() > frame; };
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().waitUntil = nullptr;
    h.promise().endOfFrame = true;
}

// The frame test makes even Seconds{0} wait for a later frame. The small tolerance absorbs
// rounding in the summed deltas: begun at time 2 for 0.5 s, it opens at 2.499999. With a time
// scale of 0 the time never gets there.
void Seconds::await_suspend(Routine::Handle h) const {
    double until = Time::time() + seconds;
    int64_t frame = Time::frameCount();
    h.promise().waitUntil = [until, frame] { return Time::frameCount() > frame && Time::time() >= until - 1e-6; };
}

void SecondsRealtime::await_suspend(Routine::Handle h) const {
    double until = Time::unscaledTime() + seconds;
    int64_t frame = Time::frameCount();
    h.promise().waitUntil = [until, frame] {
        return Time::frameCount() > frame && Time::unscaledTime() >= until - 1e-6;
    };
}

bool Until::await_ready() const { return !m_condition || (*m_condition)(); }

void Until::await_suspend(Routine::Handle h) {
    // The promise owns the condition from here; the awaiter keeps nothing to free.
    std::shared_ptr<std::function<bool()>> owned(m_condition);
    // Ownership has moved to the shared pointer; clearing this keeps await_resume from deleting
    // the condition a second time.
    m_condition = nullptr;
    h.promise().waitUntil = [owned] { return (*owned)(); };
}

// Frees the condition when await_ready was already true and await_suspend never ran; otherwise the
// pointer is null and delete does nothing.
void Until::await_resume() {
    delete m_condition;
    m_condition = nullptr;
}

void WaitRoutine::await_suspend(Routine::Handle h) {
    RoutineHandle r = *m_routine;
    delete m_routine;
    m_routine = nullptr;
    h.promise().waitUntil = [r] { return !r.IsRunning(); };
}

void WaitRoutine::await_resume() {
    delete m_routine;
    m_routine = nullptr;
}

// Release empties the Routine, so its destructor does not destroy the frame that the awaiter now
// carries.
Routine::Awaiter Routine::operator co_await() && { return Awaiter{Release()}; }

void Routine::Awaiter::await_suspend(Routine::Handle parent) {
    RoutineState* ps = parent.promise().state;
    Component* owner = ps && ps->hasOwner ? ps->owner.Get() : nullptr;
    Routine::Handle c = child;
    child = {};
    // The child starts at once, like a routine started by hand, and the parent waits for its end.
    RoutineHandle r = RoutineScheduler::Get().StartHandle(c, owner);
    // The parent also goes on when the child is stopped, fails or loses its owner. A child's
    // exception is logged in Resume and does not reach the parent.
    parent.promise().waitUntil = [r] { return !r.IsRunning(); };
}

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler s;
    return s;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    return StartHandle(routine.Release(), owner);
}

RoutineHandle RoutineScheduler::StartHandle(Routine::Handle h, Component* owner) {
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->hasOwner = owner != nullptr;
    s->owner = owner;
    if (!h) return RoutineHandle{s};
    // A raw pointer is enough because the state owns the frame that holds this promise. Nested
    // awaits read the owner through it.
    h.promise().state = s.get();
    if (s->OwnerGone()) {
        s->stopped = true;
        return RoutineHandle{s};
    }
    Resume(s);
    if (!s->Finished()) (m_stepping ? m_started : m_running).push_back(s);
    return RoutineHandle{s};
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    auto& p = s->handle.promise();
    // The old wait is cleared before resuming, because the coroutine stores its next wait while it
    // runs; clearing afterwards would erase that one.
    p.waitUntil = nullptr;
    p.endOfFrame = false;
    s->handle.resume();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine failed: ") + e.what());
        } catch (...) {
            Log::Error("routine failed");
        }
        p.error = nullptr;
        s->done = true;
    }
    if (s->handle.done()) s->done = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto* list : {&m_running, &m_started})
        for (auto& s : *list)
            if (s->hasOwner && s->owner.Get() == owner) s->stopped = true;
}

void RoutineScheduler::Step() {
    m_stepping = true;
    // Index loop: a resumed routine may start others, which wait in m_started until the next step.
    for (size_t i = 0; i < m_running.size(); ++i) {
        // This copy keeps the coroutine frame alive while it runs, whatever happens to the list.
        auto s = m_running[i];
        if (s->Finished() || s->OwnerGone()) continue;
        auto& p = s->handle.promise();
        // Tested before waitUntil, because EndOfFrame leaves the predicate empty, which would
        // otherwise mean ready.
        if (p.endOfFrame) continue;
        if (p.waitUntil && !p.waitUntil()) continue;
        Resume(s);
    }
    m_stepping = false;
    Reap();
}

void RoutineScheduler::StepEndOfFrame() {
    m_stepping = true;
    for (size_t i = 0; i < m_running.size(); ++i) {
        auto s = m_running[i];
        if (s->Finished() || s->OwnerGone() || !s->handle.promise().endOfFrame) continue;
        Resume(s);
    }
    m_stepping = false;
    Reap();
}

void RoutineScheduler::Reap() {
    // Turns a lost owner into a lasting stop, so activating the object again later does not revive
    // the routine.
    for (auto& s : m_running)
        if (!s->Finished() && s->OwnerGone()) s->stopped = true;
    std::erase_if(m_running, [](const auto& s) { return s->Finished(); });
    for (auto& s : m_started)
        if (!s->Finished()) m_running.push_back(s);
    m_started.clear();
}

int RoutineScheduler::RunningCount() const {
    int n = 0;
    for (auto& s : m_running) n += s->Finished() ? 0 : 1;
    for (auto& s : m_started) n += s->Finished() ? 0 : 1;
    return n;
}

void RoutineScheduler::Clear() {
    m_running.clear();
    m_started.clear();
}

} // namespace eng

#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace eng {

class Component;
struct RoutineState;

/// A frame-stepped routine written as a C++20 coroutine: `Routine Blink() { co_await Seconds{1}; }`.
/// Take parameters by value: a routine outlives the call that started it.
class Routine final {
public:
    struct promise_type {
        /// What the routine waits for; empty means it may resume on the next step.
        std::function<bool()> waitUntil;
        bool endOfFrame = false;
        std::exception_ptr error;
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() { if (m_handle) m_handle.destroy(); }

    /// Hands the coroutine frame over (to the scheduler).
    Handle Release() { auto h = m_handle; m_handle = {}; return h; }

    /// Awaiting a routine runs it as a child of the awaiting one and waits for its end.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

/// Lets the owner stop a routine and ask whether it still runs; safe after the routine ended.
class RoutineHandle final {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : m_state(std::move(s)) {}
    [[nodiscard]] bool IsRunning() const;
    void Stop() const;
    [[nodiscard]] const std::shared_ptr<RoutineState>& state() const { return m_state; }

private:
    std::shared_ptr<RoutineState> m_state;
};

/// Wait for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Wait until the end of this frame (after tweens, destroys and layout).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Wait for seconds of scaled game time.
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Wait for seconds of real (unscaled) time.
struct SecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// GCC 12 may destroy a temporary inside a `co_await` expression twice. The awaiters below are therefore
// trivially destructible (what they own is handed to the waiting routine's promise), but a lambda that captures
// owning values (strings, shared pointers, vectors) is itself such a temporary: name the awaiter first,
//     Until loaded{[load] { return load->isDone; }};
//     co_await loaded;
// Lambdas capturing only pointers and plain values may be written inline.

/// Wait until a condition holds (checked once per frame).
struct Until {
    explicit Until(std::function<bool()> condition) : m_condition(new std::function<bool()>(std::move(condition))) {}
    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume();

private:
    std::function<bool()>* m_condition;
};

/// Wait until another routine has ended.
struct WaitRoutine {
    explicit WaitRoutine(const RoutineHandle& routine) : m_routine(new RoutineHandle(routine)) {}
    bool await_ready() const { return !m_routine || !m_routine->IsRunning(); }
    void await_suspend(Routine::Handle h);
    void await_resume();

private:
    RoutineHandle* m_routine;
};

struct Routine::Awaiter {
    Routine::Handle child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};

/// Steps every running routine once per frame; owned by the world.
class RoutineScheduler final {
public:
    static RoutineScheduler& Get();
    /// Starts `routine` for `owner` (null: no owner, runs until it ends); runs it to its first wait now.
    RoutineHandle Start(Routine routine, Component* owner);
    void StopAll(const Component* owner);
    /// Resumes every routine whose wait is over (once per frame, after Update).
    void Step();
    /// Resumes routines waiting for the end of the frame.
    void StepEndOfFrame();
    [[nodiscard]] int RunningCount() const;
    void Clear();
    /// Starts an already released coroutine frame (used by nested awaits).
    RoutineHandle StartHandle(Routine::Handle h, Component* owner);

private:
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Reap();
    std::vector<std::shared_ptr<RoutineState>> m_running;
    std::vector<std::shared_ptr<RoutineState>> m_started;  // started during a step: join next step
    bool m_stepping = false;
};

} // namespace eng

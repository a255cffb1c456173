#pragma once
#include "engine/core/Life.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

/// How a tween with several loops starts its next loop.
enum class LoopType : std::uint8_t {
    Restart,     ///< jump back to the start value
    Yoyo,        ///< play backwards, then forwards again
    Incremental, ///< keep going: each loop adds end - start once more (value tweens only)
};

class Tween;
class Sequence;
/// Handle to a tween or sequence; safe to use after the tween has ended (it then reads as inactive).
using TweenPtr = std::shared_ptr<Tween>;
/// Handle to a sequence.
using SequencePtr = std::shared_ptr<Sequence>;
/// Callback without arguments.
using TweenCallback = std::function<void()>;

/// Something animated over time: a value tween (made by Tweens) or a Sequence.
/// Settings return the handle, so they chain: `Tweens::To(...)->SetEase(Ease::OutBack)->SetDelay(0.2f)`.
/// Configure a tween before adding it to a sequence; the sequence then owns and drives it.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// Ease of the whole tween (value tweens only; sequences ignore it). Overshoot applies to the Back eases.
    TweenPtr SetEase(Ease ease, float overshoot = kBackOvershoot);
    /// Seconds to wait before starting; the start value is read when the delay is over.
    TweenPtr SetDelay(float seconds);
    /// Number of loops, -1 for endless (an endless tween inside a sequence plays once).
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value is an offset from the start value (path waypoints: offsets from the start).
    TweenPtr SetRelative(bool relative = true);
    /// Turns a value tween around: sets the target to the given value now and tweens back to the current one.
    /// Call SetRelative before From when both are wanted.
    TweenPtr From();
    /// Ties the tween to an object: once the watch expires the tween is killed without callbacks.
    TweenPtr SetLink(LifeWatch watch);
    /// Same as SetLink(token.Watch()), and makes the token's owner the target for Tweens::KillByTarget.
    TweenPtr SetLink(const LifeToken& token);
    /// Any address that identifies what is animated, for Tweens::KillByTarget and Tweens::IsTweening.
    TweenPtr SetTarget(const void* target);
    /// Name for Tweens::KillById.
    TweenPtr SetId(std::string id);
    /// true: stepped by unscaled time (keeps running while the game's time scale is 0).
    TweenPtr SetUpdate(bool ignoreTimeScale);
    /// Own speed factor on top of the frame's time.
    TweenPtr SetTimeScale(float scale);
    /// false: a completed tween stays alive (paused at its end) so it can be restarted; kill it yourself.
    TweenPtr SetAutoKill(bool autoKill);
    /// Once, when the tween starts after its delay.
    TweenPtr OnStart(TweenCallback callback);
    /// After every step that moved the tween.
    TweenPtr OnUpdate(TweenCallback callback);
    /// At the end of every loop.
    TweenPtr OnStepComplete(TweenCallback callback);
    /// When the last loop ends (not on Kill()).
    TweenPtr OnComplete(TweenCallback callback);
    /// When the tween is killed, completed ones included (not when its link expires).
    TweenPtr OnKill(TweenCallback callback);

    /// Resumes a paused tween (tweens play when created).
    TweenPtr Play();
    /// Stops stepping the tween where it is.
    TweenPtr Pause();
    /// Back to the start value and playing again (keeps the start value read the first time).
    void Restart(bool includeDelay = true);
    /// Jumps to the end: end values set, remaining callbacks run in order, OnComplete, then OnKill.
    /// Does nothing for endless loops or for a tween inside a sequence.
    void Complete();
    /// Stops at once with OnKill but no OnComplete; Kill(true) completes first.
    void Kill(bool complete = false);

    /// True until the tween is killed, completes (with auto-kill) or its link expires.
    [[nodiscard]] bool IsActive() const;
    /// Active, not paused and not at its end.
    [[nodiscard]] bool IsPlaying() const;
    /// True once the last loop has ended; stays true after the tween is gone.
    [[nodiscard]] bool IsComplete() const { return m_complete; }
    /// Completed or killed: what a routine waiting for the tween polls.
    [[nodiscard]] bool IsDone() const { return m_complete || !IsActive(); }
    /// True when a sequence owns this tween.
    [[nodiscard]] bool IsNested() const { return m_nested; }
    /// Seconds of one loop, or of all loops (infinity for endless ones); the delay is not counted.
    [[nodiscard]] float Duration(bool includeLoops = true) const;
    /// Seconds played after the delay, of all loops or within the current one.
    [[nodiscard]] float Elapsed(bool includeLoops = true) const;
    /// Elapsed / Duration in 0..1 (of all loops or within the current one).
    [[nodiscard]] float ElapsedPercentage(bool includeLoops = true) const;
    /// Seconds of the delay.
    [[nodiscard]] float Delay() const { return static_cast<float>(m_delay); }
    /// Loops set (-1 endless).
    [[nodiscard]] int Loops() const { return m_loops; }
    /// Loops played to their end so far.
    [[nodiscard]] int CompletedLoops() const;
    /// Id given by SetId (empty by default).
    [[nodiscard]] const std::string& Id() const { return m_id; }
    /// Target given by SetTarget or SetLink(token).
    [[nodiscard]] const void* Target() const { return m_target; }

protected:
    explicit Tween(double duration) : m_duration(duration) {}

    /// Reads start values; called once, when the tween first moves.
    virtual void Startup() {}
    /// Moves the content inside loop `loop` from local time `from` to `to` (seconds within the loop).
    virtual void Move(int loop, double from, double to) = 0;
    /// A new loop begins (forwards).
    virtual void BeginLoop(int /*loop*/) {}
    /// Puts the content back to its start, without callbacks.
    virtual void RewindContent() {}
    /// Value tweens: implements From().
    virtual void ApplyFrom() {}
    /// The tween died: sequences kill what they hold.
    virtual void OnKilled() {}
    /// Drops getters, setters and children once the tween is gone for good.
    virtual void ReleaseContent() {}

    /// Moves the whole tween to position `pos` (seconds after the delay, loops included).
    void GotoPosition(double pos, bool fire);
    /// One frame of a tween that is not inside a sequence.
    void StepStandalone(double dt);
    void Rewind();
    void KillInternal(bool fireOnKill);
    void Release();
    /// False (and the expired one killed) when this tween's link or a parent's link has expired.
    bool LinksHold();
    /// Runs a callback; false when the tween was killed or moved elsewhere meanwhile.
    bool Fire(const TweenCallback& callback, std::uint32_t serial);
    [[nodiscard]] bool Continues(std::uint32_t serial) const { return m_alive && serial == m_serial; }
    [[nodiscard]] double FullDuration() const;

    Ease m_ease = kDefaultEase;
    float m_overshoot = kBackOvershoot;
    double m_duration = 0;
    double m_delay = 0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_relative = false;
    bool m_ignoreTimeScale = false;
    bool m_autoKill = true;
    float m_timeScale = 1;
    LifeWatch m_link;
    const void* m_target = nullptr;
    std::string m_id;
    TweenCallback m_onStart, m_onUpdate, m_onStepComplete, m_onComplete, m_onKill;

    std::weak_ptr<Tween> m_parent;
    bool m_nested = false;
    bool m_alive = true;
    bool m_playing = true;
    bool m_started = false;
    bool m_complete = false;
    bool m_completing = false;
    double m_delayElapsed = 0;
    double m_position = 0; ///< seconds after the delay, loops included
    int m_loop = 0;        ///< current loop
    double m_loopPos = 0;  ///< seconds within the current loop
    /// Bumped on every reposition, so a step interrupted by its own callbacks can tell and stop.
    std::uint32_t m_serial = 0;

    friend class Sequence;
    friend class Tweens;
};

} // namespace eng

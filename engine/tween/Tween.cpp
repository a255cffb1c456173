/*
 * Moves a tween along its timeline and decides when its callbacks run. For a top-level tween a
 * frame enters at StepStandalone, which uses up the delay, and goes on to GotoPosition, which
 * reads start values on the first move, plays the loop boundaries on the way and marks completion.
 * Setters and callbacks can kill or reposition the tween in mid-step, so a step remembers m_serial
 * and gives up once Continues reports it out of date. KillInternal ends a tween; Release later
 * drops what it holds.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

TweenPtr Tween::SetEase(Ease ease, float overshoot) {
    m_ease = ease;
    m_overshoot = overshoot;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    if (!m_nested) m_delay = std::max(0.f, seconds);
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Locked after the start, because progress so far was worked out from the old count. Any
    // negative count means endless, and 0 becomes 1.
    if (!m_started) {
        m_loops = loops < 0 ? -1 : std::max(1, loops);
        if (m_nested && m_loops < 0) m_loops = 1;
        m_loopType = type;
    }
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    m_relative = relative;
    return shared_from_this();
}

TweenPtr Tween::From() {
    if (m_alive && !m_started && LinksHold()) ApplyFrom();
    return shared_from_this();
}

TweenPtr Tween::SetLink(LifeWatch watch) {
    m_link = std::move(watch);
    return shared_from_this();
}

TweenPtr Tween::SetLink(const LifeToken& token) {
    m_link = token.Watch();
    m_target = &token;
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const void* target) {
    m_target = target;
    return shared_from_this();
}

TweenPtr Tween::SetId(std::string id) {
    m_id = std::move(id);
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool ignoreTimeScale) {
    m_ignoreTimeScale = ignoreTimeScale;
    return shared_from_this();
}

TweenPtr Tween::SetTimeScale(float scale) {
    m_timeScale = std::max(0.f, scale);
    return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    m_autoKill = autoKill;
    return shared_from_this();
}

TweenPtr Tween::OnStart(TweenCallback callback) {
    m_onStart = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(TweenCallback callback) {
    m_onUpdate = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnStepComplete(TweenCallback callback) {
    m_onStepComplete = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(TweenCallback callback) {
    m_onComplete = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnKill(TweenCallback callback) {
    m_onKill = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::Play() {
    if (m_alive) m_playing = true;
    return shared_from_this();
}

TweenPtr Tween::Pause() {
    if (m_alive && !m_nested) m_playing = false;
    return shared_from_this();
}

void Tween::Restart(bool includeDelay) {
    if (!m_alive || m_nested || !LinksHold()) return;
    Rewind();
    if (!m_alive) return;
    m_delayElapsed = includeDelay ? 0 : m_delay;
    m_playing = true;
}

void Tween::Complete() {
    // A callback run by this very completion asking for it again has nothing left to do.
    if (m_completing || !m_alive || m_nested || m_loops < 0 || !LinksHold()) return;
    m_completing = true;
    m_delayElapsed = m_delay;
    GotoPosition(FullDuration(), true);
    m_completing = false;
    if (m_alive && m_complete && m_autoKill) KillInternal(true);
}

void Tween::Kill(bool complete) {
    if (!m_alive) return;
    if (!LinksHold()) return;
    // With auto-kill on, Complete has normally killed the tween already and the next call returns
    // at once. Endless tweens pass through Complete unchanged and are simply killed.
    if (complete) Complete();
    KillInternal(true);
}

bool Tween::IsActive() const {
    if (!m_alive) return false;
    // Walks up to the outermost parent, since a child is only as alive as what holds it. Unlike
    // LinksHold, this only looks and kills nothing.
    for (std::shared_ptr<const Tween> t = shared_from_this(); t; t = t->m_parent.lock()) {
        if (!t->m_alive || t->m_link.Expired()) return false;
    }
    return true;
}

bool Tween::IsPlaying() const {
    if (!IsActive() || m_complete) return false;
    if (m_nested) {
        auto parent = m_parent.lock();
        return parent && parent->IsPlaying();
    }
    return m_playing;
}

float Tween::Duration(bool includeLoops) const {
    return static_cast<float>(includeLoops ? FullDuration() : m_duration);
}

float Tween::Elapsed(bool includeLoops) const {
    return static_cast<float>(includeLoops ? m_position : m_loopPos);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    double whole = includeLoops ? FullDuration() : m_duration;
    if (std::isinf(whole)) return 0;
    if (whole <= 0) return m_complete ? 1.f : 0.f;
    return static_cast<float>(std::clamp((includeLoops ? m_position : m_loopPos) / whole, 0.0, 1.0));
}

int Tween::CompletedLoops() const {
    // m_loop stops at the last index: after three finished loops it still reads 2, so the set
    // count is returned instead.
    return m_complete ? m_loops : m_loop;
}

double Tween::FullDuration() const {
    if (m_loops < 0) return std::numeric_limits<double>::infinity();
    return m_duration * m_loops;
}

bool Tween::LinksHold() {
    for (std::shared_ptr<Tween> t = shared_from_this(); t; t = t->m_parent.lock()) {
        if (t->m_link.Expired()) {
            t->KillInternal(false);
            return false;
        }
    }
    return m_alive;
}

bool Tween::Fire(const TweenCallback& callback, std::uint32_t serial) {
    if (!Continues(serial)) return false;
    if (!callback) return true;
    if (!LinksHold()) return false;
    TweenCallback call = callback; // the callback may replace itself
    call();
    return Continues(serial);
}

void Tween::GotoPosition(double pos, bool fire) {
    // Puts any step already under way on this tween out of date, so an outer GotoPosition stops
    // when control returns to it.
    const std::uint32_t serial = ++m_serial;
    if (!m_alive) return;
    if (!m_started) {
        m_started = true;
        Startup();
        if (!Continues(serial)) return;
        if (fire && !Fire(m_onStart, serial)) return;
    }
    const bool endless = m_loops < 0;
    const double full = FullDuration();
    pos = std::clamp(pos, 0.0, full);

    int loop = 0;
    double local = 0;
    if (m_duration <= 0) {
        // Without a length all loops end together, but the walk below still passes each one: three
        // loops give three OnStepComplete calls.
        loop = endless ? 0 : m_loops - 1;
    } else {
        // The cap keeps the very end inside the last loop. With 3 loops of 2 s and pos 6, the
        // floor gives 3, the cap makes it 2, and local becomes 6 - 4 = 2, the end of that loop
        // instead of the start of a fourth.
        double whole = std::floor(pos / m_duration);
        loop = static_cast<int>(std::min(whole, endless ? whole : static_cast<double>(m_loops - 1)));
        local = std::clamp(pos - loop * m_duration, 0.0, m_duration);
    }

    if (pos < m_position) {
        // Only a parent playing backwards gets here; crossing loops backwards replays silently from 0.
        m_complete = false;
        if (loop != m_loop) {
            Rewind();
            if (!m_alive) return;
            fire = false;
        }
    }
    // Read after Rewind, which bumps m_serial too; the value from the top would stop this step at
    // its first check.
    const std::uint32_t walk = m_serial;
    // Finishes each crossed loop before entering the next, so a long frame skips no boundary. With
    // 1 s loops, going from 0.9 to 2.3 plays 0.9 to 1, then 0 to 1, and leaves 0 to 0.3 for the
    // move after the walk.
    while (m_loop < loop) {
        double from = m_loopPos;
        m_loopPos = m_duration;
        m_position = (m_loop + 1) * m_duration;
        Move(m_loop, from, m_duration);
        if (!Continues(walk)) return;
        if (fire && !Fire(m_onStepComplete, walk)) return;
        ++m_loop;
        m_loopPos = 0;
        BeginLoop(m_loop);
        if (!Continues(walk)) return;
    }
    double from = m_loopPos;
    m_loopPos = local;
    m_position = pos;
    Move(loop, from, local);
    if (!Continues(walk)) return;
    if (fire && !Fire(m_onUpdate, walk)) return;
    if (!endless && pos >= full && !m_complete) {
        // Set before the callbacks, so they already see IsComplete as true.
        m_complete = true;
        if (fire && !Fire(m_onStepComplete, walk)) return;
        if (fire) Fire(m_onComplete, walk);
    }
}

void Tween::StepStandalone(double dt) {
    if (!m_alive || !m_playing || m_complete) return;
    if (m_delayElapsed < m_delay) {
        // Time beyond the delay goes into the first move. With a delay of 0.5, 0.4 elapsed and a
        // frame of 0.25, the tween starts 0.15 s in.
        m_delayElapsed += dt;
        if (m_delayElapsed < m_delay) return;
        dt = m_delayElapsed - m_delay;
        m_delayElapsed = m_delay;
    }
    GotoPosition(m_position + dt, true);
    if (m_alive && m_complete && m_autoKill) KillInternal(true);
}

void Tween::Rewind() {
    // Stops any step in progress. m_started stays set, so the next move reuses the start values
    // and does not fire OnStart again.
    ++m_serial;
    m_loop = 0;
    m_loopPos = 0;
    m_position = 0;
    m_complete = false;
    RewindContent();
}

void Tween::KillInternal(bool fireOnKill) {
    if (!m_alive) return;
    // Cleared first, so a kill requested from OnKilled or OnKill returns at once.
    m_alive = false;
    m_playing = false;
    ++m_serial;
    OnKilled();
    if (fireOnKill && m_onKill) {
        TweenCallback call = m_onKill;
        call();
    }
}

void Tween::Release() {
    // A callback that captures the tween's own handle would keep it in memory for good; clearing
    // the callbacks breaks that cycle.
    m_onStart = m_onUpdate = m_onStepComplete = m_onComplete = m_onKill = nullptr;
    ReleaseContent();
}

} // namespace eng

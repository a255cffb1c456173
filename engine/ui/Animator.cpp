/*
 * Plays one clip at a time on a game object and moves between states on triggers and clip ends.
 * Update scales the frame's delta and hands it to Step, which tries triggers first, then advances
 * m_time, fires the events passed and poses the object. State changes go through Enter, which
 * bumps m_serial; Step and FireEvents compare it after event callbacks and stop if one switched
 * state, so the old clip is not applied over the new pose.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {
/// Frame times summed in floats fall just short of round numbers; this much counts as arrived.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

// Needs keys in ascending time. Linear keys (0 s, 0) and (2 s, 10) at 0.5 s give u = 0.25 and so
// 2.5. Where two inner keys share a time, the strict comparison below moves on to the later one,
// making a jump. A track without keys yields 0, which is still written to its property.
float AnimationClip::Track::Evaluate(float seconds) const {
    if (keys.empty()) return 0;
    if (seconds <= keys.front().time) return keys.front().value;
    if (seconds >= keys.back().time) return keys.back().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& a = keys[i];
        const Keyframe& b = keys[i + 1];
        if (seconds < b.time) {
            float span = b.time - a.time;
            float u = span > 0 ? (seconds - a.time) / span : 1.f;
            return a.value + (b.value - a.value) * eng::Evaluate(b.ease, u);
        }
    }
    return keys.back().value;
}

// The stable sort keeps keys of equal time in the order given, which decides the side of a jump
// each one is on.
AnimationClip& AnimationClip::AddTrack(Property property, std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back(Track{property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::function<void()> callback) {
    events.push_back(Event{normalizedTime, std::move(callback)});
    return *this;
}

// Tracks work in seconds, sample in progress. Later tracks overwrite earlier ones on the same
// property, and sample runs last, so it can override them all.
void AnimationClip::Apply(float t01, GameObject& target) const {
    float seconds = t01 * duration;
    RectTransform& rt = target.transform();
    for (const Track& track : tracks) {
        float v = track.Evaluate(seconds);
        switch (track.property) {
            case Property::Scale: rt.localScale.x = rt.localScale.y = v; break;
            case Property::ScaleX: rt.localScale.x = v; break;
            case Property::ScaleY: rt.localScale.y = v; break;
            case Property::PositionX: rt.anchoredPosition.x = v; break;
            case Property::PositionY: rt.anchoredPosition.y = v; break;
            case Property::Rotation: rt.localRotation = v; break;
            case Property::Alpha:
                if (auto* group = target.GetComponent<CanvasGroup>()) group->alpha = v;
                else if (auto* graphic = target.GetComponent<Graphic>()) graphic->color.a = v;
                break;
        }
    }
    if (sample) sample(t01, target);
}

void Animator::AddState(const std::string& name, AnimationClip clip) {
    if (m_states.empty()) m_default = name;
    m_states[name] = std::move(clip);
}

void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
    m_triggerTransitions.push_back({from, trigger, to});
}

// A state has one end transition; adding another replaces it. The target may be added later, since
// Step looks it up when needed.
void Animator::AddTransition(const std::string& from, const std::string& to) { m_endTransitions[from] = to; }

void Animator::SetTrigger(const std::string& name) { m_triggers.insert(name); }
void Animator::ResetTrigger(const std::string& name) { m_triggers.erase(name); }

// Unknown names are ignored, and naming the current state restarts it. Starting past 0 skips the
// events up to and including that point.
void Animator::Play(const std::string& state, float normalizedTime) {
    auto it = m_states.find(state);
    if (it == m_states.end()) return;
    Enter(state, std::max(0.f, normalizedTime) * it->second.duration);
}

float Animator::normalizedTime() const {
    auto it = m_states.find(m_current);
    if (it == m_states.end()) return 0;
    float d = it->second.duration;
    return d > 0 ? m_time / d : 1.f;
}

void Animator::Enter(const std::string& state, float seconds) {
    const AnimationClip& clip = m_states.at(state);
    m_current = state;
    m_time = seconds;
    ++m_serial;
    // Remembered because a listener of onStateEntered may switch state again; the events at 0 then
    // belong to a state already left. They are fired here because Step's ranges leave out their
    // starting point.
    unsigned serial = m_serial;
    float d = clip.duration;
    float t = d > 0 ? (clip.loop ? std::fmod(seconds, d) / d : std::min(seconds / d, 1.f)) : 1.f;
    clip.Apply(t, gameObject());
    onStateEntered.Invoke(m_current);
    if (serial == m_serial && seconds == 0) FireEvents(clip, 0, 0, true);
}

// Takes the first usable transition in the order added, at most one per call. A trigger is used up
// only when its transition is taken; with no matching state or no such target it stays set.
bool Animator::TryTriggers() {
    for (const TriggerTransition& t : m_triggerTransitions) {
        if (t.from != m_current && t.from != kAnyState) continue;
        if (!m_triggers.count(t.trigger) || !HasState(t.to)) continue;
        m_triggers.erase(t.trigger);
        Enter(t.to, 0);
        return true;
    }
    return false;
}

// Covers from01 < time <= to01, so an event at 0.5 fires in a step from 0.2 to 0.5 and not again
// in the next from 0.5 to 0.7. Events run in the order added, not by time.
void Animator::FireEvents(const AnimationClip& clip, float from01, float to01, bool includeStart) {
    unsigned serial = m_serial;
    for (const AnimationClip::Event& e : clip.events) {
        bool inside = e.normalizedTime > from01 && e.normalizedTime <= to01;
        if (includeStart && e.normalizedTime == from01) inside = true;
        if (!inside || !e.callback) continue;
        e.callback();
        if (serial != m_serial) return;  // the callback switched state
    }
}

void Animator::Step(float dt) {
    if (m_current.empty()) {
        if (m_default.empty()) return;
        Enter(m_default, 0);
    }
    if (TryTriggers()) return;
    auto it = m_states.find(m_current);
    if (it == m_states.end()) return;
    const AnimationClip& clip = it->second;
    unsigned serial = m_serial;
    float d = clip.duration;
    auto endTransition = m_endTransitions.find(m_current);
    bool hasEnd = endTransition != m_endTransitions.end() && HasState(endTransition->second);
    dt = std::max(0.f, dt);

    if (d <= 0) {
        clip.Apply(1, gameObject());
        if (hasEnd && serial == m_serial) Enter(endTransition->second, 0);
        return;
    }
    float prev = m_time;
    m_time += dt;
    // Snaps to a whole number of passes: with d = 1, a sum of 0.999995 becomes 1, so the end is
    // reached in this step and not one frame late.
    if (std::fabs(m_time - std::round(m_time / d) * d) < kTimeSlack) m_time = std::round(m_time / d) * d;
    if (!clip.loop) {
        float t = std::min(m_time / d, 1.f);
        FireEvents(clip, prev / d, t, false);
        if (serial != m_serial) return;
        clip.Apply(t, gameObject());
        if (m_time >= d) {
            // Held at the end, so later steps cover an empty event range and just reapply the last
            // pose.
            m_time = d;
            if (hasEnd) Enter(endTransition->second, 0);
        }
        return;
    }
    // A long step may cross several passes. With d = 1, going from 0.9 to 2.1 fires (0.9, 1], then
    // [0, 1], then [0, 0.1]. Passes after the first include their start, otherwise events at 0
    // would be lost on each wrap.
    int firstPass = static_cast<int>(std::floor(prev / d));
    int lastPass = static_cast<int>(std::floor(m_time / d));
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        float lo = pass == firstPass ? prev / d - static_cast<float>(pass) : 0.f;
        float hi = pass == lastPass ? m_time / d - static_cast<float>(pass) : 1.f;
        FireEvents(clip, lo, hi, pass != firstPass);
        if (serial != m_serial) return;
    }
    clip.Apply(std::fmod(m_time, d) / d, gameObject());
    if (hasEnd && m_time >= d) Enter(endTransition->second, 0);
}

void Animator::Start() {
    if (m_current.empty() && !m_default.empty()) Enter(m_default, 0);
}

void Animator::Update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Step(dt * speed);
}

} // namespace eng

#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/tween/Ease.h"

namespace eng {

class GameObject;

/// A code-defined animation: a length, whether it loops, and what it does to the object over time —
/// a sampling function, keyframed tracks, or both — plus callbacks at chosen points.
struct AnimationClip {
    /// What a track drives. Position is the anchored position; alpha goes to a CanvasGroup when the object
    /// has one, else to its Graphic's colour.
    enum class Property { Scale, ScaleX, ScaleY, PositionX, PositionY, Rotation, Alpha };
    struct Keyframe {
        /// Seconds from the clip's start.
        float time = 0;
        float value = 0;
        /// Ease of the stretch that ends at this key.
        Ease ease = Ease::Linear;
    };
    struct Track {
        Property property = Property::Scale;
        std::vector<Keyframe> keys;
        /// The value at `seconds`: held before the first key and after the last.
        [[nodiscard]] float Evaluate(float seconds) const;
    };
    struct Event {
        /// 0..1 of the clip.
        float normalizedTime = 0;
        std::function<void()> callback;
    };

    float duration = 1;
    bool loop = false;
    /// Called with the clip's progress 0..1 each frame the state plays.
    std::function<void(float t01, GameObject&)> sample;
    std::vector<Track> tracks;
    std::vector<Event> events;

    /// Adds a keyframed track (keys sorted by time); returns the clip for chaining.
    AnimationClip& AddTrack(Property property, std::vector<Keyframe> keys);
    /// Adds a callback at a point of the clip (once per pass; every loop for looping clips).
    AnimationClip& AddEvent(float normalizedTime, std::function<void()> callback);
    /// Applies the clip at progress `t01` to `target`.
    void Apply(float t01, GameObject& target) const;
};

/// A small state machine: named states each play a clip; triggers and clip ends move between them.
/// The first state added is the default one, entered on Start unless Play() chose another.
class Animator final : public Component {
public:
    /// The `from` state name that matches every state.
    static constexpr const char* kAnyState = "*";

    /// Playback rate (1 normal, 0 frozen).
    float speed = 1;
    bool useUnscaledTime = false;
    /// With the new state's name, after every change of state.
    Signal<const std::string&> onStateEntered;

    /// Adds (or replaces) a state.
    void AddState(const std::string& name, AnimationClip clip);
    [[nodiscard]] bool HasState(const std::string& name) const { return m_states.count(name) > 0; }
    /// `trigger` moves `from` (or any state with kAnyState) to `to`.
    void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);
    /// `from` moves to `to` when its clip ends (after the first pass for looping clips).
    void AddTransition(const std::string& from, const std::string& to);

    /// Sets a trigger; it stays set until a transition uses it or ResetTrigger.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    [[nodiscard]] bool IsTriggerSet(const std::string& name) const { return m_triggers.count(name) > 0; }

    /// Switches to a state at once and applies its clip at `normalizedTime`.
    void Play(const std::string& state, float normalizedTime = 0);
    [[nodiscard]] const std::string& currentState() const { return m_current; }
    [[nodiscard]] bool IsInState(const std::string& name) const { return m_current == name; }
    /// Progress through the current state: whole passes plus the fraction (0.5 = halfway through the first).
    [[nodiscard]] float normalizedTime() const;

    /// Advances by `dt` seconds (Update does it with the frame's delta times speed).
    void Step(float dt);

    void Start() override;
    void Update() override;

private:
    struct TriggerTransition {
        std::string from, trigger, to;
    };
    void Enter(const std::string& state, float seconds);
    [[nodiscard]] bool TryTriggers();
    void FireEvents(const AnimationClip& clip, float from01, float to01, bool includeStart);

    std::map<std::string, AnimationClip> m_states;
    std::string m_default;
    std::vector<TriggerTransition> m_triggerTransitions;
    std::map<std::string, std::string> m_endTransitions;
    std::set<std::string> m_triggers;
    std::string m_current;
    /// Seconds played in the current state.
    float m_time = 0;
    /// Bumped on every state entry, so callbacks that switch state stop the step that ran them.
    unsigned m_serial = 0;
};

} // namespace eng

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace eng {
class Animator;
}

/// Holds the looping decorative tweens and animators of its object still while reduced motion is on and lets
/// them run again when it is turned off, so a switch flipped in the settings applies to scenery on show.
class MotionGate final : public eng::Component {
public:
    /// Adds a decorative looping tween to hold (returns it for chaining).
    eng::TweenPtr Hold(eng::TweenPtr tween);
    /// Adds an animator to hold.
    void Hold(eng::Animator* animator);

    /// Whether the held motion is paused now.
    [[nodiscard]] bool Paused() const { return m_paused; }

    void Start() override;
    void Update() override;

private:
    void Apply(bool pause);
    std::vector<eng::TweenPtr> m_tweens;
    std::vector<eng::Ref<eng::Animator>> m_animators;
    bool m_paused = false;
};

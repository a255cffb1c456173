#pragma once
#include <functional>

#include "engine/tween/Sequence.h"

namespace eng {
class GameObject;
class RectTransform;
} // namespace eng
class Timer;

/// Null-safe helpers, timers on objects and the damped horizontal shake.
class ExtensionMethod final {
public:
    ExtensionMethod() = delete;

    /// Shows or hides an object, only when its own active flag differs (nothing for null).
    static void SafeSetActive(eng::GameObject* object, bool active);

    /// Calls the action unless it is empty.
    template <class... Args>
    static void SafeInvoke(const std::function<void(Args...)>& action, Args... args) {
        if (action) action(args...);
    }

    /// Adds a new timer to the object.
    static Timer* CreateTimer(eng::GameObject& object);

    /// Damped shake of the local x: out by `range`, back and forth each swing `weaken` times the last, then home;
    /// the whole lasts `duration`. Returns the sequence, already playing.
    static eng::SequencePtr DoShakeLocalPosX(eng::RectTransform& transform, float duration, float range, float weaken,
                                             std::function<void()> onComplete);
};

#pragma once
#include "engine/core/Component.h"

/// Turns its object steadily, like the light rays behind a prize; stands still while reduced motion is on.
class TurningLight final : public eng::Component {
public:
    /// Degrees per second, clockwise.
    float turnSpeed = 30.f;
    /// Turns with real time (for lights shown while the game is paused).
    bool unscaled = false;

    void Update() override;
};

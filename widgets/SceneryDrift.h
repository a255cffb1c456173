#pragma once
#include "engine/core/Component.h"

/// Slides its object sideways at a steady speed and brings it back in from the other side (clouds, mist),
/// with an optional slow vertical bob.
class SceneryDrift final : public eng::Component {
public:
    /// Layout units per second along x (negative: to the left).
    float speed = 12;
    /// The anchored x range; leaving it on one side re-enters on the other.
    float wrapMin = -800, wrapMax = 800;
    /// Vertical bob in layout units and its period in seconds (0: none).
    float bobAmplitude = 0, bobPeriod = 8;

    /// Advances by `dt` seconds.
    void Step(float dt);

    void Start() override;
    void Update() override;

private:
    float m_baseY = 0;
    float m_time = 0;
    bool m_started = false;
};

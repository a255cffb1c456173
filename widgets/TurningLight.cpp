/*
 * Lowers the rotation by turnSpeed times the frame's seconds, so 30 gives a full turn in 12
 * seconds at any frame rate.
 */
#include "widgets/TurningLight.h"

#include "core/AccessibilitySettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void TurningLight::Update() {
    if (AccessibilitySettings::ReducedMotion()) return;
    const float dt = unscaled ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
    transform().localRotation -= dt * turnSpeed;
}

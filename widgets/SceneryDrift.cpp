/*
 * Moves its object along x with wrap-around and sets y from a sine around the height that Start
 * captured. Step calls Start itself if needed, so it can be driven directly.
 */
#include "widgets/SceneryDrift.h"

#include <cmath>

#include "core/AccessibilitySettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

using namespace eng;

void SceneryDrift::Start() {
    // A second capture could take a bobbed height as the base.
    if (m_started) return;
    m_started = true;
    m_baseY = transform().anchoredPosition.y;
}

void SceneryDrift::Update() {
    // Reduced motion holds the scenery where it stands.
    if (AccessibilitySettings::ReducedMotion()) return;
    Step(Time::deltaTime());
}

void SceneryDrift::Step(float dt) {
    if (!m_started) Start();
    RectTransform& rt = transform();
    float span = wrapMax - wrapMin;
    float x = rt.anchoredPosition.x + speed * dt;
    if (span > 0) {
        // Subtracting the span keeps the overshoot: with the default range, 805 becomes -795.
        if (x > wrapMax) x -= span;
        if (x < wrapMin) x += span;
    }
    m_time += dt;
    float y = m_baseY;
    if (bobAmplitude > 0 && bobPeriod > 0) y += bobAmplitude * std::sin(2 * kPi * m_time / bobPeriod);
    rt.anchoredPosition = {x, y};
}

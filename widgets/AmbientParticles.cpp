/*
 * Simulates a stream of short-lived sprites and draws each as a rotated, tinted quad. Step does
 * the moving, removing and spawning: Start runs it many times to fill the area in advance, Update
 * once per frame, and Draw just reads the resulting list. Fade, twinkle and size are computed from
 * a particle's age while drawing.
 */
#include "widgets/AmbientParticles.h"

#include <algorithm>
#include <cmath>

#include "core/AccessibilitySettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

using namespace eng;

float AmbientParticles::Rand(float lo, float hi) {
    // An empty or reversed range returns `lo` without using up a random number, so changing a
    // range between fixed and varying shifts the later draws of the same seed.
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(m_rng);
}

void AmbientParticles::Start() {
    if (m_prewarmed) return;
    m_prewarmed = true;
    // Coarse steps are enough to spread the first particles over their paths.
    for (float t = 0; t < prewarmSeconds; t += 0.1f) Step(0.1f);
}

void AmbientParticles::Update() {
    // Reduced motion freezes the ambience: the prewarmed particles stay as a still picture.
    if (AccessibilitySettings::ReducedMotion()) return;
    Step(Time::deltaTime());
}

void AmbientParticles::Spawn() {
    Rect r = transform().rect();
    Particle p;
    p.position = {r.x + r.w * Rand(spawnArea.x, spawnArea.x + spawnArea.w),
                  r.y + r.h * Rand(spawnArea.y, spawnArea.y + spawnArea.h)};
    p.velocity = {Rand(velocityMin.x, velocityMax.x), Rand(velocityMin.y, velocityMax.y)};
    p.size = Rand(sizeMin, sizeMax);
    // The lower bound keeps the age / lifetime division in Draw away from zero.
    p.lifetime = std::max(0.05f, Rand(lifetimeMin, lifetimeMax));
    p.rotation = randomStartRotation ? Rand(0, 360) : 0;
    p.rotationSpeed = Rand(rotationSpeedMin, rotationSpeedMax);
    p.phase = Rand(0, 2 * kPi);
    p.color = Color::Lerp(colorA, colorB, Rand(0, 1));
    m_particles.push_back(p);
}

void AmbientParticles::Step(float dt) {
    if (dt <= 0) return;
    Rect r = transform().rect();
    for (Particle& p : m_particles) {
        p.age += dt;
        p.position += p.velocity * dt;
        if (swayAmplitude > 0) {
            // The derivative of the sway, so the swing adds no drift.
            float w = 2 * kPi * swayFrequency;
            p.position.x += swayAmplitude * w * std::cos(w * p.age + p.phase) * dt;
        }
        p.rotation += p.rotationSpeed * dt;
    }
    const float m = cullMargin;
    // Dead particles go before births, so their places under maxParticles are free in the same
    // step.
    std::erase_if(m_particles, [&](const Particle& p) {
        return p.age >= p.lifetime || p.position.x < r.x - m || p.position.x > r.x + r.w + m ||
               p.position.y < r.y - m || p.position.y > r.y + r.h + m;
    });
    // Fractions of a birth carry over: a rate of 4 with steps of 0.1 s adds 0.4 each time, so the
    // third step reaches 1.2, spawns one and keeps 0.2. At the cap the debt is still paid off, so
    // no burst follows when room appears.
    m_spawnDebt += rate * dt;
    while (m_spawnDebt >= 1) {
        m_spawnDebt -= 1;
        if (static_cast<int>(m_particles.size()) < maxParticles) Spawn();
    }
}

void AmbientParticles::Draw(DrawContext& ctx) {
    if (!sprite || !sprite->valid()) return;
    Texture* tex = sprite->texture.get();
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Color tint = drawColor();
    for (const Particle& p : m_particles) {
        float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        float a = 1;
        if (fadeIn > 0 && t < fadeIn) a = t / fadeIn;
        // Where the two fades overlap, the lower alpha wins.
        if (fadeOut > 0 && t > 1 - fadeOut) a = std::min(a, (1 - t) / fadeOut);
        // The factor swings between 1 and 1 - twinkleDepth; a depth of 0.7 dips to 0.3.
        if (twinkleFrequency > 0)
            a *= 1 - twinkleDepth * 0.5f * (1 + std::sin(2 * kPi * twinkleFrequency * p.age + p.phase));
        if (a <= 0.003f) continue;
        // Half extents: size 20 with an end factor of 0.5 is 15 wide at mid-life, so w is 7.5.
        float w = p.size * (1 + (endSizeFactor - 1) * t) * 0.5f, h = w * aspect;
        Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * a};
        float rad = p.rotation * kPi / 180.f, cs = std::cos(rad), sn = std::sin(rad);
        Vec2 ax{cs * w, sn * w}, ay{-sn * h, cs * h};
        // The corner order has to match `uvs`, starting at the lower left.
        Vec2 corners[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay, p.position - ax + ay};
        ctx.Quad(tex, corners, uvs, c);
    }
}

/*
 * Simulates and draws bursts of particles held in a single vector. Play and Emit append to it,
 * Update feeds the chosen frame delta to Step, which moves, ages and removes particles, and Draw
 * turns the survivors into quads. Positions are relative to this rectangle's pivot. The end of a
 * burst is detected in Step alone, so Stop empties the vector without firing onFinished.
 */
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

namespace eng {

void ParticleBurst::Play() { Emit(count); }

void ParticleBurst::Emit(int n) {
    Vec2 centre = transform().rect().Center();
    for (int i = 0; i < n; ++i) {
        Particle p;
        float angle = Random::Range(angleMin, angleMax) * kPi / 180.f;
        float speed = Random::Range(speedMin, speedMax);
        p.position = centre;
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        // The floor keeps lifetime above zero, because Draw divides age by it.
        p.lifetime = std::max(0.001f, Random::Range(lifetimeMin, lifetimeMax));
        p.rotation = Random::Range(0.f, startRotationMax);
        p.rotationSpeed = Random::Range(rotationSpeedMin, rotationSpeedMax);
        m_particles.push_back(p);
    }
}

void ParticleBurst::Stop() { m_particles.clear(); }

void ParticleBurst::Start() {
    if (playOnStart) Play();
}

void ParticleBurst::Update() { Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleBurst::Step(float dt) {
    if (m_particles.empty() || dt <= 0) return;
    // Clamped at 0 so a long frame halts particles rather than reversing them: drag 2 with dt 0.1
    // keeps 0.8 of the velocity, with dt 1 it keeps none.
    float keep = drag > 0 ? std::max(0.f, 1 - drag * dt) : 1.f;
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // The early return on an empty vector means this runs once per drained burst, not on idle
    // frames.
    if (m_particles.empty()) {
        onFinished.Invoke();
        if (destroyWhenDone) GameObject::Destroy(&gameObject());
    }
}

void ParticleBurst::Draw(DrawContext& ctx) {
    Texture* tex = nullptr;
    if (sprite) {
        if (!sprite->valid()) return;
        tex = sprite->texture.get();
    }
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Color tint = drawColor();
    for (const Particle& p : m_particles) {
        float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        float half = (startSize + (endSize - startSize) * t) * 0.5f;
        if (half <= 0) continue;
        Color c = Color::Lerp(startColor, endColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        float r = p.rotation * kPi / 180.f, cs = std::cos(r) * half, sn = std::sin(r) * half;
        // Half-edges of the rotated square; ay is ax turned by 90 degrees.
        Vec2 ax{cs, sn}, ay{-sn, cs};
        Vec2 corners[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay, p.position - ax + ay};
        ctx.Quad(tex, corners, uvs, c);
    }
}

} // namespace eng

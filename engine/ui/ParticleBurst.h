#pragma once
#include <vector>

#include "engine/core/Signal.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

/// A burst of sprite particles thrown out from the centre of this rectangle at once (coins, sparkles).
/// Particles live in this rectangle's space; draws are in this graphic, so it sorts like any other.
/// Random draws go through eng::Random so seeded runs repeat.
class ParticleBurst final : public Graphic {
public:
    ParticleBurst() { raycastTarget = false; }

    /// One live particle, in rectangle space.
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float rotation = 0;
        float rotationSpeed = 0;
        float age = 0;
        float lifetime = 1;
    };

    /// Particles per Play().
    int count = 20;
    /// Emission directions in degrees (0 is right, counter-clockwise).
    float angleMin = 0, angleMax = 360;
    /// Start speed in layout units per second.
    float speedMin = 300, speedMax = 700;
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
    /// Acceleration in layout units per second squared (y up).
    Vec2 gravity{0, -1200};
    /// Fraction of the speed lost per second (0: none).
    float drag = 0;
    float startSize = 40, endSize = 0;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    /// Degrees per second, drawn per particle.
    float rotationSpeedMin = -180, rotationSpeedMax = 180;
    /// Random start angle in degrees up to this.
    float startRotationMax = 360;
    /// Drawn per particle; plain quads when null, nothing when set but missing.
    SpritePtr sprite;
    bool playOnStart = false;
    bool useUnscaledTime = false;
    /// Destroys the object once every particle has died after a Play().
    bool destroyWhenDone = false;
    /// When the last particle of a burst dies.
    Signal<> onFinished;

    /// Emits `count` particles from the centre (on top of any still alive).
    void Play();
    /// Emits `n` particles now.
    void Emit(int n);
    /// Removes every particle at once.
    void Stop();
    [[nodiscard]] bool isPlaying() const { return !m_particles.empty(); }
    [[nodiscard]] int particleCount() const { return static_cast<int>(m_particles.size()); }
    [[nodiscard]] const std::vector<Particle>& particles() const { return m_particles; }
    /// Advances the particles by `dt` seconds (Update does it with the frame's delta).
    void Step(float dt);

    void Start() override;
    void Update() override;
    void Draw(DrawContext& ctx) override;

private:
    std::vector<Particle> m_particles;
};

} // namespace eng

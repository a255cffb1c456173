#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

/// A steady, calm stream of sprite particles over this rectangle: falling snow and petals, drifting pollen,
/// twinkling stars, fireflies. It keeps its own random source, so ambience never shifts the game's seeded draws.
class AmbientParticles final : public eng::Graphic {
public:
    AmbientParticles() { raycastTarget = false; }

    /// One live particle, in rectangle space.
    struct Particle {
        eng::Vec2 position;
        eng::Vec2 velocity;
        float size = 10;
        float rotation = 0;
        float rotationSpeed = 0;
        float age = 0;
        float lifetime = 1;
        /// Phase of the sideways sway and of the twinkle.
        float phase = 0;
        eng::Color color = eng::Color::White();
    };

    /// Drawn per particle; plain soft quads need a sprite, nothing is drawn without one.
    eng::SpritePtr sprite;
    /// Particles born per second.
    float rate = 4;
    int maxParticles = 40;
    /// Where particles are born, as fractions of the rectangle (x, y lower-left, w, h).
    eng::Rect spawnArea{0, 0, 1, 1};
    /// Start velocity in layout units per second, drawn per axis between the two.
    eng::Vec2 velocityMin{-10, -60}, velocityMax{10, -30};
    /// Sideways swing in layout units and its frequency in Hz (leaves, petals, fireflies).
    float swayAmplitude = 0, swayFrequency = 0.3f;
    float lifetimeMin = 6, lifetimeMax = 10;
    /// Width of a particle in layout units; its height is width times aspect.
    float sizeMin = 10, sizeMax = 20;
    float aspect = 1;
    /// Size at the end of life as a multiple of the start size.
    float endSizeFactor = 1;
    float rotationSpeedMin = 0, rotationSpeedMax = 0;
    bool randomStartRotation = false;
    /// Each particle takes a colour between these two.
    eng::Color colorA = eng::Color::White(), colorB = eng::Color::White();
    /// Fractions of the life spent fading in and out.
    float fadeIn = 0.15f, fadeOut = 0.25f;
    /// Alpha pulse frequency in Hz (0: steady) and how deep it dips (0..1).
    float twinkleFrequency = 0, twinkleDepth = 0.7f;
    /// Seconds simulated when the object starts, so the screen is already populated.
    float prewarmSeconds = 0;
    /// Particles leaving the rectangle by more than this margin die early.
    float cullMargin = 80;

    /// Restarts the random source (each layer seeds its own streams).
    void SetSeed(std::uint32_t seed) { m_rng.seed(seed); }
    /// Advances by `dt` seconds: births, motion and deaths.
    void Step(float dt);
    /// Removes every particle.
    void Clear() { m_particles.clear(); m_spawnDebt = 0; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(m_particles.size()); }
    [[nodiscard]] const std::vector<Particle>& particles() const { return m_particles; }

    void Start() override;
    void Update() override;
    void Draw(eng::DrawContext& ctx) override;

private:
    float Rand(float lo, float hi);
    void Spawn();

    std::vector<Particle> m_particles;
    std::minstd_rand m_rng{12345};
    float m_spawnDebt = 0;
    bool m_prewarmed = false;
};

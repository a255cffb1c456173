#pragma once
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ParticleBurst.h"

/// The look of a particle burst as data; fields left out keep the burst's defaults.
struct BurstPreset {
    const char* sprite = nullptr;
    int count = 20;
    eng::Vec2 gravity{0, -1200};
    float speedMin = 300, speedMax = 700;
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;

    /// Sets these fields of `burst`.
    void ApplyTo(eng::ParticleBurst& burst) const {
        if (sprite) burst.sprite = eng::Resources::LoadSprite(sprite);
        burst.count = count;
        burst.gravity = gravity;
        burst.speedMin = speedMin;
        burst.speedMax = speedMax;
        burst.lifetimeMin = lifetimeMin;
        burst.lifetimeMax = lifetimeMax;
    }
};

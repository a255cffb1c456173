/*
 * Paints white and light grey sprites pixel by pixel from formulas. Each public function hands a
 * shading lambda to Make, which runs it for each pixel, packs the results into RGBA bytes and
 * wraps them in a texture. The sprite is kept in a function-local static, so the first call does
 * the painting and later calls share that same object; changing it through one caller changes it
 * for the others.
 */
#include "widgets/EffectTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

using namespace eng;

namespace {

// Clamps before easing, so inputs outside the two edges give exactly 0 or 1. The edges must
// differ, or the division breaks. Smooth(0, 0.12, 0.03) has t = 0.25 and returns about 0.16.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

/// A white sprite whose alpha (and grey level) come from `shade` at pixel centres in -1..1 coordinates.
SpritePtr Make(const std::string& name, int w, int h, const std::function<void(float, float, float&, float&)>& shade) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = (x + 0.5f) / static_cast<float>(w) * 2 - 1;
            float v = 1 - (y + 0.5f) / static_cast<float>(h) * 2;  // up is +1
            // A shade that leaves grey alone gets pure white; one that leaves alpha alone gets a
            // transparent pixel.
            float alpha = 0, grey = 1;
            shade(u, v, alpha, grey);
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            // The clamp must come before the cast, because converting an out-of-range float to a
            // byte is undefined. Fractions are cut off, so 0.5 becomes 127.
            auto g = static_cast<uint8_t>(std::clamp(grey, 0.f, 1.f) * 255);
            rgba[i] = rgba[i + 1] = rgba[i + 2] = g;
            rgba[i + 3] = static_cast<uint8_t>(std::clamp(alpha, 0.f, 1.f) * 255);
        }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = Texture::FromPixels(w, h, rgba.data(), name);
    return sprite;
}

} // namespace

SpritePtr EffectTextures::SoftDot() {
    static SpritePtr s = Make("fx_soft_dot", 64, 64, [](float u, float v, float& a, float&) {
        // Capping the distance at 1 keeps the corners clear: uncapped, d * d would near 2 there, k
        // would near -1 and its square would be almost opaque.
        float d = std::min(1.f, std::sqrt(u * u + v * v));
        float k = 1 - d * d;
        a = k * k;
    });
    return s;
}

SpritePtr EffectTextures::Petal() {
    static SpritePtr s = Make("fx_petal", 48, 64, [](float u, float v, float& a, float& g) {
        // Wider near the bottom, narrowing to a rounded tip at the top.
        float half = 0.95f * std::sqrt(std::max(0.f, 1 - v * v)) * (0.75f - 0.25f * v);
        // Distance inside the outline, negative outside, where Smooth gives 0. The half width is
        // about 0.72 at v = -0.5 but 0.51 at v = 0.5.
        float edge = half - std::abs(u);
        a = Smooth(0, 0.12f, edge) * Smooth(-1, -0.85f, v);
        g = 0.86f + 0.14f * (1 - std::abs(u));
    });
    return s;
}

SpritePtr EffectTextures::Leaf() {
    static SpritePtr s = Make("fx_leaf", 40, 72, [](float u, float v, float& a, float& g) {
        float half = 0.9f * (1 - v * v);
        float edge = half - std::abs(u);
        a = Smooth(0, 0.1f, edge);
        // Pixel centres lie at u = 0.025, 0.075 and so on, so the vein is two pixels wide.
        g = std::abs(u) < 0.06f ? 0.72f : 0.9f + 0.1f * std::abs(u);
    });
    return s;
}

SpritePtr EffectTextures::Cloud() {
    static SpritePtr s = Make("fx_cloud", 256, 128, [](float u, float v, float& a, float& g) {
        struct Puff {
            float x, y, r;
        };
        // In units of the sprite's half height: x runs -2..2, y -1..1.
        static const Puff puffs[] = {{-1.15f, -0.3f, 0.5f}, {-0.4f, 0.02f, 0.75f}, {0.5f, -0.08f, 0.62f},
                                     {1.25f, -0.38f, 0.45f}, {-0.3f, -0.45f, 0.5f}, {0.65f, -0.45f, 0.48f}};
        // Doubling u matches the 2:1 sprite, which keeps the puffs round. The largest depth inside
        // a puff wins, so overlaps merge without seams.
        float x = u * 2, best = -1;
        for (const Puff& p : puffs) {
            float dx = x - p.x, dy = v - p.y;
            best = std::max(best, p.r - std::sqrt(dx * dx + dy * dy));
        }
        // The second factor trims the puffs that reach down to -0.95, giving the flat base.
        a = Smooth(0, 0.06f, best) * Smooth(-0.92f, -0.8f, v);
        // A faint cool underside, as the painted clouds have.
        g = 0.95f + 0.05f * Smooth(-0.8f, -0.3f, v);
    });
    return s;
}

SpritePtr EffectTextures::Ray() {
    static SpritePtr s = Make("fx_ray", 48, 256, [](float u, float v, float& a, float&) {
        float across = std::exp(-u * u * 5);
        // Full strength is reached at v = 0.6, then the top edge eases down to 0.4.
        float along = Smooth(-1, 0.6f, v) * (1 - Smooth(0.85f, 1, v) * 0.6f);
        a = across * along;
    });
    return s;
}

SpritePtr EffectTextures::Band() {
    static SpritePtr s = Make("fx_band", 256, 64, [](float u, float v, float& a, float&) {
        a = std::exp(-v * v * 3.5f) * Smooth(-1, -0.55f, u) * (1 - Smooth(0.55f, 1, u));
    });
    return s;
}

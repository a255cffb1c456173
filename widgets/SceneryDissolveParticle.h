#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace eng {
class Texture;
}

/// The dissolve of an old scenery picture: the picture, cut into small tiles over this rectangle, breaks
/// away piece by piece; each piece floats up, turns, shrinks and fades.
class SceneryDissolveParticle final : public eng::Graphic {
public:
    SceneryDissolveParticle() { raycastTarget = false; }

    /// One piece of the picture, in rectangle space.
    struct Piece {
        eng::Vec2 home;
        eng::Vec2 position;
        eng::Vec2 velocity;
        /// uv rectangle of the piece (x, y top-left, w, h).
        eng::Rect uv;
        float rotation = 0;
        float rotationSpeed = 0;
        /// Seconds after Play() before the piece leaves its place.
        float delay = 0;
        float lifetime = 1;
        float age = 0;
    };

    int columns = 24;
    int rows = 42;
    /// The latest a piece leaves its place, in seconds after Play().
    float spreadSeconds = 1.0f;
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;

    /// The emission shape: the picture and the part of it the pieces show (uv, x and y from the top-left).
    void SetShape(std::shared_ptr<eng::Texture> texture, eng::Rect uvRect = {0, 0, 1, 1});
    [[nodiscard]] const std::shared_ptr<eng::Texture>& shapeTexture() const { return m_texture; }
    /// Cuts the shape into pieces and starts them; nothing without a shape.
    void Play();
    void Stop() { m_pieces.clear(); }
    [[nodiscard]] bool isPlaying() const { return !m_pieces.empty(); }
    [[nodiscard]] int pieceCount() const { return static_cast<int>(m_pieces.size()); }
    /// Advances by `dt` seconds.
    void Step(float dt);

    void Update() override;
    void Draw(eng::DrawContext& ctx) override;

private:
    float Rand(float lo, float hi);

    std::shared_ptr<eng::Texture> m_texture;
    eng::Rect m_uv{0, 0, 1, 1};
    std::vector<Piece> m_pieces;
    std::minstd_rand m_rng{777};
};

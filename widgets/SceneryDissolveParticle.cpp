/*
 * Cuts a texture into a grid of tiles and animates their break-up. SetShape supplies the picture,
 * Play builds the pieces, Update passes the frame time to Step, and Draw turns each remaining
 * piece into a quad. Playing ends when Step has erased the last piece. Columns and rows must not
 * change meanwhile, because Draw derives the tile size from them again.
 */
#include "widgets/SceneryDissolveParticle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

using namespace eng;

float SceneryDissolveParticle::Rand(float lo, float hi) {
    // Equal or reversed bounds give lo, as the distribution needs lo <= hi.
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(m_rng);
}

void SceneryDissolveParticle::SetShape(std::shared_ptr<Texture> texture, Rect uvRect) {
    m_texture = std::move(texture);
    m_uv = uvRect;
}

void SceneryDissolveParticle::Play() {
    m_pieces.clear();
    if (!m_texture || columns <= 0 || rows <= 0) return;
    Rect r = transform().rect();
    float pw = r.w / static_cast<float>(columns), ph = r.h / static_cast<float>(rows);
    m_pieces.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            Piece p;
            // Rectangle y grows upwards while uv y grows downwards, so row 0 is placed at the top:
            // with r.y = 0, height 420 and 42 rows, its centre is at 415.
            p.home = {r.x + (static_cast<float>(col) + 0.5f) * pw, r.y + r.h - (static_cast<float>(row) + 0.5f) * ph};
            p.position = p.home;
            p.uv = {m_uv.x + m_uv.w * static_cast<float>(col) / static_cast<float>(columns),
                    m_uv.y + m_uv.h * static_cast<float>(row) / static_cast<float>(rows),
                    m_uv.w / static_cast<float>(columns), m_uv.h / static_cast<float>(rows)};
            // A soft diagonal sweep from the top-left corner, broken up so it never reads as a wipe.
            float sweep = (static_cast<float>(row) / static_cast<float>(rows) +
                           static_cast<float>(col) / static_cast<float>(columns)) * 0.5f;
            // The weights 0.7 and 0.3 sum to 1, which keeps the delay within spreadSeconds. Row 21
            // of 42 and column 12 of 24 give a sweep of 0.5, hence a delay of 0.35 to 0.65 s when
            // the spread is 1.
            p.delay = std::clamp(sweep * 0.7f + Rand(0, 0.3f), 0.f, 1.f) * spreadSeconds;
            p.velocity = {Rand(-70, 70), Rand(40, 200)};
            p.rotationSpeed = Rand(-70, 70);
            p.lifetime = Rand(lifetimeMin, lifetimeMax);
            m_pieces.push_back(p);
        }
}

void SceneryDissolveParticle::Update() { Step(Time::deltaTime()); }

void SceneryDissolveParticle::Step(float dt) {
    if (m_pieces.empty() || dt <= 0) return;
    for (Piece& p : m_pieces) {
        p.age += dt;
        float moving = p.age - p.delay;
        // A waiting piece ages but stays at home, and Draw still shows it at full alpha.
        if (moving <= 0) continue;
        p.velocity.y += 140 * dt;  // pieces rise a little faster as they go, like ash in warm air
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    // A piece goes once its moving time reaches its lifetime, the point where its alpha has fallen
    // to 0, so nothing pops out of view.
    std::erase_if(m_pieces, [](const Piece& p) { return p.age - p.delay >= p.lifetime; });
}

void SceneryDissolveParticle::Draw(DrawContext& ctx) {
    if (m_pieces.empty() || !m_texture || !m_texture->valid()) return;
    Rect r = transform().rect();
    float hw = r.w / static_cast<float>(columns) * 0.5f, hh = r.h / static_cast<float>(rows) * 0.5f;
    Color tint = drawColor();
    for (const Piece& p : m_pieces) {
        float t = std::clamp((p.age - p.delay) / p.lifetime, 0.f, 1.f);
        float scale = 1 - 0.65f * t;
        // Fades faster than it shrinks: at t = 0.5 the scale is 0.675 but alpha only 0.375.
        float alpha = (1 - t) * (1 - t * 0.5f);
        // Slightly oversized in place so neighbours overlap and no seams show before the break-up.
        float grow = t <= 0 ? 1.04f : scale;
        float rad = p.rotation * kPi / 180.f, cs = std::cos(rad), sn = std::sin(rad);
        // Half extents of the tile turned by its rotation; adding and subtracting them gives the
        // corners.
        Vec2 ax{cs * hw * grow, sn * hw * grow}, ay{-sn * hh * grow, cs * hh * grow};
        Vec2 corners[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay, p.position - ax + ay};
        const Rect& uv = p.uv;
        // Same order as the corners, starting bottom-left, where the larger uv y belongs.
        Vec2 uvs[4] = {{uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}, {uv.x + uv.w, uv.y}, {uv.x, uv.y}};
        ctx.Quad(m_texture.get(), corners, uvs, {tint.r, tint.g, tint.b, tint.a * alpha});
    }
}

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Affine.h"

namespace eng {

class Texture;

/// What a graphic draws into: quads in its own rectangle space, turned into pixels here.
class DrawContext final {
public:
    DrawContext(const Affine& localToLayout, float alpha) : m_matrix(localToLayout), m_alpha(alpha) {}

    [[nodiscard]] const Affine& matrix() const { return m_matrix; }
    [[nodiscard]] float alpha() const { return m_alpha; }
    /// Adds a quad given by four local corners (bottom-left, bottom-right, top-right, top-left) and uvs.
    void Quad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color);
    /// Adds an axis-aligned local rectangle with a uv rectangle (u0,v0 top-left .. u1,v1 bottom-right).
    void Rectangle(Texture* texture, const Rect& local, Rect uv, Color color);
    /// Adds a triangle fan / arbitrary triangles in local space.
    void Triangles(Texture* texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                   const std::vector<int>& indices, Color color);

    struct Batch {
        Texture* texture = nullptr;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    [[nodiscard]] std::vector<Batch>& batches() { return m_batches; }

private:
    Batch& BatchFor(Texture* texture);
    Affine m_matrix;
    float m_alpha;
    std::vector<Batch> m_batches;
};

/// Base of everything visible: a colour, whether it catches the pointer, and its geometry.
class Graphic : public Component {
public:
    Color color = Color::White();
    /// Whether pointer hit tests stop at this graphic.
    bool raycastTarget = true;

    /// Fills the draw context with this graphic's geometry (alpha of canvas groups already applied there).
    virtual void Draw(DrawContext& ctx) = 0;
    /// Whether a point in this graphic's rectangle space hits it (default: inside the rectangle).
    [[nodiscard]] virtual bool HitLocal(Vec2 local) const;

    void SetAlpha(float a) { color.a = a; }
    /// A multiplier over the colour used by controls for their press state.
    void SetTint(Color t) { m_tint = t; }
    [[nodiscard]] Color tint() const { return m_tint; }
    /// Colour as drawn: colour times tint.
    [[nodiscard]] Color drawColor() const {
        return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a};
    }

private:
    Color m_tint = Color::White();
};

} // namespace eng

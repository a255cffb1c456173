#pragma once
#include <span>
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
    /// Starts over for another graphic, keeping the storage.
    void Reset(const Affine& localToLayout, float alpha);

    [[nodiscard]] const Affine& matrix() const { return m_matrix; }
    [[nodiscard]] float alpha() const { return m_alpha; }
    /// Adds a quad given by four local corners (bottom-left, bottom-right, top-right, top-left) and uvs.
    void Quad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color);
    /// Adds an axis-aligned local rectangle with a uv rectangle (u0,v0 top-left .. u1,v1 bottom-right).
    void Rectangle(Texture* texture, const Rect& local, Rect uv, Color color);
    /// Adds a triangle fan / arbitrary triangles in local space.
    void Triangles(Texture* texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                   const std::vector<int>& indices, Color color);

    /// Triangles sharing a texture, or (`copy`) one axis-aligned pixel rectangle drawn as a texture copy.
    struct Batch {
        Texture* texture = nullptr;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        bool copy = false;
        /// Copy: target pixel rectangle, source uv rectangle (origin top-left), tint.
        Rect pixels;
        Rect uv;
        Color color;
        /// The whole texture's size on screen in pixels, when known (for rasterising it at that size).
        int drawnWidth = 0, drawnHeight = 0;
    };
    [[nodiscard]] std::span<Batch> batches() { return {m_batches.data(), m_used}; }
    [[nodiscard]] size_t batchCount() const { return m_used; }
    /// Sends the batches to the device in order.
    void Submit(RenderDevice& device);

private:
    Batch& BatchFor(Texture* texture);
    Batch& NewBatch();
    Affine m_matrix;
    float m_alpha;
    // Batches past m_used are spares kept for their storage.
    std::vector<Batch> m_batches;
    size_t m_used = 0;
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
    /// A rectangle of its own space this graphic paints fully opaque when drawn now, if it has one; what lies
    /// behind such a rectangle covering the screen need not be drawn.
    [[nodiscard]] virtual bool OpaqueRect(Rect& local) { (void)local; return false; }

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

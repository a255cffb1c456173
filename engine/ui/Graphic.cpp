/*
 * Collects a frame's shapes into batches, in pixels, and hands them to the render device. Reset
 * sets the matrix and alpha for the shapes that follow; Rectangle, Quad and Triangles then add to
 * batches, and Submit sends these in the order they were made, so later shapes land on top.
 * Upright rectangles become texture copies, the rest indexed triangles.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

namespace eng {

void DrawContext::Reset(const Affine& localToLayout, float alpha) {
    m_matrix = localToLayout;
    m_alpha = alpha;
    m_used = 0;
}

DrawContext::Batch& DrawContext::NewBatch() {
    if (m_used == m_batches.size()) m_batches.emplace_back();
    Batch& b = m_batches[m_used++];
    b.vertices.clear();
    b.indices.clear();
    b.copy = false;
    b.drawnWidth = b.drawnHeight = 0;
    // A reused batch keeps its vectors' storage: no allocation per graphic and frame.
    return b;
}

// Only the last batch may be extended: joining an earlier one would draw the shape beneath what
// came between. Textures A, B, A therefore make three batches.
DrawContext::Batch& DrawContext::BatchFor(Texture* texture) {
    if (m_used > 0 && !m_batches[m_used - 1].copy && m_batches[m_used - 1].texture == texture) return m_batches[m_used - 1];
    Batch& b = NewBatch();
    b.texture = texture;
    return b;
}

// Stops at m_used, since batches beyond it are leftovers kept for their storage. The count is not
// cleared here; Reset does that.
void DrawContext::Submit(RenderDevice& device) {
    for (size_t i = 0; i < m_used; ++i) {
        Batch& b = m_batches[i];
        if (b.copy) device.DrawCopy(b.texture, b.pixels, b.uv, b.color);
        else device.DrawTriangles(b.texture, b.vertices, b.indices, b.drawnWidth, b.drawnHeight);
    }
}

// Corners must run around the outline, as both triangles share the diagonal from 0 to 2. Indices
// are shifted by the vertices already in the batch: after one quad, the next uses 4, 5, 6 and 4,
// 6, 7.
void DrawContext::Quad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    Batch& b = BatchFor(texture);
    int base = static_cast<int>(b.vertices.size());
    color.a *= m_alpha;
    for (int i = 0; i < 4; ++i)
        b.vertices.push_back(Vertex{Screen::LayoutToPixel(m_matrix.Apply(corners[i])), color, uvs[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + i);
}

void DrawContext::Rectangle(Texture* texture, const Rect& r, Rect uv, Color color) {
    if (r.w <= 0 || r.h <= 0) return;
    // Unrotated, unskewed and unmirrored: a copy of the texture, far cheaper than triangles in software.
    constexpr float kAxisEpsilon = 1e-5f;
    if (std::fabs(m_matrix.b) < kAxisEpsilon && std::fabs(m_matrix.c) < kAxisEpsilon && m_matrix.a > 0 && m_matrix.d > 0 &&
        uv.w > 0 && uv.h > 0) {
        // Layout y grows upwards and pixel y downwards, so the top-left pixel comes from r.y + r.h
        // and the height below is positive.
        const Vec2 tl = Screen::LayoutToPixel(m_matrix.Apply({r.x, r.y + r.h}));
        const Vec2 br = Screen::LayoutToPixel(m_matrix.Apply({r.x + r.w, r.y}));
        Batch& b = NewBatch();
        b.copy = true;
        b.texture = texture;
        b.pixels = {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
        b.uv = uv;
        b.color = {color.r, color.g, color.b, color.a * m_alpha};
        return;
    }
    // The pixel width the whole texture would have at this scale: 100 pixels showing half of it
    // (uv.w = 0.5) give 200. The lower bound avoids dividing by zero, and fabs allows mirrored
    // uvs.
    const float drawnW = r.w * m_matrix.ScaleX() * Screen::scaleFactor() / std::max(1e-4f, std::fabs(uv.w));
    const float drawnH = r.h * m_matrix.ScaleY() * Screen::scaleFactor() / std::max(1e-4f, std::fabs(uv.h));
    const size_t first = m_used;
    // Large rectangles go out as a grid of tiles sharing whole edges: the software rasteriser needs small
    // triangles, and splitting them here (rather than triangle by triangle) leaves no cracks between pieces.
    constexpr float kTilePixels = 256;
    float pixels = Screen::scaleFactor();
    // 600 pixels across give ceil(2.34) = 3 tiles of 200; a tiny rectangle still gets one.
    int nx = std::max(1, static_cast<int>(std::ceil(r.w * m_matrix.ScaleX() * pixels / kTilePixels)));
    int ny = std::max(1, static_cast<int>(std::ceil(r.h * m_matrix.ScaleY() * pixels / kTilePixels)));
    for (int iy = 0; iy < ny; ++iy)
        for (int ix = 0; ix < nx; ++ix) {
            // One tile's x1 and the next one's x0 come from the same division, so shared edges
            // match exactly.
            float x0 = static_cast<float>(ix) / nx, x1 = static_cast<float>(ix + 1) / nx;
            float y0 = static_cast<float>(iy) / ny, y1 = static_cast<float>(iy + 1) / ny;
            Vec2 c[4] = {{r.x + r.w * x0, r.y + r.h * y0}, {r.x + r.w * x1, r.y + r.h * y0},
                         {r.x + r.w * x1, r.y + r.h * y1}, {r.x + r.w * x0, r.y + r.h * y1}};
            // uv rect: x,y = top-left, w,h = extent; v grows downwards in textures while y grows upwards.
            float u0 = uv.x + uv.w * x0, u1 = uv.x + uv.w * x1;
            float v0 = uv.y + uv.h * (1 - y0), v1 = uv.y + uv.h * (1 - y1);
            Vec2 t[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            Quad(texture, c, t, color);
        }
    // Starts one batch early because the first quad may have joined the batch that was last before
    // this call. The maximum keeps the largest size among rectangles sharing a batch.
    for (size_t i = first > 0 ? first - 1 : 0; i < m_used; ++i)
        if (!m_batches[i].copy && m_batches[i].texture == texture) {
            m_batches[i].drawnWidth = std::max(m_batches[i].drawnWidth, static_cast<int>(drawnW));
            m_batches[i].drawnHeight = std::max(m_batches[i].drawnHeight, static_cast<int>(drawnH));
        }
}

// Indices count from this call's own points and are shifted to their place in the batch. Points
// without a uv get a default Vec2.
void DrawContext::Triangles(Texture* texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                            const std::vector<int>& indices, Color color) {
    Batch& b = BatchFor(texture);
    int base = static_cast<int>(b.vertices.size());
    color.a *= m_alpha;
    for (size_t i = 0; i < points.size(); ++i)
        b.vertices.push_back(
            Vertex{Screen::LayoutToPixel(m_matrix.Apply(points[i])), color, i < uvs.size() ? uvs[i] : Vec2{}});
    for (int i : indices) b.indices.push_back(base + i);
}

// Tests the plain rectangle, so transparent parts of the graphic count as hit too.
bool Graphic::HitLocal(Vec2 local) const { return transform().rect().Contains(local); }

} // namespace eng

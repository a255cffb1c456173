#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

namespace eng {

DrawContext::Batch& DrawContext::BatchFor(Texture* texture) {
    if (m_batches.empty() || m_batches.back().texture != texture) m_batches.push_back(Batch{texture, {}, {}});
    return m_batches.back();
}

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
    // Large rectangles go out as a grid of tiles sharing whole edges: the software rasteriser needs small
    // triangles, and splitting them here (rather than triangle by triangle) leaves no cracks between pieces.
    constexpr float kTilePixels = 256;
    float pixels = Screen::scaleFactor();
    int nx = std::max(1, static_cast<int>(std::ceil(r.w * m_matrix.ScaleX() * pixels / kTilePixels)));
    int ny = std::max(1, static_cast<int>(std::ceil(r.h * m_matrix.ScaleY() * pixels / kTilePixels)));
    for (int iy = 0; iy < ny; ++iy)
        for (int ix = 0; ix < nx; ++ix) {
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
}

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

bool Graphic::HitLocal(Vec2 local) const { return transform().rect().Contains(local); }

} // namespace eng

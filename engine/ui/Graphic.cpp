#include "engine/ui/Graphic.h"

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
    Vec2 c[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    // uv rect: x,y = top-left, w,h = extent; v grows downwards in textures.
    Vec2 t[4] = {{uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}, {uv.x + uv.w, uv.y}, {uv.x, uv.y}};
    Quad(texture, c, t, color);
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

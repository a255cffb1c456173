/*
 * Builds a thick line as a triangle list: one quad per segment, then joints at the bends, then
 * optional round ends. Drawing and hit testing both start from LocalPoints, which hides whether
 * the points were given in world or local space. Drawing uses the generated triangles, while hit
 * testing measures the distance to the centre line.
 */
#include "engine/ui/LineSegment.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

namespace eng {

namespace {

// Positive when b points to the left of a, with y upwards.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// A half disc (or, with `full`, a whole disc) of `radius` around `c`, facing `dir`.
void AddDisc(std::vector<Vec2>& v, std::vector<int>& idx, Vec2 c, Vec2 dir, float radius, int segments, bool full) {
    // Starting a quarter turn before the facing direction centres the half disc on it: facing (1,
    // 0), the arc runs from -90 to 90 degrees.
    float base = std::atan2(dir.y, dir.x) - kPi * 0.5f;
    float sweep = full ? 2 * kPi : kPi;
    int steps = std::max(2, full ? segments * 2 : segments);
    // Indices are relative to this vertex because the list already holds other shapes.
    int centre = static_cast<int>(v.size());
    v.push_back(c);
    for (int i = 0; i <= steps; ++i) {
        float a = base + sweep * static_cast<float>(i) / static_cast<float>(steps);
        v.push_back(c + Vec2{std::cos(a), std::sin(a)} * radius);
        if (i > 0) {
            idx.push_back(centre);
            idx.push_back(centre + i);
            idx.push_back(centre + i + 1);
        }
    }
}

}  // namespace

void LineSegment::SetLastPoint(Vec2 p) {
    if (m_points.empty()) m_points.push_back(p);
    else m_points.back() = p;
}

std::vector<Vec2> LineSegment::LocalPoints() const {
    if (!worldSpace) return m_points;
    // Inverted once for all points, which go from world to layout and then into this rectangle.
    Affine toLocal = transform().LocalToLayout().Inverse();
    std::vector<Vec2> out;
    out.reserve(m_points.size());
    for (Vec2 p : m_points) out.push_back(toLocal.Apply(Screen::WorldToLayout(p)));
    return out;
}

void LineSegment::BuildGeometry(std::vector<Vec2>& v, std::vector<int>& idx) const {
    v.clear();
    idx.clear();
    std::vector<Vec2> pts = LocalPoints();
    // Repeated points would give segments without a direction.
    pts.erase(std::unique(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return Vec2::Distance(a, b) < 1e-4f; }),
              pts.end());
    float half = width * 0.5f;
    if (half <= 0 || pts.empty()) return;
    // Points that all merged into one leave a dot with round caps and nothing without them.
    if (pts.size() == 1) {
        if (roundCaps) AddDisc(v, idx, pts[0], {1, 0}, half, capSegments, true);
        return;
    }
    std::vector<Vec2> normals;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 d = pts[i + 1] - pts[i];
        float len = d.Length();
        // The merge above keeps neighbours at least 1e-4 apart, so this division has a usable
        // length.
        Vec2 dir = d / len;
        // The normal points left of the direction. For (0, 0) to (20, 0) at width 10 it is (0, 1),
        // and the quad spans y from -5 to 5.
        Vec2 n{-dir.y, dir.x};
        normals.push_back(n);
        int b = static_cast<int>(v.size());
        // bottom-left, bottom-right, top-right, top-left along the segment
        v.push_back(pts[i] - n * half);
        v.push_back(pts[i + 1] - n * half);
        v.push_back(pts[i + 1] + n * half);
        v.push_back(pts[i] + n * half);
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(b + k);
    }
    // Joints: a disc when round, else a wedge closing the gap on the outer side of the bend.
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        Vec2 n0 = normals[i - 1], n1 = normals[i];
        if (roundCaps) {
            AddDisc(v, idx, pts[i], {1, 0}, half, capSegments, true);
            continue;
        }
        // Rotates each normal back into its segment's direction.
        Vec2 d0{n0.y, -n0.x}, d1{n1.y, -n1.x};
        float turn = Cross(d0, d1);
        // Segments running straight on or straight back have no outer side to fill.
        if (std::fabs(turn) < 1e-6f) continue;
        // Going right then up gives a turn of 1, so side is -1. At half width 5 the wedge reaches
        // from the bend to (0, -5) and (5, 0), the open outer corner.
        float side = turn > 0 ? -1.f : 1.f;  // turning left opens the right side
        int b = static_cast<int>(v.size());
        v.push_back(pts[i]);
        v.push_back(pts[i] + n0 * (half * side));
        v.push_back(pts[i] + n1 * (half * side));
        for (int k : {0, 1, 2}) idx.push_back(b + k);
    }
    if (roundCaps) {
        Vec2 first = pts[1] - pts[0], last = pts.back() - pts[pts.size() - 2];
        // The first direction is negated so that both caps face away from the line.
        AddDisc(v, idx, pts[0], -first / first.Length(), half, capSegments, false);
        AddDisc(v, idx, pts.back(), last / last.Length(), half, capSegments, false);
    }
}

void LineSegment::Draw(DrawContext& ctx) {
    std::vector<Vec2> v;
    std::vector<int> idx;
    BuildGeometry(v, idx);
    if (idx.empty()) return;
    ctx.Triangles(nullptr, v, {}, idx, drawColor());
}

bool LineSegment::HitLocal(Vec2 p) const {
    std::vector<Vec2> pts = LocalPoints();
    float half = width * 0.5f;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i + 1 == pts.size()) {
            if (pts.size() == 1 && Vec2::Distance(p, pts[0]) <= half) return true;
            break;
        }
        Vec2 a = pts[i], d = pts[i + 1] - a;
        float len2 = d.x * d.x + d.y * d.y;
        // Projects the point onto the segment and clamps to its ends. For (0, 0) to (20, 0) at
        // width 10, the point (25, 3) gives t = 1.25, clamped to 1, and a distance of about 5.8, a
        // miss. Points are not merged here, so a zero-length segment tests its start point. The
        // hit area has round ends whatever roundCaps says.
        float t = len2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.f, 1.f) : 0.f;
        if (Vec2::Distance(p, a + d * t) <= half) return true;
    }
    return false;
}

} // namespace eng

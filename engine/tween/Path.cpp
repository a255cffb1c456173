/*
 * Each factory reduces its input to one chain of cubic Bézier control points, and Build measures
 * that chain into m_lengths, the running length at evenly spaced parameter values. PointAt and
 * DirectionAt pass a fraction of the length to Locate, which turns it into a segment and a
 * parameter for Point or Tangent. An empty m_lengths marks a path without segments, and both
 * queries test for it before calling Locate. After a change to the control points Build must run
 * again, or the table no longer fits the curve.
 */
#include "engine/tween/Path.h"

#include <algorithm>

namespace eng {

Path Path::Linear(const std::vector<Vec3>& points) {
    Path path;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            path.m_points.push_back(points[0]);
            continue;
        }
        // Control points at the thirds keep the parameter proportional to length: one sample is exact.
        Vec3 a = points[i - 1], b = points[i];
        path.m_points.push_back(a + (b - a) * (1.f / 3));
        path.m_points.push_back(a + (b - a) * (2.f / 3));
        path.m_points.push_back(b);
    }
    path.Build(1);
    return path;
}

Path Path::CatmullRom(const std::vector<Vec3>& points, int resolution) {
    Path path;
    if (points.empty()) return path;
    path.m_points.push_back(points[0]);
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec3 p1 = points[i], p2 = points[i + 1];
        // The ends are mirrored so the curve leaves the first point and reaches the last one straight on.
        Vec3 p0 = i > 0 ? points[i - 1] : p1 * 2 - p2;
        Vec3 p3 = i + 2 < n ? points[i + 2] : p2 * 2 - p1;
        // The curve's tangent at p1 is (p2 - p0) / 2 and a Bézier handle is a third of the
        // tangent, hence the sixth. For points 0, 6, 6 on one axis the first segment has p0 = -6
        // and p3 = 6, which puts its control points at 2 and 5.
        path.m_points.push_back(p1 + (p2 - p0) * (1.f / 6));
        path.m_points.push_back(p2 - (p3 - p1) * (1.f / 6));
        path.m_points.push_back(p2);
    }
    path.Build(resolution);
    return path;
}

Path Path::CubicBezier(Vec3 start, const std::vector<BezierSegment>& segments, int resolution) {
    Path path;
    path.m_points.push_back(start);
    for (const BezierSegment& s : segments) {
        path.m_points.push_back(s.c1);
        path.m_points.push_back(s.c2);
        path.m_points.push_back(s.end);
    }
    path.Build(resolution);
    return path;
}

Path Path::FromWaypoints(Vec3 start, const std::vector<Vec3>& waypoints, PathType type, int resolution) {
    switch (type) {
    case PathType::Linear: {
        std::vector<Vec3> points{start};
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        return Linear(points);
    }
    case PathType::CatmullRom: {
        std::vector<Vec3> points{start};
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        return CatmullRom(points, resolution);
    }
    case PathType::CubicBezier: {
        std::vector<BezierSegment> segments;
        // A group arrives as end, c1, c2 and is reordered here. One or two waypoints left over
        // form no segment: five waypoints give one.
        for (size_t i = 0; i + 2 < waypoints.size(); i += 3)
            segments.push_back({waypoints[i + 1], waypoints[i + 2], waypoints[i]});
        return CubicBezier(start, segments, resolution);
    }
    }
    return {};
}

void Path::Build(int resolution) {
    m_resolution = std::max(1, resolution);
    m_lengths.clear();
    const size_t segments = SegmentCount();
    if (segments == 0) return;
    m_lengths.reserve(segments * m_resolution + 1);
    m_lengths.push_back(0);
    for (size_t s = 0; s < segments; ++s) {
        for (int j = 0; j < m_resolution; ++j) {
            float a = static_cast<float>(j) / m_resolution, b = static_cast<float>(j + 1) / m_resolution;
            // Entry s * m_resolution + j + 1 is the length at the end of piece j of segment s; two
            // segments at resolution 10 give 21 entries.
            m_lengths.push_back(m_lengths.back() + Arc(s, a, b));
        }
    }
}

float Path::Arc(size_t segment, float a, float b) const {
    // Simpson's rule on the speed; over one sample interval the speed is smooth enough for it.
    float m = (a + b) / 2;
    return (b - a) / 6 *
        (Tangent(segment, a).Length() + 4 * Tangent(segment, m).Length() + Tangent(segment, b).Length());
}

Vec3 Path::Point(size_t segment, float u) const {
    const Vec3* p = &m_points[segment * 3];
    float v = 1 - u;
    return p[0] * (v * v * v) + p[1] * (3 * v * v * u) + p[2] * (3 * v * u * u) + p[3] * (u * u * u);
}

// The derivative of Point by u, so its length is the speed that Arc integrates and Locate divides
// by.
Vec3 Path::Tangent(size_t segment, float u) const {
    const Vec3* p = &m_points[segment * 3];
    float v = 1 - u;
    return (p[1] - p[0]) * (3 * v * v) + (p[2] - p[1]) * (6 * v * u) + (p[3] - p[2]) * (3 * u * u);
}

// Needs a built path with at least one segment. The search skips entry 0, so sample - 1 is a valid
// index even for a target of 0.
void Path::Locate(float fraction, size_t& segment, float& u) const {
    const float target = std::clamp(fraction, 0.f, 1.f) * Length();
    // First sample at or past the target length, then Newton steps on the length inside that interval:
    // the speed can change a lot between samples, so interpolating the parameter alone would surge.
    auto it = std::lower_bound(m_lengths.begin() + 1, m_lengths.end(), target);
    size_t sample = it == m_lengths.end() ? m_lengths.size() - 1 : static_cast<size_t>(it - m_lengths.begin());
    float before = m_lengths[sample - 1], after = m_lengths[sample];
    // With resolution 10, sample 14 gives index 13: segment 1, between u = 0.3 and u = 0.4.
    size_t index = sample - 1;
    segment = index / m_resolution;
    float a = static_cast<float>(index % m_resolution) / m_resolution;
    float b = a + 1.f / m_resolution;
    // A piece of zero length has nothing to divide by, so its end is taken.
    float within = after > before ? (target - before) / (after - before) : 1.f;
    u = a + (b - a) * within;
    const float wanted = target - before;
    for (int i = 0; i < 4 && after > before; ++i) {
        float speed = Tangent(segment, u).Length();
        if (speed <= 1e-6f) break;
        // The length error divided by the speed is the parameter correction. The clamp keeps u
        // inside the piece that the table chose, and the speed test above avoids dividing by
        // almost zero.
        u = std::clamp(u - (Arc(segment, a, u) - wanted) / speed, a, b);
    }
}

Vec3 Path::PointAt(float fraction) const {
    if (m_lengths.empty()) return Start();
    size_t segment = 0;
    float u = 0;
    Locate(fraction, segment, u);
    return Point(segment, u);
}

Vec3 Path::DirectionAt(float fraction) const {
    if (m_lengths.empty()) return {};
    size_t segment = 0;
    float u = 0;
    Locate(fraction, segment, u);
    Vec3 d = Tangent(segment, u);
    float length = d.Length();
    if (length <= 1e-6f) {
        // A control point on its end point gives no tangent there; the chord still points the way.
        d = Point(segment, std::min(1.f, u + 0.01f)) - Point(segment, std::max(0.f, u - 0.01f));
        length = d.Length();
    }
    // When all the points coincide even the chord is zero, and the result is the zero vector.
    return length > 1e-6f ? d * (1 / length) : Vec3{};
}

} // namespace eng

#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace eng {

/// How waypoints are joined.
enum class PathType : std::uint8_t {
    Linear,      ///< straight lines between the points
    CatmullRom,  ///< a smooth curve through every point
    CubicBezier, ///< waypoints in groups of three: end point, first control point, second control point
};

/// One cubic Bézier piece starting where the previous one ended.
struct BezierSegment {
    Vec3 c1;  ///< control point near the segment's start
    Vec3 c2;  ///< control point near the segment's end
    Vec3 end;
};

/// A curve made of cubic Bézier segments, measured so that a point can be found by travelled length.
/// Each segment is measured in `resolution` pieces into a length table; the point at a length is then
/// refined inside its piece, so even the default resolution keeps the speed steady.
class Path final {
public:
    Path() = default;

    /// Straight lines through the points.
    [[nodiscard]] static Path Linear(const std::vector<Vec3>& points);
    /// A Catmull-Rom curve through the points.
    [[nodiscard]] static Path CatmullRom(const std::vector<Vec3>& points, int resolution = 10);
    /// Bézier segments from `start`.
    [[nodiscard]] static Path CubicBezier(Vec3 start, const std::vector<BezierSegment>& segments, int resolution = 10);
    /// A path from `start` through waypoints laid out for `type` (CubicBezier: groups of end, c1, c2).
    [[nodiscard]] static Path FromWaypoints(Vec3 start, const std::vector<Vec3>& waypoints, PathType type,
                                            int resolution = 10);

    /// Total length.
    [[nodiscard]] float Length() const { return m_lengths.empty() ? 0.f : m_lengths.back(); }
    /// The point reached after `fraction` (0..1, clamped) of the length.
    [[nodiscard]] Vec3 PointAt(float fraction) const;
    /// Unit direction of travel at `fraction` of the length (zero for an empty path).
    [[nodiscard]] Vec3 DirectionAt(float fraction) const;
    /// Number of Bézier segments.
    [[nodiscard]] size_t SegmentCount() const { return m_points.size() < 4 ? 0 : (m_points.size() - 1) / 3; }
    /// First point.
    [[nodiscard]] Vec3 Start() const { return m_points.empty() ? Vec3{} : m_points.front(); }
    /// Last point.
    [[nodiscard]] Vec3 End() const { return m_points.empty() ? Vec3{} : m_points.back(); }

private:
    void Build(int resolution);
    void Locate(float fraction, size_t& segment, float& u) const;
    [[nodiscard]] float Arc(size_t segment, float a, float b) const;
    [[nodiscard]] Vec3 Point(size_t segment, float u) const;
    [[nodiscard]] Vec3 Tangent(size_t segment, float u) const;

    std::vector<Vec3> m_points;   ///< 3 n + 1 control points of n segments
    std::vector<float> m_lengths; ///< length travelled at each sample
    int m_resolution = 1;
};

} // namespace eng

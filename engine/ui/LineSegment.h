#pragma once
#include <vector>

#include "engine/ui/Graphic.h"

namespace eng {

/// A thick line through two or more points: a quad per segment, with round caps and joints on request
/// (the swipe line that links the chosen letters). Points are in this object's rectangle space, or in
/// world units with `worldSpace`.
class LineSegment final : public Graphic {
public:
    LineSegment() { raycastTarget = false; }

    /// Full thickness, in this object's rectangle units.
    float width = 10;
    /// Half discs at both ends and at every joint.
    bool roundCaps = false;
    /// Triangles per half disc of a round cap.
    int capSegments = 8;
    /// Points are world positions (converted through this object's transform when drawn).
    bool worldSpace = false;

    /// A single segment from `a` to `b`.
    void SetPoints(Vec2 a, Vec2 b) { m_points = {a, b}; }
    void SetPoints(std::vector<Vec2> points) { m_points = std::move(points); }
    void AddPoint(Vec2 p) { m_points.push_back(p); }
    /// Moves the last point (the free end that follows the finger); adds one when there is none.
    void SetLastPoint(Vec2 p);
    void ClearPoints() { m_points.clear(); }
    [[nodiscard]] const std::vector<Vec2>& points() const { return m_points; }
    /// The points in this object's rectangle space.
    [[nodiscard]] std::vector<Vec2> LocalPoints() const;

    /// The triangles drawn, in rectangle space: vertices and index triples.
    void BuildGeometry(std::vector<Vec2>& vertices, std::vector<int>& indices) const;

    void Draw(DrawContext& ctx) override;
    /// Hits within half the width of the line.
    [[nodiscard]] bool HitLocal(Vec2 local) const override;

private:
    std::vector<Vec2> m_points;
};

} // namespace eng

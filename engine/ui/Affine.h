#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace eng {

/// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    [[nodiscard]] static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    [[nodiscard]] static Affine Rotate(float degrees) {
        float r = degrees * kPi / 180.f, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    [[nodiscard]] Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    [[nodiscard]] float Determinant() const { return a * d - b * c; }
    /// Whether the transform squashes the plane (a zero scale): nothing under it can be hit.
    [[nodiscard]] bool IsSingular() const { return std::fabs(Determinant()) < 1e-9f; }
    [[nodiscard]] Affine Inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// Uniform-ish scale factor (for sizing text and line widths).
    [[nodiscard]] float ScaleX() const { return std::sqrt(a * a + b * b); }
    [[nodiscard]] float ScaleY() const { return std::sqrt(c * c + d * d); }
    [[nodiscard]] float RotationDegrees() const { return std::atan2(b, a) * 180.f / kPi; }
};

} // namespace eng

#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Affine.h"

namespace eng {

class GameObject;

/// Placement of an object in its parent's rectangle, in layout units (y up).
/// Anchors and pivot work like the usual UI toolkits: the anchors fix reference points in the parent
/// rectangle, the pivot is the point of this rectangle the anchored position moves.
class RectTransform final {
public:
    explicit RectTransform(GameObject& owner) : m_owner(owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    /// Rotation about the screen normal, degrees, counter-clockwise.
    float localRotation = 0;

    /// Sets anchors to a point and the size to `size`.
    void SetAnchoredRect(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});
    /// Stretches over the parent with margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// This rectangle in its own space (origin at the pivot).
    [[nodiscard]] Rect rect() const;
    [[nodiscard]] Vec2 size() const { Rect r = rect(); return {r.w, r.h}; }
    /// Sets the size along the current anchors.
    void SetSize(Vec2 size);

    /// Pivot position in the parent's space (anchor reference point plus anchored position).
    [[nodiscard]] Vec2 localPosition() const;
    void SetLocalPosition(Vec2 p);

    /// Transform from this rectangle's space to screen layout space (origin screen centre, y up).
    [[nodiscard]] Affine LocalToLayout() const;
    [[nodiscard]] Vec2 LayoutPosition() const { return LocalToLayout().Apply({0, 0}); }
    void SetLayoutPosition(Vec2 p);

    /// Position in world units (the camera shows 10 units vertically, origin at the screen centre).
    [[nodiscard]] Vec2 position() const;
    void SetPosition(Vec2 world);
    /// Axis-aligned bounds in layout space.
    [[nodiscard]] Rect LayoutBounds() const;
    /// Whether a layout-space point lies inside this (possibly rotated) rectangle.
    [[nodiscard]] bool ContainsLayoutPoint(Vec2 p) const;

    [[nodiscard]] GameObject& gameObject() const { return m_owner; }
    [[nodiscard]] RectTransform* parent() const;

private:
    [[nodiscard]] Rect ParentRect() const;
    void AnchorPoints(Vec2& lo, Vec2& hi) const;

    GameObject& m_owner;
};

} // namespace eng

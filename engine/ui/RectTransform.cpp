/*
 * Resolves anchors, pivot and offsets into rectangles and transforms, on demand and without
 * caching. Both rect and localPosition start from AnchorPoints, which reads the parent's rect, so
 * a query climbs the hierarchy up to the canvas. LocalToLayout chains the local transforms the
 * same way, and the layout and world setters work backwards to anchoredPosition. A rectangle's own
 * space has its origin at its pivot.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

namespace eng {

RectTransform* RectTransform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = parent()) return p->rect();
    // Roots sit in the screen canvas, centred on the origin.
    Vec2 c = Screen::canvasSize();
    return {-c.x * 0.5f, -c.y * 0.5f, c.x, c.y};
}

void RectTransform::AnchorPoints(Vec2& lo, Vec2& hi) const {
    Rect pr = ParentRect();
    lo = {pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
    hi = {pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
}

Rect RectTransform::rect() const {
    Vec2 lo, hi;
    AnchorPoints(lo, hi);
    // sizeDelta is added to the anchor span: a 400 wide parent with anchors 0 and 1 and sizeDelta
    // -20 gives 380, while equal anchors make sizeDelta the size itself.
    float w = hi.x - lo.x + sizeDelta.x, h = hi.y - lo.y + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 lo, hi;
    AnchorPoints(lo, hi);
    sizeDelta = {size.x - (hi.x - lo.x), size.y - (hi.y - lo.y)};
}

Vec2 RectTransform::localPosition() const {
    Vec2 lo, hi;
    AnchorPoints(lo, hi);
    Vec2 ref{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    return ref + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vec2 p) { anchoredPosition += p - localPosition(); }

void RectTransform::SetAnchoredRect(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Uneven margins shift the centre: left 10 and right 30 give sizeDelta -40 and a shift of -10,
    // so in a centred 400 wide parent the edges land at -190 and 170.
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

Affine RectTransform::LocalToLayout() const {
    // Scale applies first, then rotation, both about the pivot, and last the move into the
    // parent's space.
    Affine local = Affine::Translate(localPosition()) * Affine::Rotate(localRotation) *
                   Affine::Scale(localScale.x, localScale.y);
    if (RectTransform* p = parent()) return p->LocalToLayout() * local;
    return local;
}

void RectTransform::SetLayoutPosition(Vec2 p) {
    if (RectTransform* par = parent()) SetLocalPosition(par->LocalToLayout().Inverse().Apply(p));
    else SetLocalPosition(p);
}

Vec2 RectTransform::position() const { return Screen::LayoutToWorld(LayoutPosition()); }

void RectTransform::SetPosition(Vec2 world) { SetLayoutPosition(Screen::WorldToLayout(world)); }

Rect RectTransform::LayoutBounds() const {
    Rect r = rect();
    Affine m = LocalToLayout();
    Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                   m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsLayoutPoint(Vec2 p) const {
    Affine m = LocalToLayout();
    // The singular test has to come first, since a zero scale has no inverse; such a rectangle
    // contains no point.
    return !m.IsSingular() && rect().Contains(m.Inverse().Apply(p));
}

} // namespace eng

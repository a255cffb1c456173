/*
 * Moves a content rectangle within a view by drag, fling and elastic return. The drag handlers
 * place the content from the pointer, while Update runs inertia and spring-back when no drag is
 * active, samples velocity during one, and then compares bounds with the stored ones to notify
 * listeners. Bounds are measured in view space but anchoredPosition lives in the content parent's
 * space, so displacements are converted between the two. Both paths ask CalculateOffset how far
 * the content lies outside the view.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eng {

namespace {

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.w : r.h; }

/// How far an over-stretched content shows: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // With a view of 1000, a pull of 100 shows as about 52; the result approaches viewSize as the
    // pull grows.
    float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

/// A critically damped spring towards `target` (the classic game-toolkit smooth damp).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // An approximation of exp(-x) that shrinks towards 0 for large steps, so a long frame does not
    // blow up the spring.
    float ex = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * ex;
    float out = target + (change + temp) * ex;
    // Passing the target within this step snaps to it and zeroes the speed, so the spring does not
    // swing past the edge.
    if ((originalTo - current > 0) == (out > originalTo)) {
        out = originalTo;
        speed = dt > 0 ? (out - originalTo) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform& ScrollRect::viewRect() const {
    if (GameObject* v = viewport.Get()) return v->transform();
    return transform();
}

// Makes the next Update record a baseline without firing onValueChanged.
void ScrollRect::OnEnable() { m_hasPrev = false; }

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
}

ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    Bounds b;
    RectTransform& view = viewRect();
    b.view = view.rect();
    GameObject* c = content.Get();
    if (!c) {
        b.content = b.view;
        return b;
    }
    RectTransform& ct = c->transform();
    Affine toView = view.LocalToLayout().Inverse() * ct.LocalToLayout();
    Rect r = ct.rect();
    Vec2 pts[4] = {toView.Apply({r.x, r.y}), toView.Apply({r.x + r.w, r.y}), toView.Apply({r.x, r.y + r.h}),
                   toView.Apply({r.x + r.w, r.y + r.h})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const Vec2& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    b.content = {x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    float ex = b.view.w - b.content.w, ey = b.view.h - b.content.h;
    // The padding grows away from the pivot: with a 500 wide view, 300 wide content and pivot 1, x
    // drops by 200 and the right edge stays put. CalculateOffset relies on this, since content at
    // least as large as the view can leave a gap at one edge only.
    if (ex > 0) {
        b.content.x -= ex * ct.pivot.x;
        b.content.w = b.view.w;
    }
    if (ey > 0) {
        b.content.y -= ey * ct.pivot.y;
        b.content.h = b.view.h;
    }
    return b;
}

Vec2 ScrollRect::CalculateOffset(const Bounds& b, Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float lo = Min(b.content, axis) + Axis(delta, axis);
        float hi = lo + Size(b.content, axis);
        float viewLo = Min(b.view, axis), viewHi = viewLo + Size(b.view, axis);
        float minOffset = viewLo - lo, maxOffset = viewHi - hi;
        // With a view from 0 to 500 and content landing at 30 to 830, minOffset is -30 and closes
        // the gap at the low edge. The tolerance ignores rounding noise.
        if (minOffset < -0.001f) Axis(offset, axis) = minOffset;
        else if (maxOffset > 0.001f) Axis(offset, axis) = maxOffset;
    }
    return offset;
}

Vec2 ScrollRect::ToContentParent(Vec2 layout) const {
    GameObject* c = content.Get();
    // A root's parent space is layout space itself, so the point needs no conversion.
    if (!c || !c->parent()) return layout;
    return c->parent()->transform().LocalToLayout().Inverse().Apply(layout);
}

Vec2 ScrollRect::ViewVectorToContentParent(Vec2 v) const {
    Vec2 layout = viewRect().LocalToLayout().ApplyVector(v);
    GameObject* c = content.Get();
    if (!c || !c->parent()) return layout;
    return c->parent()->transform().LocalToLayout().Inverse().ApplyVector(layout);
}

Vec2 ScrollRect::ContentParentVectorToView(Vec2 v) const {
    GameObject* c = content.Get();
    Vec2 layout = (c && c->parent()) ? c->parent()->transform().LocalToLayout().ApplyVector(v) : v;
    return viewRect().LocalToLayout().Inverse().ApplyVector(layout);
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
    GameObject* c = content.Get();
    if (!c) return;
    Vec2& p = c->transform().anchoredPosition;
    // A locked axis keeps its present coordinate, whatever the caller computed.
    if (!horizontal) anchored.x = p.x;
    if (!vertical) anchored.y = p.y;
    p = anchored;
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds b = ComputeBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Size(b.content, axis) - Size(b.view, axis);
        // Content that fits has no range to divide by, so the result is 0 or 1. Otherwise 800 tall
        // content in a 500 tall view hides 300, and a content edge 150 below the view's gives 0.5.
        if (hidden <= 0.001f) Axis(out, axis) = Min(b.view, axis) > Min(b.content, axis) + 0.001f ? 1.f : 0.f;
        else Axis(out, axis) = (Min(b.view, axis) - Min(b.content, axis)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    GameObject* c = content.Get();
    if (!c) return;
    Bounds b = ComputeBounds();
    float hidden = Size(b.content, axis) - Size(b.view, axis);
    // Inverse of normalizedPosition: value 1 with 300 hidden puts the content's low edge 300 below
    // the view's, which shows the top. The value is not clamped here.
    float wantedMin = Min(b.view, axis) - value * hidden;
    Vec2 deltaView;
    Axis(deltaView, axis) = wantedMin - Min(b.content, axis);
    Vec2& p = c->transform().anchoredPosition;
    p += ViewVectorToContentParent(deltaView);
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedAxis(value.x, 0);
    SetNormalizedAxis(value.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

void ScrollRect::Update() {
    GameObject* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // A reference, so later reads of anchored see what SetContentPosition wrote.
    Vec2& anchored = c->transform().anchoredPosition;

    // Touching the list again catches a fling.
    if (!m_dragging && Input::GetMouseButtonDown(0) && viewRect().ContainsLayoutPoint(Input::pointerPosition()))
        m_velocity = {};

    Bounds b = ComputeBounds();
    Vec2 offset = ViewVectorToContentParent(CalculateOffset(b, {}));
    if (dt > 0 && !m_dragging && (offset != Vec2{} || m_velocity != Vec2{})) {
        Vec2 pos = anchored;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(m_velocity, axis);
            if (axis == 0 ? !horizontal : !vertical) {
                v = 0;
                continue;
            }
            float off = Axis(offset, axis);
            if (movementType == MovementType::Elastic && off != 0) {
                float& p = Axis(pos, axis);
                // The speed v carries over between frames, so a fling that crosses the edge flows
                // into the pull back.
                p = SmoothDamp(p, p + off, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: two steps of
                // half a second keep 0.367 each, about 0.135 together.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(pos, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vec2 move = pos - anchored;
            // b predates this frame's move, so the move goes in as the delta.
            pos += ViewVectorToContentParent(CalculateOffset(b, ContentParentVectorToView(move)));
        }
        SetContentPosition(pos);
    }

    if (dt > 0 && m_dragging && inertia) {
        Vec2 fresh = (anchored - m_prevPosition) / dt;
        // At dt 0.016 the newest sample weighs 0.16, so one jerky frame does not decide the
        // release speed.
        m_velocity = Vec2::Lerp(m_velocity, fresh, std::min(1.f, dt * 10));
    }

    Bounds now = ComputeBounds();
    bool changed = now.view != m_prevView || now.content != m_prevContent || anchored != m_prevPosition;
    if (changed || !m_hasPrev) {
        bool notify = m_hasPrev;
        m_prevView = now.view;
        m_prevContent = now.content;
        m_prevPosition = anchored;
        m_hasPrev = true;
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    GameObject* c = content.Get();
    if (!c || !isActiveAndEnabled()) return;
    m_velocity = {};
    m_pointerStart = ToContentParent(e.position);
    // OnDrag works from these two start points, not from the previous event, so the rubber-band
    // reduction does not build up over the drag.
    m_contentStart = c->transform().anchoredPosition;
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    GameObject* c = content.Get();
    if (!m_dragging || !c) return;
    Vec2 current = c->transform().anchoredPosition;
    Vec2 pos = m_contentStart + (ToContentParent(e.position) - m_pointerStart);
    if (!horizontal) pos.x = current.x;
    if (!vertical) pos.y = current.y;
    Bounds b = ComputeBounds();
    Vec2 move = pos - current;
    Vec2 offset = ViewVectorToContentParent(CalculateOffset(b, ContentParentVectorToView(move)));
    pos += offset;
    if (movementType == MovementType::Elastic) {
        // pos already sits at the edge here, so an offset of -100 in a 1000 wide view leaves the
        // content about 52 past it.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, b.view.w);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, b.view.h);
    }
    SetContentPosition(pos);
}

// The velocity is kept, so the next Update can carry on with inertia.
void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

} // namespace eng

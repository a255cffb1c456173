#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/input/PointerEvents.h"

namespace eng {

class GameObject;
class RectTransform;

/// A scroll view: dragging moves `content` inside `viewport`, with inertia after release and an elastic
/// pull back when dragged past an edge. The viewport clips with a RectMask2D; some graphic on the scroll
/// object or the viewport must catch the pointer for drags that start between the items.
class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    /// What happens when the content is moved past the viewport's edges.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// The moving rectangle, normally a child of the viewport.
    Ref<GameObject> content;
    /// The visible window; the scroll object itself when null.
    Ref<GameObject> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the elastic pull back takes, roughly.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the velocity kept after one second of free movement.
    float decelerationRate = 0.135f;
    /// Fired with the normalized position whenever the content moved (checked once per frame).
    Signal<Vec2> onValueChanged;

    /// (0,0) shows the bottom-left end of the content, (1,1) the top-right; vertical 1 is the top.
    [[nodiscard]] Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    [[nodiscard]] float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    /// Content speed in layout units per second (the content's parent space).
    [[nodiscard]] Vec2 velocity() const { return m_velocity; }
    void SetVelocity(Vec2 v) { m_velocity = v; }
    /// Ends inertia and elastic movement at once.
    void StopMovement() { m_velocity = {}; }
    [[nodiscard]] bool dragging() const { return m_dragging; }

    /// The viewport's rectangle transform (the scroll object's own when no viewport is set).
    [[nodiscard]] RectTransform& viewRect() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    /// Content bounds and view bounds, both in the viewport's rectangle space.
    struct Bounds {
        Rect view;
        Rect content;
    };
    [[nodiscard]] Bounds ComputeBounds() const;
    /// How far the content must move (viewport space) to come back inside after moving by `delta`.
    [[nodiscard]] Vec2 CalculateOffset(const Bounds& b, Vec2 delta) const;
    /// A layout point in the space the content's anchored position lives in.
    [[nodiscard]] Vec2 ToContentParent(Vec2 layout) const;
    /// A viewport-space vector in the content's parent space.
    [[nodiscard]] Vec2 ViewVectorToContentParent(Vec2 v) const;
    [[nodiscard]] Vec2 ContentParentVectorToView(Vec2 v) const;
    void SetContentPosition(Vec2 anchored);
    void SetNormalizedAxis(float value, int axis);

    Vec2 m_velocity;
    bool m_dragging = false;
    Vec2 m_pointerStart;
    Vec2 m_contentStart;
    Vec2 m_prevPosition;
    Rect m_prevView, m_prevContent;
    bool m_hasPrev = false;
};

} // namespace eng

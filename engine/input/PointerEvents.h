/*
 * Defines the data and the handler interfaces for pointer events. A component opts in by deriving
 * from the interfaces it wants, and the dispatcher finds them with dynamic_cast. Handlers get the
 * event by non-const reference, so what one changes is seen by those called after it.
 */
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;

/// One pointer event; positions in layout units (origin screen centre, y up).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the previous record, in layout units; zero on a press.
    Vec2 delta;
    bool dragging = false;
    // Chosen at the press and kept until the next one, wherever the pointer goes.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    /// The object first hit under the pointer.
    Ref<GameObject> pointerCurrentRaycast;
    /// The same position in world units.
    [[nodiscard]] Vec2 worldPosition() const;
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };

} // namespace eng

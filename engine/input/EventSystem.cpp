/*
 * Dispatches queued pointer records to UI handlers. Each record is hit-tested, the hit object and
 * its ancestors are searched with FindHandler, and the matching handlers on the object found are
 * called through Send. The targets picked in Down are kept in m_data and m_clickTarget, and Move
 * and Up work from those, so a drag keeps its object when the pointer leaves it. Records must be
 * processed in order, since each one builds on the state left by the last.
 */
#include "engine/input/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace eng {

EventSystem& EventSystem::Get() {
    static EventSystem s;
    return s;
}

// Calls fn on every enabled component of this one object that implements T, not just the first.
// Parents are not visited, so callers resolve the target beforehand. A null target is a no-op.
template <class T, class Fn>
static void Send(GameObject* target, Fn fn) {
    if (!target) return;
    for (auto& c : target->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<T*>(c.get())) fn(*h);
    }
}

void EventSystem::Process(const std::vector<Input::PointerRecord>& records) {
    for (auto& r : records) {
        switch (r.action) {
            case Input::PointerAction::Down: Down(r); break;
            case Input::PointerAction::Move: Move(r); break;
            case Input::PointerAction::Up: Up(r); break;
        }
    }
}

void EventSystem::Reset() {
    m_pressed = false;
    m_data = PointerEventData{};
    m_clickTarget.Reset();
    m_hover.Reset();
}

void EventSystem::Down(const Input::PointerRecord& r) {
    // A second press without a release first ends the old one at the new position, so its up and
    // end-drag events go out before m_data is cleared.
    if (m_pressed) Up(r);
    m_data = PointerEventData{};
    m_data.pointerId = r.id;
    m_data.position = m_data.pressPosition = r.layout;
    GameObject* hit = UiSystem::Get().HitTest(r.layout);
    m_data.pointerCurrentRaycast = hit;
    m_pressed = true;
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    m_clickTarget = FindHandler<IPointerClickHandler>(hit);
    m_data.pointerDrag = FindHandler<IDragHandler>(hit);
    // An object that handles only the start of a drag can still be the drag target.
    if (!m_data.pointerDrag) m_data.pointerDrag = FindHandler<IBeginDragHandler>(hit);
    // With no down handler the click target counts as pressed, so it can still receive the up
    // event.
    m_data.pointerPress = press ? press : m_clickTarget.Get();
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
}

void EventSystem::Move(const Input::PointerRecord& r) {
    Vec2 previous = m_data.position;
    m_data.position = r.layout;
    m_data.delta = r.layout - previous;
    GameObject* hit = UiSystem::Get().HitTest(r.layout);
    GameObject* hover = FindHandler<IPointerEnterHandler>(hit);
    // Hover is tracked with or without a press; exit goes to the old object before enter goes to
    // the new one.
    if (hover != m_hover.Get()) {
        Send<IPointerExitHandler>(m_hover.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(m_data); });
        m_hover = hover;
        Send<IPointerEnterHandler>(hover, [&](IPointerEnterHandler& h) { h.OnPointerEnter(m_data); });
    }
    if (!m_pressed) return;
    m_data.pointerCurrentRaycast = hit;
    GameObject* drag = m_data.pointerDrag.Get();
    if (!m_data.dragging && drag) {
        // The threshold is in pixels, so the layout distance is scaled first: 6 units at a scale
        // factor of 2 give 12, which passes the default of 10.
        float moved = Vec2::Distance(r.layout, m_data.pressPosition) * Screen::scaleFactor();
        if (moved >= static_cast<float>(pixelDragThreshold)) {
            m_data.dragging = true;
            // A drag taken by another object than the pressed one cancels the click.
            if (drag != m_clickTarget.Get()) m_clickTarget.Reset();
            Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(m_data); });
        }
    }
    // The move that crosses the threshold sends both the begin and the first drag event.
    if (m_data.dragging)
        Send<IDragHandler>(m_data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(m_data); });
}

void EventSystem::Up(const Input::PointerRecord& r) {
    if (!m_pressed) return;
    m_data.delta = r.layout - m_data.position;
    m_data.position = r.layout;
    GameObject* hit = UiSystem::Get().HitTest(r.layout);
    m_data.pointerCurrentRaycast = hit;
    m_pressed = false;
    GameObject* press = m_data.pointerPress.Get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
    GameObject* click = m_clickTarget.Get();
    // A click needs the release to resolve to the same click handler as the press. It is sent
    // after up and before end-drag.
    if (click && FindHandler<IPointerClickHandler>(hit) == click)
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
    if (m_data.dragging)
        Send<IEndDragHandler>(m_data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(m_data); });
    m_data.dragging = false;
    m_clickTarget.Reset();
}

} // namespace eng

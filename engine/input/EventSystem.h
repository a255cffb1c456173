#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"

namespace eng {

class GameObject;

/// Turns raw pointer records into down/up/click/drag events on the objects under the pointer.
class EventSystem final {
public:
    static EventSystem& Get();

    /// Pixels the pointer must travel before a press becomes a drag.
    int pixelDragThreshold = 10;

    void Process(const std::vector<Input::PointerRecord>& records);
    /// Forgets pressed and dragged objects (scene switches).
    void Reset();
    /// The object handling `T` on `start` or its nearest ancestor that has one.
    template <class T> static GameObject* FindHandler(GameObject* start, T** handler = nullptr);

private:
    void Down(const Input::PointerRecord& r);
    void Move(const Input::PointerRecord& r);
    void Up(const Input::PointerRecord& r);
    PointerEventData m_data;
    bool m_pressed = false;
    Ref<GameObject> m_clickTarget;
    Ref<GameObject> m_hover;
};

template <class T>
GameObject* EventSystem::FindHandler(GameObject* start, T** handler) {
    for (GameObject* o = start; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<T*>(c.get())) {
                if (handler) *handler = h;
                return o;
            }
        }
    }
    return nullptr;
}

} // namespace eng

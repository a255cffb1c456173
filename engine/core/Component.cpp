/*
 * Passes a component's questions about name, transform and activity to its GameObject, and its
 * routines to the shared scheduler. GameObject::Attach fills in m_gameObject, so a component must
 * be attached before these are used.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace eng {

Component::~Component() = default;

RectTransform& Component::transform() const { return m_gameObject->transform(); }
const std::string& Component::name() const { return m_gameObject->name(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // On an inactive or not yet awoken component only the flag changes; GameObject reads it later
    // and calls OnEnable then if needed.
    if (!m_gameObject->activeInHierarchy() || !m_awoken) return;
    if (enabled && !m_enableCalled) {
        m_enableCalled = true;
        OnEnable();
    } else if (!enabled && m_enableCalled) {
        m_enableCalled = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject->activeInHierarchy() && !m_gameObject->IsDestroying();
}

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineScheduler::Get().Start(std::move(routine), this); }

void Component::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { RoutineScheduler::Get().StopAll(this); }

} // namespace eng

#pragma once
#include <coroutine>
#include <string>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class RectTransform;
class Routine;
class RoutineHandle;

/// Base of every behaviour attached to a GameObject. Hooks run on the main thread.
class Component : public Object {
public:
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    [[nodiscard]] GameObject& gameObject() const { return *m_gameObject; }
    [[nodiscard]] RectTransform& transform() const;
    [[nodiscard]] const std::string& name() const;

    /// A disabled component gets no Update and no pointer events.
    [[nodiscard]] bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component; it stops when the object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Component lookups on the owning object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_started = false;
    bool m_awoken = false;
    bool m_enableCalled = false;
};

} // namespace eng

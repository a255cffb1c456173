/*
 * Holds a tree in which ownership runs downwards: an object owns its children and components
 * through unique_ptr, while parent and scene are plain back pointers. Pointers handed out by
 * Create, AddComponent and the lookups are borrowed and must not be deleted by the caller.
 * Component lookups scan the components by dynamic_cast, and the tree versions repeat that scan
 * down the children or up the parents. The template bodies are here because callers in other files
 * must see them.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Scene;

/// A named node of the scene tree: a rect transform, components and owned children.
class GameObject final : public Object {
public:
    // Leaves the object with no parent or scene; Create is what links it into the tree.
    explicit GameObject(std::string name);
    ~GameObject() override;

    /// Creates a child (or a scene root when `parent` is null) in the active scene.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    /// Marks the object for destruction at the end of the frame.
    static void Destroy(GameObject* object);
    // Queued in World like the object form; null is ignored.
    static void Destroy(Component* component);
    /// Moves a root object to the persistent root that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    [[nodiscard]] const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    [[nodiscard]] RectTransform& transform() { return m_transform; }
    [[nodiscard]] const RectTransform& transform() const { return m_transform; }

    [[nodiscard]] bool activeSelf() const { return m_activeSelf; }
    [[nodiscard]] bool activeInHierarchy() const;
    void SetActive(bool active);
    [[nodiscard]] bool IsDestroying() const { return m_destroying; }

    [[nodiscard]] GameObject* parent() const { return m_parent; }
    /// Re-parents this object (null: a root of its scene); keeps the anchored placement.
    void SetParent(GameObject* parent);
    // The live list, not a copy: creating, re-parenting or reordering children while looping over
    // it can invalidate the loop.
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    [[nodiscard]] int childCount() const { return static_cast<int>(m_children.size()); }
    [[nodiscard]] GameObject* GetChild(int index) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// Finds a descendant by a "/"-separated path of child names.
    [[nodiscard]] GameObject* Find(const std::string& path) const;
    /// Finds the first descendant (depth first) with this name.
    [[nodiscard]] GameObject* FindDeep(const std::string& name) const;

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    [[nodiscard]] Scene* scene() const { return m_scene; }

private:
    friend class World;
    friend class Scene;
    Component* Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool becameActive);
    void SetSceneRecursive(Scene* scene);

    std::string m_name;
    RectTransform m_transform;
    bool m_activeSelf = true;
    // While set, isActiveAndEnabled is false and Attach skips OnEnable, though Awake still runs.
    bool m_destroying = false;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

// On an active object Awake, and OnEnable if enabled, run before this returns, so values set
// through the returned pointer come too late for them. On an inactive object they wait for
// activation.
template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

// Order of attachment decides between several matches, and asking for a base class finds derived
// components too.
template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Starts with this object, then goes depth first. Without includeInactive an inactive object hides
// its whole subtree; a disabled component on an active object is still found.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : m_children)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : m_children)
        for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

// Starts with this object and does not look at activity, so components on inactive ancestors are
// found.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// These bodies need the full GameObject, which Component.h only declares, so code that calls them
// must include this header. The component must already be attached.
template <class T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return m_gameObject->GetComponentInParent<T>(); }

} // namespace eng

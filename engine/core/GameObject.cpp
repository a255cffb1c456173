/*
 * Builds and changes the scene tree and fires the activity hooks that follow. An object made by
 * Create is owned by one list, its parent's children or its scene's roots, and SetParent and
 * SetSiblingIndex move that ownership. SetActive and SetParent call PropagateActive when effective
 * activity changes, which runs Awake, OnEnable and OnDisable down the tree; Attach runs the first
 * two for a new component. Destroy only queues the request in World.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(std::string name) : m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() {
    // Children go first so that handles to them are dead before the parent's.
    m_children.clear();
    m_components.clear();
    EndLife();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(name);
    GameObject* raw = object.get();
    if (parent) {
        raw->m_parent = parent;
        raw->m_scene = parent->m_scene;
        parent->m_children.push_back(std::move(object));
    } else {
        Scene& scene = World::Get().targetScene();
        raw->m_scene = &scene;
        scene.m_roots.push_back(std::move(object));
    }
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (object) World::Get().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component) World::Get().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) World::Get().MakePersistent(object);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    bool parentActive = !m_parent || m_parent->activeInHierarchy();
    // Set before the hooks run, so they already read the new state from activeInHierarchy. Under
    // an inactive parent only the flag changes, and hooks wait until the parent is activated.
    m_activeSelf = active;
    if (parentActive) PropagateActive(active);
}

void GameObject::PropagateActive(bool becameActive) {
    for (auto& c : m_components) {
        if (becameActive) {
            if (!c->m_awoken) {
                // Flags are set before each hook: a hook that calls SetEnabled then finds the
                // right state, and OnEnable is not run twice. Awake runs once in a component's
                // life, OnEnable and OnDisable in turn.
                c->m_awoken = true;
                c->Awake();
            }
            if (c->m_enabled && !c->m_enableCalled) {
                c->m_enableCalled = true;
                c->OnEnable();
            }
        } else {
            RoutineScheduler::Get().StopAll(c.get());
            if (c->m_enableCalled) {
                c->m_enableCalled = false;
                c->OnDisable();
            }
        }
    }
    // Index loop: hooks may add children.
    for (size_t i = 0; i < m_children.size(); ++i) {
        GameObject* child = m_children[i].get();
        // A child switched off itself keeps its whole subtree inactive either way, so it has
        // nothing to hear.
        if (child->m_activeSelf) child->PropagateActive(becameActive);
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    if (activeInHierarchy()) {
        raw->m_awoken = true;
        raw->Awake();
        if (raw->m_enabled && !raw->m_enableCalled && !m_destroying) {
            raw->m_enableCalled = true;
            raw->OnEnable();
        }
    }
    return raw;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& c : m_children) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == m_parent) return;
    for (GameObject* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    // Taken before the move, since activeInHierarchy follows m_parent; hooks run only if the
    // answer differs afterwards, as when moving from an inactive parent to an active one.
    bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    };
    if (m_parent) take(m_parent->m_children);
    else if (m_scene) take(m_scene->m_roots);
    if (!self) return;
    m_parent = parent;
    if (parent) {
        SetSceneRecursive(parent->m_scene);
        parent->m_children.push_back(std::move(self));
    } else {
        Scene& scene = m_scene ? *m_scene : World::Get().targetScene();
        SetSceneRecursive(&scene);
        scene.m_roots.push_back(std::move(self));
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActive(nowActive);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

static std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* o) {
    // The accessors give read-only lists; the cast lets SetSiblingIndex reorder them.
    if (o->parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&o->parent()->children());
    if (o->scene()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&o->scene()->roots());
    return nullptr;
}

int GameObject::GetSiblingIndex() const {
    auto* list = SiblingList(const_cast<GameObject*>(this));
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = SiblingList(this);
    if (!list) return;
    int from = GetSiblingIndex();
    auto self = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    // Clamped after the removal, so index is the final position: moving A to 2 in A, B, C leaves
    // B, C, and inserting at 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
}

// Far above any real list size; the clamp turns it into the end.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* node = this;
    size_t start = 0;
    while (node && start <= path.size()) {
        size_t slash = path.find('/', start);
        // For "a/b" the first pass looks up "a" among this object's children, the second "b" among
        // a's. A missing name ends the search with null, and each step takes the first child of
        // that name without trying later ones.
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : node->m_children)
            if (c->m_name == part) {
                next = c.get();
                break;
            }
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

GameObject* GameObject::FindDeep(const std::string& name) const {
    for (auto& c : m_children) {
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child beats the second child itself.
        if (c->m_name == name) return c.get();
        if (auto* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

} // namespace eng

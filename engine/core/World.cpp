/*
 * Drives the life cycle of objects in the active and the persistent scene: start, update,
 * broadcasts, destruction and scene changes. Destroy and load requests are only recorded when
 * made; Flush carries them out, emptying the destroy queues before it swaps scenes. CompleteLoads
 * then marks the new scene's load as done and calls its callbacks. Handlers can change the
 * hierarchy while they run, so loops work on collected lists and recheck each component.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/util/Log.h"

namespace eng {

Scene::Scene(std::string name) : m_name(std::move(name)) {}

Scene::~Scene() {
    while (!m_roots.empty()) m_roots.pop_back();
}

// A root is tested before its descendants, and the first match wins. Returns null when nothing
// matches.
GameObject* Scene::Find(const std::string& name) const {
    for (auto& r : m_roots) {
        if (r->name() == name) return r.get();
        if (auto* f = r->FindDeep(name)) return f;
    }
    return nullptr;
}

World::World() = default;

World& World::Get() {
    static World world;
    return world;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { m_builders[name] = std::move(builder); }

// The result is never null. An unregistered name gives a load whose isDone stays false. One load
// is pending at a time, so another call before Flush replaces it.
std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    if (!HasScene(name)) {
        Log::Error("scene not registered: " + name);
        return load;
    }
    m_pendingLoad = load;
    return load;
}

Scene& World::targetScene() {
    if (m_building) return *m_building;
    if (m_active) return *m_active;
    return m_persistent;
}

// Checking activeSelf on the way down is enough, because an inactive or dying object cuts off its
// whole branch. A parent's components come before its children's.
static void CollectComponents(GameObject& o, std::vector<Component*>& out) {
    if (!o.activeSelf() || o.IsDestroying()) return;
    for (auto& c : o.components()) out.push_back(c.get());
    for (auto& child : o.children()) CollectComponents(*child, out);
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    if (m_active)
        for (auto& r : m_active->roots()) roots.push_back(r.get());
    for (auto& r : m_persistent.roots()) roots.push_back(r.get());
    return roots;
}

void World::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    std::vector<Component*> all;
    for (GameObject* r : Roots()) CollectComponents(*r, all);
    // Refs read null if an earlier callback destroyed the component, so a callback may remove
    // others from this list.
    std::vector<Ref<Component>> refs(all.begin(), all.end());
    for (auto& ref : refs)
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) fn(*c);
}

void World::UpdateObjects() {
    std::vector<Component*> all;
    for (GameObject* r : Roots()) CollectComponents(*r, all);
    // Nothing is freed before the flush, but a handler may disable or destroy others: check each time.
    for (Component* c : all) {
        if (c->isActiveAndEnabled() && !c->m_started) {
            // Set before the call, so Start cannot run twice even if it leads back here.
            c->m_started = true;
            c->Start();
        }
    }
    // A separate pass, so the Start calls above finish before any Update. A component enabled by
    // another's Start after its own turn has passed is not started yet and waits for the next
    // call.
    for (Component* c : all)
        if (c->isActiveAndEnabled() && c->m_started) c->Update();
}

// Marks the whole subtree at once but queues only its top. A later request for a descendant
// returns early, as it goes down with its ancestor.
void World::QueueDestroy(GameObject* object) {
    if (!object || object->m_destroying) return;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.m_destroying = true;
        for (auto& c : o.m_children) mark(*c);
    };
    mark(*object);
    m_destroyObjects.emplace_back(object);
}

void World::QueueDestroy(Component* component) {
    if (component) m_destroyComponents.emplace_back(component);
}

// Scenes own only roots, so this climbs to the topmost parent and moves the whole tree.
void World::MakePersistent(GameObject* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();
    if (object->scene() == &m_persistent) return;
    Scene* from = object->scene();
    if (!from) return;
    auto it = std::find_if(from->m_roots.begin(), from->m_roots.end(), [&](auto& p) { return p.get() == object; });
    if (it == from->m_roots.end()) return;
    // Ownership is taken out first; erasing the entry while it still held the object would destroy
    // it.
    auto owned = std::move(*it);
    from->m_roots.erase(it);
    owned->SetSceneRecursive(&m_persistent);
    m_persistent.m_roots.push_back(std::move(owned));
}

// OnDisable, then OnDestroy children first, as the object leaves the world.
void World::RunDestroyHooks(GameObject& o, bool active) {
    bool nowActive = active && o.activeSelf();
    for (auto& child : o.children()) RunDestroyHooks(*child, nowActive);
    for (auto& c : o.components()) {
        RoutineScheduler::Get().StopAll(c.get());
        // OnDisable runs only to match an earlier enable, and the flag is cleared first so that it
        // runs once.
        if (c->m_enableCalled) {
            c->m_enableCalled = false;
            c->OnDisable();
        }
        if (c->m_awoken) c->OnDestroy();
    }
}

void World::DestroyNow(GameObject* object) {
    // Hooks run over the whole subtree before anything is freed, so they can still reach parents,
    // children and siblings.
    RunDestroyHooks(*object, object->parent() ? object->parent()->activeInHierarchy() : true);
    auto erase = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == object; });
        if (it == list.end()) return false;
        // The object leaves the list before it is freed, so its destructor runs when the list is
        // already consistent.
        auto doomed = std::move(*it);
        list.erase(it);
        doomed.reset();
        return true;
    };
    if (object->m_parent) erase(object->m_parent->m_children);
    else if (object->m_scene) erase(object->m_scene->m_roots);
}

void World::DestroyScene(Scene& scene) {
    // Hooks for all roots come before the first root is freed, so one tree's hooks can still use
    // another tree's objects.
    for (auto& r : scene.m_roots) RunDestroyHooks(*r, true);
    while (!scene.m_roots.empty()) scene.m_roots.pop_back();
}

void World::Flush() {
    // Destroy hooks may destroy more; loop until the queues are empty.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        // Working on a moved-out batch lets hooks queue more without disturbing this loop; the
        // outer loop picks those up.
        auto components = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            // Null when the component is already gone, for example because it was queued twice.
            if (!c) continue;
            GameObject& owner = c->gameObject();
            RoutineScheduler::Get().StopAll(c);
            if (c->m_enableCalled) {
                c->m_enableCalled = false;
                c->OnDisable();
            }
            if (c->m_awoken) c->OnDestroy();
            auto& list = owner.m_components;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                auto doomed = std::move(*it);
                list.erase(it);
            }
        }
        auto objects = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyNow(o);
    }
    if (m_pendingLoad) {
        auto load = std::move(m_pendingLoad);
        m_pendingLoad.reset();
        // The old scene is torn down completely before the new one is created and built.
        if (m_active) DestroyScene(*m_active);
        m_active = std::make_unique<Scene>(load->sceneName);
        // While this is set, targetScene() returns the scene under construction.
        m_building = m_active.get();
        m_builders[load->sceneName](*m_active);
        m_building = nullptr;
        // Built but not yet reported: progress stays at 0.9 until CompleteLoads sets it to 1.
        load->progress = 0.9f;
        m_activatedLoad = load;
        Log::Info("scene loaded: " + load->sceneName);
    }
}

void World::CompleteLoads() {
    if (!m_activatedLoad) return;
    // Taken out of the member first, so a callback that leads back here cannot complete the same
    // load twice. Callbacks already see isDone as true.
    auto load = std::move(m_activatedLoad);
    m_activatedLoad.reset();
    load->progress = 1;
    load->isDone = true;
    for (auto& cb : load->completed)
        if (cb) cb();
}

void World::BroadcastPause(bool paused) {
    ForEachActiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool focused) {
    ForEachActiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

void World::BroadcastQuit() {
    ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

// Loads still open are dropped without calling their callbacks. The queues are cleared after both
// scenes are destroyed, because destroy hooks may still add to them.
void World::Shutdown() {
    m_pendingLoad.reset();
    m_activatedLoad.reset();
    if (m_active) DestroyScene(*m_active);
    m_active.reset();
    DestroyScene(m_persistent);
    m_destroyObjects.clear();
    m_destroyComponents.clear();
    RoutineScheduler::Get().Clear();
}

} // namespace eng

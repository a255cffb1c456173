#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {

class Component;
class GameObject;

/// Owns the scenes and the persistent root, runs the per-object hooks and the end-of-frame flush.
class World final {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    static World& Get();

    /// Registers a scene by name; its builder creates the scene's objects.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    [[nodiscard]] bool HasScene(const std::string& name) const { return m_builders.count(name) > 0; }
    /// Asks for `name` to replace the active scene at the next frame boundary; completes a frame later.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    [[nodiscard]] Scene* activeScene() const { return m_active.get(); }
    [[nodiscard]] Scene& persistentScene() { return m_persistent; }
    /// The scene new root objects go to (the one being built during a load).
    [[nodiscard]] Scene& targetScene();

    /// Runs Start for new components and Update for every active one.
    void UpdateObjects();
    /// Destroys what was marked and performs a pending scene switch.
    void Flush();
    /// Finishes scene loads started on an earlier frame (their completion callbacks run here).
    void CompleteLoads();

    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void MakePersistent(GameObject* object);

    /// Calls `fn` for every component of every active object, scene first, then persistent.
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);
    /// Every root object, active scene first, then persistent.
    [[nodiscard]] std::vector<GameObject*> Roots() const;
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    /// Destroys everything (end of the run and between tests).
    void Shutdown();

private:
    World();
    void DestroyNow(GameObject* object);
    static void RunDestroyHooks(GameObject& object, bool active);
    void DestroyScene(Scene& scene);

    std::map<std::string, SceneBuilder> m_builders;
    std::unique_ptr<Scene> m_active;
    Scene m_persistent{"DontDestroyOnLoad"};
    Scene* m_building = nullptr;
    std::shared_ptr<SceneLoad> m_pendingLoad;
    std::shared_ptr<SceneLoad> m_activatedLoad;
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
};

} // namespace eng

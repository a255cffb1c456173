#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

/// A loaded scene: its name and the root objects it owns.
class Scene final {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    /// Finds a root or descendant by name (depth first).
    [[nodiscard]] GameObject* Find(const std::string& name) const;

private:
    friend class GameObject;
    friend class World;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

/// Progress of an asynchronous scene load.
struct SceneLoad {
    std::string sceneName;
    bool isDone = false;
    float progress = 0;
    std::vector<std::function<void()>> completed;
};

} // namespace eng

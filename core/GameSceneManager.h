#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "engine/core/Routine.h"

/// Moves the game between its scenes, one switch at a time.
class GameSceneManager final : public Singleton<GameSceneManager> {
public:
    /// A switch is in progress (until 0.5 s after its load finished).
    bool IsLoadScene = false;
    /// The scene last asked for ("" before the first switch).
    std::string currentSceneName;

    /// Switches to a scene; `Callback` runs right after it loaded. While another switch runs, a request for
    /// the scene being loaded is dropped (a double tap) and one for another scene waits for the switch to end
    /// (the latest such request wins).
    void LoadScene(const std::string& SceneName, std::function<void()> Callback = nullptr);
    [[nodiscard]] const std::string& GetCurrentSceneName() const { return currentSceneName; }

private:
    eng::Routine Switch(std::string SceneName, std::function<void()> Callback);
    void Start(const std::string& SceneName, std::function<void()> Callback);

    struct Pending {
        std::string scene;
        std::function<void()> callback;
    };
    std::optional<Pending> m_Pending;
};

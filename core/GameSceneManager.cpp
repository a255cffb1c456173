#include "core/GameSceneManager.h"

#include "core/GameManager.h"
#include "core/GameHooks.h"
#include "core/UIManager.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/util/Log.h"

using namespace eng;

void GameSceneManager::LoadScene(const std::string& SceneName, std::function<void()> Callback) {
    if (!World::Get().HasScene(SceneName)) {
        // The scene set is fixed; an unknown name would leave the switch waiting for ever.
        Log::Error("no scene named " + SceneName);
        return;
    }
    if (IsLoadScene) {
        if (SceneName == currentSceneName) return;
        // Asked for from inside a switch (a load callback that leads elsewhere): run it once this one ends.
        Log::Info("scene switch to " + SceneName + " waits for the switch to " + currentSceneName);
        m_Pending = Pending{SceneName, std::move(Callback)};
        return;
    }
    Start(SceneName, std::move(Callback));
}

void GameSceneManager::Start(const std::string& SceneName, std::function<void()> Callback) {
    currentSceneName = SceneName;
    IsLoadScene = true;
    // The root survives the load, so the switch runs on it.
    Routine routine = Switch(SceneName, std::move(Callback));
    if (GameManager* root = GameManager::Instance()) root->StartRoutine(std::move(routine));
    else RoutineScheduler::Get().Start(std::move(routine), nullptr);
}

Routine GameSceneManager::Switch(std::string SceneName, std::function<void()> Callback) {
    IsLoadScene = true;
    std::shared_ptr<SceneLoad> load = World::Get().LoadSceneAsync(SceneName);
    // The load's own completion runs before the new scene's objects start, so what they open on their
    // first frame (the daily gift on the home screen) is not closed by the clean-up of the switch.
    load->completed.push_back([Callback = std::move(Callback)] {
        UIManager::Instance().SceneChanged();
        GameHooks::Call(GameHooks::Get().sceneChanged);
        if (Callback) Callback();
        EventSystem::Get().pixelDragThreshold = Screen::height() / 50;
    });
    // A named awaiter: GCC 12 destroys a temporary one holding captures twice.
    Until loaded{[load] { return load->isDone; }};
    co_await loaded;
    co_await Seconds{0.5f};
    IsLoadScene = false;
    if (m_Pending) {
        Pending next = std::move(*m_Pending);
        m_Pending.reset();
        Start(next.scene, std::move(next.callback));
    }
}

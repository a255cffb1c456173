#include "app/game/WordTamselBridge.h"

#include "app/gallery/Gallery.h"
#include "app/game/GameScenes.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "core/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
bool NeedRoot(std::string* error) {
    if (GameManager::Instance()) return true;
    if (error) *error = "the game root is not running";
    return false;
}
} // namespace

bool WordTamselBridge::Boot(const std::string& scene, std::string* error) {
    RegisterGalleryScene();
    RegisterGameScenes();
    RegisterGamePrefabs();
    std::string first = scene.empty() ? "Loading" : scene;
    if (!World::Get().HasScene(first)) {
        if (error) *error = "no scene named " + first;
        return false;
    }
    if (first == "Loading" || first == "Gallery") {
        World::Get().LoadSceneAsync(first);
        return true;
    }
    // Started straight into a later scene: the game still needs its root, and the switch goes the usual way.
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameSceneManager::Instance().LoadScene(first);
    return true;
}

bool WordTamselBridge::Home(std::string* error) {
    if (!NeedRoot(error)) return false;
    GameManager::Instance()->DirecToHome(nullptr);
    return true;
}

bool WordTamselBridge::PlayCross(const std::string& level, std::string* error) {
    if (!NeedRoot(error)) return false;
    GameManager::Instance()->DirectToGame(GameType::CrossMode, level);
    return true;
}

bool WordTamselBridge::PlayDaily(std::string* error) {
    if (!NeedRoot(error)) return false;
    GameManager::Instance()->DirectToGame(GameType::DailyMode, "");
    return true;
}

void WordTamselBridge::Quit() { Application::Quit(); }

std::vector<std::string> WordTamselBridge::Panels() const {
    if (!UIManager::CheckInstance()) return {};
    return UIManager::Instance().OpenPaths();
}

/*
 * Registers the gallery, then starts the named scene, or Gallery for an empty name, and fails when
 * World has no such scene.
 */
#include "app/gallery/Gallery.h"
#include "app/runner/GameBridge.h"
#include "engine/core/World.h"

bool EngineOnlyBridge::Boot(const std::string& scene, std::string* error) {
    RegisterGalleryScene();
    std::string first = scene.empty() ? "Gallery" : scene;
    if (!eng::World::Get().HasScene(first)) {
        if (error) *error = "no scene named " + first;
        return false;
    }
    eng::World::Get().LoadSceneAsync(first);
    return true;
}

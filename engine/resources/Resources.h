#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Sprite.h"

namespace eng {

class AudioClip;
class GameObject;

/// Shipped resources by path without extension ("CrossGameLevel/game_data_english", "Sounds/click").
/// A path that does not exist logs once and yields nothing.
class Resources final {
public:
    /// Folders searched in order; the first that has the file wins.
    static void SetRoots(std::vector<std::string> roots);
    [[nodiscard]] static const std::vector<std::string>& Roots();

    [[nodiscard]] static std::optional<std::string> LoadText(const std::string& path);
    [[nodiscard]] static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
    /// A sprite (".svg" or ".png"), shared by path while anything holds it (then released).
    [[nodiscard]] static SpritePtr LoadSprite(const std::string& path);
    /// Every sprite directly inside a folder, sorted by file name.
    [[nodiscard]] static std::vector<SpritePtr> LoadAllSprites(const std::string& folder);
    /// A sound clip (".wav" or ".ogg"), shared by path while anything holds it (then released).
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    /// The file behind a resource path with one of the extensions, or "" when none exists.
    [[nodiscard]] static std::string Locate(const std::string& path, const std::vector<std::string>& extensions);
    static void ClearCaches();
};

/// Templates ("prefabs"): builder functions registered under a resource path.
class Prefabs final {
public:
    using Builder = std::function<GameObject*(GameObject* parent)>;
    static void Register(const std::string& path, Builder builder);
    [[nodiscard]] static bool Has(const std::string& path);
    /// Builds the template's object tree under `parent`; null (logged) when no template has that path.
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
};

} // namespace eng

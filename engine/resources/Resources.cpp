/*
 * Turns resource paths without extension into text, bytes, sprites and sounds, and runs registered
 * prefab builders. The loaders find their file through Locate, which walks the root list in order,
 * so the roots decide which file a path means. Sprites and clips are then shared through weak
 * caches, while a set of failed paths spares repeated disk lookups. SetRoots empties these caches
 * because their entries were resolved against the old roots. Prefabs keep their own table, which
 * SetRoots and ClearCaches leave alone.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRoots.h"
#include "engine/util/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
std::vector<std::string>& RootList() {
    static std::vector<std::string> roots = DefaultAssetRoots();
    return roots;
}
// The caches do not own: a picture (its pixels in the renderer) or a sound goes as soon as the last scene or
// panel using it does, and is loaded again when asked for again. Paths known to be missing are remembered.
std::map<std::string, std::weak_ptr<Sprite>>& SpriteCache() {
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    return cache;
}
std::map<std::string, std::weak_ptr<AudioClip>>& ClipCache() {
    static std::map<std::string, std::weak_ptr<AudioClip>> cache;
    return cache;
}
// Keys carry a "sprite:" or "clip:" prefix, so a path with no picture can still load as a sound.
std::set<std::string>& MissingPaths() {
    static std::set<std::string> missing;
    return missing;
}
// Created on the first call, so a static initialiser in another source file can already register a
// builder.
std::map<std::string, Prefabs::Builder>& PrefabTable() {
    static std::map<std::string, Prefabs::Builder> table;
    return table;
}

// Nine-slice borders of sprites, from "slices.json" in any asset root: { "path": [l, b, r, t] }.
const std::map<std::string, SliceBorder>& SliceTable() {
    // Filled once, when the first sprite file is found, from the roots set at that moment.
    // ClearCaches does not reset it, so SetRoots must run before that for its slices.json to
    // count.
    static std::map<std::string, SliceBorder> table = [] {
        std::map<std::string, SliceBorder> t;
        // Goes from the last root to the first so that earlier roots overwrite later ones: with
        // "ui/box" in both, the first root's borders stay.
        for (auto it = RootList().rbegin(); it != RootList().rend(); ++it) {
            std::ifstream in(*it + "/slices.json");
            if (!in) continue;
            // With exceptions turned off, malformed text gives a discarded value that is_object()
            // rejects, so a broken file costs only its own entries.
            auto j = nlohmann::json::parse(in, nullptr, false);
            if (!j.is_object()) {
                Log::Warning("slices.json is not a JSON object: " + *it);
                continue;
            }
            for (auto& [k, v] : j.items())
                if (v.is_array() && v.size() == 4 && v[0].is_number())
                    t[k] = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        }
        return t;
    }();
    return table;
}

// Judges the text alone: "a/../b" and "/a" are refused, and so is a plain name such as "a..b".
bool IsSafeResourcePath(const std::string& path) {
    // Resource paths name shipped files; climbing out of the asset folders is never meant.
    return !path.empty() && path.find("..") == std::string::npos && path[0] != '/';
}
}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    RootList() = std::move(roots);
    ClearCaches();
}

const std::vector<std::string>& Resources::Roots() { return RootList(); }

std::string Resources::Locate(const std::string& path, const std::vector<std::string>& extensions) {
    if (!IsSafeResourcePath(path)) return "";
    for (auto& root : RootList())
        for (auto& ext : extensions) {
            std::string candidate = root + "/" + path + ext;
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    return "";
}

// Binary mode keeps the bytes unchanged. An empty file gives an empty string; nullopt means it
// could not be opened.
static std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // The empty extension comes last, so a path that already includes its extension is still
    // found.
    std::string file = Locate(path, {".json", ".txt", ".bytes", ""});
    if (file.empty()) {
        Log::WarnOnce("res:" + path, "resource not found: " + path);
        return std::nullopt;
    }
    return ReadFile(file);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
    std::string file = Locate(path, {".bytes", ".png", ".jpg", ".svg", ".txt", ".json", ""});
    if (file.empty()) {
        Log::WarnOnce("res:" + path, "resource not found: " + path);
        return std::nullopt;
    }
    auto text = ReadFile(file);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

// The texture decodes later, so a non-null sprite means only that a file was found, not that its
// picture is valid.
SpritePtr Resources::LoadSprite(const std::string& path) {
    auto& cache = SpriteCache();
    if (auto it = cache.find(path); it != cache.end())
        if (SpritePtr alive = it->second.lock()) return alive;
    if (MissingPaths().count("sprite:" + path)) return nullptr;
    std::string file = Locate(path, {".svg", ".png"});
    SpritePtr sprite;
    if (file.empty()) {
        Log::WarnOnce("res:" + path, "sprite not found: " + path);
        MissingPaths().insert("sprite:" + path);
    } else {
        sprite = std::make_shared<Sprite>();
        sprite->name = fs::path(path).filename().string();
        sprite->texture = Texture::FromFile(file);
        if (auto it = SliceTable().find(path); it != SliceTable().end()) sprite->border = it->second;
    }
    // A missing path stores an empty pointer here; its lock() fails next time and the MissingPaths
    // check answers instead.
    cache[path] = sprite;
    return sprite;
}

std::vector<SpritePtr> Resources::LoadAllSprites(const std::string& folder) {
    std::vector<std::string> names;
    if (IsSafeResourcePath(folder))
        for (auto& root : RootList()) {
            std::error_code ec;
            fs::path dir = fs::path(root) / folder;
            if (!fs::is_directory(dir, ec)) continue;
            for (auto& entry : fs::directory_iterator(dir, ec)) {
                auto ext = entry.path().extension().string();
                if (ext != ".svg" && ext != ".png") continue;
                std::string stem = entry.path().stem().string();
                // A stem present in several roots, or as both .svg and .png, is listed once;
                // LoadSprite then picks the file.
                if (std::find(names.begin(), names.end(), stem) == names.end()) names.push_back(stem);
            }
        }
    // Directory order is unspecified, hence the sort. It compares text, so "img10" comes before
    // "img2".
    std::sort(names.begin(), names.end());
    std::vector<SpritePtr> out;
    for (auto& n : names)
        if (auto s = LoadSprite(folder + "/" + n)) out.push_back(s);
    if (out.empty()) Log::WarnOnce("res:" + folder, "no sprites in folder: " + folder);
    return out;
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& path) {
    auto& cache = ClipCache();
    if (auto it = cache.find(path); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    if (MissingPaths().count("clip:" + path)) return nullptr;
    std::string file = Locate(path, {".wav", ".ogg"});
    std::shared_ptr<AudioClip> clip;
    if (file.empty()) {
        Log::WarnOnce("res:" + path, "sound not found: " + path);
        MissingPaths().insert("clip:" + path);
    } else {
        clip = std::make_shared<AudioClip>(fs::path(path).filename().string(), file);
    }
    cache[path] = clip;
    return clip;
}

// Objects still held elsewhere stay alive, but the next load of their path makes a separate new
// one.
void Resources::ClearCaches() {
    SpriteCache().clear();
    ClipCache().clear();
    MissingPaths().clear();
}

// Registering a path again replaces its earlier builder.
void Prefabs::Register(const std::string& path, Builder builder) { PrefabTable()[path] = std::move(builder); }

bool Prefabs::Has(const std::string& path) { return PrefabTable().count(path) > 0; }

GameObject* Prefabs::Instantiate(const std::string& path, GameObject* parent) {
    auto it = PrefabTable().find(path);
    if (it == PrefabTable().end()) {
        Log::WarnOnce("prefab:" + path, "no template registered for " + path);
        return nullptr;
    }
    return it->second(parent);
}

} // namespace eng

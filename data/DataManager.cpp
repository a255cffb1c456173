#include "data/DataManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

void DataManager::Awake() {
    ObjectSingleton<DataManager>::Awake();
    m_headSprites = eng::Resources::LoadAllSprites(kHeadFolder);
    for (const auto& sprite : m_headSprites) m_headByName.emplace(sprite->name, sprite);
    const auto needed = static_cast<std::size_t>(std::max(BoysHeadIndex.back(), GirlsHeadIndex.back()) + 1);
    if (m_headSprites.size() < needed)
        eng::Log::Error("Head pictures: " + std::to_string(m_headSprites.size()) + " in " + kHeadFolder + ", " +
                        std::to_string(needed) + " expected");
}

void DataManager::Start() { StartRoutine(PreloadMusic()); }

eng::Routine DataManager::PreloadMusic() {
    for (const char* name : kPreloadClips) {
        // Reading the samples now keeps the first play of each track from stalling a frame.
        if (auto clip = GetAudioClip(name)) (void)clip->NativeChunk();
        co_await eng::NextFrame{};
    }
    m_preloadDone = true;
}

std::shared_ptr<eng::Texture> DataManager::GetCacheTex2D(const std::string& TexName, bool IsAlpha) {
    // The decoder keeps an alpha channel whenever the image has one, and the renderer never wraps,
    // so IsAlpha and clamp wrapping need no work here.
    (void)IsAlpha;
    if (TexName.empty()) return nullptr;
    if (auto it = m_texIndex.find(TexName); it != m_texIndex.end()) return it->second->second;

    auto bytes = eng::Resources::LoadBytes(TexName);
    if (!bytes) return nullptr;
    // Make room only for a texture that is really added, so a missing resource costs no entry.
    while (static_cast<int>(m_texCache.size()) >= MaxCacheCount) {
        m_texIndex.erase(m_texCache.front().first);
        m_texCache.pop_front();
    }
    auto texture = eng::Texture::FromEncoded(std::move(*bytes), TexName);
    m_texCache.emplace_back(TexName, texture);
    m_texIndex.emplace(TexName, std::prev(m_texCache.end()));
    return texture;
}

std::shared_ptr<eng::AudioClip> DataManager::GetAudioClip(const std::string& AudioClipName) {
    if (auto it = m_clipCache.find(AudioClipName); it != m_clipCache.end()) return it->second;
    auto clip = eng::Resources::LoadClip("Sounds/" + AudioClipName);
    // Keyed by the name asked for: a clip's own name drops any folder, and two folders may share one.
    if (clip) m_clipCache.emplace(AudioClipName, clip);
    return clip;
}

eng::SpritePtr DataManager::GetHeadSprite(const std::string& Name) const {
    if (auto it = m_headByName.find(Name); it != m_headByName.end()) return it->second;
    return m_headSprites.empty() ? nullptr : m_headSprites.front();
}

std::string DataManager::GetRandomHead(bool IsBoy) const {
    const int position = IsBoy ? BoysHeadIndex[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(BoysHeadIndex.size())))]
                               : GirlsHeadIndex[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(GirlsHeadIndex.size())))];
    if (position >= static_cast<int>(m_headSprites.size())) return "";
    return m_headSprites[static_cast<std::size_t>(position)]->name;
}

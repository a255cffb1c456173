#pragma once
#include <array>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ObjectSingleton.h"
#include "engine/resources/Sprite.h"

namespace eng {
class AudioClip;
class Routine;
class Texture;
} // namespace eng

/// The run-long resource cache: scenery textures (at most MaxCacheCount), sound clips and head pictures.
class DataManager final : public ObjectSingleton<DataManager> {
public:
    /// Most textures kept at once; the oldest cached one makes room for a new one.
    static constexpr int MaxCacheCount = 60;
    /// Positions in the head picture list that show boys.
    static constexpr std::array<int, 13> BoysHeadIndex{0, 2, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 17};
    /// Positions in the head picture list that show girls.
    static constexpr std::array<int, 6> GirlsHeadIndex{1, 3, 8, 10, 16, 18};
    /// Folder of the head pictures.
    static constexpr const char* kHeadFolder = "Textures/head";
    /// Music clips loaded ahead, one a frame, once the object starts.
    static constexpr std::array<const char*, 4> kPreloadClips{"home_bg_music", "game_background_music_1",
                                                              "game_background_music_2", "game_background_music_3"};

    /// Loads and indexes the head pictures.
    void Awake() override;
    /// Starts the background preload of the music clips.
    void Start() override;

    /// The texture of a raw image resource, decoded on first use and cached; null for an empty name or a missing resource.
    [[nodiscard]] std::shared_ptr<eng::Texture> GetCacheTex2D(const std::string& TexName, bool IsAlpha);
    /// The clip "Sounds/<name>", cached; null (and not cached) when it does not exist.
    [[nodiscard]] std::shared_ptr<eng::AudioClip> GetAudioClip(const std::string& AudioClipName);
    /// The head picture of that name, else the folder's first picture; null only when the folder is empty.
    [[nodiscard]] eng::SpritePtr GetHeadSprite(const std::string& Name) const;
    /// The name of a random boy's or girl's head picture; "" when the folder lacks that picture.
    [[nodiscard]] std::string GetRandomHead(bool IsBoy) const;
    /// The number of head pictures.
    [[nodiscard]] int GetHeadSpriteLen() const { return static_cast<int>(m_headSprites.size()); }

    /// Number of textures cached now.
    [[nodiscard]] int CachedTextureCount() const { return static_cast<int>(m_texCache.size()); }
    /// Whether a texture is cached under that resource path.
    [[nodiscard]] bool IsTextureCached(const std::string& TexName) const { return m_texIndex.count(TexName) > 0; }
    /// Whether a clip is cached under that name.
    [[nodiscard]] bool IsClipCached(const std::string& AudioClipName) const { return m_clipCache.count(AudioClipName) > 0; }
    /// True once the music preload has gone through every clip.
    [[nodiscard]] bool IsPreloadDone() const { return m_preloadDone; }

private:
    using TexEntry = std::pair<std::string, std::shared_ptr<eng::Texture>>;

    eng::Routine PreloadMusic();

    // Insertion-ordered, so the entry evicted is always the oldest one still cached.
    std::list<TexEntry> m_texCache;
    std::unordered_map<std::string, std::list<TexEntry>::iterator> m_texIndex;
    std::unordered_map<std::string, std::shared_ptr<eng::AudioClip>> m_clipCache;
    std::vector<eng::SpritePtr> m_headSprites;
    std::unordered_map<std::string, eng::SpritePtr> m_headByName;
    bool m_preloadDone = false;
};

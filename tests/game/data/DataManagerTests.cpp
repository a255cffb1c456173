/*
 * Exercises DataManager's bounded texture cache, its sound cache and music preload, the head
 * pictures, and its life as a single instance across scene loads. Each test starts from an empty
 * headless engine. Tests that need their own files put a TempAssets folder in place before they
 * first call Instance(), so lookups go there first. Work that the manager spreads over time is
 * driven by Frames, so the number of frames run before a check matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/DataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

using DataManagerTest = datatest::DataEngineTest;

// Starting at 100 keeps the names one length: index 7 gives tex/t107 and index 69 gives tex/t169.
std::string TexPath(int i) { return "tex/t" + std::to_string(100 + i); }

TEST_F(DataManagerTest, TextureCacheHoldsAtMostSixtyAndEvictsTheOldest) {
    datatest::TempAssets assets;
    for (int i = 0; i < 70; ++i) assets.Write(TexPath(i) + ".bytes", "not decoded until drawn " + std::to_string(i));
    DataManager& dm = DataManager::Instance();

    std::vector<std::shared_ptr<eng::Texture>> first;
    for (int i = 0; i < 60; ++i) first.push_back(dm.GetCacheTex2D(TexPath(i), i % 2 == 0));
    ASSERT_EQ(dm.CachedTextureCount(), 60);
    EXPECT_EQ(first[7]->name(), TexPath(7));
    EXPECT_EQ(dm.GetCacheTex2D(TexPath(7), false), first[7]) << "a cached texture is not decoded again";

    // The 61st evicts the oldest insertion; more keep evicting in insertion order, never the newest.
    for (int i = 60; i < 65; ++i) {
        ASSERT_TRUE(dm.GetCacheTex2D(TexPath(i), false));
        EXPECT_EQ(dm.CachedTextureCount(), 60);
        // At i = 60 entry 0 has gone while 1, the next oldest, and 60 itself are still there; by i
        // = 64 entries 0 to 4 have gone.
        EXPECT_FALSE(dm.IsTextureCached(TexPath(i - 60))) << i;
        EXPECT_TRUE(dm.IsTextureCached(TexPath(i))) << i;
        EXPECT_TRUE(dm.IsTextureCached(TexPath(i - 59))) << i;
    }
    // Asking again for an evicted one loads a new texture (which evicts the next oldest).
    auto again = dm.GetCacheTex2D(TexPath(0), false);
    // first[0] still owns the old texture, so its address can't be reused and a different pointer
    // proves a fresh load.
    EXPECT_NE(again, first[0]);
    // The loop left 5 as the oldest entry, so bringing 0 back pushes 5 out.
    EXPECT_FALSE(dm.IsTextureCached(TexPath(5)));
    EXPECT_EQ(dm.CachedTextureCount(), 60);
    // A texture still held by a user outlives its eviction.
    EXPECT_EQ(first[1]->name(), TexPath(1));
}

TEST_F(DataManagerTest, TextureCacheSkipsEmptyAndMissingNames) {
    datatest::TempAssets assets;
    for (int i = 0; i < 60; ++i) assets.Write(TexPath(i) + ".bytes", "x");
    DataManager& dm = DataManager::Instance();
    // Fills the cache to its limit, so that room made before a failed load would show up as the
    // loss of entry 0.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(dm.GetCacheTex2D(TexPath(i), true));
    EXPECT_EQ(dm.GetCacheTex2D("", true), nullptr);
    EXPECT_EQ(dm.GetCacheTex2D("tex/none", true), nullptr);
    EXPECT_EQ(dm.CachedTextureCount(), 60);
    EXPECT_TRUE(dm.IsTextureCached(TexPath(0))) << "a failed load must not cost a cached texture";
}

TEST_F(DataManagerTest, ShippedSceneryBackgroundDecodes) {
    DataManager& dm = DataManager::Instance();
    auto tex = dm.GetCacheTex2D("bg_level_meadow", false);
    ASSERT_TRUE(tex);
    EXPECT_TRUE(tex->valid());
    EXPECT_GT(tex->width(), 0);
}

TEST_F(DataManagerTest, SoundCacheAndMusicPreload) {
    datatest::TempAssets assets;
    for (const char* name : DataManager::kPreloadClips) assets.WriteWav(std::string("Sounds/") + name + ".wav");
    assets.WriteWav("Sounds/click.wav");
    DataManager& dm = DataManager::Instance();

    auto click = dm.GetAudioClip("click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "click");
    EXPECT_EQ(dm.GetAudioClip("click"), click);
    EXPECT_TRUE(dm.IsClipCached("click"));
    EXPECT_EQ(dm.GetAudioClip("no_such_sound"), nullptr);
    EXPECT_FALSE(dm.IsClipCached("no_such_sound"));

    // The preload runs once the object has started, a clip a frame.
    EXPECT_FALSE(dm.IsClipCached("home_bg_music"));
    // The first frame brings in home_bg_music, and five more are enough for the rest.
    Frames(1);
    EXPECT_TRUE(dm.IsClipCached("home_bg_music"));
    EXPECT_FALSE(dm.IsClipCached("game_background_music_3"));
    Frames(5);
    EXPECT_TRUE(dm.IsPreloadDone());
    for (const char* name : DataManager::kPreloadClips) EXPECT_TRUE(dm.IsClipCached(name)) << name;
    EXPECT_FALSE(dm.IsClipCached("game_background_music_4"));
}

TEST_F(DataManagerTest, HeadPictures) {
    DataManager& dm = DataManager::Instance();
    ASSERT_EQ(dm.GetHeadSpriteLen(), 19);
    auto h05 = dm.GetHeadSprite("head_05");
    ASSERT_TRUE(h05);
    EXPECT_EQ(h05->name, "head_05");
    auto fallback = dm.GetHeadSprite("nobody");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->name, "head_00");
    EXPECT_EQ(dm.GetHeadSprite("")->name, "head_00");

    std::set<std::string> boys, girls;
    // Pads the index to two digits, 5 giving head_05. An unknown name comes back as head_00, so
    // two missing pictures would merge into one name and make the set too small.
    for (int i : DataManager::BoysHeadIndex) boys.insert(dm.GetHeadSprite("head_" + std::string(i < 10 ? "0" : "") + std::to_string(i))->name);
    for (int i : DataManager::GirlsHeadIndex) girls.insert(dm.GetHeadSprite("head_" + std::string(i < 10 ? "0" : "") + std::to_string(i))->name);
    ASSERT_EQ(boys.size(), 13u);
    ASSERT_EQ(girls.size(), 6u);

    eng::Random::Seed(11);
    std::map<std::string, int> drawnBoys, drawnGirls;
    // 1300 draws over 13 names and 600 over 6 both average 100 each, so the floor of 50 leaves
    // room for chance but still catches a badly skewed choice.
    for (int i = 0; i < 1300; ++i) ++drawnBoys[dm.GetRandomHead(true)];
    for (int i = 0; i < 600; ++i) ++drawnGirls[dm.GetRandomHead(false)];
    EXPECT_EQ(drawnBoys.size(), 13u);
    EXPECT_EQ(drawnGirls.size(), 6u);
    for (auto& [name, n] : drawnBoys) {
        EXPECT_TRUE(boys.count(name)) << name;
        EXPECT_GT(n, 50) << name;  // about 100 each
    }
    for (auto& [name, n] : drawnGirls) {
        EXPECT_TRUE(girls.count(name)) << name;
        EXPECT_GT(n, 50) << name;
    }
}

TEST_F(DataManagerTest, FolderWithoutHeadsGivesNothingInsteadOfFailing) {
    datatest::TempAssets assets;
    // Drops the shipped roots before the manager is first used here; otherwise their head pictures
    // would be found.
    assets.Exclusive();
    DataManager& dm = DataManager::Instance();
    EXPECT_EQ(dm.GetHeadSpriteLen(), 0);
    EXPECT_EQ(dm.GetHeadSprite("head_00"), nullptr);
    EXPECT_EQ(dm.GetRandomHead(true), "");
    EXPECT_EQ(dm.GetRandomHead(false), "");
}

TEST_F(DataManagerTest, OneInstanceSurvivesSceneLoadsAndASecondRemovesItself) {
    DataManager& dm = DataManager::Instance();
    eng::GameObject* second = eng::GameObject::Create("AnotherDataManager");
    second->AddComponent<DataManager>();
    // Gives the second component a frame to start; Instance() must still answer with the first.
    Frames(1);
    EXPECT_EQ(&DataManager::Instance(), &dm);

    eng::World::Get().RegisterScene("DataTest2", [](eng::Scene&) {});
    eng::World::Get().LoadSceneAsync("DataTest2");
    Frames(3);
    // Asserted before Instance() is called, so a manager lost in the scene change fails here and
    // not as a mere difference of address.
    ASSERT_TRUE(DataManager::CheckInstance());
    EXPECT_EQ(&DataManager::Instance(), &dm);
}

} // namespace

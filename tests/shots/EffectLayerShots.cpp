/*
 * Loads the effect layers one after another through EffectLayerManager and takes a picture of
 * each, once settled and, for one layer, twice during its dissolve.
 */
#include "tests/game/widgets/WidgetFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "widgets/EffectLayerManager.h"
#include "widgets/EffectLayerTemplates.h"

using namespace eng;

namespace {

/// Pictures of every layer for a person to look at: set WT_WIDGET_SHOTS to a folder to write them.
class LayerShots : public WidgetTest {
protected:
    void SetUp() override {
        const char* dir = std::getenv("WT_SCREENSHOT_DIR");
        ASSERT_TRUE(dir && *dir) << "run through ./dev shots DIR (WT_SCREENSHOT_DIR)";
        m_dir = dir;
        // Makes the folder and its parents if they are missing; an existing folder is left as it
        // is.
        std::filesystem::create_directories(m_dir);
        WidgetTest::SetUp();
    }
    void Shot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(Engine::Get().Screenshot(m_dir + "/" + name + ".png", &error)) << error;
    }
    std::string m_dir;
};

TEST_F(LayerShots, EveryLayerSettled) {
    EffectLayerManager& m = EffectLayerManager::Instance();
    Seconds(3);
    // Taken before this test loads a layer, so it shows what the fixture starts with.
    Shot("home_tamsel");
    for (const char* name : EffectLayerTemplates::kSceneryNames) {
        m.LoadEffectLayer(EffectLayerTemplates::SceneryLayerPath(name), false, SortLayer::Default);
        Seconds(3);
        Shot(std::string("bg_") + name);
    }
}

TEST_F(LayerShots, DissolveUnderWay) {
    EffectLayerManager& m = EffectLayerManager::Instance();
    Seconds(1);
    m.LoadEffectLayer("bg/bg_garden", true, SortLayer::Default);
    Seconds(1.6);
    // The names count from one second after the load: 1.6 - 1 = 0.6 here, and 2.2 - 1 = 1.2 below.
    Shot("dissolve_0.6");
    Seconds(0.6);
    Shot("dissolve_1.2");
}

} // namespace


#pragma once
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameSceneManager.h"
#include "core/LoadingPanel.h"
#include "core/MessagePanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"

/// A headless engine with an empty "Test" scene, fresh in-memory preferences and fresh core services.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool initialised = [] {
            eng::EngineConfig config;
            config.headless = true;
            std::string error;
            bool ok = eng::Engine::Get().Init(config, &error);
            EXPECT_TRUE(ok) << error;
            MessagePanel::RegisterPrefab();
            LoadingPanel::RegisterPrefab();
            return ok;
        }();
        ASSERT_TRUE(initialised);
        Reset();
        eng::Prefs::Get().DeleteAll();
        eng::Screen::SetPixelSize(1080, 1920);
        eng::World::Get().RegisterScene("Test", [](eng::Scene&) {});
        eng::World::Get().LoadSceneAsync("Test");
        eng::World::Get().Flush();
        eng::World::Get().CompleteLoads();
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        eng::World::Get().Shutdown();
        eng::Tweens::Clear();
        eng::Input::Reset();
        eng::EventSystem::Get().Reset();
        eng::Journal::Clear();
        eng::Time::Reset();
        EventManager::ResetInstance();
        GameSceneManager::ResetInstance();
    }
    /// Runs frames of the real frame loop (1/60 s each).
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng::Engine::Get().RunFrame();
    }
    /// Runs frames until `seconds` of game time have passed.
    static void Seconds(double seconds) {
        double until = eng::Time::time() + seconds - 1e-6;
        while (eng::Time::time() < until) Frames(1);
    }
};

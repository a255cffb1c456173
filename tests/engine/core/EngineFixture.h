#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

/// A headless engine with an empty "Test" scene loaded; frames are 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool initialised = [] {
            eng::EngineConfig config;
            config.headless = true;
            std::string error;
            bool ok = eng::Engine::Get().Init(config, &error);
            EXPECT_TRUE(ok) << error;
            return ok;
        }();
        ASSERT_TRUE(initialised);
        eng::World::Get().Shutdown();
        eng::Tweens::Clear();
        eng::Input::Reset();
        eng::EventSystem::Get().Reset();
        eng::Journal::Clear();
        eng::Time::Reset();
        eng::Screen::SetPixelSize(1080, 1920);
        eng::World::Get().RegisterScene("Test", [](eng::Scene&) {});
        eng::World::Get().LoadSceneAsync("Test");
        eng::World::Get().Flush();
        eng::World::Get().CompleteLoads();
    }
    void TearDown() override {
        eng::World::Get().Shutdown();
        eng::Tweens::Clear();
        eng::Input::Reset();
        eng::EventSystem::Get().Reset();
    }
    /// Runs frames of the real frame loop.
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng::Engine::Get().RunFrame();
    }
    /// A full-screen-sized root object with the given name.
    static eng::GameObject* Root(const std::string& name) { return eng::GameObject::Create(name); }
    /// Presses and releases at a layout point, a frame apart.
    static void Tap(eng::Vec2 layout) {
        eng::Input::QueuePointer(eng::Input::PointerAction::Down, layout);
        Frames(1);
        eng::Input::QueuePointer(eng::Input::PointerAction::Up, layout);
        Frames(1);
    }
};

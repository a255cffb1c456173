#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Journal.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"

/// The headless engine every in-process test runs on: started once per test program, emptied between tests.
namespace headless {

/// Starts the engine off-screen once; false (with a test failure) when it cannot start.
inline bool Ensure() {
    static bool ok = [] {
        eng::EngineConfig config;
        config.headless = true;
        std::string error;
        bool started = eng::Engine::Get().Init(config, &error);
        EXPECT_TRUE(started) << error;
        return started;
    }();
    return ok;
}

/// Destroys every object and forgets tweens, input, records and time.
inline void Reset() {
    eng::World::Get().Shutdown();
    eng::Tweens::Clear();
    eng::Input::Reset();
    eng::EventSystem::Get().Reset();
    eng::Journal::Clear();
    eng::Time::Reset();
    eng::Screen::SetPixelSize(1080, 1920);
}

/// Registers and loads a scene at once (no frame boundary needed), built by `build`.
inline void LoadScene(const std::string& name, std::function<void(eng::Scene&)> build = [](eng::Scene&) {}) {
    eng::World::Get().RegisterScene(name, std::move(build));
    eng::World::Get().LoadSceneAsync(name);
    eng::World::Get().Flush();
    eng::World::Get().CompleteLoads();
}

/// Runs frames of the real frame loop (1/60 s each).
inline void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) eng::Engine::Get().RunFrame();
}

/// Runs frames until `seconds` of game time have passed.
inline void Seconds(double seconds) {
    double until = eng::Time::time() + seconds - 1e-6;
    while (eng::Time::time() < until) Frames(1);
}

} // namespace headless

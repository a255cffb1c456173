#pragma once
// The real game, headless, for the benchmarks that time its frames: started as the runner starts it, in a data
// folder of its own, and waiting at the home screen.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game/WordTamselBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/resources/AssetRoots.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/util/DataDir.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "puzzle/WordRegion.h"

namespace benchgame {

inline WordTamselBridge& Bridge() {
    static WordTamselBridge bridge;
    return bridge;
}

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::Get().RunFrame();
}

inline void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

[[noreturn]] inline void Fail(const char* bench, const char* why) {
    std::fprintf(stderr, "%s: %s\n", bench, why);
    std::abort();
}

/// Starts the game once per process (data folder named after `bench`); aborts when it does not reach home.
inline void EnsureGame(const char* bench, bool quietLog = false) {
    static bool ok = [bench, quietLog] {
        const std::string dir =
            (std::filesystem::temp_directory_path() / ("wt_" + std::string(bench) + "_" + std::to_string(getpid())))
                .string();
        std::filesystem::remove_all(dir);
        std::string error;
        if (!eng::DataDir::Init(dir, &error)) return false;
        eng::Log::Init(eng::DataDir::LogsDir());
        if (quietLog) eng::Log::SetStderr(false);
        eng::Resources::SetRoots(eng::DefaultAssetRoots());
        eng::Settings::Get().LoadLayers(eng::Resources::Locate("settings", {".json"}), eng::DataDir::File("settings.json"),
                                        "");
        eng::Prefs::Get().Open(eng::DataDir::File("prefs.db"));
        eng::EngineConfig config;
        config.headless = true;
        if (!eng::Engine::Get().Init(config, &error)) return false;
        if (!Bridge().Boot("", &error)) return false;
        Seconds(3);
        return eng::World::Get().activeScene() && eng::World::Get().activeScene()->name() == "Home";
    }();
    if (!ok) Fail(bench, "the game did not reach the home screen");
}

/// Opens main level `level` and waits until it is playable.
inline WordRegion* OpenLevel(const char* bench, const std::string& level) {
    EnsureGame(bench);
    std::string error;
    Seconds(0.6);  // the scene switch refuses another for 0.5 s after a load
    Bridge().PlayCross(level, &error);
    Seconds(2);
    WordRegion* board = WordRegion::Instance();
    if (!board || board->CurGameState != GameState::Start) Fail(bench, "the level did not become playable");
    return board;
}

} // namespace benchgame

// Frame costs of the engine alone: a UI of 1,000 elements updated and laid out, and one full software-drawn frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

namespace {
void EnsureEngine() {
    // The static initialiser runs once per process, so the cases share one headless engine,
    // whichever of them runs first.
    static bool ok = [] {
        EngineConfig config;
        config.headless = true;
        std::string error;
        return Engine::Get().Init(config, &error);
    }();
    if (!ok) std::abort();
}

// A screen of 1,000 graphics: rows of icons with labels under nested panels, as a busy dialog has.
void BuildScreen() {
    // The benchmark library may call a case several times while it settles the iteration count, so
    // the world is shut down before the scene is registered again.
    World::Get().Shutdown();
    World::Get().RegisterScene("Bench", [](Scene&) {
        GameObject* root = GameObject::Create("root");
        root->transform().Stretch();
        auto bg = Resources::LoadSprite("bg/bg_meadow");
        auto* back = GameObject::Create("bg", root)->AddComponent<Image>();
        back->transform().Stretch();
        back->sprite = bg;
        auto coin = Resources::LoadSprite("Textures/icons/coin");
        // 50 rows of 19 icons and one label make 1,000 graphics; the background image is one more,
        // and the row panels carry none.
        for (int row = 0; row < 50; ++row) {
            GameObject* panel = GameObject::Create("row", root);
            // Rows are 38 apart and 36 high, leaving a gap of 2: row 0 sits at -20 and row 49 at
            // -1882.
            panel->transform().SetAnchoredRect({0.5f, 1}, {0, -20.f - row * 38.f}, {1040, 36});
            for (int i = 0; i < 19; ++i) {
                auto* icon = GameObject::Create("icon", panel)->AddComponent<Image>();
                icon->transform().SetAnchoredRect({0, 0.5f}, {24.f + i * 50.f, 0}, {32, 32});
                icon->sprite = coin;
            }
            auto* label = GameObject::Create("label", panel)->AddComponent<Text>();
            label->transform().SetAnchoredRect({1, 0.5f}, {-60, 0}, {100, 36});
            label->fontSize = 28;
            label->SetText(std::to_string(row * 100));
        }
    });
    World::Get().LoadSceneAsync("Bench");
    // These frames follow the scene request and run outside the timed loops, so their cost is not
    // measured.
    Engine::Get().RunFrame();
    Engine::Get().RunFrame();
}
}  // namespace

static void BM_FrameOf1000Elements(benchmark::State& state) {
    EnsureEngine();
    BuildScreen();
    for (auto _ : state) Engine::Get().RunFrame();
    state.counters["graphics"] = static_cast<double>(UiSystem::Get().items().size());
}
BENCHMARK(BM_FrameOf1000Elements)->Unit(benchmark::kMicrosecond);

static void BM_DrawFullFrameSoftware(benchmark::State& state) {
    EnsureEngine();
    BuildScreen();
    UiSystem::Get().Draw(*Engine::Get().device());  // first draw decodes the pictures
    // No logic frame runs in this loop, so the same items are drawn each time and only drawing is
    // timed.
    for (auto _ : state) UiSystem::Get().Draw(*Engine::Get().device());
}
BENCHMARK(BM_DrawFullFrameSoftware)->Unit(benchmark::kMillisecond);

// Start-up to the first frame of the real executable (the gallery scene, then quit).
static void BM_StartupToFirstFrame(benchmark::State& state) {
    std::string dir = "/tmp/wt_bench_startup";
    std::string script = dir + "/s.txt";
    std::system(("mkdir -p " + dir + " && printf 'frames 1\\n' > " + script).c_str());
    std::string cmd = std::string(WT_BINARY) + " --headless --scene Gallery --data-dir " + dir + "/data --script " +
                      script + " >/dev/null 2>&1";
    // Each pass waits for the child to exit, so the wall time covers the shell, start-up, the
    // frame and shutdown. The child's work is not in the CPU time reported for this process.
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("the game did not start");
    }
}
// The fixed count bounds how many processes are launched.
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();

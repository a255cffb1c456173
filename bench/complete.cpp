// How long the logic frames take while the level complete screen opens and plays: a level is solved on the real
// game headless and every frame from the last answer until the screen has settled is timed; reported are the
// slowest frame, the frame in which the screen appeared, and the mean.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/resources/AssetRoots.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/util/DataDir.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/LineWord.h"
#include "puzzle/WordRegion.h"

using namespace eng;

namespace {

using benchgame::Bridge;
using benchgame::Frames;
using benchgame::Seconds;
WordRegion* OpenLevel(const std::string& level) { return benchgame::OpenLevel("bench_complete", level); }

// Solves the level at once and times each logic frame for 8 s; the screen opens 1.2 s after the last word lands.
void BM_CompleteScreenOpening(benchmark::State& state) {
    double worst = 0, opening = 0, total = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WordRegion* board = OpenLevel(std::to_string(state.range(0)));
        std::vector<std::string> words;
        for (LineWord* w : board->GetLineWords()) words.push_back(w->Answer);
        for (const auto& w : words) board->CheckAnswer(w);
        GameCompletePanel* panel = board->m_CompletePanel.Get();
        if (!panel) std::abort();
        state.ResumeTiming();
        bool wasShown = false;
        for (int i = 0; i < 8 * 60; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            Engine::Get().RunFrame();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
            const bool shown = panel->gameObject().activeInHierarchy();
            if (shown && !wasShown) opening = std::max(opening, ms);
            wasShown = shown;
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["opening_ms"] = opening;
    state.counters["mean_ms"] = frames ? total / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_CompleteScreenOpening)->Arg(1)->Arg(40)->ArgName("level")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

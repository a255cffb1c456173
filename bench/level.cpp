// Frame costs of the crossword level scene, run on the real game headless: one frame while a finger swipes over the
// wheel and one while answer letters fly into the grid, each as logic only and with the frame drawn; and the
// resident memory after ten levels were played through.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRoots.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/DataDir.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "puzzle/BoardQuery.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/LineWord.h"
#include "puzzle/Pan.h"
#include "puzzle/WordRegion.h"

using namespace eng;

namespace {

using benchgame::Bridge;
using benchgame::Frames;
using benchgame::Seconds;
void EnsureGame() { benchgame::EnsureGame("bench_level"); }
WordRegion* OpenLevel(const std::string& level) { return benchgame::OpenLevel("bench_level", level); }

// Holds a swipe over the wheel: press the first letter and keep moving between the first two.
void HoldSwipe(WordRegion* board, int frame) {
    Pan* pan = board->GetPan();
    const Vec2 a = Screen::WorldToLayout(pan->SlotWorldPosition(0).xy());
    const Vec2 b = Screen::WorldToLayout(pan->SlotWorldPosition(1).xy());
    if (frame == 0) Input::QueuePointer(Input::PointerAction::Down, a);
    const float t = static_cast<float>(frame % 20) / 19.f;
    Input::QueuePointer(Input::PointerAction::Move, a + (b - a) * t);
}

void DrawFrame() { UiSystem::Get().Draw(*Engine::Get().device()); }

void BM_LevelFrameDuringSwipe(benchmark::State& state) {
    WordRegion* board = OpenLevel("20");
    const bool draw = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        HoldSwipe(board, frame++);
        Engine::Get().RunFrame();
        if (draw) DrawFrame();
    }
    Input::QueuePointer(Input::PointerAction::Up, Screen::WorldToLayout(board->GetPan()->SlotWorldPosition(0).xy()));
    Frames(2);
}
BENCHMARK(BM_LevelFrameDuringSwipe)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

// Letter flights: every answer of a big level is found at once, so many letters fly for the next 0.3-0.6 s;
// each batch re-opens the level so only flight frames are timed.
void BM_LevelFrameDuringFlights(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        WordRegion* board = OpenLevel("40");
        std::vector<std::string> words;
        for (LineWord* w : board->GetLineWords()) words.push_back(w->Answer);
        // The judging and the preview pulse run first; the flights start when the pulse ends.
        for (const auto& w : words) board->CheckAnswer(w);
        Frames(12);
        state.ResumeTiming();
        for (int i = 0; i < 20; ++i) {
            Engine::Get().RunFrame();
            if (draw) DrawFrame();
        }
        state.PauseTiming();
        Seconds(4);  // let the level complete and its screen open, untimed
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * 20);
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_LevelFrameDuringFlights)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- drawn frames at a phone's screen size ----

// A software-rendered surface of the given size for the duration of a case; the UI is laid out for it.
class SizedDevice final {
public:
    SizedDevice(int w, int h) {
        EnsureGame();
        Texture::ReleaseAllNative();
        std::string error;
        m_device = RenderDevice::CreateOffscreen(w, h, &error);
        if (!m_device) std::abort();
        Screen::SetPixelSize(w, h);
    }
    ~SizedDevice() {
        m_device.reset();
        Screen::SetPixelSize(1080, 1920);
    }
    // One frame of logic (untimed), then the drawing, timed in this thread's CPU time: the machine may be
    // shared, and a wall clock would count other programs' turns.
    double Frame() {
        Engine::Get().RunFrame();
        const double t0 = ThreadSeconds();
        UiSystem::Get().Draw(*m_device);
        return ThreadSeconds() - t0;
    }
    static double ThreadSeconds() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }

private:
    std::unique_ptr<RenderDevice> m_device;
};

void Report(benchmark::State& state, std::vector<double>& seconds) {
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1000.0;
    state.counters["p90_ms"] = seconds[seconds.size() * 9 / 10] * 1000.0;
}

// A finger held on the wheel moving between two letters while the letters of an answer fly into the grid.
void LevelFrameSwipe(benchmark::State& state, int w, int h) {
    std::vector<double> times;
    for (auto _ : state) {
        WordRegion* board = OpenLevel("40");
        SizedDevice device(w, h);
        std::vector<std::string> words;
        for (LineWord* lw : board->GetLineWords()) words.push_back(lw->Answer);
        // Half of the answers found at once: their letters fly while the finger swipes.
        for (size_t i = 0; i + 1 < words.size(); i += 2) board->CheckAnswer(words[i]);
        device.Frame();  // the first draw rasterises the pictures; not a steady frame
        for (int f = 0; f < 40; ++f) {
            HoldSwipe(board, f);
            const double t = device.Frame();
            times.push_back(t);
        }
        Input::QueuePointer(Input::PointerAction::Up, Screen::WorldToLayout(board->GetPan()->SlotWorldPosition(0).xy()));
        Frames(2);
    }
    Report(state, times);
}

// The complete screen while the intelligence count-up runs and the reward coins fly.
void LevelFrameComplete(benchmark::State& state, int w, int h) {
    std::vector<double> times;
    for (auto _ : state) {
        WordRegion* board = OpenLevel("40");
        SizedDevice device(w, h);
        std::vector<std::string> words;
        for (LineWord* lw : board->GetLineWords()) words.push_back(lw->Answer);
        for (const auto& word : words) board->CheckAnswer(word);
        int guard = 0;
        while ((!board->m_CompletePanel || !board->m_CompletePanel->gameObject().activeInHierarchy()) && guard++ < 900)
            Frames(1);
        device.Frame();
        for (int f = 0; f < 150; ++f) times.push_back(device.Frame());
    }
    Report(state, times);
}

const bool s_drawnRegistered = [] {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(("BM_LevelFrameDrawn/" + size + "/swipe_flights").c_str(),
                                     [w = w, h = h](benchmark::State& s) { LevelFrameSwipe(s, w, h); })
            ->Iterations(3)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LevelFrameDrawn/" + size + "/complete").c_str(),
                                     [w = w, h = h](benchmark::State& s) { LevelFrameComplete(s, w, h); })
            ->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

long ResidentKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Ten levels swiped through answer by answer, each handed to the next through the complete screen's next button.
void BM_ResidentAfterTenLevels(benchmark::State& state) {
    for (auto _ : state) {
        WordRegion* board = OpenLevel("1");
        for (int level = 0; level < 10; ++level) {
            std::vector<std::string> words;
            for (LineWord* w : board->GetLineWords()) words.push_back(w->Answer);
            for (const auto& w : words) {
                std::string error;
                if (!BoardQuery::SwipeWord(w, &error)) std::fprintf(stderr, "%s\n", error.c_str());
                Seconds(1);
            }
            Seconds(6);
            // The complete screen's next button: a life, the heart's flight, the next level.
            board = WordRegion::Instance();
            if (!board || !board->m_CompletePanel) std::abort();
            board->m_CompletePanel->OnClickNext();
            Seconds(5);  // a new scenery's background change holds the entrance for 3 s
            if (board->CurGameState != GameState::Start) {
                std::fprintf(stderr, "level %s did not start after the next button\n", board->m_LevelID.c_str());
                std::abort();
            }
        }
    }
    state.counters["VmRSS_MB"] = static_cast<double>(ResidentKb()) / 1024.0;
}
BENCHMARK(BM_ResidentAfterTenLevels)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();

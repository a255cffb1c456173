// The slowest logic frame of a whole level played as a player plays it: the board's entrance, every answer swiped
// through the input queue, the letter flights, the completion, the complete screen, and NEXT through to the next
// level's board being playable again. Each frame is timed on its own; reported are the slowest frame overall and per
// phase, and how many frames took longer than 1 ms, in CPU time of the game's thread. (The scene switch into the level is a load, not a play frame:
// it is reported apart as load_ms.)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/resources/AssetRoots.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Screen.h"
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
void EnsureGame() { benchgame::EnsureGame("bench_frames", true); }
[[noreturn]] void Fail(const char* why) { benchgame::Fail("frames_bench", why); }

enum Phase { kEntrance, kSwipes, kFlights, kComplete, kNext, kPhases };
constexpr const char* kPhaseNames[kPhases] = {"entrance", "swipes", "flights", "complete", "next"};

struct FrameLog {
    double worst[kPhases] = {};
    // Of the slowest frame of each phase: how many frames into its phase it came.
    int worstFrame[kPhases] = {};
    int inPhase[kPhases] = {};
    long over1ms = 0, frames = 0;
    double total = 0;

    // This thread's CPU time: the machine is shared, and a wall clock would count other programs' turns (the worst
    // wall-clock frame is kept too, for what a player could see).
    static double ThreadMs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
    }
    double worstWall = 0;

    void Frame(Phase phase) {
        const auto w0 = std::chrono::steady_clock::now();
        const double t0 = ThreadMs();
        Engine::Get().RunFrame();
        const double ms = ThreadMs() - t0;
        worstWall = std::max(worstWall, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
        if (ms > worst[phase]) {
            worst[phase] = ms;
            worstFrame[phase] = inPhase[phase];
        }
        ++inPhase[phase];
        over1ms += ms > 1.0;
        total += ms;
        ++frames;
    }
    void Frames(Phase phase, int n) {
        for (int i = 0; i < n; ++i) Frame(phase);
    }
};

// A swipe as BoardQuery::SwipeWord makes it (press, a move per letter three frames apart, release), each frame timed.
void TimedSwipe(FrameLog& log, WordRegionBase& board, const std::string& word) {
    std::vector<int> slots;
    std::string error;
    Pan* pan = board.GetPan();
    if (!pan || !BoardQuery::SlotsForWord(word, slots, &error)) Fail((word + " is not on the wheel " + BoardQuery::WheelLetters()).c_str());
    auto at = [pan](int slot) { return Screen::WorldToLayout(pan->SlotWorldPosition(slot).xy()); };
    Input::QueuePointer(Input::PointerAction::Down, at(slots.front()));
    log.Frames(kSwipes, 3);
    for (size_t i = 1; i < slots.size(); ++i) {
        Input::QueuePointer(Input::PointerAction::Move, at(slots[i]));
        log.Frames(kSwipes, 3);
    }
    Input::QueuePointer(Input::PointerAction::Up, at(slots.back()));
    log.Frames(kSwipes, 1);
    // A second between words, as the scenario scripts play.
    log.Frames(kSwipes, 60);
}

void BM_LevelFramesBySwipes(benchmark::State& state) {
    EnsureGame();
    FrameLog log;
    double load = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        // Each run starts from the home screen, as a player's level does.
        if (WordRegion::Instance()) {
            Frames(40);  // the scene switch refuses another for 0.5 s after a load
            if (!Bridge().Home(&error)) Fail("could not go home");
            for (int i = 0; i < 300 && WordRegion::Instance(); ++i) Frames(1);
        }
        Frames(40);
        if (!Bridge().PlayCross(std::to_string(state.range(0)), &error)) Fail("the level did not open");
        // Frames until the level scene is in place: the load itself.
        for (int i = 0; i < 120 && !WordRegion::Instance(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            Engine::Get().RunFrame();
            load = std::max(load, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        WordRegion* board = WordRegion::Instance();
        if (!board) Fail("no board after the scene switch");
        state.ResumeTiming();

        for (int i = 0; i < 600 && board->CurGameState != GameState::Start; ++i) log.Frame(kEntrance);
        if (board->CurGameState != GameState::Start) Fail("the board never became playable");
        std::vector<std::string> words;
        for (LineWord* w : board->GetLineWords()) words.push_back(w->Answer);
        for (const auto& w : words) TimedSwipe(log, *board, w);
        GameCompletePanel* panel = board->m_CompletePanel.Get();
        if (!panel) Fail("no complete screen");
        for (int i = 0; i < 600 && !panel->gameObject().activeInHierarchy(); ++i) log.Frame(kFlights);
        if (std::getenv("WT_FRAMES_VERBOSE")) std::fprintf(stderr, "%s\n", BoardQuery::BoardState().dump().c_str());
        if (!panel->gameObject().activeInHierarchy()) Fail("the complete screen never opened");
        log.Frames(kComplete, 6 * 60);  // the screen opens, counts up and settles
        panel->OnClickNext();
        for (int i = 0; i < 600 && (panel->gameObject().activeInHierarchy() || board->CurGameState != GameState::Start); ++i)
            log.Frame(kNext);
        if (board->CurGameState != GameState::Start) Fail("the next level never became playable");
        log.Frames(kNext, 30);
    }
    double worst = 0;
    for (int p = 0; p < kPhases; ++p) {
        worst = std::max(worst, log.worst[p]);
        state.counters[std::string(kPhaseNames[p]) + "_ms"] = log.worst[p];
    }
    state.counters["worst_ms"] = worst;
    state.counters["over_1ms"] = static_cast<double>(log.over1ms);
    state.counters["frames"] = static_cast<double>(log.frames);
    state.counters["mean_ms"] = log.frames ? log.total / static_cast<double>(log.frames) : 0;
    state.counters["load_ms"] = load;
    state.counters["worst_wall_ms"] = log.worstWall;
    if (std::getenv("WT_FRAMES_VERBOSE"))
        for (int p = 0; p < kPhases; ++p)
            std::fprintf(stderr, "%s: slowest %.3f ms, %d frames into the phase (of %d over all runs)\n", kPhaseNames[p],
                         log.worst[p], log.worstFrame[p], log.inPhase[p]);
}
BENCHMARK(BM_LevelFramesBySwipes)->Arg(1)->Arg(40)->ArgName("level")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

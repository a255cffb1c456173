// Process start to the first drawn frame of a window with SDL's software renderer (the slowest path a phone
// has), sound on. Needs an X display: when none is set, a private Xvfb is started for the run (and stopped).
// The figure is the wall time from starting the process to its log line "first frame drawn".
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

pid_t s_xvfb = 0;

// A display for the windowed runs: the caller's, or a private virtual one.
bool EnsureDisplay() {
    if (std::getenv("DISPLAY")) return true;
    const std::string display = ":" + std::to_string(90 + getpid() % 9);
    s_xvfb = fork();
    if (s_xvfb == 0) {
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!std::filesystem::exists(socket)) return false;
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}

void StopDisplay() {
    if (s_xvfb > 0) {
        kill(s_xvfb, SIGTERM);
        waitpid(s_xvfb, nullptr, 0);
        s_xvfb = 0;
    }
}

void BM_FirstFrame(benchmark::State& state) {
    if (!EnsureDisplay()) {
        state.SkipWithError("no X display and Xvfb could not be started (apt-get install xvfb)");
        return;
    }
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // Sound on: a real device when there is one, else SDL's dummy output, which still decodes and mixes.
    if (!std::getenv("SDL_AUDIODRIVER") && !std::filesystem::exists("/dev/snd")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string dir = (std::filesystem::temp_directory_path() / ("wt_bench_first_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/s.txt") << "frames 1\n";
    const std::string cmd = std::string(WT_BINARY) + " --data-dir " + dir + "/data --script " + dir + "/s.txt 2>&1";
    auto run = [&]() -> double {
        const auto t0 = std::chrono::steady_clock::now();
        FILE* out = popen(cmd.c_str(), "r");
        if (!out) return -1;
        double seconds = -1;
        char line[4096];
        while (std::fgets(line, sizeof line, out))
            if (seconds < 0 && std::strstr(line, "first frame drawn"))
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return pclose(out) == 0 ? seconds : -1;
    };
    run();  // a first run warms the file cache
    for (auto _ : state) {
        const double seconds = run();
        if (seconds < 0) {
            state.SkipWithError("the game did not start or drew no frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel(std::string("audio: ") + (std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "default"));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopDisplay();
    return 0;
}

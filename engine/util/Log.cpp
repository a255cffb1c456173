/*
 * Formats each message as one line and delivers it to standard error, the log file and a bounded
 * list of recent lines. The level functions and the once-only variants end in Write, which formats
 * before it takes the lock and outputs while holding it, so lines from several threads do not mix.
 * The shared data sits in one LogState under one mutex. Init and Shutdown only change the file, so
 * logging also works before and after them.
 */
#include "engine/util/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    bool toStderr = true;
    std::deque<std::string> recent;
    std::set<std::string, std::less<>> onceKeys;
};

LogState& State() {
    // Leaked on purpose: lines may still be written from static destructors.
    static LogState* s_state = new LogState();
    return *s_state;
}

char LevelChar(Log::Level level) {
    switch (level) {
    case Log::Level::Info: return 'I';
    case Log::Level::Warning: return 'W';
    case Log::Level::Error: return 'E';
    }
    return '?';
}

std::string UtcStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // The remainder keeps the part below one second: a count of 1700000000123 gives 123.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 is held as 124 and 2.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis));
    return buf;
}

} // namespace

bool Log::Init(const std::string& logDir) {
    std::error_code ec;
    std::filesystem::create_directories(logDir, ec);
    const std::string path = (std::filesystem::path(logDir) / "game.log").string();
    // Append mode keeps the lines of earlier runs.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    {
        std::lock_guard lock(State().mutex);
        if (State().file)
            std::fclose(State().file);
        State().file = file;
        State().path = file ? path : std::string();
    }
    // Error ends in Write, which locks the same mutex, so it may be called only after the block
    // above has released it; otherwise the thread would block itself.
    if (!file)
        Error("Log: cannot open " + path);
    return file != nullptr;
}

void Log::Shutdown() {
    std::lock_guard lock(State().mutex);
    if (State().file)
        std::fclose(State().file);
    State().file = nullptr;
    State().path.clear();
}

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::Write(Level level, std::string_view text) {
    std::string line;
    // The 4 is the length of the prefix "[I] ".
    line.reserve(text.size() + 4);
    line += '[';
    line += LevelChar(level);
    line += "] ";
    line += text;

    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        const std::string stamp = UtcStamp();
        std::fwrite(stamp.data(), 1, stamp.size(), s.file);
        std::fputc(' ', s.file);
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed per line so a crash or kill leaves the last words in the file.
        std::fflush(s.file);
    }
    s.recent.push_back(std::move(line));
    // The 201st line pushes out the first.
    while (s.recent.size() > kRecentCapacity)
        s.recent.pop_front();
}

bool Log::OnceKey(std::string_view key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // emplace tells whether the key was new, so testing and marking are one step: of two threads
    // with the same key, one gets true.
    return s.onceKeys.emplace(key).second;
}

void Log::WarnOnce(std::string_view key, std::string_view text) {
    if (OnceKey(key))
        Warning(text);
}

void Log::ErrorOnce(std::string_view key, std::string_view text) {
    if (OnceKey(key))
        Error(text);
}

void Log::SetStderr(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

std::vector<std::string> Log::Recent() {
    std::lock_guard lock(State().mutex);
    return {State().recent.begin(), State().recent.end()};
}

bool Log::RecentContains(std::string_view text) {
    std::lock_guard lock(State().mutex);
    for (const auto& line : State().recent)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

void Log::ClearRecent() {
    std::lock_guard lock(State().mutex);
    State().recent.clear();
    // After this, warnings and errors limited to once can be written again.
    State().onceKeys.clear();
}

std::string Log::FilePath() {
    std::lock_guard lock(State().mutex);
    return State().path;
}

} // namespace eng

#pragma once
#include <cstdint>
#include <string>

namespace eng {

/// Frame timing: scaled game time, unscaled time and the frame count.
class Time final {
public:
    [[nodiscard]] static float deltaTime() { return s_delta * s_timeScale; }
    [[nodiscard]] static float unscaledDeltaTime() { return s_delta; }
    [[nodiscard]] static double time() { return s_time; }
    [[nodiscard]] static double unscaledTime() { return s_unscaledTime; }
    [[nodiscard]] static int64_t frameCount() { return s_frames; }
    [[nodiscard]] static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }

    /// Advances one frame by `delta` real seconds (called by the engine loop only).
    static void Advance(float delta);
    static void Reset();

private:
    static inline float s_delta = 0;
    static inline float s_timeScale = 1;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline int64_t s_frames = 0;
};

/// The current UTC date-time; real by default, fixable for tests and scripts.
class Clock final {
public:
    /// Seconds since the Unix epoch (UTC), with fractions.
    [[nodiscard]] static double Now();
    [[nodiscard]] static int64_t NowSeconds() { return static_cast<int64_t>(Now()); }
    /// Fixes the clock at `epochSeconds`; from then on it advances with unscaled game time.
    static void Fix(double epochSeconds);
    /// Moves the clock forward without running frames (time spent away).
    static void Skip(double seconds);
    [[nodiscard]] static bool IsFixed() { return s_fixed; }
    /// "YYYY-MM-DDTHH:MM:SSZ".
    [[nodiscard]] static std::string FormatIso(int64_t epochSeconds);
    /// Parses "YYYY-MM-DDTHH:MM:SSZ"; false when malformed.
    static bool ParseIso(const std::string& text, int64_t& epochSeconds);

private:
    friend class Time;
    static inline bool s_fixed = false;
    static inline double s_fixedBase = 0;
    static inline double s_skipped = 0;
    static inline double s_unscaledAtFix = 0;
};

} // namespace eng

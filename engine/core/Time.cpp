/*
 * Advances the frame clocks and supplies UTC date-time with ISO text conversion. A fixed Clock
 * runs on Time's unscaled time and Fix records the current value, so call Fix after Time::Reset,
 * not before.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace eng {

void Time::Advance(float delta) {
    s_delta = delta;
    s_time += static_cast<double>(delta) * s_timeScale;
    s_unscaledTime += delta;
    ++s_frames;
}

void Time::Reset() {
    s_delta = 0;
    s_timeScale = 1;
    s_time = 0;
    s_unscaledTime = 0;
    s_frames = 0;
}

double Clock::Now() {
    // Fixed at 1000 when unscaled time was 5, with 60 skipped since, the clock reads 1063 at
    // unscaled time 8.
    if (s_fixed) return s_fixedBase + (Time::unscaledTime() - s_unscaledAtFix) + s_skipped;
    using namespace std::chrono;
    double real = duration<double>(system_clock::now().time_since_epoch()).count();
    return real + s_skipped;
}

void Clock::Fix(double epochSeconds) {
    s_fixed = true;
    s_fixedBase = epochSeconds;
    s_skipped = 0;
    s_unscaledAtFix = Time::unscaledTime();
}

void Clock::Skip(double seconds) { s_skipped += seconds; }

std::string Clock::FormatIso(int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

bool Clock::ParseIso(const std::string& text, int64_t& epochSeconds) {
    std::tm tm{};
    int y, mo, d, h, mi, s;
    char z = 0;
    // All seven conversions must succeed, the last being the Z. On failure epochSeconds stays
    // untouched.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 || z != 'Z')
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return false;
    // tm counts years from 1900 and months from 0: 2024-03 is stored as 124 and 2.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    epochSeconds = static_cast<int64_t>(timegm(&tm));
    return true;
}

} // namespace eng

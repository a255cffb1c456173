#pragma once
#include <cstdint>
#include <string>

/// A calendar date and time counted in 100-nanosecond ticks from 0001-01-01 00:00 (proleptic Gregorian).
/// Days and weeks of the game are UTC; the type itself carries no zone.
struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    /// Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kEpochTicks = 621'355'968'000'000'000;

    int64_t Ticks = 0;

    /// 1970-01-01 00:00.
    [[nodiscard]] static DateTime UnixEpoch() { return {kEpochTicks}; }
    /// The date-time of a Unix time in seconds.
    [[nodiscard]] static DateTime FromUnixSeconds(double seconds);
    /// The engine clock's current UTC date-time.
    [[nodiscard]] static DateTime UtcNow();
    /// Calendar fields to a date-time; out-of-range fields are not checked.
    [[nodiscard]] static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] int Hour() const;
    [[nodiscard]] int Minute() const;
    [[nodiscard]] int Second() const;
    /// 1 for 1 January.
    [[nodiscard]] int DayOfYear() const;
    /// 0 Sunday .. 6 Saturday.
    [[nodiscard]] int DayOfWeek() const;
    /// Midnight of the same day.
    [[nodiscard]] DateTime Date() const { return {Ticks - Ticks % kTicksPerDay}; }
    [[nodiscard]] DateTime AddDays(double days) const;
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    /// Same day of a month `months` later (clamped to that month's length).
    [[nodiscard]] DateTime AddMonths(int months) const;
    /// Seconds since 1970-01-01 (negative before).
    [[nodiscard]] double UnixSeconds() const;
    /// Whole days of this minus `other`, truncated toward zero.
    [[nodiscard]] int DaysSince(const DateTime& other) const;

    /// Formats with the patterns yyyy, MM, M, dd, d, HH, mm, ss and fffffff; other characters are copied.
    [[nodiscard]] std::string ToString(const std::string& format) const;
    /// The stored text form: "yyyy-MM-dd HH:mm:ss.fffffff", which reads back to the same tick.
    [[nodiscard]] std::string ToString() const { return ToString("yyyy-MM-dd HH:mm:ss.fffffff"); }
    /// Reads "yyyy-MM-dd", "yyyyMMdd", "yyyy-MM-dd HH:mm:ss[.f…]" or the same with 'T' and a trailing 'Z'.
    static bool TryParse(const std::string& text, DateTime& out);

    [[nodiscard]] static int DaysInMonth(int year, int month);

    auto operator<=>(const DateTime&) const = default;
};

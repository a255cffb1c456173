/*
 * Converts Unix seconds to day and week keys of the form YYYY-MM-DD and parses such keys back,
 * with a count of days since 1970-01-01 as the common form between them.
 */
#include "server/Dates.h"

#include <chrono>
#include <cstdio>

namespace srv {

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Plain division rounds towards zero, so second -1 would land on day 0; the correction gives
    // day -1, 1969-12-31.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

std::string DayKeyFromDays(std::int64_t days) {
    const std::chrono::sys_days d{std::chrono::days{days}};
    const std::chrono::year_month_day ymd{d};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return buf;
}

std::string DayKey(std::int64_t unixSeconds) {
    return DayKeyFromDays(FloorDiv(unixSeconds, 86400));
}

std::optional<std::int64_t> ParseDayKey(std::string_view key) {
    // The length and dashes are checked first, so the fixed positions read below exist.
    if (key.size() != 10 || key[4] != '-' || key[7] != '-')
        return std::nullopt;
    auto number = [&](std::size_t from, std::size_t len) -> std::optional<int> {
        int v = 0;
        for (std::size_t i = from; i < from + len; ++i) {
            if (key[i] < '0' || key[i] > '9')
                return std::nullopt;
            v = v * 10 + (key[i] - '0');
        }
        return v;
    };
    const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                          std::chrono::day{static_cast<unsigned>(*d)}};
    // Rejects dates that do not exist, such as 2023-02-29.
    if (!ymd.ok())
        return std::nullopt;
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

std::int64_t WeekStartDays(std::int64_t days) {
    // 1970-01-01 was a Thursday, so day 4 is the first Monday.
    return days - (((days - 4) % 7) + 7) % 7;
}

std::string WeekKey(std::int64_t unixSeconds) {
    return DayKeyFromDays(WeekStartDays(FloorDiv(unixSeconds, 86400)));
}

} // namespace srv

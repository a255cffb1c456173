#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

/// The UTC day of a Unix time as "yyyy-MM-dd".
[[nodiscard]] std::string DayKey(std::int64_t unixSeconds);
/// Days since 1970-01-01 for a strict "yyyy-MM-dd" key naming a real date; nullopt otherwise.
[[nodiscard]] std::optional<std::int64_t> ParseDayKey(std::string_view key);
/// The key of the day `days` after 1970-01-01.
[[nodiscard]] std::string DayKeyFromDays(std::int64_t days);
/// The Monday (UTC) that starts the week holding the given day number.
[[nodiscard]] std::int64_t WeekStartDays(std::int64_t days);
/// The Monday key of the week holding the Unix time: weeks turn at Monday 00:00 UTC.
[[nodiscard]] std::string WeekKey(std::int64_t unixSeconds);

} // namespace srv

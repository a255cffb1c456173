#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/DateTime.h"

/// Date and time conversions; days are UTC.
class TimeUtil final {
public:
    TimeUtil() = delete;

    /// Today's UTC date as "yyyy-MM-dd".
    [[nodiscard]] static std::string GetDate();
    /// Whole seconds since 1970-01-01 UTC.
    [[nodiscard]] static int64_t GetCurrTime();
    /// The local date-time of a Unix time in seconds.
    [[nodiscard]] static DateTime GetDateTime(int64_t timestampSec);
    /// Whole days from dateStart to dateEnd (negative when dateEnd is earlier; 0 when either does not parse).
    [[nodiscard]] static int DateDiff(const std::string& dateStart, const std::string& dateEnd);
    /// The dates of dateStart's week from its Monday up to dateStart itself, formatted with `param`, oldest first.
    [[nodiscard]] static std::vector<std::string> GetWeekDate(const DateTime& dateStart, const std::string& param);
    /// Every date from the first of Time's month up to (not including) the same day Month months later;
    /// for a negative Month, from that earlier date up to the first of Time's month.
    [[nodiscard]] static std::vector<DateTime> AllDatesInAMonth(const DateTime& Time, int Month);
};

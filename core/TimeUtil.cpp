/*
 * Converts between Unix seconds, date text and DateTime, and builds lists of days. The current
 * date and time are taken in UTC; only GetDateTime yields local time.
 */
#include "core/TimeUtil.h"

#include <ctime>

std::string TimeUtil::GetDate() { return DateTime::UtcNow().ToString("yyyy-MM-dd"); }

int64_t TimeUtil::GetCurrTime() {
    return static_cast<int64_t>((DateTime::UtcNow().Ticks - DateTime::kEpochTicks) / DateTime::kTicksPerSecond);
}

DateTime TimeUtil::GetDateTime(int64_t timestampSec) {
    std::time_t t = static_cast<std::time_t>(timestampSec);
    std::tm local{};
    // When the system cannot convert the time, the result is built straight from the Unix seconds,
    // without a local offset.
    if (!localtime_r(&t, &local)) return DateTime::FromUnixSeconds(static_cast<double>(timestampSec));
    // std::tm counts years from 1900 and months from 0, hence the two additions.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}

int TimeUtil::DateDiff(const std::string& dateStart, const std::string& dateEnd) {
    DateTime a, b;
    if (!DateTime::TryParse(dateStart, a) || !DateTime::TryParse(dateEnd, b)) return 0;
    return b.DaysSince(a);
}

std::vector<std::string> TimeUtil::GetWeekDate(const DateTime& dateStart, const std::string& param) {
    // Days since Monday: Monday 0 .. Sunday 6.
    int back = (dateStart.DayOfWeek() + 6) % 7;
    std::vector<std::string> out;
    // For a Wednesday back is 2, giving Monday, Tuesday, Wednesday.
    for (int i = back; i >= 0; --i) out.push_back(dateStart.AddDays(-i).ToString(param));
    return out;
}

std::vector<DateTime> TimeUtil::AllDatesInAMonth(const DateTime& Time, int Month) {
    DateTime first = DateTime::FromParts(Time.Year(), Time.Month(), 1);
    DateTime other = first.AddMonths(Month);
    // The earlier date must come first or the loop yields nothing. From March, -1 lists all of
    // February; 0 gives an empty list.
    DateTime from = Month >= 0 ? first : other;
    DateTime to = Month >= 0 ? other : first;
    std::vector<DateTime> out;
    for (DateTime d = from; d < to; d = d.AddDays(1)) out.push_back(d);
    return out;
}

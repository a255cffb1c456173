/*
 * Converts between one tick count and calendar fields, text and Unix seconds. Ticks is the value
 * everything is derived from: the date getters turn it into a day number and then a civil date on
 * each call, while the clock getters use the remainder within the day. FromParts goes the other
 * way and checks nothing, so TryParse validates its fields before calling it and AddMonths clamps
 * the day first. No time zone is stored or applied.
 */
#include "core/DateTime.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"

namespace {

// Days from 1970-01-01 for a civil date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 makes negative years round down: -1
    // lands in era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as 0, (153 * m + 2) / 5 gives the days before a month: 31 for April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01, so that date returns 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far, so that dividing by 365 gives the right year at the
    // edges.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula: day 30 gives 0 (March), day 31 gives 1 (April).
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Division rounds toward zero in C++; this rounds down, so one tick before 1970 belongs to day -1
// rather than day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t DaysSinceUnix(int64_t ticks) { return FloorDiv(ticks - DateTime::kEpochTicks, DateTime::kTicksPerDay); }

// Counts from tick 0 while DaysSinceUnix counts from kEpochTicks; the two agree only if the epoch
// is a whole number of days.
int64_t TicksOfDay(int64_t ticks) { return ticks - FloorDiv(ticks, DateTime::kTicksPerDay) * DateTime::kTicksPerDay; }

// Reads exactly `digits` digits, with no sign or spaces. `pos` and `out` change only on success.
bool ReadInt(const std::string& s, size_t& pos, size_t digits, int& out) {
    if (pos + digits > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < digits; ++i) {
        char c = s[pos + i];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    pos += digits;
    out = v;
    return true;
}

} // namespace

DateTime DateTime::FromUnixSeconds(double seconds) {
    return {kEpochTicks + static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)))};
}

DateTime DateTime::UtcNow() { return FromUnixSeconds(eng::Clock::Now()); }

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // Values past the end of a range carry over: hour 24 becomes the next day's midnight, and 31
    // April becomes 1 May.
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return {kEpochTicks + secs * kTicksPerSecond};
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(DaysSinceUnix(Ticks), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(DaysSinceUnix(Ticks), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(DaysSinceUnix(Ticks), y, m, d);
    return d;
}
int DateTime::Hour() const { return static_cast<int>(TicksOfDay(Ticks) / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(TicksOfDay(Ticks) / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TicksOfDay(Ticks) / kTicksPerSecond % 60); }

int DateTime::DayOfYear() const {
    int y, m, d;
    int64_t days = DaysSinceUnix(Ticks);
    CivilFromDays(days, y, m, d);
    // The difference from 1 January starts at 0, hence the + 1: 1 February gives 32.
    return static_cast<int>(days - DaysFromCivil(y, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    int64_t w = (DaysSinceUnix(Ticks) + 4) % 7;
    // Sunday is 0. The remainder is negative for early dates: day -5 gives -1, which becomes 6, a
    // Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

DateTime DateTime::AddDays(double days) const {
    return {Ticks + static_cast<int64_t>(std::llround(days * static_cast<double>(kTicksPerDay)))};
}

DateTime DateTime::AddSeconds(double seconds) const {
    return {Ticks + static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)))};
}

DateTime DateTime::AddMonths(int months) const {
    int y = Year(), m = Month(), d = Day();
    // Months counted from year 0. For 31 January 2023 plus one: 24277, so year 2023, month 2, and
    // the day is clamped to 28.
    int total = y * 12 + (m - 1) + months;
    int ny = total >= 0 ? total / 12 : (total - 11) / 12;
    int nm = total - ny * 12 + 1;
    int nd = std::min(d, DaysInMonth(ny, nm));
    // FromParts returns midnight here, so the time of day is added back.
    return {FromParts(ny, nm, nd).Ticks + TicksOfDay(Ticks)};
}

double DateTime::UnixSeconds() const {
    return static_cast<double>(Ticks - kEpochTicks) / static_cast<double>(kTicksPerSecond);
}

// Counts full 24-hour spans, not calendar dates: 23:00 to 01:00 the next day is 0. Negative when
// `other` is later.
int DateTime::DaysSince(const DateTime& other) const { return static_cast<int>((Ticks - other.Ticks) / kTicksPerDay); }

int DateTime::DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[(month - 1) % 12];
}

std::string DateTime::ToString(const std::string& format) const {
    std::string out;
    auto pad = [&](int v, int width) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", width, v);
        out += buf;
    };
    // Longer patterns are tested before their shorter forms, otherwise "MM" would print as two
    // single months. There is no escaping, so a "d" or "M" in literal text is replaced too.
    for (size_t i = 0; i < format.size();) {
        auto starts = [&](const char* p) { return format.compare(i, std::char_traits<char>::length(p), p) == 0; };
        if (starts("yyyy")) { pad(Year(), 4); i += 4; }
        else if (starts("MM")) { pad(Month(), 2); i += 2; }
        else if (starts("M")) { pad(Month(), 1); i += 1; }
        else if (starts("dd")) { pad(Day(), 2); i += 2; }
        else if (starts("d")) { pad(Day(), 1); i += 1; }
        else if (starts("HH")) { pad(Hour(), 2); i += 2; }
        else if (starts("mm")) { pad(Minute(), 2); i += 2; }
        else if (starts("ss")) { pad(Second(), 2); i += 2; }
        else if (starts("fffffff")) { pad(static_cast<int>(TicksOfDay(Ticks) % kTicksPerSecond), 7); i += 7; }
        else { out += format[i]; ++i; }
    }
    return out;
}

// Accepts yyyy-MM-dd or yyyyMMdd, optionally followed by a space or T and HH:mm:ss with a
// fraction. `out` is written only on success.
bool DateTime::TryParse(const std::string& text, DateTime& out) {
    size_t p = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int64_t frac = 0;
    if (!ReadInt(text, p, 4, y)) return false;
    bool dashes = p < text.size() && text[p] == '-';
    if (dashes) ++p;
    if (!ReadInt(text, p, 2, mo)) return false;
    if (dashes) {
        if (p >= text.size() || text[p] != '-') return false;
        ++p;
    }
    if (!ReadInt(text, p, 2, d)) return false;
    if (p < text.size() && (text[p] == ' ' || text[p] == 'T')) {
        ++p;
        // The order matters: each test moves `p` on, and the length is checked before a separator
        // is read.
        if (!ReadInt(text, p, 2, h) || p >= text.size() || text[p++] != ':' || !ReadInt(text, p, 2, mi) ||
            p >= text.size() || text[p++] != ':' || !ReadInt(text, p, 2, s))
            return false;
        if (p < text.size() && text[p] == '.') {
            ++p;
            int64_t scale = kTicksPerSecond;
            size_t digits = 0;
            while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
                // Each digit is worth a tenth of the one before, so ".25" adds a quarter of a
                // second. Digits after the seventh are read but dropped.
                if (digits < 7) {
                    scale /= 10;
                    frac += (text[p] - '0') * scale;
                }
                ++digits;
                ++p;
            }
            if (digits == 0) return false;
        }
        // A trailing Z is accepted and does not alter the result.
        if (p < text.size() && text[p] == 'Z') ++p;
    }
    if (p != text.size()) return false;
    // The month is checked first, which keeps DaysInMonth's table index in range.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return false;
    out = {FromParts(y, mo, d, h, mi, s).Ticks + frac};
    return true;
}

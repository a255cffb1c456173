/*
 * Implements stateless text, date and random-pick helpers. Split feeds the URL parser, Tenths
 * feeds the short number format, and the name lists used by the random pick are defined apart from
 * this code.
 */
#include "core/Util.h"

#include "core/TimeUtil.h"
#include "engine/core/Random.h"
#include "engine/util/Settings.h"

namespace {

// Empty pieces are kept: n separators give n + 1 pieces, and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// One decimal, truncated; ".0" dropped.
std::string Tenths(int tenths, const char* unit) {
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10 != 0) s.append(".").append(std::to_string(tenths % 10));
    s.append(unit);
    return s;
}

} // namespace

bool Util::NetAvailable() { return eng::Settings::Get().Bool("network.reachable", false); }

std::string Util::GetDifferentEnemyName(bool IsBoy) {
    const auto& list = IsBoy ? AllBoyName() : AllGirlName();
    // Used as an index, so it relies on Range leaving out its upper bound. Draws are independent;
    // a name can repeat.
    return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

std::string Util::GetNumKMStr(int Num) {
    if (Num < 1000) return std::to_string(Num);
    // 1999 becomes 19 tenths and "1.9k"; 999999 becomes "999.9k", never "1000k". Negative numbers
    // have already returned unshortened.
    if (Num < 1000000) return Tenths(Num / 100, "k");
    return Tenths(Num / 100000, "m");
}

std::string Util::getMonthString(const std::string& month) {
    static const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEPT", "OCT", "NOV", "DEC"};
    // Compares the exact text, so "01" matches no month.
    for (int i = 1; i <= 12; ++i)
        if (month == std::to_string(i)) return kMonths[i - 1];
    return "";
}

int Util::GetDifferenceDay(const std::string& dateString) {
    DateTime d;
    // A failed parse gives the same 0 as today's date.
    if (!DateTime::TryParse(dateString, d)) return 0;
    return DateTime::UtcNow().Date().DaysSince(d.Date());
}

int Util::GetDifferenceDay(const DateTime& d1, const DateTime& d2) { return d1.DaysSince(d2); }

std::map<std::string, std::string> Util::GetUrlParameters(const std::string& url) {
    std::map<std::string, std::string> out;
    auto halves = Split(url, '?');
    if (halves.size() != 2) return out;
    for (const auto& piece : Split(halves[1], '&')) {
        auto kv = Split(piece, '=');
        // A repeated name keeps its first value.
        if (kv.size() == 2) out.emplace(kv[0], kv[1]);
    }
    return out;
}

#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "engine/core/Random.h"

/// Name lists, number and month texts, day differences, URL parameters, the shuffle and the network check.
class Util final {
public:
    Util() = delete;

    /// The 147 male given names, in their fixed order.
    [[nodiscard]] static const std::vector<std::string>& AllBoyName();
    /// The 242 female given names, in their fixed order.
    [[nodiscard]] static const std::vector<std::string>& AllGirlName();

    /// Whether the device reports any internet reachability (the "network.reachable" setting here).
    [[nodiscard]] static bool NetAvailable();
    /// A uniformly random entry of one of the name lists.
    [[nodiscard]] static std::string GetDifferentEnemyName(bool IsBoy);
    /// 999 → "999", 1234 → "1.2k", 1000 → "1k", 2500000 → "2.5m" (truncated, a zero decimal dropped).
    [[nodiscard]] static std::string GetNumKMStr(int Num);
    /// "1".."12" → "JAN".."DEC" ("SEPT" for 9); anything else "".
    [[nodiscard]] static std::string getMonthString(const std::string& month);
    /// Whole days from the date of `dateString` to today's UTC date, both at midnight (0 when it does not parse).
    [[nodiscard]] static int GetDifferenceDay(const std::string& dateString);
    /// Whole days of d1 − d2, truncated toward zero.
    [[nodiscard]] static int GetDifferenceDay(const DateTime& d1, const DateTime& d2);
    /// The query parameters of a URL (no decoding); empty unless the URL splits at "?" into exactly two pieces.
    [[nodiscard]] static std::map<std::string, std::string> GetUrlParameters(const std::string& url);

    /// The game's shuffle: step i swaps position n-1-i with a position drawn from the whole list.
    template <class T>
    static void Reshuffle(std::vector<T>& listtemp) {
        const int n = static_cast<int>(listtemp.size());
        for (int i = 0; i < n; ++i) {
            int j = eng::Random::Range(0, n);
            std::swap(listtemp[static_cast<size_t>(j)], listtemp[static_cast<size_t>(n - 1 - i)]);
        }
    }
};

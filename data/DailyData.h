#pragma once
#include <string>
#include <utility>

/// The stored result of one daily puzzle day, kept in "t_daily_data".
struct DailyData final {
    /// The puzzle's date, "yyyyMMdd".
    std::string Key;
    /// Stars earned, 0 to 3.
    int Star = 0;
    /// 1 once the day's reward was given.
    int Rewarded = 0;
    /// 1 once the puzzle was completed.
    int Over = 0;
    /// Always written as 0.
    int State = 0;

    DailyData() = default;
    /// A record of that day with every number 0.
    explicit DailyData(std::string key) : Key(std::move(key)) {}
    DailyData(std::string key, int star, int rewarded, int over)
        : Key(std::move(key)), Star(star), Rewarded(rewarded), Over(over) {}
    DailyData(const DailyData&) = default;
    DailyData& operator=(const DailyData&) = default;

    [[nodiscard]] bool operator==(const DailyData&) const = default;
};

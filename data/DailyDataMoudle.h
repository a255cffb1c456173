#pragma once
#include <string>

#include "core/DateTime.h"
#include "core/Singleton.h"

/// Date helpers of the daily puzzle and its month-reward flags.
class DailyDataMoudle final : public Singleton<DailyDataMoudle> {
public:
    /// Today's UTC date at 00:00.
    [[nodiscard]] DateTime GetCurrentTime() const;
    /// "yyyyMMdd" of the date: the key of a DailyData record.
    [[nodiscard]] std::string GetDateKey(const DateTime& dateTime) const;
    /// The date of a "yyyyMMdd" key; 1970-01-01 (logged) when the key does not parse.
    [[nodiscard]] DateTime FormatDateTime(const std::string& key) const;
    /// Marks month reward step `level` of the date's month as collected.
    void SetMonthReward(const DateTime& dateTime, int level);
    /// Whether month reward step `level` of the date's month was collected.
    [[nodiscard]] bool GetMonthReward(const DateTime& dateTime, int level) const;
};

/*
 * Converts between dates and the eight-digit keys of the daily records, and keeps the month-reward
 * flags in the player preferences.
 */
#include "data/DailyDataMoudle.h"

#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "engine/util/Log.h"

DateTime DailyDataMoudle::GetCurrentTime() const { return DateTime::UtcNow().Date(); }

std::string DailyDataMoudle::GetDateKey(const DateTime& dateTime) const { return dateTime.ToString("yyyyMMdd"); }

DateTime DailyDataMoudle::FormatDateTime(const std::string& key) const {
    DateTime out;
    // The length test refuses other date forms before parsing: "2024-05-01" has ten characters.
    if (key.size() == 8 && DateTime::TryParse(key, out)) return out;
    eng::Log::Error("DailyDataMoudle: not a yyyyMMdd date: " + key);
    return DateTime::UnixEpoch();
}

void DailyDataMoudle::SetMonthReward(const DateTime& dateTime, int level) {
    // The day plays no part in the key, so any date within a month reaches the same flag.
    PlayerPrefsUtil::SetBool(StoredKeys::MonthRewardKey(dateTime.Year(), dateTime.Month(), level), true);
}

bool DailyDataMoudle::GetMonthReward(const DateTime& dateTime, int level) const {
    return PlayerPrefsUtil::GetBool(StoredKeys::MonthRewardKey(dateTime.Year(), dateTime.Month(), level), false);
}

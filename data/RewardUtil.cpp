/*
 * Draws prizes from weighted tables and decides from stored dates when the daily gift is due. A
 * level start goes through RecordCrossLevelStart, which adds today to the active days and stores
 * the due flag. The dialog check needs both that flag and the date rule, and
 * MarkDailyRewardDialogShown resets both. The active days also choose the table that GetRewardInfo
 * draws from.
 */
#include "data/RewardUtil.h"

#include <algorithm>

#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "engine/core/Random.h"
#include "engine/util/Log.h"

namespace {

using T = RewardType::Type;

RewardInfo Coins(T type, int count) { return {type, count, true}; }
RewardInfo Hint(T type) { return {type, 1, false}; }

/// One row of a prize table: draws below `upTo` (and at or above the previous row's) give `prize`.
struct Row {
    int upTo;
    RewardInfo prize;
};

// Rows must stand in rising upTo order, since the first match wins and the gap to the previous
// bound is the prize's weight. An r past the last bound gets the last prize; the table must not be
// empty.
RewardInfo Lookup(const std::vector<Row>& table, int r) {
    for (const Row& row : table)
        if (r < row.upTo) return row.prize;
    return table.back().prize;
}

} // namespace

std::string RewardUtil::ShortDate(const DateTime& when) { return when.ToString("yyyy-MM-dd"); }

std::vector<std::string> RewardUtil::ActiveDays() { return PlayerPrefsUtil::GetStringList(StoredKeys::app_active_times); }

void RewardUtil::SaveActive() {
    const std::string today = ShortDate(DateTime::UtcNow());
    std::vector<std::string> days = ActiveDays();
    if (std::find(days.begin(), days.end(), today) != days.end()) return;
    days.push_back(today);
    // With 8 days the oldest one goes. The size test keeps end() - 7 from reaching before begin().
    if (days.size() > kMaxActiveDays) days.erase(days.begin(), days.end() - kMaxActiveDays);
    PlayerPrefsUtil::SetStringList(StoredKeys::app_active_times, days);
}

// Measures from the last stored day, not from today. With days 1, 3 and 8 of a month the distances
// are 7 and 5, so one day counts and the result is false.
bool RewardUtil::IsActivUser() {
    const std::vector<std::string> days = ActiveDays();
    if (days.size() < 3) return false;
    DateTime reference;
    if (!DateTime::TryParse(days.back(), reference)) {
        eng::Log::Error("unreadable active day: " + days.back());
        return false;
    }
    int recent = 0;
    for (size_t i = 0; i + 1 < days.size(); ++i) {
        DateTime day;
        if (!DateTime::TryParse(days[i], day)) {
            eng::Log::Error("unreadable active day: " + days[i]);
            continue;
        }
        const int distance = reference.Date().DaysSince(day.Date());
        if (distance >= 1 && distance <= 6) ++recent;
    }
    return recent >= 2;
}

RewardInfo RewardUtil::DailyRewardOf(int r) {
    static const std::vector<Row> table{
        {30, Coins(T::Coin50, 50)},   {50, Hint(T::Light1)},         {70, Coins(T::Coin100, 100)},
        {80, Hint(T::Bazi1)},         {90, Coins(T::Coin200, 200)},  {95, Hint(T::Rocket1)},
        {100, Coins(T::Coin300, 300)},
    };
    return Lookup(table, r);
}

// Same prizes as the normal table with more weight on the better ones: Coin300 takes 10 of 100
// draws here against 5 there.
RewardInfo RewardUtil::ActiveDailyRewardOf(int r) {
    static const std::vector<Row> table{
        {10, Coins(T::Coin50, 50)},   {30, Hint(T::Light1)},         {50, Coins(T::Coin100, 100)},
        {65, Hint(T::Bazi1)},         {80, Coins(T::Coin200, 200)},  {90, Hint(T::Rocket1)},
        {100, Coins(T::Coin300, 300)},
    };
    return Lookup(table, r);
}

RewardInfo RewardUtil::GetDailyRewardInfo() { return DailyRewardOf(eng::Random::Range(0, 100)); }

RewardInfo RewardUtil::GetActiveDailyRewardInfo() { return ActiveDailyRewardOf(eng::Random::Range(0, 100)); }

std::optional<RewardInfo> RewardUtil::GetRewardInfo(RewardType::From from) {
    if (from != RewardType::From::DailyReward) return std::nullopt;
    return IsActivUser() ? GetActiveDailyRewardInfo() : GetDailyRewardInfo();
}

bool RewardUtil::CanShowDailyRewardDialogByTime() {
    const std::string text = PlayerPrefsUtil::GetString(StoredKeys::daily_reward_date);
    if (text.empty()) return true;
    DateTime last;
    // A value the game did not write cannot hold the gift back for ever.
    if (!DateTime::TryParse(text, last)) return true;
    return last.Date() < DateTime::UtcNow().Date();
}

bool RewardUtil::CanShowDailyRewardDialogByPlayGame() {
    return PlayerPrefsUtil::GetBool(StoredKeys::show_daily_reward, false);
}

bool RewardUtil::CanShowDailyRewardDialog() {
    return CanShowDailyRewardDialogByTime() && CanShowDailyRewardDialogByPlayGame();
}

// The flag is also written as false when the gift was already shown today, so further levels that
// day do not make it due again.
void RewardUtil::RecordCrossLevelStart() {
    SaveActive();
    PlayerPrefsUtil::SetBool(StoredKeys::show_daily_reward, CanShowDailyRewardDialogByTime());
}

void RewardUtil::MarkDailyRewardDialogShown() {
    PlayerPrefsUtil::SetDateTime(StoredKeys::daily_reward_date, DateTime::UtcNow());
    PlayerPrefsUtil::SetBool(StoredKeys::show_daily_reward, false);
}

// Each slot from 0 to 7 except 2 appears once, so the draws weigh the same; r = 4 gives slot 7.
int RewardUtil::TurntableSlotOf(int r) {
    static constexpr int slots[7] = {6, 1, 3, 4, 7, 5, 0};
    return slots[std::clamp(r, 0, 6)];
}

int RewardUtil::GetTurntableRewardIndex() { return TurntableSlotOf(eng::Random::Range(0, 7)); }

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"

/// The occasions and prizes of the drawn rewards.
struct RewardType final {
    /// The occasion a prize is drawn for.
    enum class From { DailyReward = 0, Game = 1 };
    /// The prize; the daily gift uses Coin50, Coin100, Coin200, Coin300, Light1, Bazi1 and Rocket1.
    enum class Type {
        Coin15 = 0,
        Coin20 = 1,
        Coin25 = 2,
        Coin30 = 3,
        Coin35 = 4,
        Coin40 = 5,
        Coin45 = 6,
        Coin50 = 7,
        Coin75 = 8,
        Coin100 = 9,
        Coin200 = 10,
        Coin300 = 11,
        /// One random hint.
        Light1 = 12,
        /// One chosen-cell hint (a bullseye).
        Bazi1 = 13,
        /// One rocket hint.
        Rocket1 = 14,
    };
};

/// One drawn prize.
struct RewardInfo {
    RewardType::Type Type = RewardType::Type::Coin50;
    /// The coins, or 1 for a hint.
    int Count = 0;
    bool IsCoin = false;

    bool operator==(const RewardInfo&) const = default;
};

/// The random tables and date rules of the daily gift and the lucky spin, and the active-day bookkeeping.
class RewardUtil final {
public:
    RewardUtil() = delete;

    /// Most active days kept.
    static constexpr size_t kMaxActiveDays = 7;

    /// Records today (UTC) as an active day; called each time a crossword level scene starts.
    static void SaveActive();
    /// At least 2 of the other active days lie 1 to 6 days before the last one.
    [[nodiscard]] static bool IsActivUser();
    /// DailyReward: a new daily prize from the active or the normal table. Game: none.
    [[nodiscard]] static std::optional<RewardInfo> GetRewardInfo(RewardType::From from);
    /// A draw from the normal table.
    [[nodiscard]] static RewardInfo GetDailyRewardInfo();
    /// A draw from the active table.
    [[nodiscard]] static RewardInfo GetActiveDailyRewardInfo();
    /// The normal table's prize for r in [0, 100).
    [[nodiscard]] static RewardInfo DailyRewardOf(int r);
    /// The active table's prize for r in [0, 100).
    [[nodiscard]] static RewardInfo ActiveDailyRewardOf(int r);

    /// The dialog was never opened, or last opened before today's UTC date.
    [[nodiscard]] static bool CanShowDailyRewardDialogByTime();
    /// The stored "show_daily_reward" flag (default false).
    [[nodiscard]] static bool CanShowDailyRewardDialogByPlayGame();
    /// Both of the above.
    [[nodiscard]] static bool CanShowDailyRewardDialog();
    /// What a crossword level's start does for the daily gift: SaveActive, then the due flag from the date rule.
    static void RecordCrossLevelStart();
    /// What the dialog's opening stores: opened now, no longer due.
    static void MarkDailyRewardDialogShown();

    /// The lucky spin slot to land on (slot 2 never).
    [[nodiscard]] static int GetTurntableRewardIndex();
    /// The slot of the draw r in [0, 7).
    [[nodiscard]] static int TurntableSlotOf(int r);

    /// The stored form of a day in the active-day list: "yyyy-MM-dd".
    [[nodiscard]] static std::string ShortDate(const DateTime& when);
    /// The stored active days, oldest first.
    [[nodiscard]] static std::vector<std::string> ActiveDays();
};

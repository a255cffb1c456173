#pragma once

/// Kinds of chest reward; bit values, so that the kinds one chest can give fit in one int.
enum class TaskRewardType { Coin = 1, Hint = 2, Bullseye = 4, Rocket = 8, LuckySpin = 16, Money = 32 };

/// One reward drawn for a task chest.
struct TaskRewardInfo final {
    TaskRewardType RewardType = TaskRewardType::Coin;
    /// Coins, units or spins; for Money tenths of the cash unit (5 pays 0.5).
    int RewardNum = 0;

    [[nodiscard]] bool operator==(const TaskRewardInfo&) const = default;
};

#pragma once

/// Kinds of reward card; positive pool values are coin amounts, the negative values name hint kinds.
enum class RewardCardType { Money = 0, RandomProp = -500, CustomProp = -600, RocketProp = -700, Balance = -1000 };

/// The content of one reward card.
struct RewardCardData final {
    RewardCardType Type = RewardCardType::Money;
    /// Coins, hints or the cash amount.
    float Num = 0;
    /// Shown face up before the shuffle.
    bool IsShow = true;
};

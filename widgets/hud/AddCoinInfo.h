#pragma once
#include <optional>

#include "engine/core/Math.h"

/// A coin flight request, the value of UI_EVENT_COIN_ANIMATION: coins fly from `vector3` into the coin counter.
struct AddCoinInfo {
    /// World position (world units) where the flight starts.
    eng::Vec3 vector3;
    /// Number of coins.
    int coin = 0;
    /// The counter adds `coin` to the player's coins before the pictures fly.
    bool addCoin = true;

    AddCoinInfo() = default;
    /// A crediting request.
    AddCoinInfo(eng::Vec3 position, int coins) : vector3(position), coin(coins), addCoin(true) {}
    AddCoinInfo(eng::Vec3 position, int coins, bool credit) : vector3(position), coin(coins), addCoin(credit) {}
};

/// A cash flight request, the value of UI_EVENT_BALANCE_ANIMATION: a banknote flies into the cash button.
struct AddBalanceInfo {
    /// World position where the banknote starts; none: nothing flies.
    std::optional<eng::Vec3> vector3;
    /// Cash amount (not shown by the flight).
    double num = 0;

    AddBalanceInfo() = default;
    AddBalanceInfo(std::optional<eng::Vec3> position, double amount) : vector3(position), num(amount) {}
};

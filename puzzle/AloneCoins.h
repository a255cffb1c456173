#pragma once
#include "engine/core/Math.h"

class WordRegionBase;

/// The coins of the level's alone answer: one on each of its cells, flown to the coin counter and credited
/// when the cell's letter shows. Replays carry and pay none.
class AloneCoins final {
public:
    /// Seconds a coin takes to reach the counter.
    static constexpr float kFlyTime = 0.6f;

    explicit AloneCoins(WordRegionBase& board) : m_board(board) {}

    /// Every cell of the alone answer that is not revealed yet shows its coin.
    void Show();
    /// Credits `addMoney` coins and flies them from `startPos` to the counter at coin size `size`.
    void Fly(eng::Vec3 startPos, float size, int addMoney);

private:
    WordRegionBase& m_board;
};

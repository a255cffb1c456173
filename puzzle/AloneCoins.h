#pragma once
#include "engine/core/Math.h"

class WordRegionBase;

/// The coins of the level's alone answer: one on each of its cells (on the visible partner of a covered one),
/// credited when the letter is revealed and flown to the coin counter when it shows. Replays carry and pay none.
class AloneCoins final {
public:
    /// Seconds a coin takes to reach the counter.
    static constexpr float kFlyTime = 0.6f;

    explicit AloneCoins(WordRegionBase& board) : m_board(board) {}

    /// Every cell of the alone answer that is not revealed yet shows its coin.
    void Show();
    /// Credits `coins` coins without refreshing the counter (their flight does).
    void Credit(int coins);
    /// Flies `coins` already credited coins from `startPos` to the counter at coin size `size`.
    void Fly(eng::Vec3 startPos, float size, int coins);

private:
    WordRegionBase& m_board;
};

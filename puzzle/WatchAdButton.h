#pragma once

class WordRegionBase;

/// The board's watch-ad button: shows its reward, dims while no rewarded video is ready, and pays its coins
/// through the coin counter after a rewarded video (a message instead while none is ready).
class WatchAdButton final {
public:

    explicit WatchAdButton(WordRegionBase& board) : m_board(board) {}

    /// Writes the reward text and wires the button's click.
    void Wire();
    /// Full colour while a rewarded video is ready, dimmed otherwise.
    void Refresh();
    /// Plays a rewarded video that pays WordRegionBase::kWatchAdCoins, or says that none is ready.
    void Click();

private:
    WordRegionBase& m_board;
};

#pragma once
#include <string>

#include "engine/core/Math.h"

class WordRegionBase;

/// The encouragement word shown over the board after notable answers: a random word of the long or the
/// short list, never the one shown last (unless that is the list's first word).
class BoardEncouragement final {
public:
    explicit BoardEncouragement(WordRegionBase& board) : m_board(board) {}

    /// Picks a word of the long (`isLength`) or short list and shows it on the scenery's background.
    void Refresh(bool isLength);
    /// Shows `word` on background `bgIndex` under the effect layer, in the band between the grid and the wheel.
    void Show(const std::string& word, int bgIndex);
    /// Layout bounds of the grid's cells (the grid container's without cells); false without a grid.
    bool GridBounds(eng::Rect& out) const;
    /// Layout bounds of the letter wheel; false while there is none on show.
    bool WheelBounds(eng::Rect& out) const;

private:
    WordRegionBase& m_board;
};

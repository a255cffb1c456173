#pragma once
#include <string>

class WordRegionBase;

/// The encouragement word shown over the board after notable answers: a random word of the long or the
/// short list, never the one shown last (unless that is the list's first word).
class BoardEncouragement final {
public:
    explicit BoardEncouragement(WordRegionBase& board) : m_board(board) {}

    /// Picks a word of the long (`isLength`) or short list and shows it on the scenery's background.
    void Refresh(bool isLength);
    /// Shows `word` on background `bgIndex` at the flying-letter parent, under the effect layer.
    void Show(const std::string& word, int bgIndex);

private:
    WordRegionBase& m_board;
};

#pragma once
#include <vector>

class LetterCell;
class LineWord;
class WordRegionBase;

/// Where the hints land: searches over the board's words and crossings for cells and words still to reveal.
class HintTargets final {
public:
    explicit HintTargets(const WordRegionBase& board) : m_board(board) {}

    /// The visible cell of every unrevealed crossing, in the order the crossings were found.
    [[nodiscard]] std::vector<LetterCell*> UnshownCrossings() const;
    /// One of them at random, or null.
    [[nodiscard]] LetterCell* RandomUnshownCrossing() const;
    /// A random cell of a word with no revealed letter (of a shortest one with `shortest`), or null.
    [[nodiscard]] LetterCell* UnhintedWordCell(bool shortest) const;
    /// A random unrevealed cell of a random unfound word, or null.
    [[nodiscard]] LetterCell* UnfoundWordCell() const;
    /// The unfound words in layout order.
    [[nodiscard]] std::vector<LineWord*> UnfoundWords() const;
    /// One of them at random, or null.
    [[nodiscard]] LineWord* RandomUnfoundWord() const;
    /// A shortest unfound word with at least one revealed letter, or null.
    [[nodiscard]] LineWord* ShortestStartedWord() const;

private:
    const WordRegionBase& m_board;
};

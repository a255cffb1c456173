#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

/// Largest grid a level may use, in rows and in columns.
inline constexpr int kMaxGridSize = 11;

/// One answer on the grid, as in "word,isHorizontal,firstLetterRow,firstLetterCol".
struct AnswerInfo {
    std::string answer;
    bool horizontal = true;
    int row = 0;
    int col = 0;
};

/// A level's grid: "width_height_a1|a2|...".
struct AnswerLayout {
    int width = 0;
    int height = 0;
    std::vector<AnswerInfo> answers;
};

/// The short string of one answer.
std::string FormatAnswer(const AnswerInfo& info);
/// The short string of a layout.
std::string FormatLayout(const AnswerLayout& layout);
/// Parses a layout short string; on failure returns nothing and describes why in error.
std::optional<AnswerLayout> ParseLayout(std::string_view text, std::string* error);

/// The grid's outline without its letters: "WxH/" then one row of '#' (a letter) and '.' per line, "/" between.
/// Two levels with the same shape look alike before any word is found.
std::string GridShape(const AnswerLayout& layout);

/// Every structural fault of a grid: bounds, tightness, crossing letters, words touching
/// outside their crossings, answers crossing nothing, disconnected parts.
std::vector<std::string> GridFaults(const AnswerLayout& layout);

/// Places words one at a time on an open board, keeping every crossword rule.
class GridBuilder final {
public:
    /// Places the first word.
    void PlaceFirst(const std::string& word, bool horizontal);
    /// True when word fits at (row, col) crossing at least one word, touching none, inside the size limit;
    /// crossings receives the number of letters shared with words already placed.
    [[nodiscard]] bool CanPlace(const std::string& word, bool horizontal, int row, int col, int maxWidth,
                                int maxHeight, int* crossings) const;
    /// Places word without checks (call CanPlace first).
    void Place(const std::string& word, bool horizontal, int row, int col);
    /// Candidate origins where word shares at least one letter with the board.
    struct Spot {
        bool horizontal;
        int row;
        int col;
        int crossings;
    };
    [[nodiscard]] std::vector<Spot> Spots(const std::string& word, int maxWidth, int maxHeight) const;

    [[nodiscard]] int Width() const { return m_words.empty() ? 0 : m_maxCol - m_minCol + 1; }
    [[nodiscard]] int Height() const { return m_words.empty() ? 0 : m_maxRow - m_minRow + 1; }
    /// Width and height the grid would have with word placed at (row, col).
    void SizeWith(const std::string& word, bool horizontal, int row, int col, int* width, int* height) const;
    [[nodiscard]] std::size_t WordCount() const { return m_words.size(); }
    [[nodiscard]] int Crossings() const { return m_crossings; }
    /// The grid moved to the top-left corner, answers in reading order.
    [[nodiscard]] AnswerLayout ToLayout() const;

private:
    static constexpr int kSize = 48;
    static constexpr int kOrigin = 20;
    struct Cell {
        char letter = 0;
        bool across = false;
        bool down = false;
    };
    [[nodiscard]] const Cell* At(int row, int col) const;
    [[nodiscard]] bool Empty(int row, int col) const;

    std::array<Cell, kSize * kSize> m_cells{};
    std::vector<AnswerInfo> m_words;
    int m_minRow = 0;
    int m_maxRow = 0;
    int m_minCol = 0;
    int m_maxCol = 0;
    int m_crossings = 0;
};

} // namespace levelgen

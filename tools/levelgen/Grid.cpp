/*
 * Converts crossword grids to and from a compact text form, checks finished grids for structural
 * faults, and grows new grids word by word. The builder uses a fixed board whose coordinates may
 * go negative: the first word starts at (0, 0), Spots proposes crossing origins that pass
 * CanPlace, Place writes the chosen one, and ToLayout shifts the result so its top-left corner is
 * (0, 0). Place updates the cells, the word list and the bounding box together, and the placement
 * tests rely on all three agreeing. Parsing checks syntax only; GridFaults judges the geometry and
 * rebuilds its own cells from the answer list.
 */
#include "tools/levelgen/Grid.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace levelgen {

namespace {

// Drops empty pieces, so "a||b" gives two pieces and an empty text gives none; callers that count
// fields count non-empty ones. The pieces are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        // After the last separator find returns npos, and the min turns that into the end of the
        // text. The last piece is still kept, and start then moves past size(), which ends the
        // loop.
        const std::size_t end = std::min(text.find(sep, start), text.size());
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

// Accepts decimal digits only, with no sign or spaces, and writes out only on success.
bool ParseInt(std::string_view text, int* out)
{
    // Six digits cap the value at 999999, so the accumulation below cannot overflow.
    if (text.empty() || text.size() > 6) {
        return false;
    }
    int value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            return false;
        }
        value = value * 10 + (ch - '0');
    }
    *out = value;
    return true;
}

std::string Quote(std::string_view s)
{
    std::string quoted(1, '\'');
    quoted.append(s);
    quoted.push_back('\'');
    return quoted;
}

} // namespace

// Writes 1 for across and 0 for down. A negative row or column would not read back, because
// ParseInt takes no minus sign; ToLayout produces positions that start at 0.
std::string FormatAnswer(const AnswerInfo& info)
{
    return info.answer + "," + (info.horizontal ? "1" : "0") + "," + std::to_string(info.row) + "," +
           std::to_string(info.col);
}

// A 3x3 grid with "ate" down from (0, 2) and "cat" across from (1, 0) becomes
// "3_3_ate,0,0,2|cat,1,1,0".
std::string FormatLayout(const AnswerLayout& layout)
{
    std::string text = std::to_string(layout.width) + "_" + std::to_string(layout.height) + "_";
    for (std::size_t i = 0; i < layout.answers.size(); ++i) {
        if (i > 0) {
            text += "|";
        }
        text += FormatAnswer(layout.answers[i]);
    }
    return text;
}

// Stops at the first syntax error. A layout that parses may still run off its grid or hold
// clashing words, so pass it to GridFaults before relying on its geometry.
std::optional<AnswerLayout> ParseLayout(std::string_view text, std::string* error)
{
    // Lets each check report and return in one statement; error may be null when the caller does
    // not want the reason.
    auto fail = [&](std::string why) -> std::optional<AnswerLayout> {
        if (error) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    const auto parts = Split(text, '_');
    if (parts.size() != 3) {
        return fail("malformed layout " + Quote(text) + ": expected width_height_answers");
    }
    AnswerLayout layout;
    if (!ParseInt(parts[0], &layout.width) || !ParseInt(parts[1], &layout.height)) {
        return fail("malformed layout " + Quote(text) + ": width and height must be decimal integers");
    }
    for (std::string_view piece : Split(parts[2], '|')) {
        const auto fields = Split(piece, ',');
        if (fields.size() != 4) {
            return fail("malformed answer " + Quote(piece) + ": expected word,isHorizontal,row,col");
        }
        AnswerInfo info;
        info.answer = std::string(fields[0]);
        int horizontal = 0;
        // ParseInt cannot yield a negative number, so testing for more than 1 is enough to limit
        // the flag to 0 or 1.
        if (!ParseInt(fields[1], &horizontal) || horizontal > 1 || !ParseInt(fields[2], &info.row) ||
            !ParseInt(fields[3], &info.col)) {
            return fail("malformed answer " + Quote(piece) + ": isHorizontal must be 0 or 1, row and col decimal");
        }
        info.horizontal = horizontal == 1;
        layout.answers.push_back(std::move(info));
    }
    // Reached when the third part holds nothing but '|', since Split drops the empty pieces. With
    // nothing at all after the second '_', the part count has already failed.
    if (layout.answers.empty()) {
        return fail("malformed layout " + Quote(text) + ": no answers");
    }
    return layout;
}

// Letters and word boundaries are left out on purpose: "cat" across in a 3x1 grid gives "3x1/###",
// as would any other three-letter word there.
std::string GridShape(const AnswerLayout& layout)
{
    // The layout may not have been validated, so the drawing is limited to 44 cells each way to
    // bound the allocation. The size written in front of the rows stays unclamped.
    const int width = std::clamp(layout.width, 0, kMaxGridSize * 4);
    const int height = std::clamp(layout.height, 0, kMaxGridSize * 4);
    std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    for (const AnswerInfo& a : layout.answers) {
        for (std::size_t i = 0; i < a.answer.size(); ++i) {
            const int r = a.row + (a.horizontal ? 0 : static_cast<int>(i));
            const int c = a.col + (a.horizontal ? static_cast<int>(i) : 0);
            // Letters outside the drawing are skipped, which keeps the indexing in range for
            // answers that leave the grid.
            if (r >= 0 && r < height && c >= 0 && c < width) {
                rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
            }
        }
    }
    std::string shape = std::to_string(layout.width) + "x" + std::to_string(layout.height);
    for (const std::string& row : rows) {
        shape += "/" + row;
    }
    return shape;
}

// Collects faults instead of stopping at the first, so one call describes a bad grid as fully as
// it can. An empty result means that no check objected.
std::vector<std::string> GridFaults(const AnswerLayout& layout)
{
    std::vector<std::string> faults;
    const int w = layout.width;
    const int h = layout.height;
    // The cell array below is sized and indexed by w and h, so a size out of range has to end the
    // check here.
    if (w < 1 || h < 1 || w > kMaxGridSize || h > kMaxGridSize) {
        faults.push_back("grid " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1x1.." +
                         std::to_string(kMaxGridSize) + "x" + std::to_string(kMaxGridSize));
        return faults;
    }
    // Across and down hold the index of the answer that owns the cell in that direction, or -1. A
    // proper crossing has both set.
    struct Cell {
        char letter = 0;
        int across = -1;
        int down = -1;
    };
    std::vector<Cell> cells(static_cast<std::size_t>(w * h));
    const auto& answers = layout.answers;
    std::vector<int> parent(answers.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Finds the representative of an answer's connected group. Each step also points the entry at
    // its grandparent, which keeps later lookups short.
    auto find = [&](int a) {
        while (parent[static_cast<std::size_t>(a)] != a) {
            a = parent[static_cast<std::size_t>(a)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(a)])];
        }
        return a;
    };
    std::vector<bool> crosses(answers.size(), false);
    bool placedAll = true;
    std::set<std::string> seen;
    // The starting box is inside out, so the first answer that fits replaces all four limits. With
    // no answers it stays that way and is reported as not tight.
    int minRow = h, minCol = w, maxRow = -1, maxCol = -1;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const AnswerInfo& a = answers[i];
        if (!seen.insert(a.answer).second) {
            faults.push_back("answer " + Quote(a.answer) + " appears twice");
        }
        const int len = static_cast<int>(a.answer.size());
        const int endRow = a.horizontal ? a.row : a.row + len - 1;
        const int endCol = a.horizontal ? a.col + len - 1 : a.col;
        if (a.row < 0 || a.col < 0 || endRow >= h || endCol >= w) {
            faults.push_back("answer " + Quote(a.answer) + " leaves the " + std::to_string(w) + "x" +
                             std::to_string(h) + " grid");
            // A skipped answer contributes no cells and no extent, so the tightness check would be
            // misleading and is turned off.
            placedAll = false;
            continue;
        }
        minRow = std::min(minRow, a.row);
        minCol = std::min(minCol, a.col);
        maxRow = std::max(maxRow, endRow);
        maxCol = std::max(maxCol, endCol);
        for (int k = 0; k < len; ++k) {
            const int r = a.horizontal ? a.row : a.row + k;
            const int c = a.horizontal ? a.col + k : a.col;
            Cell& cell = cells[static_cast<std::size_t>(r * w + c)];
            const char letter = a.answer[static_cast<std::size_t>(k)];
            // A reference, so assigning to it below claims the cell for this answer in its own
            // direction.
            int& mine = a.horizontal ? cell.across : cell.down;
            const int other = a.horizontal ? cell.down : cell.across;
            if (mine >= 0) {
                faults.push_back("answers " + Quote(answers[static_cast<std::size_t>(mine)].answer) + " and " +
                                 Quote(a.answer) + " overlap along the same line at row " + std::to_string(r) +
                                 ", column " + std::to_string(c));
                // The earlier answer keeps the cell, and this one records no letter or crossing
                // here.
                continue;
            }
            mine = static_cast<int>(i);
            // This answer has only just claimed the cell, so a letter already present came from
            // the other direction. That makes other a valid index inside the message.
            if (cell.letter != 0 && cell.letter != letter) {
                faults.push_back("crossing mismatch at row " + std::to_string(r) + ", column " + std::to_string(c) +
                                 ": " + Quote(answers[static_cast<std::size_t>(other)].answer) + " has '" +
                                 std::string(1, cell.letter) + "', " + Quote(a.answer) + " has '" +
                                 std::string(1, letter) + "'");
            }
            if (cell.letter == 0) {
                cell.letter = letter;
            }
            // A crossing with mismatched letters still joins the two answers, so one wrong letter
            // is not also reported as a disconnected grid.
            if (other >= 0) {
                crosses[i] = crosses[static_cast<std::size_t>(other)] = true;
                parent[static_cast<std::size_t>(find(static_cast<int>(i)))] = find(other);
            }
        }
    }
    // Tight means that answers touch all four edges. In a 5x5 grid whose last used column is 3,
    // maxCol differs from 4 and the grid is reported.
    if (placedAll && (minRow != 0 || minCol != 0 || maxRow != h - 1 || maxCol != w - 1)) {
        faults.push_back("grid " + std::to_string(w) + "x" + std::to_string(h) +
                         " is not the tight bounding box of its answers");
    }
    // Every run of two or more letters must be exactly one answer; anything else is words touching.
    for (int pass = 0; pass < 2; ++pass) {
        const bool across = pass == 0;
        const int lines = across ? h : w;
        const int span = across ? w : h;
        for (int line = 0; line < lines; ++line) {
            int pos = 0;
            while (pos < span) {
                auto letterAt = [&](int p) {
                    const int r = across ? line : p;
                    const int c = across ? p : line;
                    return cells[static_cast<std::size_t>(r * w + c)].letter;
                };
                if (letterAt(pos) == 0) {
                    ++pos;
                    continue;
                }
                int end = pos;
                std::string run;
                while (end < span && letterAt(end) != 0) {
                    run.push_back(letterAt(end));
                    ++end;
                }
                // A single letter is normal here: it belongs to a word in the other direction that
                // has no crossing at this cell.
                if (run.size() >= 2) {
                    const int r = across ? line : pos;
                    const int c = across ? pos : line;
                    // Origin, direction and length are enough to identify the answer. Letters are
                    // not compared, because a mismatch at a crossing has been reported above.
                    const bool matches = std::any_of(answers.begin(), answers.end(), [&](const AnswerInfo& a) {
                        return a.horizontal == across && a.row == r && a.col == c && a.answer.size() == run.size();
                    });
                    if (!matches) {
                        faults.push_back(std::string("stray letters ") + Quote(run) + (across ? " across" : " down") +
                                         " at row " + std::to_string(r) + ", column " + std::to_string(c) +
                                         ": answers touch outside a crossing");
                    }
                }
                pos = end;
            }
        }
    }
    // A lone answer has nothing to cross, so both connection checks apply only from two answers
    // up.
    if (answers.size() > 1) {
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (!crosses[i]) {
                faults.push_back("answer " + Quote(answers[i].answer) + " crosses no other answer");
            }
        }
        // Crossing something is not enough: two separate pairs of crossing words pass the loop
        // above but leave two roots here.
        std::set<int> roots;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            roots.insert(find(static_cast<int>(i)));
        }
        if (roots.size() > 1) {
            faults.push_back("grid falls apart into " + std::to_string(roots.size()) + " unconnected parts");
        }
    }
    return faults;
}

// Board coordinates run from -20 to 27 in each direction, stored with an offset of 20 in 48 cells.
// Outside that range the result is null, which callers must handle.
const GridBuilder::Cell* GridBuilder::At(int row, int col) const
{
    const int r = row + kOrigin;
    const int c = col + kOrigin;
    if (r < 0 || c < 0 || r >= kSize || c >= kSize) {
        return nullptr;
    }
    return &m_cells[static_cast<std::size_t>(r * kSize + c)];
}

// Off the board counts as empty, so a neighbour beyond the edge does not block a word.
bool GridBuilder::Empty(int row, int col) const
{
    const Cell* cell = At(row, col);
    return cell == nullptr || cell->letter == 0;
}

// Starting at the origin leaves room for later words to extend up and left into negative
// coordinates.
void GridBuilder::PlaceFirst(const std::string& word, bool horizontal)
{
    Place(word, horizontal, 0, 0);
}

// Tests run from cheap to costly and change nothing; crossings is written only on success and may
// be null. On an empty board the size limit and the need for a crossing are both waived.
bool GridBuilder::CanPlace(const std::string& word, bool horizontal, int row, int col, int maxWidth, int maxHeight,
                           int* crossings) const
{
    const int len = static_cast<int>(word.size());
    const int dr = horizontal ? 0 : 1;
    const int dc = horizontal ? 1 : 0;
    const int endRow = row + dr * (len - 1);
    const int endCol = col + dc * (len - 1);
    if (!m_words.empty()) {
        // Size the bounding box would have after placement. With columns 0 to 4 in use, a word
        // spanning columns -2 to 1 makes the width 4 - (-2) + 1 = 7.
        const int width = std::max(m_maxCol, endCol) - std::min(m_minCol, col) + 1;
        const int height = std::max(m_maxRow, endRow) - std::min(m_minRow, row) + 1;
        if (width > maxWidth || height > maxHeight) {
            return false;
        }
    }
    // Requires the cells just before and after the word to be on the board. The whole word is then
    // on it too, so the loop below can use At without a null check.
    if (At(row - dr, col - dc) == nullptr || At(endRow + dr, endCol + dc) == nullptr) {
        return false;
    }
    // Nothing may continue the word at either end.
    if (!Empty(row - dr, col - dc) || !Empty(endRow + dr, endCol + dc)) {
        return false;
    }
    int shared = 0;
    for (int k = 0; k < len; ++k) {
        const int r = row + dr * k;
        const int c = col + dc * k;
        const Cell* cell = At(r, c);
        if (cell->letter != 0) {
            // A filled cell can be shared only if the letter agrees and no word already runs
            // through it in this direction; otherwise two words would overlap along one line.
            if (cell->letter != word[static_cast<std::size_t>(k)] || (horizontal ? cell->across : cell->down)) {
                return false;
            }
            // Swapping dr and dc gives the two cells beside the word: above and below for an
            // across word, left and right for a down word. Shared cells skip this test because the
            // crossing word occupies those neighbours.
            ++shared;
        } else if (!Empty(r - dc, c - dr) || !Empty(r + dc, c + dr)) {
            // A new letter beside another word would form a stray sequence.
            return false;
        }
    }
    // A word made up entirely of shared letters would add nothing new, and one sharing none would
    // float free of the grid.
    if (shared == len || (!m_words.empty() && shared == 0)) {
        return false;
    }
    if (crossings) {
        *crossings = shared;
    }
    return true;
}

// Writes straight into the board with no range or conflict test, so an unchecked position can
// overwrite letters or index outside the array.
void GridBuilder::Place(const std::string& word, bool horizontal, int row, int col)
{
    const int len = static_cast<int>(word.size());
    const int dr = horizontal ? 0 : 1;
    const int dc = horizontal ? 1 : 0;
    for (int k = 0; k < len; ++k) {
        const int r = row + dr * k;
        const int c = col + dc * k;
        Cell& cell = m_cells[static_cast<std::size_t>((r + kOrigin) * kSize + c + kOrigin)];
        // Counts shared cells, so a word that crosses two others adds 2.
        if (cell.letter != 0) {
            ++m_crossings;
        }
        cell.letter = word[static_cast<std::size_t>(k)];
        (horizontal ? cell.across : cell.down) = true;
    }
    const int endRow = row + dr * (len - 1);
    const int endCol = col + dc * (len - 1);
    // The box members start at 0 and mean nothing before the first word, so that word sets them
    // outright instead of merging with them.
    if (m_words.empty()) {
        m_minRow = row;
        m_minCol = col;
        m_maxRow = endRow;
        m_maxCol = endCol;
    } else {
        m_minRow = std::min(m_minRow, row);
        m_minCol = std::min(m_minCol, col);
        m_maxRow = std::max(m_maxRow, endRow);
        m_maxCol = std::max(m_maxCol, endCol);
    }
    m_words.push_back({word, horizontal, row, col});
}

// Tries each pair of equal letters between word and the placed words, and keeps the origins
// CanPlace accepts. An empty board gives no spots, so PlaceFirst has to come before this.
std::vector<GridBuilder::Spot> GridBuilder::Spots(const std::string& word, int maxWidth, int maxHeight) const
{
    std::vector<Spot> spots;
    for (const AnswerInfo& placed : m_words) {
        // Only perpendicular crossings are possible.
        const bool horizontal = !placed.horizontal;
        for (std::size_t p = 0; p < placed.answer.size(); ++p) {
            for (std::size_t k = 0; k < word.size(); ++k) {
                if (placed.answer[p] != word[k]) {
                    continue;
                }
                const int cellRow = placed.horizontal ? placed.row : placed.row + static_cast<int>(p);
                const int cellCol = placed.horizontal ? placed.col + static_cast<int>(p) : placed.col;
                // Steps back from the crossing cell to the word's first letter. With "cat" across
                // from (0, 0), the t of "ate" meets cell (0, 2) at k = 1, so "ate" runs down from
                // (-1, 2).
                const int row = horizontal ? cellRow : cellRow - static_cast<int>(k);
                const int col = horizontal ? cellCol - static_cast<int>(k) : cellCol;
                int crossings = 0;
                if (!CanPlace(word, horizontal, row, col, maxWidth, maxHeight, &crossings)) {
                    continue;
                }
                // A word that crosses several others reaches the same origin once per crossing;
                // keeping it once stops it from counting more than its rivals.
                const bool duplicate = std::any_of(spots.begin(), spots.end(), [&](const Spot& s) {
                    return s.horizontal == horizontal && s.row == row && s.col == col;
                });
                if (!duplicate) {
                    spots.push_back({horizontal, row, col, crossings});
                }
            }
        }
    }
    return spots;
}

// Uses the same box arithmetic as CanPlace but does not test whether the word fits there.
void GridBuilder::SizeWith(const std::string& word, bool horizontal, int row, int col, int* width, int* height) const
{
    const int len = static_cast<int>(word.size());
    const int endRow = horizontal ? row : row + len - 1;
    const int endCol = horizontal ? col + len - 1 : col;
    if (m_words.empty()) {
        *width = endCol - col + 1;
        *height = endRow - row + 1;
        return;
    }
    *width = std::max(m_maxCol, endCol) - std::min(m_minCol, col) + 1;
    *height = std::max(m_maxRow, endRow) - std::min(m_minRow, row) + 1;
}

// Works on copies, so the board keeps its own coordinates and can go on growing afterwards.
AnswerLayout GridBuilder::ToLayout() const
{
    AnswerLayout layout;
    layout.width = Width();
    layout.height = Height();
    for (AnswerInfo info : m_words) {
        // With "cat" at (0, 0) and "ate" down from (-1, 2), the smallest row is -1, so "cat" moves
        // to row 1 and "ate" to row 0.
        info.row -= m_minRow;
        info.col -= m_minCol;
        layout.answers.push_back(std::move(info));
    }
    // Orders by row, then column, then across before down when two answers start in the same cell,
    // so the output does not depend on placement order.
    std::stable_sort(layout.answers.begin(), layout.answers.end(), [](const AnswerInfo& a, const AnswerInfo& b) {
        if (a.row != b.row) {
            return a.row < b.row;
        }
        if (a.col != b.col) {
            return a.col < b.col;
        }
        return a.horizontal && !b.horizontal;
    });
    return layout;
}

} // namespace levelgen


/*
 * Finds where a hint can land by filtering the board's words and crossings afresh on each call, so
 * the answers follow the board's present state. The single-result searches then draw at random or
 * take the shortest word, and give null when no candidate is left. The board is held by reference
 * and must outlive this object.
 */
#include "puzzle/HintTargets.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

namespace {
template <class T> T* PickRandom(const std::vector<T*>& list) {
    // The empty list is caught first, and Range's upper bound has to be exclusive, or the
    // subscript could reach size().
    return list.empty() ? nullptr : list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

bool HasHint(const LineWord* word, int index) {
    return std::find(word->HintList.begin(), word->HintList.end(), index) != word->HintList.end();
}

// Shortest first; words of equal length keep their layout order.
LineWord* Shortest(std::vector<LineWord*> words) {
    if (words.empty()) return nullptr;
    // Sorts the by-value copy, so the caller's list keeps its order.
    std::stable_sort(words.begin(), words.end(),
                     [](const LineWord* a, const LineWord* b) { return a->CellCount() < b->CellCount(); });
    return words.front();
}
} // namespace

std::vector<LetterCell*> HintTargets::UnshownCrossings() const {
    std::vector<LetterCell*> out;
    for (const IntVector2& at : m_board.OverlapPositions())
        if (LetterCell* cell = m_board.GetLetterCellByIntVector2(at, false); cell && !cell->IsDataShow) out.push_back(cell);
    return out;
}

LetterCell* HintTargets::RandomUnshownCrossing() const { return PickRandom(UnshownCrossings()); }

LetterCell* HintTargets::UnhintedWordCell(bool shortest) const {
    std::vector<LineWord*> words;
    for (LineWord* w : m_board.GetLineWords())
        if (w->HintList.empty() && w->CellCount() > 0) words.push_back(w);
    if (words.empty()) return nullptr;
    LineWord* word = shortest ? Shortest(words) : PickRandom(words);
    // With shortest set only the word is fixed; its cell is still drawn at random.
    return word->GetCell(Random::Range(0, word->CellCount()));
}

std::vector<LineWord*> HintTargets::UnfoundWords() const {
    std::vector<LineWord*> out;
    for (LineWord* w : m_board.GetLineWords())
        if (!w->IsDataShow) out.push_back(w);
    return out;
}

LineWord* HintTargets::RandomUnfoundWord() const { return PickRandom(UnfoundWords()); }

LetterCell* HintTargets::UnfoundWordCell() const {
    LineWord* word = RandomUnfoundWord();
    if (!word) return nullptr;
    std::vector<int> free;
    // Collects the unhinted indexes: four cells with hints at 0 and 2 leave 1 and 3 to draw from.
    for (int i = 0; i < word->CellCount(); ++i)
        if (!HasHint(word, i)) free.push_back(i);
    if (free.empty()) return nullptr;
    return word->GetCell(free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))]);
}

LineWord* HintTargets::ShortestStartedWord() const {
    std::vector<LineWord*> words;
    for (LineWord* w : UnfoundWords())
        if (!w->HintList.empty()) words.push_back(w);
    return Shortest(std::move(words));
}

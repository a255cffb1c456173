#pragma once
#include <vector>

#include "data/PropType.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
} // namespace eng
class LetterCell;
class LineWord;
class WordRegionBase;

/// The hint operations the board carries: reveal letters for the random, rocket and chosen-cell hints, the
/// chosen-cell hint's choosing scene, the hint effects and the idle hint suggestion.
class BoardHints final {
public:
    explicit BoardHints(WordRegionBase& board) : m_board(board) {}

    /// Reveals one letter: an unrevealed crossing, else a shortest word's letter, else any unrevealed letter.
    bool UseRandom();
    /// Reveals up to WordRegionBase::kRocketPicks letters spread over the words and flies the rocket effect to them.
    bool UseRocket();
    /// Object name of the instruction shown while a cell is being chosen.
    static constexpr const char* kInstructionName = "CustomHintInstruction";
    static constexpr const char* kInstructionText = "Tap a letter to reveal it";

    /// Enters choosing: the grid over the dimming mask, frames on every unrevealed cell, the instruction.
    void UseCustom();
    /// Leaves choosing and reveals letter `index` of `lineWord`.
    bool ConfirmCustom(LineWord* lineWord, int index);
    /// Leaves choosing without revealing.
    void LeaveChoosing();
    /// Shows or hides the selection frame on every unrevealed cell.
    void ShowChoosingFrames(bool state);
    /// The single-cell effect of `kind` over letter `index` of `lineWord`.
    void PlayEffect(PropType kind, LineWord* lineWord, int index);
    /// The rocket effect flying to `cells` in order.
    void PlayRocketEffect(const std::vector<LetterCell*>& cells);
    /// The idle suggestion: a particle on the suggested hint's button, the countdown again a moment later.
    void SuggestHint();
    /// Reveals, saves and displays a letter of a shortest word without revealed letters, with no effect.
    bool RevealShortestWordLetter();

private:
    /// Shows or hides the instruction, building it over the mask the first time it is needed.
    void ShowInstruction(bool show);
    WordRegionBase& m_board;
    eng::Ref<eng::GameObject> m_Instruction;
};

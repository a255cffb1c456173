#pragma once
#include <string>

#include "puzzle/LevelHistory.h"

class WordRegionBase;

/// The board's progress record: reads the stored record of the level, tells whether it still fits the level,
/// and writes every change through the derived board's hook (restarting the idle hint countdown).
class BoardProgress final {
public:
    explicit BoardProgress(WordRegionBase& board) : m_board(board) {}

    /// The stored record when it fits the level in play, else a fresh one (then no record is stored).
    [[nodiscard]] LevelHistory Get();
    /// True when a stored record belongs to another level or lacks its letters or layout.
    [[nodiscard]] bool IsChanged(const LevelHistory& levelHistory) const;
    /// Stores the record ("" when there is none) and restarts or pauses the idle hint countdown.
    void Save();
    /// Marks letter `index` of an answer revealed; -1 marks every letter.
    void SaveAnswerWord(const std::string& answerWord, int index);
    /// Marks a letter revealed through a crossing word.
    void SavePassiveLetter(const std::string& answer, int index);
    void SaveExtraWord(const std::string& extraWord);
    [[nodiscard]] int ExtraWordCount() const;
    [[nodiscard]] int StarCount() const;

private:
    WordRegionBase& m_board;
};

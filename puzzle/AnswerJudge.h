#pragma once
#include <string>

class WordRegionBase;

/// Judges the words the player spells on the board: reads the preview at the end of a swipe, looks a word
/// up among the level's answers and bonus words, and plays each outcome's sound, counters and animations.
class AnswerJudge final {
public:
    explicit AnswerJudge(WordRegionBase& board) : m_board(board) {}

    /// The end of a swipe: nothing, a tap, a short wrong word, or a word of three or more letters to check.
    void JudgePreview();
    /// The base lookup: an answer of the level first (repeated when found), then a bonus word (repeated when
    /// already in the record). The flags are only ever set to true.
    void Lookup(const std::string& checkWord, bool& isRight, bool& isReapte, bool& isExtra) const;
    /// Reacts to one judged word: wrong, repeated bonus word, new bonus word, repeated answer or new answer.
    void React(const std::string& checkWord, bool isRight, bool isReapte, bool isExtra);

private:
    void NewBonusWord(const std::string& checkWord);
    void NewAnswer(const std::string& checkWord);

    WordRegionBase& m_board;
};

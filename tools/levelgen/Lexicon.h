#pragma once

#include "tools/levelgen/WordNet.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace levelgen {

/// How many of each letter a word or a letter set holds.
using LetterCounts = std::array<std::uint8_t, 26>;

/// Letter counts of a lower-case word (other characters are ignored).
LetterCounts CountLetters(std::string_view word);
/// True when every letter of word is available in letters (with multiplicity).
bool SpelledFrom(std::string_view word, const LetterCounts& letters);
/// True when word is non-empty and holds only a-z.
bool IsLowerAlpha(std::string_view word);
/// The letters of word in alphabetical order: the key of its letter multiset.
std::string SortedLetters(std::string_view word);

/// Whole-word block list: a word is blocked only when it equals an entry.
class WordFilter final {
public:
    /// Reads one word per line; blank lines and lines starting with '#' are skipped.
    bool Load(const std::string& path, std::string* error);
    /// Adds one entry.
    void Add(std::string word);
    /// True when word equals an entry.
    [[nodiscard]] bool IsBlocked(std::string_view word) const;
    /// Number of entries.
    [[nodiscard]] std::size_t Size() const { return m_words.size(); }

private:
    std::set<std::string, std::less<>> m_words;
};

/// Where the word lists and filters come from.
struct LexiconSources {
    std::string scowlDir = "/usr/share/dict/scowl";
    std::string blockListPath;
    /// Words that stay bonus words but never become grid answers (letter names, abbreviations).
    std::string weakListPath;
    /// WordNet database; with it, answers must be words the in-game dictionary defines. Empty: no such check.
    std::string wordnetDir;
    /// The dictionary's glossary, whose function words may be answers though WordNet lacks them.
    std::string glossaryPath;
};

/// The two word tiers: answers (common words) and accepted bonus words (wider vocabulary).
class Lexicon final {
public:
    static constexpr int kMinLength = 3;
    static constexpr int kMaxLength = 8;

    /// Reads the SCOWL files; false with a message when a list cannot be read.
    bool Load(const LexiconSources& sources, std::string* error);
    /// Adds a word directly (tests); rank is the SCOWL size, 0 for bonus-only.
    void AddWord(const std::string& word, int answerRank);

    /// SCOWL size class of an answer-tier word (10, 20 or 35), 0 when not an answer word.
    [[nodiscard]] int AnswerRank(std::string_view word) const;
    /// True for words of the bonus tier (which includes every answer word).
    [[nodiscard]] bool IsBonus(std::string_view word) const;
    /// Answer-tier words spelled from the letters, longest first then alphabetical.
    [[nodiscard]] std::vector<std::string> AnswersFrom(std::string_view letters) const;
    /// Bonus-tier words spelled from the letters, longest first then alphabetical.
    [[nodiscard]] std::vector<std::string> BonusFrom(std::string_view letters) const;
    /// Letter keys of answer words with exactly length letters, alphabetical.
    [[nodiscard]] std::vector<std::string> AnswerKeys(std::size_t length) const;
    /// Answer words per letter key.
    [[nodiscard]] const std::vector<std::string>* AnswersWithKey(const std::string& key) const;
    [[nodiscard]] std::size_t AnswerCount() const { return m_answerRank.size(); }
    [[nodiscard]] std::size_t BonusCount() const { return m_bonus.size(); }
    /// The dictionary check answers pass (not loaded when the sources named no WordNet).
    [[nodiscard]] const WordNetGate& Definitions() const { return m_definitions; }
    /// Turns the dictionary check on for words added later (tests).
    void SetDefinitions(WordNetGate gate) { m_definitions = std::move(gate); }

private:
    using KeyIndex = std::map<std::string, std::vector<std::string>, std::less<>>;
    static std::vector<std::string> WordsFrom(const KeyIndex& index, std::string_view letters);
    bool ReadList(const std::string& path, int answerRank, std::string* error);

    std::map<std::string, int, std::less<>> m_answerRank;
    std::set<std::string, std::less<>> m_bonus;
    KeyIndex m_answerByKey;
    KeyIndex m_bonusByKey;
    WordFilter m_block;
    WordFilter m_weak;
    WordNetGate m_definitions;
};

} // namespace levelgen

#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace levelgen {

/// Which words the in-game dictionary can define: WordNet lemmas reached as written or through morphy
/// (exception lists, then suffix rules, as the dictionary server does), plus the glossary's function words.
class WordNetGate final {
public:
    /// Reads index.* and *.exc from wordnetDir and the glossary; false with a message when WordNet is missing.
    bool Load(const std::string& wordnetDir, const std::string& glossaryPath, std::string* error);
    /// Adds a lemma of one part of speech (0 noun, 1 verb, 2 adjective, 3 adverb), for tests.
    void AddLemma(int pos, std::string word);
    /// Adds a glossary sense, for tests.
    void AddGlossary(const std::string& word, std::string_view partOfSpeech);

    /// True when WordNet has the word as written or one of its morphy base forms.
    [[nodiscard]] bool Reaches(const std::string& word) const;
    /// True when the glossary gives the word a closed-class part of speech (pronoun, preposition ...).
    [[nodiscard]] bool IsFunctionWord(const std::string& word) const;
    /// True when the word may be an answer: the dictionary defines it without a made-up inflection.
    [[nodiscard]] bool Defines(const std::string& word) const { return Reaches(word) || IsFunctionWord(word); }
    /// False until Load succeeded or a lemma was added.
    [[nodiscard]] bool Loaded() const { return m_loaded; }

    /// Where Debian's wordnet-base installs the database.
    static constexpr const char* kDefaultDir = "/usr/share/wordnet";

private:
    static constexpr int kPosCount = 4;
    [[nodiscard]] bool InIndex(int pos, const std::string& word) const;
    [[nodiscard]] std::vector<std::string> BaseForms(int pos, const std::string& word) const;

    std::array<std::unordered_set<std::string>, kPosCount> m_lemmas;
    std::array<std::unordered_map<std::string, std::vector<std::string>>, kPosCount> m_exceptions;
    std::set<std::string, std::less<>> m_functionWords;
    bool m_loaded = false;
};

} // namespace levelgen

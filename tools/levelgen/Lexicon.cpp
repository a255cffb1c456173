/*
 * Loads word lists into two vocabularies, answers and bonus words, and finds the words that a set
 * of letters can spell. Load reads the filters and definitions first, because AddWord consults
 * them for each word that ReadList passes on. Words are indexed by their sorted letters, so
 * anagrams share one key and a lookup tries subsets of the given letters instead of scanning the
 * vocabulary. An accepted answer is also a bonus word, while the reverse need not hold.
 */
#include "tools/levelgen/Lexicon.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace levelgen {

// Characters outside a-z are ignored, so callers that care about them must check separately.
LetterCounts CountLetters(std::string_view word)
{
    LetterCounts counts{};
    for (char ch : word) {
        if (ch >= 'a' && ch <= 'z') {
            ++counts[static_cast<std::size_t>(ch - 'a')];
        }
    }
    return counts;
}

// Each letter may be used as often as it occurs in letters: "noon" fits the letters of "onion",
// but "onion" does not fit those of "noon", which has no i.
bool SpelledFrom(std::string_view word, const LetterCounts& letters)
{
    // CountLetters skips other characters, so without this test "it's" would pass as if it were
    // "its". An empty word is refused as well.
    if (!IsLowerAlpha(word)) {
        return false;
    }
    const LetterCounts need = CountLetters(word);
    for (std::size_t i = 0; i < need.size(); ++i) {
        if (need[i] > letters[i]) {
            return false;
        }
    }
    return true;
}

bool IsLowerAlpha(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

// Gives anagrams the same key: "tea", "eat" and "ate" all become "aet".
std::string SortedLetters(std::string_view word)
{
    std::string key(word);
    std::sort(key.begin(), key.end());
    return key;
}

// Reads one word per line, skipping blank lines and those starting with '#'. Words are added to
// what the filter already holds.
bool WordFilter::Load(const std::string& path, std::string* error)
{
    std::ifstream in(path);
    if (!in) {
        if (error) {
            *error = "cannot read " + path;
        }
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        Add(line);
    }
    return true;
}

// Folds A-Z to lower case and leaves other bytes alone, so list entries match the lower-case words
// that AddWord looks up.
void WordFilter::Add(std::string word)
{
    std::transform(word.begin(), word.end(), word.begin(), [](char ch) {
        return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    });
    m_words.insert(std::move(word));
}

// Matches whole words exactly, without folding case, so the caller must pass lower case.
bool WordFilter::IsBlocked(std::string_view word) const
{
    return m_words.find(word) != m_words.end();
}

// An empty path switches off that filter or the definitions, but each word list named below must
// be readable. A failure part way through leaves the words read so far in place.
bool Lexicon::Load(const LexiconSources& sources, std::string* error)
{
    if (!sources.blockListPath.empty() && !m_block.Load(sources.blockListPath, error)) {
        return false;
    }
    if (!sources.weakListPath.empty() && !m_weak.Load(sources.weakListPath, error)) {
        return false;
    }
    if (!sources.wordnetDir.empty() && !m_definitions.Load(sources.wordnetDir, sources.glossaryPath, error)) {
        return false;
    }
    const std::filesystem::path dir(sources.scowlDir);
    // Answers: common sizes, the spellings every player knows.
    for (int size : {10, 20, 35}) {
        for (const char* variety : {"english", "american"}) {
            const auto file = dir / (std::string(variety) + "-words." + std::to_string(size));
            if (!ReadList(file.string(), size, error)) {
                return false;
            }
        }
    }
    // Bonus words: the spell-checker vocabulary, British spellings included.
    for (int size : {10, 20, 35, 40, 50, 55, 60}) {
        // Rank 0 marks these words as bonus only. Files already read above come round again, which
        // neither duplicates words nor changes an answer's rank.
        for (const char* variety : {"english", "american", "british"}) {
            const auto file = dir / (std::string(variety) + "-words." + std::to_string(size));
            if (!ReadList(file.string(), 0, error)) {
                return false;
            }
        }
    }
    return true;
}

bool Lexicon::ReadList(const std::string& path, int answerRank, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) {
            *error = "cannot read word list " + path;
        }
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so a Windows line ending leaves a '\r' that would
        // make the word fail the letter test.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The lists are ISO-8859-1: any byte outside a-z (accents, apostrophes, capitals) drops the line.
        if (line.size() < kMinLength || line.size() > kMaxLength || !IsLowerAlpha(line)) {
            continue;
        }
        AddWord(line, answerRank);
    }
    return true;
}

// A blocked word is dropped completely, whereas a weak or undefined one is only kept out of the
// answers and still counts as a bonus word.
void Lexicon::AddWord(const std::string& word, int answerRank)
{
    if (m_block.IsBlocked(word)) {
        return;
    }
    // Indexes the word only on first insertion, since the same word can occur in several lists and
    // would otherwise be returned more than once.
    if (m_bonus.insert(word).second) {
        m_bonusByKey[SortedLetters(word)].push_back(word);
    }
    // An answer the dictionary cannot define would show the player an empty definition.
    if (answerRank > 0 && !m_weak.IsBlocked(word) && (!m_definitions.Loaded() || m_definitions.Defines(word))) {
        auto [it, inserted] = m_answerRank.emplace(word, answerRank);
        if (inserted) {
            m_answerByKey[SortedLetters(word)].push_back(word);
        } else {
            // Keeps the smallest list size, so a word found in both 20 and 35 has rank 20 whatever
            // the reading order.
            it->second = std::min(it->second, answerRank);
        }
    }
}

// Returns 0 for a word that is not an answer; stored ranks are above 0, so the two cannot be
// confused.
int Lexicon::AnswerRank(std::string_view word) const
{
    const auto it = m_answerRank.find(word);
    return it == m_answerRank.end() ? 0 : it->second;
}

bool Lexicon::IsBonus(std::string_view word) const
{
    return m_bonus.find(word) != m_bonus.end();
}

// Returns the words that use some or all of the letters, longest first and then alphabetically.
// The work doubles with each extra letter, and the mask needs fewer than 32.
std::vector<std::string> Lexicon::WordsFrom(const KeyIndex& index, std::string_view letters)
{
    const std::string key = SortedLetters(letters);
    const std::size_t n = key.size();
    std::set<std::string> subKeys;
    // At most 8 letters: 256 subsets, cheaper than scanning the vocabulary.
    for (std::uint32_t mask = 1; mask < (1u << n); ++mask) {
        if (static_cast<std::size_t>(__builtin_popcount(mask)) < kMinLength) {
            continue;
        }
        std::string sub;
        // Picking letters in key order keeps each subset sorted, which is the form of the index
        // keys. For "aet", mask 5 selects "at".
        for (std::size_t i = 0; i < n; ++i) {
            if (mask & (1u << i)) {
                sub.push_back(key[i]);
            }
        }
        // Repeated letters produce the same subset from different masks: "aett" yields "aet"
        // twice. The set stops its words from being listed twice.
        subKeys.insert(std::move(sub));
    }
    std::vector<std::string> words;
    for (const auto& sub : subKeys) {
        const auto it = index.find(sub);
        if (it != index.end()) {
            words.insert(words.end(), it->second.begin(), it->second.end());
        }
    }
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    return words;
}

std::vector<std::string> Lexicon::AnswersFrom(std::string_view letters) const
{
    return WordsFrom(m_answerByKey, letters);
}

std::vector<std::string> Lexicon::BonusFrom(std::string_view letters) const
{
    return WordsFrom(m_bonusByKey, letters);
}

// Compares the key's length, which equals the length of its words because sorting keeps repeated
// letters.
std::vector<std::string> Lexicon::AnswerKeys(std::size_t length) const
{
    std::vector<std::string> keys;
    for (const auto& [key, words] : m_answerByKey) {
        if (key.size() == length) {
            keys.push_back(key);
        }
    }
    return keys;
}

// Returns null when no answer has exactly these letters. The key must already be sorted, and the
// pointer refers to the lexicon's own index, so it must not outlive the lexicon.
const std::vector<std::string>* Lexicon::AnswersWithKey(const std::string& key) const
{
    const auto it = m_answerByKey.find(key);
    return it == m_answerByKey.end() ? nullptr : &it->second;
}

} // namespace levelgen

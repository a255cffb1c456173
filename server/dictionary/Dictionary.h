#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

/// One sense of a word as the definitions endpoint answers it.
struct Definition {
    std::string word, partOfSpeech, text;
};

/// Definitions from the WordNet database files, with a glossary of our own for the words WordNet lacks.
/// The files are opened on the first lookup; after that, lookups from any number of threads are safe.
class Dictionary final {
public:
    /// Opens the WordNet files in `wordnetDir` (Debian wordnet-base: /usr/share/wordnet) and the glossary file.
    Dictionary(std::string wordnetDir, std::string glossaryPath);
    ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    /// Every sense of the word (through morphology), at most `limit`; empty when unknown.
    std::vector<Definition> Lookup(std::string_view word, int limit) const;

    /// Loads the indexes and the glossary now instead of on the first lookup; false when WordNet is missing.
    bool Load() const;

    /// Where Debian's wordnet-base installs the database.
    [[nodiscard]] static std::string DefaultWordnetDir();
    /// The glossary in the source tree (server/dictionary/glossary.tsv), fixed at build time.
    [[nodiscard]] static std::string DefaultGlossaryPath();

    /// Longest word looked up; longer input answers empty.
    static constexpr std::size_t kMaxWordLength = 64;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/// The definitions as the endpoint's JSON array of {"word","partOfSpeech","text"}.
[[nodiscard]] std::string DefinitionsJson(const std::vector<Definition>& definitions);

/// The word in lower case when it is 1 to 64 letters, apostrophes or hyphens; empty otherwise.
[[nodiscard]] std::string NormalizeWord(std::string_view word);

} // namespace srv

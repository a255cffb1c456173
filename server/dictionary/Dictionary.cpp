/*
 * Answers word lookups from a hand-written glossary and the WordNet files. The first Lookup or
 * Load fills the shared Impl once; afterwards its tables are only read. The index files stay in
 * memory as sorted lemma tables, while the data files stay open and are read one line at a time.
 * Lookup normalizes the word, takes glossary senses, finds index entries for the word and its base
 * forms, and follows their offsets to the glosses. If a WordNet index or data file cannot be
 * opened, only the glossary answers.
 */
#include "server/dictionary/Dictionary.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/util/Log.h"

#ifndef WT_DICTIONARY_GLOSSARY
// This fallback is a relative path, so it resolves against the working directory unless the build
// defines the macro itself.
#define WT_DICTIONARY_GLOSSARY "server/dictionary/glossary.tsv"
#endif

namespace srv {
namespace {

// The values index the table, suffix and name arrays, so their order must match those lists;
// kPosCount stays last because it gives the array size.
enum Pos : int { kNoun, kVerb, kAdj, kAdv, kPosCount };

// WordNet's file name endings and the names the definitions service gives the same parts of speech.
constexpr std::array<const char*, kPosCount> s_fileSuffix = {"noun", "verb", "adj", "adv"};
constexpr std::array<const char*, kPosCount> s_posName = {"noun", "verb", "adjective", "adverb"};

// Parts of speech a glossary line may name: the four above and the word classes WordNet leaves out.
constexpr std::array<std::string_view, 12> s_glossaryPos = {
    "noun", "verb", "adjective", "adverb", "pronoun", "preposition", "conjunction", "determiner",
    "article", "interjection", "abbreviation", "auxiliary-verb"};

// One rewrite: remove `suffix` from the end, then append `ending`. {"ies", "y"} turns "ponies"
// into "pony".
struct Rule {
    std::string_view suffix, ending;
};

// morphy's detachment rules, tried in this order; the first base form in the index wins.
constexpr Rule s_nounRules[] = {{"s", ""},     {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                                {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
constexpr Rule s_verbRules[] = {{"s", ""},  {"ies", "y"}, {"es", "e"},  {"es", ""},
                                {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
// Both bare removals come before the variants that restore an "e": "nicer" is tried as "nic" and,
// if the index lacks that, as "nice".
constexpr Rule s_adjRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

// A data line longer than this is a damaged file, not a synset.
constexpr std::size_t kMaxDataLine = 1 << 20;

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Tabs are kept on purpose: a glossary line that ends right after its second tab must still show
// both tabs, so that it is reported as an empty gloss.
std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The parts are views into `text`, so the caller must keep that storage alive. Runs of spaces
// produce no empty parts.
std::vector<std::string_view> SplitSpaces(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start)
            parts.push_back(text.substr(start, i - start));
    }
    return parts;
}

// Succeeds only when the whole text is one number that fits T: "12x", an empty text and, for
// unsigned types, "-1" all fail.
template <typename T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // An empty file yields an empty string, not nullopt: inserting nothing sets a fail bit on
    // `text`, while only `in` is checked.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(text).str();
}

/// Owns one open file descriptor.
class FileHandle final {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    // Swapping hands the old descriptor to `other`, whose destructor closes it. That is how
    // assigning a fresh table releases the file it held.
    FileHandle& operator=(FileHandle&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    [[nodiscard]] int Get() const { return m_fd; }

private:
    int m_fd = -1;
};

/// The line that starts at `offset`, read with pread so that concurrent lookups share the descriptor.
std::optional<std::string> ReadLineAt(int fd, std::uint64_t offset) {
    std::string buffer;
    std::size_t got = 0;
    // The chunk doubles after each read without a newline, so short lines cost one small read and
    // long ones few: full reads reach 512, 1536, then 3584 bytes.
    std::size_t chunk = 512;
    while (got < kMaxDataLine) {
        buffer.resize(got + chunk);
        const ssize_t n = ::pread(fd, buffer.data() + got, chunk, static_cast<off_t>(offset + got));
        if (n < 0) {
            // A signal interrupted the read before any data arrived; `got` is unchanged, so the
            // same range is requested again.
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        // Only the bytes just read are searched, since earlier chunks are known to hold no
        // newline.
        const void* newline = std::memchr(buffer.data() + got, '\n', static_cast<std::size_t>(n));
        got += static_cast<std::size_t>(n);
        if (newline) {
            // Cuts off the newline and whatever following lines the chunk also picked up.
            buffer.resize(static_cast<std::size_t>(static_cast<const char*>(newline) - buffer.data()));
            return buffer;
        }
        chunk *= 2;
    }
    // Reaching this point means end of file or too long a line. No bytes at all means the offset
    // lies at or past the end; otherwise a last line without a newline is still returned.
    if (got == 0 || got >= kMaxDataLine)
        return std::nullopt;
    buffer.resize(got);
    return buffer;
}

/// The definition part of a gloss: WordNet appends quoted examples after "; ".
std::string DefinitionPart(std::string_view gloss) {
    gloss = TrimRight(gloss);
    // For example, `a young dog; "the pup barked"` gives "a young dog". If nothing precedes the
    // first example, the whole gloss is returned instead of an empty text.
    const std::size_t examples = gloss.find("; \"");
    std::string_view part = examples == std::string_view::npos ? gloss : gloss.substr(0, examples);
    part = TrimRight(part);
    return std::string(part.empty() ? gloss : part);
}

// Both views point into the indexText of the owning PosTable, so an entry is valid only while that
// string is left untouched.
struct IndexEntry {
    std::string_view lemma;
    std::string_view line;
};

/// One part of speech: its index in memory, its exception list and its open data file.
struct PosTable {
    // Backs the views in `entries`; it must be in its final place before BuildIndex runs and must
    // not change afterwards.
    std::string indexText;
    std::vector<IndexEntry> entries; // sorted by lemma, byte order as the index files are
    std::unordered_map<std::string, std::vector<std::string>> exceptions;
    FileHandle data;

    // Binary search, so `entries` must already be sorted. The returned pointer refers into the
    // vector and lasts until the vector changes; nullptr means the lemma is absent.
    [[nodiscard]] const IndexEntry* Find(std::string_view lemma) const {
        const auto it = std::lower_bound(entries.begin(), entries.end(), lemma,
                                         [](const IndexEntry& e, std::string_view key) { return e.lemma < key; });
        return it != entries.end() && it->lemma == lemma ? &*it : nullptr;
    }
};

// Builds the sorted lemma table over the index text; the licence header lines start with a space.
void BuildIndex(PosTable& table) {
    std::string_view text = table.indexText;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline leaves `text` empty, which ends the loop after that line
        // is handled.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == ' ')
            continue;
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos || space == 0)
            continue;
        table.entries.push_back({line.substr(0, space), line});
    }
    const auto byLemma = [](const IndexEntry& a, const IndexEntry& b) { return a.lemma < b.lemma; };
    // Find depends on this order. The check spares a sort when the file is already in byte order,
    // and the stable sort keeps equal lemmas in file order.
    if (!std::is_sorted(table.entries.begin(), table.entries.end(), byLemma))
        std::stable_sort(table.entries.begin(), table.entries.end(), byLemma);
}

// Each line holds an inflected form followed by its base forms: "axes ax axis" maps "axes" to "ax"
// and "axis". Repeated lines for one form add to the same list without duplicates, and a form with
// no base is ignored.
void LoadExceptions(const std::string& text, PosTable& table) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string_view> parts = SplitSpaces(TrimRight(line));
        if (parts.size() < 2)
            continue;
        auto& bases = table.exceptions[std::string(parts[0])];
        for (std::size_t i = 1; i < parts.size(); ++i) {
            std::string base(parts[i]);
            if (std::find(bases.begin(), bases.end(), base) == bases.end())
                bases.push_back(std::move(base));
        }
    }
}

/// The synset offsets of an index line, in the index's (frequency) order; empty when the line is damaged.
std::vector<std::uint64_t> SynsetOffsets(std::string_view line) {
    // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
    const std::vector<std::string_view> parts = SplitSpaces(TrimRight(line));
    std::size_t synsets = 0, pointers = 0;
    // Bounding both counts by the number of parts keeps the sums below from wrapping when a
    // damaged line claims a huge count.
    if (parts.size() < 4 || !ParseNumber(parts[2], synsets) || !ParseNumber(parts[3], pointers) ||
        pointers > parts.size() || synsets > parts.size())
        return {};
    // Skips the four leading fields, the pointer symbols and the two sense counts. With synset_cnt
    // 2 and p_cnt 1, the offsets start at index 4 + 1 + 2 = 7, and the line must have exactly 9
    // parts.
    const std::size_t first = 4 + pointers + 2;
    if (first + synsets != parts.size())
        return {};
    std::vector<std::uint64_t> offsets;
    offsets.reserve(synsets);
    for (std::size_t i = first; i < parts.size(); ++i) {
        std::uint64_t offset = 0;
        // Offsets are zero-padded decimals, so "00001740" reads as 1740. One unreadable offset
        // discards the whole line rather than returning a partial list.
        if (!ParseNumber(parts[i], offset))
            return {};
        offsets.push_back(offset);
    }
    return offsets;
}

} // namespace

// Letters are matched by ASCII range, independent of locale, so a digit, a space or a byte of an
// accented UTF-8 letter rejects the whole word. "Don't" becomes "don't", while "--" gives an empty
// result because it has no letter.
std::string NormalizeWord(std::string_view word) {
    if (word.empty() || word.size() > Dictionary::kMaxWordLength)
        return {};
    std::string lower;
    lower.reserve(word.size());
    bool hasLetter = false;
    for (const char c : word) {
        if (c >= 'A' && c <= 'Z') {
            lower.push_back(static_cast<char>(c - 'A' + 'a'));
            hasLetter = true;
        } else if (c >= 'a' && c <= 'z') {
            lower.push_back(c);
            hasLetter = true;
        } else if (c == '\'' || c == '-') {
            lower.push_back(c);
        } else {
            return {};
        }
    }
    return hasLetter ? lower : std::string();
}

// State behind the const methods of Dictionary. After EnsureLoaded has returned, nothing here is
// modified, which is what lets lookups run in parallel without a lock.
struct Dictionary::Impl {
    std::string wordnetDir;
    std::string glossaryPath;
    std::once_flag loaded;
    bool wordnetOk = false;
    std::array<PosTable, kPosCount> tables;
    std::unordered_map<std::string, std::vector<Definition>> glossary;

    void EnsureLoaded() {
        // Threads arriving during the load wait for it to finish. Unreadable files still count as
        // loaded, so they are not tried again for the life of this object.
        std::call_once(loaded, [this] {
            wordnetOk = LoadWordnet();
            LoadGlossary();
        });
    }

    // All or nothing across the parts of speech: one unreadable index or data file clears every
    // table, so no lookup sees half a database.
    bool LoadWordnet() {
        for (int pos = 0; pos < kPosCount; ++pos) {
            PosTable& table = tables[static_cast<std::size_t>(pos)];
            const std::string suffix = s_fileSuffix[static_cast<std::size_t>(pos)];
            const std::string indexPath = wordnetDir + "/index." + suffix;
            const std::string dataPath = wordnetDir + "/data." + suffix;
            std::optional<std::string> index = ReadWholeFile(indexPath);
            FileHandle data(::open(dataPath.c_str(), O_RDONLY | O_CLOEXEC));
            if (!index || data.Get() < 0) {
                eng::Log::Error("Dictionary: cannot read " + (index ? dataPath : indexPath) +
                                "; definitions come from the glossary only");
                // Also drops tables filled by earlier rounds of the loop; their data files are
                // closed when the swapped-out handles are destroyed.
                tables = {};
                return false;
            }
            // The text has to move into the table before BuildIndex, because the entries are views
            // into the table's own string.
            table.indexText = std::move(*index);
            BuildIndex(table);
            table.data = std::move(data);
            // A missing exception list only loses irregular forms.
            if (std::optional<std::string> exc = ReadWholeFile(wordnetDir + "/" + suffix + ".exc"))
                LoadExceptions(*exc, table);
            else
                eng::Log::Warning("Dictionary: no exception list " + wordnetDir + "/" + suffix + ".exc");
        }
        return true;
    }

    // A malformed line is logged with its number and skipped, and the rest still load. Several
    // lines for one word add up to several senses, kept in file order.
    void LoadGlossary() {
        std::optional<std::string> text = ReadWholeFile(glossaryPath);
        if (!text) {
            eng::Log::Error("Dictionary: cannot read the glossary " + glossaryPath);
            return;
        }
        std::istringstream lines(*text);
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            // Counted before blank and comment lines are skipped, so logged numbers match the
            // file.
            ++number;
            const std::string_view view = TrimRight(line);
            if (view.empty() || view.front() == '#')
                continue;
            const std::size_t tab1 = view.find('\t');
            // Without a first tab, `tab2` becomes npos as well, so the single check below covers
            // lines with no tab and with one tab.
            const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : view.find('\t', tab1 + 1);
            const auto fail = [&](const char* why) {
                eng::Log::Error("Dictionary: " + glossaryPath + ":" + std::to_string(number) + ": " + why +
                                "; line skipped");
            };
            if (tab2 == std::string_view::npos || view.find('\t', tab2 + 1) != std::string_view::npos) {
                fail("expected word, part of speech and gloss separated by tabs");
                continue;
            }
            const std::string_view word = view.substr(0, tab1);
            const std::string_view pos = view.substr(tab1 + 1, tab2 - tab1 - 1);
            const std::string_view gloss = view.substr(tab2 + 1);
            // Lookup searches with normalized keys, so an entry spelled "Paris" could not be found
            // under "paris"; it is refused instead.
            if (NormalizeWord(word) != word) {
                fail("the word must be lower-case letters, apostrophes or hyphens");
                continue;
            }
            if (std::find(s_glossaryPos.begin(), s_glossaryPos.end(), pos) == s_glossaryPos.end()) {
                fail("unknown part of speech");
                continue;
            }
            if (gloss.empty()) {
                fail("empty gloss");
                continue;
            }
            glossary[std::string(word)].push_back({std::string(word), std::string(pos), std::string(gloss)});
        }
    }

    /// morphy's base forms of `word` in one part of speech, other than the word itself.
    [[nodiscard]] std::vector<std::string> BaseForms(int pos, const std::string& word) const {
        const PosTable& table = tables[static_cast<std::size_t>(pos)];
        // Irregular forms take precedence over the suffix rules and may return several bases. They
        // are not checked against the index here; Lookup does that.
        if (const auto exc = table.exceptions.find(word); exc != table.exceptions.end())
            return exc->second;
        // Adverbs have no suffix rules. Returning here also matters for the rule choice below,
        // which treats whatever is neither noun nor verb as an adjective.
        if (pos == kAdv)
            return {};
        std::string stem = word;
        std::string end;
        if (pos == kNoun) {
            if (EndsWith(word, "ful")) {
                // "boxesful" -> "boxful": the rules apply before the suffix.
                stem = word.substr(0, word.size() - 3);
                end = "ful";
            } else if (EndsWith(word, "ss") || word.size() <= 2) {
                // Words such as "glass" are not plurals, and words of one or two letters are too
                // short to lose an ending.
                return {};
            }
        }
        const Rule* rules = pos == kNoun ? s_nounRules : pos == kVerb ? s_verbRules : s_adjRules;
        const std::size_t count = pos == kNoun   ? std::size(s_nounRules)
                                  : pos == kVerb ? std::size(s_verbRules)
                                                 : std::size(s_adjRules);
        // For the noun "ponies", the "s" rule gives "ponie"; if the index lacks it, the loop goes
        // on to "ies", which gives "pony". The first hit ends the search, so rule order decides
        // between candidates.
        for (std::size_t i = 0; i < count; ++i) {
            if (!EndsWith(stem, rules[i].suffix))
                continue;
            std::string base = stem.substr(0, stem.size() - rules[i].suffix.size());
            base += rules[i].ending;
            // The index is asked for the base without `end`: "boxesful" is tested as "box" but
            // returned as "boxful", which Lookup then has to find itself. The empty check covers a
            // word that is nothing but the suffix.
            if (!base.empty() && base != stem && table.Find(base))
                return {base + end};
        }
        return {};
    }

    /// The gloss of the synset at `offset`; empty when the data file does not hold one there.
    [[nodiscard]] std::string Gloss(int pos, std::uint64_t offset) const {
        const PosTable& table = tables[static_cast<std::size_t>(pos)];
        const std::optional<std::string> line = ReadLineAt(table.data.Get(), offset);
        std::uint64_t lineOffset = 0;
        const std::size_t space = line ? line->find(' ') : std::string::npos;
        // A data line begins with its own offset. Comparing it with the requested one detects an
        // index and a data file that do not belong together, where the read would land in the
        // wrong place.
        if (space == std::string::npos || !ParseNumber(std::string_view(*line).substr(0, space), lineOffset) ||
            lineOffset != offset) {
            eng::Log::ErrorOnce("dictionary-data-" + std::to_string(pos),
                                std::string("Dictionary: data.") + s_fileSuffix[static_cast<std::size_t>(pos)] +
                                    " has no synset at " + std::to_string(offset) + " (index and data differ?)");
            return {};
        }
        // The gloss follows the first " | "; the synset's fields stand before it.
        const std::size_t bar = line->find(" | ");
        if (bar == std::string::npos)
            return {};
        return DefinitionPart(std::string_view(*line).substr(bar + 3));
    }
};

// Only stores the paths. No file is touched until Load or the first Lookup with a valid word and a
// positive limit.
Dictionary::Dictionary(std::string wordnetDir, std::string glossaryPath) : m_impl(std::make_unique<Impl>()) {
    m_impl->wordnetDir = std::move(wordnetDir);
    m_impl->glossaryPath = std::move(glossaryPath);
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Dictionary::~Dictionary() = default;

// The result concerns WordNet alone: it can be false while the glossary loaded and still answers
// lookups.
bool Dictionary::Load() const {
    m_impl->EnsureLoaded();
    return m_impl->wordnetOk;
}

std::string Dictionary::DefaultWordnetDir() {
    return "/usr/share/wordnet";
}

std::string Dictionary::DefaultGlossaryPath() {
    return WT_DICTIONARY_GLOSSARY;
}

std::vector<Definition> Dictionary::Lookup(std::string_view word, int limit) const {
    std::vector<Definition> senses;
    const std::string key = NormalizeWord(word);
    // Unusable input returns before EnsureLoaded, so it never triggers the file load.
    if (limit <= 0 || key.empty())
        return senses;
    m_impl->EnsureLoaded();
    const Impl& impl = *m_impl;
    // Tested before a sense is added, so the result cannot exceed `limit`, and reaching it also
    // saves further reads of the data files.
    const auto full = [&] { return senses.size() >= static_cast<std::size_t>(limit); };

    // Our own entries first: they exist for words whose everyday sense WordNet lacks.
    if (const auto own = impl.glossary.find(key); own != impl.glossary.end()) {
        for (const Definition& d : own->second) {
            if (full())
                return senses;
            senses.push_back(d);
        }
    }
    if (!impl.wordnetOk)
        return senses;

    // The word as written in every part of speech, then its base forms.
    std::vector<std::pair<int, const IndexEntry*>> lemmas;
    for (int pos = 0; pos < kPosCount; ++pos)
        if (const IndexEntry* entry = impl.tables[static_cast<std::size_t>(pos)].Find(key))
            lemmas.emplace_back(pos, entry);
    // Base forms come after all direct matches: for "saw", the entries for "saw" itself precede
    // the verb "see" from the exception list.
    for (int pos = 0; pos < kPosCount; ++pos) {
        for (const std::string& base : impl.BaseForms(pos, key)) {
            const IndexEntry* entry = impl.tables[static_cast<std::size_t>(pos)].Find(base);
            // An exception list may name the word itself as a base, which would otherwise queue
            // the same entry twice.
            if (entry && std::find(lemmas.begin(), lemmas.end(), std::pair(pos, entry)) == lemmas.end())
                lemmas.emplace_back(pos, entry);
        }
    }

    // A word and its base form can share a synset, which should be answered once. The part of
    // speech belongs to the key because offsets count within separate data files, so the same
    // number can occur in two of them.
    std::set<std::pair<int, std::uint64_t>> seen;
    for (const auto& [pos, entry] : lemmas) {
        for (const std::uint64_t offset : SynsetOffsets(entry->line)) {
            if (full())
                return senses;
            if (!seen.emplace(pos, offset).second)
                continue;
            std::string gloss = impl.Gloss(pos, offset);
            // The sense carries the word that was asked for, not the base form that led to it. A
            // synset without a readable gloss is left out and does not count towards the limit.
            if (!gloss.empty())
                senses.push_back({key, s_posName[static_cast<std::size_t>(pos)], std::move(gloss)});
        }
    }
    return senses;
}

std::string DefinitionsJson(const std::vector<Definition>& definitions) {
    nlohmann::json array = nlohmann::json::array();
    for (const Definition& d : definitions)
        array.push_back({{"word", d.word}, {"partOfSpeech", d.partOfSpeech}, {"text", d.text}});
    // The replace handler substitutes invalid UTF-8 in a gloss, where the default would throw. An
    // indent of -1 keeps the output on one line, and an empty list gives "[]".
    return array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace srv

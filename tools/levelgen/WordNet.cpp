/*
 * Answers whether WordNet or a glossary accounts for a word, using sets and tables filled
 * beforehand from text files. Load reads one lemma set and one exception table per part of speech,
 * then the glossary's function words. Reaches takes one part of speech at a time, trying the word
 * as written and then what BaseForms derives, so a noun ending is not tested against verb lemmas.
 * The same pos number, 0 to 3, selects the file suffix, the tables and the suffix rules. Lookups
 * compare exact text, and nothing here changes case.
 */
#include "tools/levelgen/WordNet.h"

#include <fstream>
#include <sstream>

namespace levelgen {

namespace {

struct Rule {
    std::string_view suffix;
    std::string_view ending;
};

// morphy's detachment rules in the dictionary server's order; the first base form in the index wins.
constexpr Rule kNounRules[] = {{"s", ""},     {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                               {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
// Order decides ties: "hoping" gives "hope" through the first "ing" rule when that verb is
// indexed, and "hop" is then not tried.
constexpr Rule kVerbRules[] = {{"s", ""},  {"ies", "y"}, {"es", "e"},  {"es", ""},
                               {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
constexpr Rule kAdjRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

constexpr const char* kFileSuffix[] = {"noun", "verb", "adj", "adv"};

// Glossary parts of speech of closed word classes. Its nouns, verbs and adjectives are inflections WordNet
// lacks ("flied", "safaried"): the dictionary can show them, but players would not call them words.
constexpr std::string_view kFunctionClasses[] = {"pronoun", "preposition", "conjunction", "determiner",
                                                 "article", "auxiliary-verb", "adverb"};

bool EndsWith(std::string_view text, std::string_view suffix)
{
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

} // namespace

bool WordNetGate::Load(const std::string& wordnetDir, const std::string& glossaryPath, std::string* error)
{
    for (int pos = 0; pos < kPosCount; ++pos) {
        const std::string indexPath = wordnetDir + "/index." + kFileSuffix[pos];
        std::ifstream index(indexPath, std::ios::binary);
        if (!index) {
            if (error) {
                *error = "cannot read WordNet index " + indexPath + " (Debian package wordnet-base)";
            }
            return false;
        }
        std::string line;
        while (std::getline(index, line)) {
            // The licence header lines start with a space.
            const std::size_t space = line.find(' ');
            if (line.empty() || line[0] == ' ' || space == std::string::npos) {
                continue;
            }
            // Just the text before the first space is kept; the rest of an index line is not used.
            m_lemmas[pos].insert(line.substr(0, space));
        }
        // A missing exception list only loses irregular forms, as in the dictionary.
        std::ifstream exc(wordnetDir + "/" + kFileSuffix[pos] + ".exc", std::ios::binary);
        while (std::getline(exc, line)) {
            const std::vector<std::string> parts = Words(line);
            // A usable line needs the irregular form and at least one base after it.
            if (parts.size() < 2) {
                continue;
            }
            auto& bases = m_exceptions[pos][parts[0]];
            // Appending keeps the bases of earlier lines when the same form occurs again.
            bases.insert(bases.end(), parts.begin() + 1, parts.end());
        }
    }
    if (!glossaryPath.empty()) {
        std::ifstream glossary(glossaryPath, std::ios::binary);
        if (!glossary) {
            if (error) {
                *error = "cannot read glossary " + glossaryPath;
            }
            return false;
        }
        std::string line;
        while (std::getline(glossary, line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            const std::size_t tab = line.find('\t');
            const std::size_t tab2 = tab == std::string::npos ? std::string::npos : line.find('\t', tab + 1);
            if (tab2 == std::string::npos) {
                continue;
            }
            // For "of<tab>preposition<tab>..." this passes "of" and "preposition". The view points
            // into line, which stays unchanged until the next getline.
            AddGlossary(line.substr(0, tab), std::string_view(line).substr(tab + 1, tab2 - tab - 1));
        }
    }
    // Reached only after all four indexes and any named glossary opened. An earlier return leaves
    // the flag as it was, though sets already filled keep their entries.
    m_loaded = true;
    return true;
}

// A pos outside 0 to 3 throws std::out_of_range through at(), unlike the unchecked indexing in
// InIndex and BaseForms.
void WordNetGate::AddLemma(int pos, std::string word)
{
    m_lemmas.at(static_cast<std::size_t>(pos)).insert(std::move(word));
    m_loaded = true;
}

// One sense in a listed class is enough, so a word that is also a noun still counts. Other senses
// are dropped, and m_loaded is not touched.
void WordNetGate::AddGlossary(const std::string& word, std::string_view partOfSpeech)
{
    for (std::string_view cls : kFunctionClasses) {
        if (cls == partOfSpeech) {
            m_functionWords.insert(word);
        }
    }
}

bool WordNetGate::InIndex(int pos, const std::string& word) const
{
    return m_lemmas[static_cast<std::size_t>(pos)].count(word) != 0;
}

// Returns candidates, not confirmed lemmas: exception entries come back without an index lookup,
// and they replace the suffix rules for that word altogether.
std::vector<std::string> WordNetGate::BaseForms(int pos, const std::string& word) const
{
    const auto& exceptions = m_exceptions[static_cast<std::size_t>(pos)];
    if (const auto it = exceptions.find(word); it != exceptions.end()) {
        return it->second;
    }
    if (pos == 3) {
        return {};
    }
    std::string stem = word;
    std::string end;
    if (pos == 0) {
        // The plural sits inside such words: "boxesful" is cut to "boxes", the "xes" rule finds
        // "box", and the result is "boxful".
        if (EndsWith(word, "ful")) {
            stem = word.substr(0, word.size() - 3);
            end = "ful";
        } else if (EndsWith(word, "ss") || word.size() <= 2) {
            // Keeps "ass" from borrowing "as".
            return {};
        }
    }
    const Rule* begin = pos == 0 ? std::begin(kNounRules) : pos == 1 ? std::begin(kVerbRules) : std::begin(kAdjRules);
    const Rule* finish = pos == 0 ? std::end(kNounRules) : pos == 1 ? std::end(kVerbRules) : std::end(kAdjRules);
    for (const Rule* rule = begin; rule != finish; ++rule) {
        if (!EndsWith(stem, rule->suffix)) {
            continue;
        }
        std::string base = stem.substr(0, stem.size() - rule->suffix.size());
        base += rule->ending;
        // The index is asked about the base without "ful". An empty base arises when the word is
        // nothing but the suffix, such as the verb form "s".
        if (!base.empty() && base != stem && InIndex(pos, base)) {
            return {base + end};
        }
    }
    return {};
}

bool WordNetGate::Reaches(const std::string& word) const
{
    for (int pos = 0; pos < kPosCount; ++pos) {
        if (InIndex(pos, word)) {
            return true;
        }
        for (const std::string& base : BaseForms(pos, word)) {
            // This lookup is still needed, since exception bases and forms with "ful" put back
            // have not been looked up themselves.
            if (InIndex(pos, base)) {
                return true;
            }
        }
    }
    return false;
}

bool WordNetGate::IsFunctionWord(const std::string& word) const
{
    return m_functionWords.find(word) != m_functionWords.end();
}

} // namespace levelgen

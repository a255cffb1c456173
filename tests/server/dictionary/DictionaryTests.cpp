/*
 * Tests word lookup against the real WordNet files and glossary, and against small files written
 * for one test. Real() supplies the shared dictionary, which also serves as the reference when a
 * test builds its own. Texts reduces an answer to its glosses so that two answers can be compared
 * in order, and TempDir holds the handmade files. Several tests read the recent log to see that
 * bad input was reported, so they clear it before building their dictionary. The catalogue test
 * ties the game's level data to the dictionary: each answer word must have a definition.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/util/Log.h"
#include "server/dictionary/Dictionary.h"

namespace {

/// The real database and glossary, loaded once for the whole file.
const srv::Dictionary& Real() {
    // Built on the first call, and the language guarantees a single construction even if several
    // threads arrive together.
    static const srv::Dictionary s_dictionary(srv::Dictionary::DefaultWordnetDir(),
                                              srv::Dictionary::DefaultGlossaryPath());
    return s_dictionary;
}

std::vector<std::string> Texts(const std::vector<srv::Definition>& senses, std::string_view pos = {}) {
    std::vector<std::string> texts;
    // An empty pos keeps every sense. Order is preserved either way, and the comparisons below
    // depend on that.
    for (const srv::Definition& d : senses)
        if (pos.empty() || d.partOfSpeech == pos)
            texts.push_back(d.text);
    return texts;
}

/// A folder under the temp dir, removed at scope end.
class TempDir final {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wt-dict-XXXXXX").string();
        // gtest's ASSERT macros return from the function and so cannot be used in a constructor;
        // without a folder no test here could go on.
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~TempDir() {
        // Using the error_code overload keeps the destructor from throwing when something cannot
        // be removed.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would name the same folder, and the first of the two to be destroyed would delete it
    // under the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] std::string File(const std::string& name, const std::string& text) const {
        const std::string path = m_path + "/" + name;
        // Binary mode writes the bytes exactly as given, which matters for the "\r\n" line and the
        // byte offsets used below. The temporary stream closes at the end of the statement, so the
        // file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    [[nodiscard]] const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

TEST(Dictionary, CatHasNounSensesThenVerbSensesWithoutExamples) {
    const std::vector<srv::Definition> senses = Real().Lookup("cat", 100);
    ASSERT_GE(senses.size(), 2u);
    EXPECT_EQ(senses.front().partOfSpeech, "noun");
    EXPECT_NE(senses.front().text.find("feline mammal"), std::string::npos) << senses.front().text;
    bool verbSeen = false;
    for (const srv::Definition& d : senses) {
        EXPECT_EQ(d.word, "cat");
        EXPECT_FALSE(d.text.empty());
        // WordNet puts usage examples in quotes after the gloss, separated by a semicolon. Finding
        // that separator would mean an example was left in the text.
        EXPECT_EQ(d.text.find("; \""), std::string::npos) << d.text;
        EXPECT_EQ(d.text.back() == ' ', false) << d.text;
        // Senses stay grouped by part of speech: no noun after the first verb.
        if (d.partOfSpeech == "verb")
            verbSeen = true;
        else
            EXPECT_FALSE(verbSeen && d.partOfSpeech == "noun");
    }
    // Without this the grouping check could pass on an answer that held no verbs at all.
    EXPECT_TRUE(verbSeen);
}

TEST(Dictionary, InflectionsGiveTheSensesOfTheirBaseForm) {
    struct Case {
        const char* inflected;
        const char* base;
        const char* pos;
    };
    // Each row names an inflected form, its base and the part of speech to compare. "abandons"
    // appears twice because it is both a verb form and a plural, and the upper-case row checks
    // that case is folded before the ending is removed.
    const Case cases[] = {
        {"geese", "goose", "noun"},     // noun.exc
        {"ran", "run", "verb"},         // verb.exc
        {"happiest", "happy", "adjective"}, // adj.exc
        {"abandons", "abandon", "verb"},
        {"abandons", "abandon", "noun"},
        {"boxes", "box", "noun"},      // xes -> x
        {"churches", "church", "noun"}, // ches -> ch
        {"ponies", "pony", "noun"},    // ies -> y
        {"hoped", "hope", "verb"},     // ed -> e
        {"walking", "walk", "verb"},   // ing ->
        {"taller", "tall", "adjective"},
        {"ABANDONS", "abandon", "verb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inflected);
        // The limit of 1000 is meant to be larger than any answer here, so that neither list is
        // cut and the two can be compared whole.
        const std::vector<std::string> base = Texts(Real().Lookup(c.base, 1000), c.pos);
        ASSERT_FALSE(base.empty());
        const std::vector<srv::Definition> senses = Real().Lookup(c.inflected, 1000);
        EXPECT_EQ(Texts(senses, c.pos), base);
        // The answer carries the word that was asked for, normalized, and not the base: "geese"
        // stays "geese" and "ABANDONS" becomes "abandons".
        for (const srv::Definition& d : senses)
            EXPECT_EQ(d.word, srv::NormalizeWord(c.inflected));
    }
}

TEST(Dictionary, MorphologyLeavesShortWordsAndNounsInSsAlone) {
    // Without those two checks "ass" would borrow the senses of "as" (arsenic) and "as" those of "a".
    const auto disjoint = [](const char* word, const char* other) {
        // Compares nouns only, and requires at least one for the word itself, since an empty list
        // would share nothing with the other and pass without proving anything.
        const std::vector<std::string> mine = Texts(Real().Lookup(word, 1000), "noun");
        const std::vector<std::string> theirs = Texts(Real().Lookup(other, 1000), "noun");
        EXPECT_FALSE(mine.empty()) << word;
        for (const std::string& text : mine)
            EXPECT_EQ(std::find(theirs.begin(), theirs.end(), text), theirs.end()) << word << ": " << text;
    };
    disjoint("ass", "as");
    disjoint("as", "a");
    // The word as written comes first; a form that is also a word ("saw") keeps its own senses before the base's.
    const std::vector<srv::Definition> saw = Real().Lookup("saw", 1000);
    const std::vector<std::string> see = Texts(Real().Lookup("see", 1000), "verb");
    ASSERT_FALSE(saw.empty());
    ASSERT_FALSE(see.empty());
    // The first gloss is the proverb meaning of "saw", which belongs to the word itself and not to
    // "see".
    EXPECT_NE(saw.front().text.find("saying"), std::string::npos) << saw.front().text;
    const std::vector<std::string> sawNouns = Texts(saw, "noun");
    EXPECT_TRUE(std::any_of(sawNouns.begin(), sawNouns.end(),
                            [](const std::string& t) { return t.find("hand tool") != std::string::npos; }));
    // "saw" is also the past tense of "see", so the first verb sense of "see" must appear
    // somewhere among its verbs.
    const std::vector<std::string> sawVerbs = Texts(saw, "verb");
    EXPECT_NE(std::find(sawVerbs.begin(), sawVerbs.end(), see.front()), sawVerbs.end());
}

TEST(Dictionary, LimitCutsTheSameOrder) {
    const std::vector<std::string> all = Texts(Real().Lookup("run", 1000));
    // The largest limit below is 10, so this also keeps all.begin() + limit inside the list.
    ASSERT_GT(all.size(), 10u);
    for (const int limit : {1, 3, 10}) {
        const std::vector<std::string> some = Texts(Real().Lookup("run", limit));
        // A limited answer must be a prefix of the full one: limit 3 gives its first three senses
        // in the same order.
        EXPECT_EQ(some, std::vector<std::string>(all.begin(), all.begin() + limit));
    }
    // Zero and negative limits both mean no senses, not an unlimited answer.
    EXPECT_TRUE(Real().Lookup("run", 0).empty());
    EXPECT_TRUE(Real().Lookup("run", -5).empty());
    EXPECT_EQ(Real().Lookup("although", 1).size(), 1u);
}

TEST(Dictionary, FunctionWordsComeFromTheGlossary) {
    // WordNet covers nouns, verbs, adjectives and adverbs, so conjunctions, articles and pronouns
    // such as these need another source.
    for (const char* word : {"although", "the", "and", "with", "she"}) {
        SCOPED_TRACE(word);
        const std::vector<srv::Definition> senses = Real().Lookup(word, 10);
        ASSERT_FALSE(senses.empty());
        EXPECT_EQ(senses.front().word, word);
        EXPECT_FALSE(senses.front().text.empty());
    }
    EXPECT_EQ(Real().Lookup("although", 10).front().partOfSpeech, "conjunction");
}

TEST(Dictionary, UnknownOrInvalidWordsAnswerEmpty) {
    const std::string longest(srv::Dictionary::kMaxWordLength, 'a');
    // Mixes well-formed words that have no entry with input holding a symbol, space, newline, path
    // characters or a non-ASCII letter. All must give an empty answer, without an exception.
    for (const std::string& word : {std::string("qzxv"), std::string(""), std::string("c@t"), std::string("cat dog"),
                                    std::string("cat\n"), std::string("../index"), std::string("caf\xc3\xa9"),
                                    std::string("---"), longest, longest + "a"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(Real().Lookup(word, 10).empty());
    }
    EXPECT_EQ(srv::NormalizeWord("O'Clock"), "o'clock");
    EXPECT_EQ(srv::NormalizeWord("Well-Known"), "well-known");
    // The length limit is inclusive: a word of exactly kMaxWordLength letters is kept, and one
    // letter more turns it into an empty string.
    EXPECT_EQ(srv::NormalizeWord(longest), longest);
    EXPECT_EQ(srv::NormalizeWord(longest + "a"), "");
    EXPECT_FALSE(Real().Lookup("o'clock", 10).empty());
}

/// Every distinct answer of a catalogue: the words of each level's answer layout ("R_C_word,dir,x,y|...").
void CollectAnswers(const nlohmann::json& node, std::set<std::string>& answers) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "answerLayout" && value.is_string()) {
                std::string layout = value.get<std::string>();
                // Drops everything up to the second underscore. In "5_6_cat,0,1,2|dog,1,0,0" the
                // underscores are at 1 and 3, so the layout continues from position 4 as
                // "cat,0,1,2|dog,1,0,0".
                layout = layout.substr(layout.find('_', layout.find('_') + 1) + 1);
                std::size_t start = 0;
                while (start < layout.size()) {
                    // The last item has no bar after it, so find returns npos and min brings that
                    // down to the end of the string. start then becomes size + 1 and the loop
                    // ends.
                    const std::size_t bar = std::min(layout.find('|', start), layout.size());
                    const std::string item = layout.substr(start, bar - start);
                    // The word is whatever stands before the first comma, and the set absorbs
                    // words that several levels share.
                    answers.insert(item.substr(0, item.find(',')));
                    start = bar + 1;
                }
            } else {
                // Any other key is searched recursively, so layouts are found at whatever depth
                // they lie. Numbers, strings and other plain values match neither branch and end
                // the descent.
                CollectAnswers(value, answers);
            }
        }
    } else if (node.is_array()) {
        for (const auto& item : node)
            CollectAnswers(item, answers);
    }
}

TEST(Dictionary, EveryAnswerOfBothCataloguesHasADefinition) {
    std::set<std::string> answers;
    for (const char* file : {"/assets/CrossGameLevel/game_data_english.json", "/assets/DailyGameLevel/game_daily.json"}) {
        std::ifstream in(std::string(WT_SOURCE_DIR) + file);
        ASSERT_TRUE(in) << file;
        // Comparing the size per file makes each catalogue prove that it added words; otherwise
        // one that yielded nothing could hide behind the other.
        const std::size_t before = answers.size();
        CollectAnswers(nlohmann::json::parse(in), answers);
        EXPECT_GT(answers.size(), before) << file;
    }
    EXPECT_GT(answers.size(), 5000u);
    // Collects the failures into one string so that a single run names every word still lacking a
    // definition.
    std::string missing;
    for (const std::string& word : answers)
        if (Real().Lookup(word, 1).empty())
            missing += word + " ";
    EXPECT_EQ(missing, "") << "answers without a definition; add them to the glossary";
}

TEST(Dictionary, GlossaryEntriesComeFirstAndBadLinesAreSkipped) {
    const TempDir dir;
    const std::string glossary = dir.File("glossary.tsv", "# word\tpos\tgloss\n"
                                                          "\n"
                                                          "cat\tnoun\tour own cat\r\n"
                                                          "cat\tinterjection\ta second line for the same word\n"
                                                          "Dog\tnoun\tupper case\n"
                                                          "blorp\tnoun\n"
                                                          "blorp\tthing\ta made-up part of speech\n"
                                                          "blorp\tnoun\ttoo\tmany\n"
                                                          "zyx\tnoun\t\n");
    // Other tests may have logged messages too, so the checks on the log below start from an empty
    // one.
    eng::Log::ClearRecent();
    const srv::Dictionary dictionary(srv::Dictionary::DefaultWordnetDir(), glossary);
    const std::vector<srv::Definition> cat = dictionary.Lookup("cat", 100);
    ASSERT_GE(cat.size(), 3u);
    EXPECT_EQ(cat[0].text, "our own cat");
    EXPECT_EQ(cat[1].partOfSpeech, "interjection");
    // Two of the 100 places go to the glossary lines, which leaves 98 for WordNet. The rest must
    // therefore equal the real answer cut at 98.
    EXPECT_EQ(Texts(std::vector(cat.begin() + 2, cat.end())), Texts(Real().Lookup("cat", 98)));
    EXPECT_TRUE(dictionary.Lookup("blorp", 10).empty());
    EXPECT_TRUE(dictionary.Lookup("zyx", 10).empty());
    for (const char* line : {"glossary.tsv:5:", "glossary.tsv:6:", "glossary.tsv:7:", "glossary.tsv:8:",
                             "glossary.tsv:9:"})
        EXPECT_TRUE(eng::Log::RecentContains(line)) << line;
    // A good line must not be reported along with the bad ones.
    EXPECT_FALSE(eng::Log::RecentContains("glossary.tsv:3:"));
}

TEST(Dictionary, MissingFilesLeaveTheGlossaryWorking) {
    const TempDir dir;
    const std::string glossary = dir.File("glossary.tsv", "the\tarticle\tthe definite article\n");
    eng::Log::ClearRecent();
    const srv::Dictionary noWordnet(dir.Path() + "/nowhere", glossary);
    // Load reports whether WordNet was read, not whether the dictionary can answer: it is false
    // here although "the" is still found.
    EXPECT_FALSE(noWordnet.Load());
    EXPECT_TRUE(eng::Log::RecentContains("definitions come from the glossary only"));
    EXPECT_EQ(Texts(noWordnet.Lookup("the", 5)), std::vector<std::string>{"the definite article"});
    EXPECT_TRUE(noWordnet.Lookup("cat", 5).empty());

    const srv::Dictionary noGlossary(srv::Dictionary::DefaultWordnetDir(), dir.Path() + "/missing.tsv");
    // The reverse case: a missing glossary is only logged, and Load still succeeds.
    EXPECT_TRUE(noGlossary.Load());
    EXPECT_TRUE(eng::Log::RecentContains("cannot read the glossary"));
    EXPECT_EQ(Texts(noGlossary.Lookup("cat", 100)), Texts(Real().Lookup("cat", 100)));
}

TEST(Dictionary, DamagedIndexOffsetsAreSkipped) {
    // A tiny database: the second offset of "zebu" points into the middle of a line.
    const TempDir dir;
    // A synset is addressed by the byte position of its line, which the line repeats as its first
    // field. This one starts at 0 and, with its newline, is 61 bytes long.
    const std::string first = "00000000 05 n 01 zebu 0 000 | humped cattle; \"a zebu herd\"  \n";
    char offset[16];
    // The second line therefore starts at 61, written as the eight digits 00000061. Taking the
    // number from first.size() keeps it right when the text above is edited.
    std::snprintf(offset, sizeof offset, "%08zu", first.size());
    const std::string second = std::string(offset) + " 05 n 01 zebu 0 000 | a second sense\n";
    (void)dir.File("data.noun", first + second);
    (void)dir.File("index.noun", "  1 licence text\nzebu n 3 0 3 0 00000000 00000010 " + std::string(offset) + "  \n");
    // The other three parts of speech get files without entries, so every sense found comes from
    // the noun files.
    for (const char* pos : {"verb", "adj", "adv"}) {
        (void)dir.File(std::string("data.") + pos, "");
        (void)dir.File(std::string("index.") + pos, "");
    }
    (void)dir.File("noun.exc", "zebux zebu\n");
    eng::Log::ClearRecent();
    const srv::Dictionary dictionary(dir.Path(), dir.Path() + "/none.tsv");
    // Offset 10 falls inside the "05" of the first line, where no synset begins. It is dropped,
    // and the good offsets on either side of it still give their senses in order.
    EXPECT_EQ(Texts(dictionary.Lookup("zebu", 10)), (std::vector<std::string>{"humped cattle", "a second sense"}));
    // "zebux" reaches "zebu" through the exception file, while "zebus" has no entry there and
    // needs the plural rule.
    EXPECT_EQ(Texts(dictionary.Lookup("zebux", 10)), Texts(dictionary.Lookup("zebu", 10)));
    EXPECT_EQ(Texts(dictionary.Lookup("zebus", 10)), Texts(dictionary.Lookup("zebu", 10)));
    EXPECT_TRUE(eng::Log::RecentContains("has no synset at 10"));
}

TEST(Dictionary, ConcurrentFirstLookupsAgree) {
    // A fresh dictionary and not Real(), which earlier tests may already have used, so that the
    // threads really compete for the first lookup.
    const srv::Dictionary dictionary(srv::Dictionary::DefaultWordnetDir(), srv::Dictionary::DefaultGlossaryPath());
    const std::vector<std::string> words = {"cat", "geese", "although", "abandons", "ran", "qzxv", "running"};
    // Sized before any thread starts and never resized afterwards. Each thread appends only to its
    // own element, so the results need no lock.
    std::vector<std::vector<std::vector<std::string>>> results(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            // Twenty rounds over seven words give 140 answers per thread, in a fixed order that
            // the expected list repeats.
            for (int round = 0; round < 20; ++round)
                for (const std::string& word : words)
                    results[t].push_back(Texts(dictionary.Lookup(word, 10)));
        });
    // The results may only be read once every thread has been joined.
    for (std::thread& thread : threads)
        thread.join();
    std::vector<std::vector<std::string>> expected;
    for (int round = 0; round < 20; ++round)
        for (const std::string& word : words)
            expected.push_back(Texts(Real().Lookup(word, 10)));
    for (const auto& result : results)
        EXPECT_EQ(result, expected);
}

TEST(Dictionary, DefinitionsJsonIsTheEndpointArray) {
    EXPECT_EQ(srv::DefinitionsJson({}), "[]");
    // The quotes, the backslash and the newline must all be escaped in the output, and parsing it
    // back must restore the text unchanged.
    const std::vector<srv::Definition> senses = {{"cat", "noun", "a \"quoted\" word\\ and a\nline"},
                                                 {"cat", "verb", "to vomit"}};
    const nlohmann::json parsed = nlohmann::json::parse(srv::DefinitionsJson(senses));
    ASSERT_TRUE(parsed.is_array());
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0]["word"], "cat");
    EXPECT_EQ(parsed[0]["partOfSpeech"], "noun");
    EXPECT_EQ(parsed[0]["text"], senses[0].text);
    EXPECT_EQ(parsed[1]["partOfSpeech"], "verb");
}

} // namespace

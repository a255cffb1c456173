#include "tools/levelgen/WordNet.h"
#include "tools/levelgen/tests/TestSupport.h"

namespace levelgen {
namespace {

TEST(WordNetGate, MorphyReachesBaseFormsAndGlossaryGivesOnlyFunctionWords)
{
    const auto dir = test::TempDir("wordnet");
    test::WriteFile(dir / "index.noun", "  1 licence line\nbox n 1 0 1 0 01\nas n 1 0 1 0 02\npony n 1 0 1 0 03\n");
    test::WriteFile(dir / "index.verb", "hope v 1 0 1 0 04\nrun v 1 0 1 0 05\n");
    test::WriteFile(dir / "index.adj", "tall a 1 0 1 0 06\n");
    test::WriteFile(dir / "index.adv", "");
    test::WriteFile(dir / "verb.exc", "ran run\n");
    test::WriteFile(dir / "glossary.tsv", "# word\tpos\tgloss\nthe\tarticle\tdefinite\nwith\tpreposition\talong\n"
                                          "flied\tverb\thit a fly ball\nbroken line\n");
    WordNetGate gate;
    std::string error;
    ASSERT_TRUE(gate.Load(dir.string(), (dir / "glossary.tsv").string(), &error)) << error;
    struct Case {
        const char* word;
        bool defined;
    };
    const Case cases[] = {
        {"box", true},     {"boxes", true},  {"ponies", true}, {"hoped", true},  {"hoping", true},
        {"ran", true},     {"taller", true}, {"the", true},    {"with", true},
        {"ass", false},    // nouns in -ss keep their own letters: not "as" plus s
        {"flied", false},  // a glossary verb form: defined for the player, still no answer
        {"runned", false}, // no rule doubles or undoubles consonants
        {"tallest", true}, {"licence", false}, // the licence header is no lemma
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gate.Defines(c.word), c.defined) << c.word;
    }

    WordNetGate missing;
    EXPECT_FALSE(missing.Load((dir / "nowhere").string(), "", &error));
    EXPECT_NE(error.find("wordnet-base"), std::string::npos) << error;
    EXPECT_FALSE(missing.Loaded());
}

TEST(WordNetGate, OddFormsStayBonusWordsButNeverAnswers)
{
    const Lexicon* lexicon = test::RealLexicon();
    if (lexicon == nullptr) {
        GTEST_SKIP() << "SCOWL or WordNet not installed";
    }
    // Forms no dictionary defines and players would not call words.
    for (const char* word : {"gonna", "flied", "safaried", "duded", "inputted", "bricking", "dialings", "savviest"}) {
        EXPECT_EQ(lexicon->AnswerRank(word), 0) << word;
    }
    for (const char* word : {"flied", "inputted", "duded"}) {
        EXPECT_TRUE(lexicon->IsBonus(word)) << word;
    }
    // Regular and irregular inflections and the glossary's function words remain answers.
    for (const char* word : {"cats", "ran", "boxes", "walking", "stopped", "the", "although", "with", "she"}) {
        EXPECT_GT(lexicon->AnswerRank(word), 0) << word;
    }
}

} // namespace
} // namespace levelgen

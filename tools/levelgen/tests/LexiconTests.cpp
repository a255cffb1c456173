/*
 * Checks word filtering and letter-multiset lookup, first on tiny hand-made lists and then on the
 * installed dictionaries. A word added with rank 0 counts as a bonus word only, while a positive
 * rank makes it an answer as well. The last test uses the lexicon cached by RealLexicon and skips
 * itself when that is null.
 */
#include "tools/levelgen/Lexicon.h"
#include "tools/levelgen/tests/TestSupport.h"

namespace levelgen {
namespace {

TEST(WordFilter, BlocksWholeWordsOnly)
{
    const auto dir = test::TempDir("filter");
    // The list mixes a comment, a blank line, a CRLF ending and a capital letter; exactly two
    // entries must remain, and lower-case lookups must find both.
    test::WriteFile(dir / "block.txt", "# comment\n\nass\r\nAsses\n");
    WordFilter filter;
    std::string error;
    ASSERT_TRUE(filter.Load((dir / "block.txt").string(), &error)) << error;
    EXPECT_EQ(filter.Size(), 2u);
    EXPECT_TRUE(filter.IsBlocked("ass"));
    EXPECT_TRUE(filter.IsBlocked("asses"));
    for (const char* word : {"class", "pass", "assess", "bass", "as", "grass", "asset"}) {
        EXPECT_FALSE(filter.IsBlocked(word)) << word;
    }
}

TEST(Lexicon, SpellsOnlyWithinTheLetterMultiset)
{
    Lexicon lexicon;
    for (const char* word : {"tea", "eat", "ate", "teat", "seat", "tee"}) {
        lexicon.AddWord(word, 10);
    }
    lexicon.AddWord("eta", 0);
    const auto answers = lexicon.AnswersFrom("eat");
    // "eta" has rank 0 and so is no answer. Words of equal length come back alphabetically, and
    // the "etat" case below shows longer words coming first.
    EXPECT_EQ(answers, (std::vector<std::string>{"ate", "eat", "tea"}));
    // The order of the letters passed in has no influence on the result.
    EXPECT_EQ(lexicon.BonusFrom("tae"), (std::vector<std::string>{"ate", "eat", "eta", "tea"}));
    // Two t's are needed for "teat", two e's for "tee".
    EXPECT_EQ(lexicon.AnswersFrom("etat"), (std::vector<std::string>{"teat", "ate", "eat", "tea"}));
    EXPECT_FALSE(SpelledFrom("tee", CountLetters("tea")));
    EXPECT_TRUE(SpelledFrom("tee", CountLetters("etea")));
}

TEST(Lexicon, RealListsKeepOrdinaryWordsAndDropBlockedOnes)
{
    const Lexicon* lexicon = test::RealLexicon();
    if (lexicon == nullptr) {
        GTEST_SKIP() << "SCOWL word lists not installed";
    }
    for (const char* word : {"class", "pass", "cat", "act", "garden"}) {
        EXPECT_GT(lexicon->AnswerRank(word), 0) << word;
    }
    for (const char* word : {"ass", "shit", "fuck", "fucking"}) {
        EXPECT_FALSE(lexicon->IsBonus(word)) << word;
        EXPECT_EQ(lexicon->AnswerRank(word), 0) << word;
    }
    // Letter names stay bonus words but never become answers.
    EXPECT_TRUE(lexicon->IsBonus("hes"));
    EXPECT_EQ(lexicon->AnswerRank("hes"), 0);
    // British spellings are bonus words only; proper names and contractions are absent.
    EXPECT_TRUE(lexicon->IsBonus("colour"));
    EXPECT_EQ(lexicon->AnswerRank("colour"), 0);
    EXPECT_FALSE(lexicon->IsBonus("london"));
    EXPECT_FALSE(lexicon->IsBonus("dont"));
}

} // namespace
} // namespace levelgen

/*
 * Runs the generator through the command line and directly, then judges its output with the
 * checker and with statistics over the levels. The tests that need real word lists skip themselves
 * when RealLexicon returns null; those for scenery sizes and the cash table need none. Generate
 * writes a small catalogue into a directory, and the tests compare or check the files listed in
 * kFiles.
 */
#include "tools/levelgen/Checker.h"
#include "tools/levelgen/Cli.h"
#include "tools/levelgen/Content.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/tests/TestSupport.h"

#include <nlohmann/json.hpp>

namespace levelgen {
namespace {

const char* const kFiles[] = {"CrossGameLevel/game_data_english.json", "CrossGameLevel/base.txt",
                              "DailyGameLevel/game_daily.json"};

// The expectation here prints the error stream but does not stop the caller, so callers assert on
// the returned code before reading files.
int Generate(const std::filesystem::path& dir, const std::string& seed)
{
    std::ostringstream out;
    std::ostringstream err;
    const int rc = RunCli({"--seed", seed, "--levels", "60", "--out", dir.string()}, out, err);
    EXPECT_EQ(rc, 0) << err.str();
    return rc;
}

TEST(Generator, SameSeedGivesIdenticalFiles)
{
    if (test::RealLexicon() == nullptr) {
        GTEST_SKIP() << "SCOWL word lists not installed";
    }
    const auto a = test::TempDir("seed_a");
    const auto b = test::TempDir("seed_b");
    const auto c = test::TempDir("seed_c");
    ASSERT_EQ(Generate(a, "7"), 0);
    ASSERT_EQ(Generate(b, "7"), 0);
    ASSERT_EQ(Generate(c, "8"), 0);
    for (const char* file : kFiles) {
        const std::string first = test::ReadFile(a / file);
        // Without this, two empty outputs would count as identical.
        ASSERT_FALSE(first.empty()) << file;
        EXPECT_EQ(first, test::ReadFile(b / file)) << file;
    }
    // A different seed has to change the main catalogue; nothing is demanded of the other two
    // files.
    EXPECT_NE(test::ReadFile(a / kFiles[0]), test::ReadFile(c / kFiles[0]));

    // What was written passes every check, word lists included.
    Checker checker(test::RealLexicon());
    for (const char* file : kFiles) {
        checker.CheckFile((a / file).string());
    }
    checker.Finish();
    EXPECT_TRUE(checker.Faults().empty()) << checker.Faults().front();
    // The total covers both catalogues: 60 main levels plus the daily ones.
    EXPECT_EQ(checker.LevelsChecked(), 60 + kDailyCount);
}

TEST(Generator, TutorialLevelAndRisingCurve)
{
    const Lexicon* lexicon = test::RealLexicon();
    if (lexicon == nullptr) {
        GTEST_SKIP() << "SCOWL word lists not installed";
    }
    GeneratorOptions options;
    options.levels = 700;
    options.dailyLevels = 10;
    Generator generator(*lexicon, options);
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(generator.Generate(&catalogue, &error)) << error;
    const GeneratedLevel& first = catalogue.sceneries.at(0).levels.at(0);
    // The first level must use the letters a, c and t, but in an order that spells neither "cat"
    // nor "act", since either would give an answer away.
    EXPECT_EQ(SortedLetters(first.letters), "act");
    EXPECT_NE(first.letters, "cat");
    EXPECT_NE(first.letters, "act");
    EXPECT_EQ(FormatLayout(first.layout).substr(0, 4), "3_3_");
    EXPECT_EQ(first.layout.answers.size(), 2u);

    // Averages per hundred levels never fall by more than a breather's worth, and rise overall.
    std::vector<double> letters;
    std::vector<double> answers;
    for (const auto& scenery : catalogue.sceneries) {
        for (const auto& level : scenery.levels) {
            // Level numbers start at 1, so levels 1 to 100 fall in bucket 0 and level 101 opens
            // bucket 1.
            const std::size_t bucket = static_cast<std::size_t>((level.level - 1) / 100);
            if (letters.size() <= bucket) {
                letters.resize(bucket + 1);
                answers.resize(bucket + 1);
            }
            // Dividing each term by 100 makes the sum an average only for a full hundred. The 700
            // levels fill seven buckets; with 650, the last would hold about half its true
            // average.
            letters[bucket] += static_cast<double>(level.letters.size()) / 100;
            answers[bucket] += static_cast<double>(level.layout.answers.size()) / 100;
            EXPECT_LE(level.layout.width, kMaxGridSize);
            EXPECT_LE(level.layout.height, kMaxGridSize);
        }
    }
    for (std::size_t i = 1; i < letters.size(); ++i) {
        // A small dip is allowed: after an average of 5.0 letters, 4.9 passes and 4.7 fails.
        EXPECT_GE(letters[i], letters[i - 1] - 0.2) << "hundred " << i;
        EXPECT_GE(answers[i], answers[i - 1] - 0.7) << "hundred " << i;
    }
    EXPECT_GE(letters.back(), letters.front() + 2.0);
    EXPECT_GE(answers.back(), answers.front() + 2.0);
}

TEST(Generator, ScenerySizesGrowAndCoverEveryLevel)
{
    // The sizes must add up exactly for tiny and uneven totals too, as a lost or extra level would
    // break the numbering.
    for (int levels : {1, 60, 3000, 3017}) {
        const auto sizes = ScenerySizes(levels);
        int total = 0;
        for (int s : sizes) {
            total += s;
        }
        EXPECT_EQ(total, levels);
    }
    const auto sizes = ScenerySizes(3000);
    EXPECT_GE(sizes.size(), 60u);
    EXPECT_LE(sizes.front(), 10);
    EXPECT_GT(sizes[20], sizes.front());
}

TEST(Generator, CashTableMeetsItsTotals)
{
    Checker checker;
    // The generator's table is held to the same version, order and total rules as a table read
    // from a file.
    checker.CheckCash(CashTable(), "base.txt");
    EXPECT_TRUE(checker.Faults().empty()) << checker.Faults().front();
}

} // namespace
} // namespace levelgen

/*
 * Guards the shipped level catalogue: its opening levels, its minimum letter counts, the variety
 * of its early grids, and its equality with what the generator produces for seed 1. The pacing
 * test reads only the checked-in JSON and so runs without dictionaries, while the seed test runs
 * the whole command line and skips when the word lists are absent.
 */
#include "tools/levelgen/Cli.h"
#include "tools/levelgen/Grid.h"
#include "tools/levelgen/tests/TestSupport.h"

#include <nlohmann/json.hpp>

#include <set>

namespace levelgen {
namespace {

/// The main levels of the shipped catalogue, in order.
std::vector<nlohmann::json> ShippedLevels()
{
    const auto main = nlohmann::json::parse(
        test::ReadFile(std::string(WT_SOURCE_ASSETS) + "/CrossGameLevel/game_data_english.json"));
    std::vector<nlohmann::json> levels;
    // Only the first country is read. Its sceneries are joined in order, so index i in the result
    // is level i + 1.
    for (const auto& scenery : main["countryList"][0]["sceneryList"]) {
        for (const auto& level : scenery["levelList"]) {
            levels.push_back(level);
        }
    }
    return levels;
}

TEST(Pacing, ShippedCatalogueOpensQuicklyWithVariedGrids)
{
    const std::vector<nlohmann::json> levels = ShippedLevels();
    ASSERT_EQ(levels.size(), 3000u);

    // The first-level guide was written for exactly this puzzle.
    EXPECT_EQ(levels[0]["letterString"], "tca");
    EXPECT_EQ(levels[0]["answerLayout"], "3_3_cat,1,0,0|act,0,0,1");
    EXPECT_EQ(levels[0]["aloneAnswer"], "act");

    // Four letters from level 4, five from level 15, never fewer afterwards.
    for (std::size_t i = 3; i < levels.size(); ++i) {
        // Index 13 is level 14 and needs four letters; index 14 is level 15 and needs five.
        const std::size_t letters = levels[i]["letterString"].get<std::string>().size();
        EXPECT_GE(letters, i + 1 >= 15 ? 5u : 4u) << "level " << i + 1;
    }

    std::set<std::string> outlines;
    std::set<std::string> sizes;
    std::string previous;
    // Covers levels 2 to 10, nine grids in all; level 1 is pinned exactly above.
    for (std::size_t i = 1; i < 10; ++i) {
        const auto layout = ParseLayout(levels[i]["answerLayout"].get<std::string>(), nullptr);
        ASSERT_TRUE(layout) << "level " << i + 1;
        const std::string shape = GridShape(*layout);
        EXPECT_NE(shape, previous) << "levels " << i << " and " << i + 1 << " share one outline";
        previous = shape;
        outlines.insert(shape);
        sizes.insert(std::to_string(layout->width) + "x" + std::to_string(layout->height));
    }
    EXPECT_GE(outlines.size(), 3u);
    EXPECT_GE(sizes.size(), 3u);
}

TEST(Pacing, ShippedCatalogueIsWhatSeedOneGives)
{
    if (test::RealLexicon() == nullptr) {
        GTEST_SKIP() << "SCOWL or WordNet not installed";
    }
    const auto dir = test::TempDir("seed_one");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCli({"--seed", "1", "--out", dir.string()}, out, err), 0) << err.str();
    for (const char* file : {"CrossGameLevel/game_data_english.json", "CrossGameLevel/base.txt",
                             "DailyGameLevel/game_daily.json"}) {
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full, as
        // EXPECT_EQ would.
        EXPECT_TRUE(test::ReadFile(dir / file) == test::ReadFile(std::string(WT_SOURCE_ASSETS) + "/" + file))
            << file << " differs from levelgen --seed 1: regenerate the catalogue";
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace levelgen

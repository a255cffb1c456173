/*
 * Exercises the catalogue checker by building small valid JSON documents, breaking chosen fields
 * and looking for the expected fault text. The helpers Level, Scenery, GoodMain and Daily produce
 * the valid starting points, so a reported fault can be traced to the edit a test made. A checker
 * gathers faults over one or more inputs, and the tests call Finish before reading them. Later
 * tests cover the cash table, the command line and the catalogues in the source assets.
 */
#include "tools/levelgen/Checker.h"
#include "tools/levelgen/Cli.h"
#include "tools/levelgen/Content.h"
#include "tools/levelgen/tests/TestSupport.h"

#include <nlohmann/json.hpp>

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

// Builds one level record in which every value is a string, the level number included. A layout
// answer reads word, 1 for across or 0 for down, row, column, with rows and columns counted from
// 0.
Json Level(int number, const std::string& letters, const std::string& layout, const std::string& alone,
           const std::string& extra)
{
    return Json{{"level", std::to_string(number)}, {"sceneryId", "1"},     {"letterString", letters},
                {"aloneAnswer", alone},            {"answerLayout", layout}, {"extra", extra}};
}

// Here last and themeId are JSON numbers while the ids are strings. The caller must pass a last
// that agrees with the final level in the list.
Json Scenery(const std::string& id, int last, Json levels)
{
    return Json{{"sceneryId", id}, {"countryId", "1"}, {"lastLevel", last}, {"sceneryName", "meadow"},
                {"themeId", 0},    {"bgColor", "#2f5d1e"}, {"enBgIndex", "0"}, {"levelList", std::move(levels)}};
}

// Two good levels; each test breaks one thing.
Json GoodMain()
{
    // In level 1, "cat" runs across row 1 and "act" down column 0, sharing the c. In level 2,
    // "tea" runs across row 0 and "eat" down column 1, sharing the e. Neither letter string spells
    // an answer as it stands, which would be a fault.
    Json levels = Json::array();
    levels.push_back(Level(1, "tca", "3_3_cat,1,1,0|act,0,0,0", "act", ""));
    levels.push_back(Level(2, "aet", "3_3_tea,1,0,0|eat,0,0,1", "eat", "ate|eta"));
    return Json{{"countryList", Json::array({Json{{"lastLevel", 2}, {"sceneryList", Json::array({Scenery("1", 2, levels)})}}})}};
}

// Makes count puzzles whose letter sets all differ, while the layout stays the same because each
// set contains c, a and t. The three loops can supply 276, 23 and 276 sets, so count must not
// exceed 575.
Json Daily(int count)
{
    Json levels = Json::array();
    int made = 0;
    // Distinct five-letter sets: the letters of "cat" plus two more.
    for (char x = 'd'; x <= 'z' && made < count; ++x) {
        // Starting y at x takes each unordered pair once; "de" and "ed" would be the same letter
        // set.
        for (char y = x; y <= 'z' && made < count; ++y) {
            ++made;
            levels.push_back(Level(made, std::string("tac") + x + y, "3_3_cat,1,1,0|act,0,0,0", "act", ""));
        }
    }
    // The doubled c separates these sets from the first group, as x starts at 'd'. With 366
    // puzzles, numbers 277 to 299 come from here.
    for (char x = 'd'; x <= 'z' && made < count; ++x) {
        ++made;
        levels.push_back(Level(made, std::string("tacc") + x, "3_3_cat,1,1,0|act,0,0,0", "act", ""));
    }
    // The doubled a makes six-letter sets, distinct from both groups above.
    for (char x = 'd'; x <= 'z' && made < count; ++x) {
        for (char y = x; y <= 'z' && made < count; ++y) {
            ++made;
            levels.push_back(Level(made, std::string("taac") + x + y, "3_3_cat,1,1,0|act,0,0,0", "act", ""));
        }
    }
    Json scenery = Scenery("1", count, levels);
    scenery["sceneryName"] = "daily";
    return scenery;
}

// Serialises the document and checks it with a fresh checker, so no letter sets or faults carry
// over between calls. The faults are returned by value and outlive the local checker.
std::vector<std::string> CheckMainText(const Json& main)
{
    Checker checker;
    checker.CheckMain(main.dump(), "main.json");
    checker.Finish();
    return checker.Faults();
}

::testing::AssertionResult Reports(const std::vector<std::string>& faults, const std::string& part)
{
    // A substring match suffices, so a test can quote the telling part of a message and tolerate
    // further faults.
    for (const auto& f : faults) {
        if (f.find(part) != std::string::npos) {
            return ::testing::AssertionSuccess();
        }
    }
    auto failure = ::testing::AssertionFailure() << "no fault contains \"" << part << "\"; got:";
    for (const auto& f : faults) {
        failure << "\n  " << f;
    }
    return failure;
}

TEST(Checker, AcceptsAWellFormedCatalogue)
{
    const auto faults = CheckMainText(GoodMain());
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST(Checker, NamesTheLevelOfEachFault)
{
    struct Case {
        const char* field;
        const char* value;
        const char* fault;
    };
    // Each row overwrites one field of level 2. In the first, "ate" down column 1 puts an a where
    // "tea" has its e, at row 0, column 1. In the fifth, "ate" down column 2 stands beside "eat",
    // so row 1 reads "at" from column 1. The third lacks the bar between answers, which leaves one
    // piece with seven comma-separated fields.
    const Case cases[] = {
        {"answerLayout", "3_3_tea,1,0,0|ate,0,0,1", "main.json: level 2: crossing mismatch at row 0, column 1"},
        {"answerLayout", "3_3_tea,1,0,0|eat,0,0,1|tee,1,2,0", "level 2: answer 'tee' not spelled from letters 'aet'"},
        {"answerLayout", "3_3_tea,1,0,0eat,0,0,1", "level 2: malformed answer"},
        {"answerLayout", "3_3", "level 2: malformed layout"},
        {"answerLayout", "3_3_tea,1,0,0|eat,0,0,1|ate,0,0,2", "level 2: stray letters 'at' across at row 1, column 1"},
        {"letterString", "tea", "level 2: letters 'tea' spell an answer in order"},
        {"letterString", "ae", "level 2: letters 'ae' must be 3 to 8 letters"},
        {"aloneAnswer", "ate", "level 2: aloneAnswer 'ate' is not one of the answers"},
        {"extra", "ate|tea", "level 2: bonus word 'tea' is also an answer"},
        {"extra", "ate|seat", "level 2: bonus word 'seat' not spelled from letters"},
        {"extra", "ate||eta", "level 2: bonus word '' must be"},
        {"level", "3", "level 2: numbered '3', expected '2'"},
        {"sceneryId", "2", "level 2: sceneryId '2'"},
    };
    for (const Case& c : cases) {
        Json main = GoodMain();
        // Index 1 is the second level, hence "level 2" in the expected messages. A new GoodMain
        // per case keeps the edits from adding up.
        main["countryList"][0]["sceneryList"][0]["levelList"][1][c.field] = c.value;
        EXPECT_TRUE(Reports(CheckMainText(main), c.fault)) << c.field << "=" << c.value;
    }
}

TEST(Checker, ChecksSceneryAndCountryRecords)
{
    Json main = GoodMain();
    // A reference, so the edits below change main itself. Five fields are wrong at once, which
    // also requires the checker to carry on after its first fault.
    auto& scenery = main["countryList"][0]["sceneryList"][0];
    scenery["lastLevel"] = 5;
    scenery["sceneryName"] = "moon";
    scenery["bgColor"] = "white";
    scenery["sceneryId"] = "2";
    main["countryList"][0]["lastLevel"] = 9;
    const auto faults = CheckMainText(main);
    // The scenery is named by its position in the list: it is still "scenery 1" although its
    // sceneryId is now "2".
    EXPECT_TRUE(Reports(faults, "scenery 1: lastLevel should be 2"));
    EXPECT_TRUE(Reports(faults, "'moon' has no background design"));
    EXPECT_TRUE(Reports(faults, "bgColor"));
    EXPECT_TRUE(Reports(faults, "sceneryId should be the string '1'"));
    EXPECT_TRUE(Reports(faults, "country 1: lastLevel should be 2"));
}

TEST(Checker, RejectsLetterSetsRepeatedWithinTheWindow)
{
    Json main = GoodMain();
    // "cta" and level 1's "tca" are the same letters in another order. The layout and aloneAnswer
    // are valid, so the repeat is the deliberate break.
    main["countryList"][0]["sceneryList"][0]["levelList"][1] = Level(2, "cta", "3_3_cat,1,1,0|act,0,0,0", "cat", "");
    EXPECT_TRUE(Reports(CheckMainText(main), "level 2: letters 'cta' repeat the letter set of level 1"));
}

TEST(Checker, DailyListMustHoldEveryDayAndNewLetters)
{
    const auto dir = test::TempDir("daily");
    // One puzzle short. The literal 365 and 366 expected below also pin kDailyCount to 366.
    test::WriteFile(dir / "daily365.json", Daily(kDailyCount - 1).dump());
    test::WriteFile(dir / "main.json", GoodMain().dump());
    {
        Checker checker;
        checker.CheckFile((dir / "daily365.json").string());
        checker.Finish();
        EXPECT_TRUE(Reports(checker.Faults(), "daily list holds 365 puzzles, expected 366"));
    }
    // A daily puzzle with a main level's letters, and daily letters outside 5-7.
    Json daily = Daily(kDailyCount);
    // Index 9 is level 10. Its letters now equal the set of main level 1, yet the single fault
    // expected below is the length one, with no repeat reported beside it.
    daily["levelList"][9]["letterString"] = "tac";
    daily["levelList"][9]["answerLayout"] = "3_3_cat,1,1,0|act,0,0,0";
    daily["levelList"][9]["aloneAnswer"] = "act";
    test::WriteFile(dir / "daily.json", daily.dump());
    Checker checker;
    checker.CheckFile((dir / "main.json").string());
    checker.CheckFile((dir / "daily.json").string());
    checker.Finish();
    EXPECT_TRUE(Reports(checker.Faults(), "daily.json: level 10: letters 'tac' must be 5 to 7 letters"));
    EXPECT_EQ(checker.Faults().size(), 1u) << checker.Faults().back();

    // Five letters are within the daily range, and the extra a's make the set differ from main
    // level 1's "tca", so both files must pass together.
    daily["levelList"][9]["letterString"] = "tcaaa";
    test::WriteFile(dir / "daily.json", daily.dump());
    // A new checker is used for each combination, because faults and letter sets gather in the
    // object across CheckFile calls.
    Checker again;
    again.CheckFile((dir / "main.json").string());
    again.CheckFile((dir / "daily.json").string());
    again.Finish();
    ASSERT_EQ(again.Faults().size(), 0u) << again.Faults().front();
    // The same letters as main level 1, in five letters: a daily puzzle may not reuse them.
    Json reuse = GoodMain();
    reuse["countryList"][0]["sceneryList"][0]["levelList"][0]["letterString"] = "tcaaa";
    test::WriteFile(dir / "main.json", reuse.dump());
    Checker cross;
    cross.CheckFile((dir / "main.json").string());
    cross.CheckFile((dir / "daily.json").string());
    cross.Finish();
    EXPECT_TRUE(Reports(cross.Faults(), "daily.json: level 10: letters repeat the letter set of main level 1"));
}

TEST(Checker, CashTableTotalsAndMilestones)
{
    struct Case {
        const char* text;
        const char* fault; // empty: valid
    };
    // Versions are separated by '#', each a list of level|amount pairs with rising levels. In the
    // valid row version 0 adds up to 25 + 25 = 50 and version 1 to 50 + 50 = 100; a trailing
    // newline and amounts without decimals are accepted. The third row gives 25 + 24.5 = 49.5, and
    // the fourth has a level without an amount.
    const Case cases[] = {
        {"5|25.0|20|25.0#5|50|30|50.0\n", ""},
        {"5|25.0|20|25.0", "expected at least 2"},
        {"5|25.0|20|24.5#5|50|30|50.0", "version 0: amounts add up to 49.50, expected 50"},
        {"5|25.0|20#5|50|30|50.0", "version 0: expected level|amount pairs"},
        {"20|25.0|5|25.0#5|50|30|50.0", "milestone '5' is not a level above 20"},
        {"5|25.0|20|x#5|50|30|50.0", "amount 'x'"},
    };
    for (const Case& c : cases) {
        Checker checker;
        checker.CheckCash(c.text, "base.txt");
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(checker.Faults().empty()) << c.text << ": " << checker.Faults().front();
        } else {
            EXPECT_TRUE(Reports(checker.Faults(), c.fault)) << c.text;
        }
    }
}

TEST(Checker, CommandLineExitsNonZeroAndPrintsFaults)
{
    const auto dir = test::TempDir("cli");
    Json main = GoodMain();
    main["countryList"][0]["sceneryList"][0]["levelList"][1]["answerLayout"] = "3_3_tea,1,0,0|ate,0,0,1";
    test::WriteFile(dir / "bad.json", main.dump());
    test::WriteFile(dir / "good.json", GoodMain().dump());
    std::ostringstream out;
    std::ostringstream err;
    // Faults are expected on the first stream, not the error stream, together with exit code 1.
    EXPECT_EQ(RunCli({"--check", (dir / "bad.json").string()}, out, err), 1);
    EXPECT_NE(out.str().find("level 2: crossing mismatch"), std::string::npos) << out.str();
    std::ostringstream out2;
    EXPECT_EQ(RunCli({"--check", (dir / "good.json").string()}, out2, err), 0) << out2.str();
    // A file that does not exist must give the same exit code as a faulty one.
    EXPECT_EQ(RunCli({"--check", (dir / "missing.json").string()}, out2, err), 1);
}

TEST(Checker, CommittedCataloguesPass)
{
    const std::string assets = WT_SOURCE_ASSETS;
    const std::vector<std::string> files{assets + "/CrossGameLevel/game_data_english.json",
                                         assets + "/DailyGameLevel/game_daily.json",
                                         assets + "/CrossGameLevel/base.txt"};
    // One checker takes all three files, so daily letter sets are also compared with those of the
    // main levels. RealLexicon can return null, and this test runs in that case too instead of
    // skipping.
    Checker checker(test::RealLexicon());
    for (const auto& file : files) {
        checker.CheckFile(file);
    }
    checker.Finish();
    ASSERT_TRUE(checker.Faults().empty()) << checker.Faults().size() << " faults, first: " << checker.Faults().front();
    // With kDailyCount at 366 this asks for at least 3366 levels, so a catalogue that lost levels
    // cannot pass merely by having no faults.
    EXPECT_GE(checker.LevelsChecked(), 3000 + kDailyCount);

    // Content promises the checker does not enforce for every catalogue.
    const auto main = nlohmann::json::parse(test::ReadFile(files[0]));
    const auto& sceneries = main["countryList"][0]["sceneryList"];
    EXPECT_GE(sceneries.size(), 60u);
    EXPECT_GE(main["countryList"][0]["lastLevel"].get<int>(), 3000);
    EXPECT_LE(sceneries[0]["levelList"].size(), 10u);
    const auto& first = sceneries[0]["levelList"][0];
    EXPECT_EQ(first["letterString"].get<std::string>().size(), 3u);
    for (std::size_t i = 0; i < sceneries.size(); ++i) {
        // Designs are used in table order and start again from the first once the table is
        // exhausted.
        EXPECT_EQ(sceneries[i]["sceneryName"], std::string(kSceneryDesigns[i % kSceneryDesigns.size()].name));
    }
}

} // namespace
} // namespace levelgen

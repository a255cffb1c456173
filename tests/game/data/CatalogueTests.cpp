/*
 * Checks how level catalogues are loaded from JSON and searched, first on small inline texts and
 * then on the shipped files. Text goes through GameData::FromJson or the DataModule Init methods,
 * which build countries, sceneries and levels and resolve each level's grid, answers and bonus
 * words; the lookups then return pointers into those records. Two kinds of fault are kept apart: a
 * broken document leaves an empty catalogue and a "damaged" log line, while a single bad level is
 * skipped and named. The short-string parsers AnswerLayout and AnswerInfo serve as the yardstick
 * for the answers resolved at load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "data/DataModule.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace {

// Two countries. Level "5" sits in scenery 3 although scenery 2 covers it by number, so the walk
// must go on past a scenery without a match. Unknown keys and a null appear on purpose.
constexpr const char* kCatalogue = R"({
  "version": 7, "countryList": [
    { "lastLevel": 10, "extraStuff": {"a": [1, 2, {"b": null}]}, "sceneryList": [
      { "sceneryId": "1", "countryId": "1", "lastLevel": 3, "sceneryName": "meadow", "themeId": 0,
        "bgColor": "#2f5d1e", "enBgIndex": "0", "levelList": [
          { "level": "1", "sceneryId": "1", "letterString": "tca", "aloneAnswer": "act",
            "answerLayout": "3_3_cat,1,0,0|act,0,0,1", "extra": "" },
          { "level": "2", "sceneryId": "1", "letterString": "eod", "answerLayout": "3_3_doe,1,0,0|ode,0,0,1",
            "extra": "ab||cd", "hint": "ignored" },
          { "level": "3", "sceneryId": "1", "letterString": "amr" } ] },
      { "sceneryId": "2", "lastLevel": 6, "sceneryName": "beach", "themeId": 1, "enBgIndex": null,
        "levelList": [ { "level": "4" }, { "level": "6" } ] },
      { "sceneryId": "3", "lastLevel": 10, "sceneryName": "lake", "levelList": [ { "level": "5" }, { "level": "7" } ] }
    ] },
    { "lastLevel": 20, "sceneryList": [
      { "sceneryId": "4", "lastLevel": 20, "levelList": [ { "level": "11" }, { "level": "12", "letterString": "last" } ] }
    ] }
  ] })";

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the load, so the "Init Data" check in the first test can only match a
        // line from this load.
        eng::Log::ClearRecent();
        m_data.InitCommonGameData(kCatalogue);
        // A fatal failure in SetUp keeps the test body from running, so the tests may index into
        // the lists without checking the load again.
        ASSERT_EQ(m_data.commonGameData.countryList.size(), 2u);
    }
    DataModule m_data;
};

TEST_F(CatalogueTest, FieldsMapFromTheirKeysWithDefaultsForAbsentOnes) {
    EXPECT_TRUE(eng::Log::RecentContains("Init Data"));
    const auto& sceneries = m_data.GetSceneryList();
    ASSERT_EQ(sceneries.size(), 3u);
    const GameScenery& first = sceneries[0];
    EXPECT_EQ(first.sceneryId, "1");
    EXPECT_EQ(first.countryId, "1");
    EXPECT_EQ(first.lastLevel, 3);
    EXPECT_EQ(first.sceneryName, "meadow");
    EXPECT_EQ(first.bgColor, "#2f5d1e");
    EXPECT_EQ(first.enBgIndex, "0");
    ASSERT_EQ(first.levelList.size(), 3u);
    const GameLevel& one = first.levelList[0];
    EXPECT_EQ(one.level, "1");
    EXPECT_EQ(one.sceneryId, "1");
    EXPECT_EQ(one.letterString, "tca");
    EXPECT_EQ(one.aloneAnswer, "act");
    EXPECT_EQ(one.answerLayout, "3_3_cat,1,0,0|act,0,0,1");
    EXPECT_EQ(one.ToString(), "level=1, sceneryId=1, letterString=tca");

    const GameScenery& second = sceneries[1];
    // This scenery has no bgColor key, so the value shows the default, white, where the other
    // absent text fields default to an empty string.
    EXPECT_EQ(second.bgColor, "#ffffff");
    EXPECT_EQ(second.countryId, "");
    EXPECT_EQ(second.enBgIndex, "");  // null reads as absent
    EXPECT_EQ(second.themeId, 1);
    EXPECT_EQ(second.levelList[0].letterString, "");
    EXPECT_EQ(m_data.commonGameData.countryList[0].lastLevel, 10);
}

TEST_F(CatalogueTest, GetSceneryByLevelNumber) {
    struct Case { const char* levelId; const char* sceneryId; };
    // A scenery is chosen by its lastLevel as an upper bound: 4 is past the 3 of scenery 1 and
    // within the 6 of scenery 2. Text that is no positive number finds nothing, and neither does
    // 11, since the first country ends at 10.
    for (Case c : {Case{"0", nullptr}, {"", nullptr}, {"-4", nullptr}, {"abc", nullptr}, {"1", "1"}, {"3", "1"},
                   {"4", "2"}, {"10", "3"}, {"11", nullptr} /* past the first country */}) {
        const GameScenery* s = m_data.GetScenery(c.levelId);
        if (!c.sceneryId) {
            EXPECT_EQ(s, nullptr) << c.levelId;
        } else {
            ASSERT_NE(s, nullptr) << c.levelId;
            EXPECT_EQ(s->sceneryId, c.sceneryId) << c.levelId;
        }
    }
}

TEST_F(CatalogueTest, GetSceneryUseSceneryIdLooksInTheFirstCountryOnly) {
    ASSERT_NE(m_data.GetSceneryUseSceneryID("2"), nullptr);
    EXPECT_EQ(m_data.GetSceneryUseSceneryID("2")->sceneryName, "beach");
    // Scenery "4" does exist, but in the second country, so it must not be found here.
    for (const char* id : {"", "0", "-1", "4", "99", "x"}) EXPECT_EQ(m_data.GetSceneryUseSceneryID(id), nullptr) << id;
}

TEST_F(CatalogueTest, GetGameLevelWalk) {
    const GameScenery* first = m_data.GetScenery("1");
    ASSERT_NE(first, nullptr);
    struct Case { const char* levelId; const GameScenery* scenery; const char* expect; };
    // The scenery argument is only a starting hint. When it lacks the level, the walk covers the
    // sceneries of all countries by level text, and when that fails too the very last level is
    // returned, so a loaded catalogue with levels gives a puzzle for any id.
    for (Case c : {Case{"2", first, "2"},
                   Case{"5", first, "5"},     // not in the given scenery: the walk finds it
                   Case{"5", nullptr, "5"},   // scenery 2 covers 5 by number but lacks it; scenery 3 has it
                   Case{"12", nullptr, "12"}, // second country
                   Case{"8", nullptr, "12"},  // a gap: no such level, the final one plays
                   Case{"21", nullptr, "12"}, // past the catalogue
                   Case{"junk", nullptr, "12"}}) {
        const GameLevel* level = m_data.GetGameLevel(c.levelId, c.scenery);
        ASSERT_NE(level, nullptr) << c.levelId;
        EXPECT_EQ(level->level, c.expect) << c.levelId;
    }
    // The record itself, not a copy: the scenery's own entry comes back.
    EXPECT_EQ(m_data.GetGameLevel("2", first), &first->levelList[1]);
}

// Only the level text takes part in the comparison: a and b differ in every other field and are
// still equal, while a and c share those fields and are not.
TEST_F(CatalogueTest, GameLevelsAreEqualByLevelText) {
    GameLevel a{"3", "1", "abc", "", "", ""};
    GameLevel b{"3", "9", "xyz", "q", "1_1_q,1,0,0", "z"};
    GameLevel c{"4", "1", "abc", "", "", ""};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(CatalogueTest, ExtraWordsKeepEmptyPieces) {
    const GameLevel* two = m_data.GetGameLevel("2", nullptr);
    ASSERT_NE(two, nullptr);
    // Each "|" separates two words, so "ab||cd" gives three pieces with an empty one in the
    // middle, and "ab|" gives two. An empty or absent string gives no words, not one empty word.
    EXPECT_EQ(m_data.GetExtraWords(*two), (std::vector<std::string>{"ab", "", "cd"}));
    EXPECT_TRUE(m_data.GetExtraWords(*m_data.GetGameLevel("1", nullptr)).empty());  // ""
    EXPECT_TRUE(m_data.GetExtraWords(*m_data.GetGameLevel("3", nullptr)).empty());  // key absent
    GameLevel trailing;
    trailing.extra = "ab|";
    EXPECT_EQ(m_data.GetExtraWords(trailing), (std::vector<std::string>{"ab", ""}));
}

TEST(AnswerLayoutTest, ShortStringGrammar) {
    DataModule data;
    // The grammar is width_height_answers, with answers split by "|" and each written as
    // word,isHorizontal,row,column.
    auto layout = data.GetAnswerLayout("5_4_tea,1,0,0|eat,0,0,1");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->width, 5);
    EXPECT_EQ(layout->height, 4);
    auto infos = layout->GetAnswerInfos();
    ASSERT_TRUE(infos);
    ASSERT_EQ(infos->size(), 2u);
    EXPECT_EQ((*infos)[0], (AnswerInfo{"tea", 1, 0, 0}));
    EXPECT_EQ((*infos)[1], (AnswerInfo{"eat", 0, 0, 1}));

    // Empty pieces are dropped at both levels.
    auto sparse = data.GetAnswerLayout("5__4_x,1,0,0||");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->width, 5);
    EXPECT_EQ(sparse->height, 4);
    ASSERT_EQ(sparse->GetAnswerInfos()->size(), 1u);
    EXPECT_EQ(sparse->GetAnswerInfos()->front().answer, "x");

    // After empty pieces are dropped, exactly three must remain, and the first two must be whole
    // numbers. "5_4" has two, the "_extra" form has four, and "___" has none at all.
    for (const char* bad : {"", "5_4", "5_4_a,1,0,0_extra", "___", "w_4_a,1,0,0", "5_4.5_a,1,0,0"})
        EXPECT_FALSE(data.GetAnswerLayout(bad)) << bad;

    AnswerLayout none{3, 3, ""};
    EXPECT_FALSE(none.GetAnswerInfos());
}

TEST(AnswerInfoTest, ShortStringGrammar) {
    AnswerInfo tea("tea,1,0,0");
    EXPECT_EQ(tea, (AnswerInfo{"tea", 1, 0, 0}));
    EXPECT_TRUE(tea.IsHorizontal());
    EXPECT_EQ(tea.ToString(), "tea,1,0,0");
    // Empty pieces between commas are dropped before counting, so four remain here and are read in
    // their usual order.
    EXPECT_EQ(AnswerInfo(",,ode,,0,,2,,1,").ToString(), "ode,0,2,1");

    // A bad string leaves the whole record at its defaults. No part of it is kept, not even the
    // word "tea" that was read correctly.
    for (const char* bad : {"tea,1,0", "tea,1,0,0,9", "", "tea,x,0,0", "tea,1,0,1.5"})
        EXPECT_EQ(AnswerInfo(bad), AnswerInfo{}) << bad;
    EXPECT_EQ(AnswerInfo("tea,1,0").ToString(), ",0,0,0");
}

TEST(AnswerInfoTest, LetterCellsFollowTheDirection) {
    AnswerInfo across{"tea", 1, 2, 3};
    AnswerInfo down{"eat", 0, 2, 3};
    AnswerInfo odd{"eat", 7, 2, 3};  // only 1 means horizontal
    // Cells are row first, then column, and letters count from 0. Letter 2 of a word at row 2,
    // column 3 lies at column 5 when it runs across and at row 4 when it runs down.
    EXPECT_EQ(across.LetterCell(2), std::make_pair(2, 5));
    EXPECT_EQ(down.LetterCell(2), std::make_pair(4, 3));
    EXPECT_FALSE(odd.IsHorizontal());
    // A direction of 7 is treated as down, so the row grows: letter 1 from row 2, column 3 is at
    // row 3.
    EXPECT_EQ(odd.LetterCell(1), std::make_pair(3, 3));
}

TEST(CatalogueJsonTest, MalformedTextGivesAnEmptyCatalogueAndSaysWhere) {
    struct Case { const char* text; const char* where; };
    // The cases run from broken syntax, located by line, to well-formed JSON of the wrong shape,
    // located by path. The huge numbers must be turned away as out of range before any conversion,
    // because converting a double that does not fit an int is undefined in C++.
    for (Case c : {Case{"{\"countryList\": [ {\"lastLevel\": 3,\n  \"sceneryList\": [ }", "line 2"},
                   Case{"", "empty"},
                   Case{"[1, 2]", "top level"},
                   Case{R"({"countryList": {"a": 1}})", "countryList: expected a list"},
                   Case{R"({"countryList": [{"lastLevel": "ten"}]})", "countryList[0].lastLevel: expected an integer"},
                   Case{R"({"countryList": [{"lastLevel": 1e12}]})", "out of range"},
                   Case{R"({"countryList": [{"lastLevel": 3e66}]})", "countryList[0].lastLevel: integer out of range"},
                   Case{R"({"countryList": [{"lastLevel": -1e300}]})", "integer out of range"},
                   Case{R"({"countryList": [{"lastLevel": 2.5}]})", "expected an integer"}}) {
        DataModule data;
        // A good catalogue is loaded first, so the empty list afterwards proves that a failed load
        // clears the old data and does not merely leave it untouched. The log is cleared in
        // between for the same reason.
        data.InitCommonGameData(R"({"countryList": [{"lastLevel": 1, "sceneryList": [{"levelList": [{"level": "1"}]}]}]})");
        ASSERT_EQ(data.commonGameData.countryList.size(), 1u);
        eng::Log::ClearRecent();
        data.InitCommonGameData(c.text);
        EXPECT_TRUE(data.commonGameData.countryList.empty()) << c.text;
        EXPECT_TRUE(eng::Log::RecentContains("Level catalogue CrossGameLevel/game_data_english is damaged")) << c.text;
        EXPECT_TRUE(eng::Log::RecentContains(c.where)) << c.text << "\nlog: "
                                                       << (eng::Log::Recent().empty() ? "" : eng::Log::Recent().back());
        // Lookups on the empty catalogue answer "nothing" instead of failing.
        EXPECT_EQ(data.GetScenery("1"), nullptr);
        EXPECT_EQ(data.GetGameLevel("1", nullptr), nullptr);
        EXPECT_TRUE(data.GetSceneryList().empty());
    }
}

// One bad level is left out with a line naming it and where it is; the levels around it load.
TEST(CatalogueJsonTest, ALevelBreakingTheFormatOrTheLimitsIsSkippedAlone) {
    // 10 * 1024 * 1024 is 10485760, the byte count that the expected message quotes.
    const std::string huge(10 * 1024 * 1024, 'a');
    struct Case { std::string level; const char* why; };
    const std::vector<Case> cases = {
        {R"({"level": 2})", "levelList[1]): level: expected a string"},
        {R"({"level": "2", "answerLayout": ["3_3_cat,1,0,0"]})", "level 2 (countryList[0].sceneryList[0].levelList[1]): answerLayout: expected a string"},
        {R"({"level": "2", "answerLayout": "2147483647_2147483647_cat,1,0,0"})", "grid 2147483647 x 2147483647 is outside"},
        {R"({"level": "2", "answerLayout": "99999999999_3_cat,1,0,0"})", "width and height must be integers"},
        {R"({"level": "2", "letterString": ")" + huge + R"("})", "letterString: 10485760 bytes"},
        {R"({"level": "2", "letterString": "abcdefghijklmnopq"})", "more than 16 letters"},
        {R"({"level": "2", "answerLayout": "3_3_cat,1,0,1"})", "answer cat does not fit the 3 x 3 grid"},
        {R"({"level": "2", "answerLayout": "3_3_cat,0,-1,0"})", "does not fit"},
        {R"({"level": "2", "answerLayout": "3_3_cat,1,0"})", "answer 1 is not word,isHorizontal,row,column"},
        {R"({"level": "2", "answerLayout": "3_3"})", "expected width_height_answers"},
        {R"({"level": "2", "answerLayout": "3_3_a,1,0,0_b"})", "more than three"},
        {R"({"level": "2", "extra": ")" + std::string(5000, '|') + R"("})", "bonus words, more than"},
        {R"("level 2")", "expected a level object"},
    };
    for (const Case& c : cases) {
        // The bad entry always sits at index 1 between two good levels, which fixes the
        // levelList[1] path in the messages and shows that reading carries on after it.
        const std::string text = R"({"countryList": [{"lastLevel": 3, "sceneryList": [{"sceneryId": "1", "lastLevel": 3, "levelList": [)"
                                 R"({"level": "1", "answerLayout": "3_3_cat,1,0,0|act,0,0,1"}, )" +
                                 c.level + R"(, {"level": "3", "answerLayout": "3_3_doe,1,0,0", "extra": "do|"}]}]}]})";
        DataModule data;
        eng::Log::ClearRecent();
        data.InitCommonGameData(text);
        ASSERT_EQ(data.GetSceneryList().size(), 1u) << c.why;
        const auto& levels = data.GetSceneryList()[0].levelList;
        ASSERT_EQ(levels.size(), 2u) << c.why;
        EXPECT_EQ(levels[0].level, "1");
        EXPECT_EQ(levels[1].level, "3");
        EXPECT_TRUE(eng::Log::RecentContains("Level catalogue CrossGameLevel/game_data_english: skipped level")) << c.why;
        EXPECT_TRUE(eng::Log::RecentContains(c.why)) << c.why << "\nlog: " << (eng::Log::Recent().empty() ? "" : eng::Log::Recent().back());
        // A skipped level must not be reported as a damaged catalogue, since the rest of it is in
        // use.
        EXPECT_FALSE(eng::Log::RecentContains("is damaged")) << c.why;
        // The levels after the bad one still resolve.
        ASSERT_EQ(levels[1].Answers().size(), 1u);
        EXPECT_EQ(levels[1].Answers()[0].answer, "doe");
    }
}

// What a level start needs is there once the catalogue loaded: the grid size, the answers and the bonus words,
// matching what the short strings give, and still valid in copies of the record after the catalogue went away.
TEST(CatalogueJsonTest, LevelsAreResolvedWhenTheCatalogueLoads) {
    auto data = GameData::FromJson(R"({"countryList": [{"sceneryList": [{"levelList": [
        {"level": "1", "answerLayout": "4_3_cats,1,0,0|act,0,0,1||sat, 0 ,0,3|", "extra": "ab||cd|"},
        {"level": "2"},
        {"level": "3", "answerLayout": "3_3_t\u00e9a,1,0,0", "extra": ""}]}]}]})");
    ASSERT_TRUE(data);
    GameLevel copy = data->countryList[0].sceneryList[0].levelList[0];
    const GameLevel none = data->countryList[0].sceneryList[0].levelList[1];
    const GameLevel accent = data->countryList[0].sceneryList[0].levelList[2];
    // The copies were taken first. Destroying the catalogue here means that any view in them which
    // still pointed into its memory would now be dangling, so the checks below also test that
    // copying a level gives it its own text.
    data.reset();

    EXPECT_EQ(copy.layoutWidth, 4);
    EXPECT_EQ(copy.layoutHeight, 3);
    // The expected values come from the short-string parser. The layout carries an empty piece, a
    // trailing bar and blanks around a number, and both readings must settle on the same three
    // answers.
    const auto infos = AnswerLayout::Parse(copy.answerLayout)->GetAnswerInfos();
    ASSERT_TRUE(infos);
    ASSERT_EQ(copy.Answers().size(), infos->size());
    for (std::size_t i = 0; i < infos->size(); ++i) {
        const AnswerView& a = copy.Answers()[i];
        EXPECT_EQ(AnswerInfo(std::string(a.answer), a.isHorizontal, a.firstLetterRow, a.firstLetterCol), (*infos)[i]);
    }
    // Unlike answers, bonus words keep their empty pieces: "ab||cd|" has three bars and so four
    // words.
    EXPECT_EQ(std::vector<std::string_view>(copy.ExtraWords().begin(), copy.ExtraWords().end()),
              (std::vector<std::string_view>{"ab", "", "cd", ""}));
    EXPECT_EQ(copy.ExtraWords().size(), 4u);

    EXPECT_TRUE(none.Answers().empty());
    EXPECT_TRUE(none.ExtraWords().empty());
    // A level without a layout is kept, with a grid width of 0 and no answers, so a width of 0
    // marks a level that has no grid.
    EXPECT_EQ(none.layoutWidth, 0);
    ASSERT_EQ(accent.Answers().size(), 1u);
    // The raw string above passes the escape on to the JSON reader, which turns it into the two
    // bytes C3 A9. The literal is split before the last letter because "a" is a hex digit and
    // would otherwise be read as part of the \xA9 escape.
    EXPECT_EQ(accent.Answers()[0].answer, "t\xC3\xA9" "a");  // three letters on three cells
}

// Generated answers take a quicker road than other forms; both must agree with the short-string grammar.
TEST(CatalogueJsonTest, EveryAnswerFormResolvesAsTheShortStringGrammarReadsIt) {
    const std::vector<std::string> layouts = {
        "12_12_cat,1,11,9|dog,0,9,11",  // two-digit rows and columns
        "5_5_cat,01,0,02|ox,0,03,4",    // leading zeros
        "5_5_|cat,1,0,0||ox,0,1,4|",    // empty pieces
        "5_5_c at,1,0,0|ox,0, 1,4",     // blanks in a word and around a number
        "5_5_cat,+1,0,0",               // a sign
        "5_5_t\u00e9a,1,0,2",          // a letter of two bytes is one cell
        "32_32_abc,1,31,29",            // the far corner
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout);
        std::vector<std::string> skipped;
        auto data = GameData::FromJson(R"({"countryList": [{"sceneryList": [{"levelList": [{"level": "1", "answerLayout": ")" +
                                           layout + R"("}]}]}]})",
                                       nullptr, &skipped);
        ASSERT_TRUE(data);
        // Checked ahead of at(0) below, so a layout that was refused shows up as a skip and not
        // just as an exception from an empty list.
        EXPECT_TRUE(skipped.empty());
        const GameLevel& level = data->countryList[0].sceneryList[0].levelList.at(0);
        const auto infos = AnswerLayout::Parse(level.answerLayout)->GetAnswerInfos();
        ASSERT_TRUE(infos);
        ASSERT_EQ(level.Answers().size(), infos->size());
        for (std::size_t i = 0; i < infos->size(); ++i) {
            const AnswerView& a = level.Answers()[i];
            EXPECT_EQ(AnswerInfo(std::string(a.answer), a.isHorizontal, a.firstLetterRow, a.firstLetterCol), (*infos)[i]);
        }
    }
    // Outside the grid by one, on each road: still skipped, naming the answer.
    for (const std::string layout : {"32_32_abc,1,31,30", "3_3_t\u00e9as,1,0,0", "9_9_cat,1,0,100", "3_3_cat,0,1,0"}) {
        SCOPED_TRACE(layout);
        std::vector<std::string> skipped;
        auto data = GameData::FromJson(R"({"countryList": [{"sceneryList": [{"levelList": [{"level": "1", "answerLayout": ")" +
                                           layout + R"("}]}]}]})",
                                       nullptr, &skipped);
        ASSERT_TRUE(data);
        // The document itself still loads. Only the level is gone, and the skipped list carries
        // the reason.
        EXPECT_TRUE(data->countryList[0].sceneryList[0].levelList.empty());
        ASSERT_EQ(skipped.size(), 1u);
        EXPECT_NE(skipped[0].find("does not fit"), std::string::npos) << skipped[0];
    }
}

TEST(CatalogueJsonTest, LongBonusListsAreCountedWhole) {
    // Lengths around the 16-byte blocks the count reads, and one past the 255-block run.
    for (const std::size_t words : {1u, 5u, 6u, 33u, 1400u}) {
        std::string extra = "ab";
        // Every seventh word is empty, which puts two bars next to each other and checks that
        // separators are counted, not runs of letters.
        for (std::size_t i = 1; i < words; ++i) extra += i % 7 ? "|ab" : "|";
        auto data = GameData::FromJson(R"({"countryList": [{"sceneryList": [{"levelList": [{"level": "1", "extra": ")" +
                                       extra + R"("}]}]}]})");
        ASSERT_TRUE(data);
        const GameLevel& level = data->countryList[0].sceneryList[0].levelList.at(0);
        EXPECT_EQ(level.ExtraWords().size(), words);
        // Walking the words must give the same number as size(), since the two could otherwise
        // drift apart without notice.
        EXPECT_EQ(static_cast<std::size_t>(std::distance(level.ExtraWords().begin(), level.ExtraWords().end())), words);
    }
}

TEST(CatalogueJsonTest, ByteOrderMarkAndIntegralFloatsAreAccepted) {
    // The three leading bytes are the UTF-8 byte order mark and must be passed over before
    // parsing. 30.0 has no fraction and reads as 30, whereas 2.5 is refused in the malformed cases
    // above.
    auto data = GameData::FromJson("\xEF\xBB\xBF{\"countryList\": [{\"lastLevel\": 30.0}]}");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->countryList.at(0).lastLevel, 30);
}

TEST(CatalogueJsonTest, DamagedDailyFileLeavesNoDailyPuzzle) {
    DataModule data;
    eng::Log::ClearRecent();
    // The text breaks off before the list is closed. Although its first level is complete, nothing
    // of it may be kept.
    data.InitDailyGameData("{\"levelList\": [ {\"level\": \"1\"} ");
    EXPECT_TRUE(data.dailyGameData.levelList.empty());
    EXPECT_TRUE(eng::Log::RecentContains("DailyGameLevel/game_daily is damaged"));
    EXPECT_EQ(data.GetDailyLevel(1), nullptr);
}

// Inputs the fuzz harnesses once broke the loaders with: each loads nothing and says why.
TEST(CatalogueJsonTest, FuzzReproducersAreRejectedWithAReason) {
    namespace fs = std::filesystem;
    int seen = 0;
    for (const char* kind : {"catalogue", "daily"}) {
        const fs::path dir = fs::path(WT_SOURCE_DIR) / "fuzz/regressions" / kind;
        // A folder that does not exist is passed over, and the final count makes sure that at
        // least one input was really tried.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            // Binary mode keeps the bytes exactly as stored, without line-end conversion on
            // platforms that do it.
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            DataModule data;
            eng::Log::ClearRecent();
            // The folder name decides which loader reads the file, and with it which of the two
            // lists has to stay empty.
            const bool daily = std::string(kind) == "daily";
            if (daily) data.InitDailyGameData(text); else data.InitCommonGameData(text);
            EXPECT_TRUE(daily ? data.dailyGameData.levelList.empty() : data.commonGameData.countryList.empty())
                << entry.path();
            EXPECT_TRUE(eng::Log::RecentContains(" is damaged: ")) << entry.path();
            ++seen;
        }
    }
    EXPECT_GE(seen, 1);
}

// ---- the shipped catalogues ----

class ShippedCatalogueTest : public ::testing::Test {
protected:
    // The catalogues are loaded once for the whole suite and shared through s_data. The tests must
    // therefore only look things up in it; one that loaded other data would change what the later
    // ones see.
    static void SetUpTestSuite() {
        s_data = new DataModule();
        auto common = eng::Resources::LoadText(DataModule::kCommonGameDataPath);
        auto daily = eng::Resources::LoadText(DataModule::kDailyGameDataPath);
        ASSERT_TRUE(common && daily);
        s_data->InitCommonGameData(*common);
        s_data->InitDailyGameData(*daily);
    }
    static void TearDownTestSuite() {
        delete s_data;
        s_data = nullptr;
    }
    static inline DataModule* s_data = nullptr;
};

TEST_F(ShippedCatalogueTest, EveryLevelIsFoundThroughItsSceneryAndHasAGrid) {
    ASSERT_FALSE(s_data->commonGameData.countryList.empty());
    int count = 0;
    int expected = 0;
    std::set<std::string> sceneryIds;
    for (const auto& country : s_data->commonGameData.countryList)
        for (const auto& scenery : country.sceneryList) {
            // insert() reports whether the id was new, so a scenery id used twice anywhere in the
            // catalogue fails here.
            EXPECT_TRUE(sceneryIds.insert(scenery.sceneryId).second) << scenery.sceneryId;
            for (const auto& level : scenery.levelList) {
                ++count;
                // Level numbers must run 1, 2, 3 and so on without a gap, across scenery and
                // country borders.
                EXPECT_EQ(level.level, std::to_string(++expected));
                const GameScenery* found = s_data->GetScenery(level.level);
                // Addresses are compared, so an equal-looking record elsewhere does not pass. As
                // GetScenery answers only from the first country, this also requires every shipped
                // level to lie there.
                ASSERT_EQ(found, &scenery) << level.level;
                ASSERT_EQ(s_data->GetGameLevel(level.level, found), &level);
                auto layout = s_data->GetAnswerLayout(level.answerLayout);
                ASSERT_TRUE(layout) << level.ToString();
                auto infos = layout->GetAnswerInfos();
                ASSERT_TRUE(infos && !infos->empty()) << level.ToString();
                for (const auto& info : *infos) EXPECT_FALSE(info.answer.empty()) << level.ToString();
            }
        }
    EXPECT_EQ(count, 3000);
}

TEST_F(ShippedCatalogueTest, FirstAndLastLevels) {
    const GameLevel* first = s_data->GetGameLevel("1", s_data->GetScenery("1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->letterString, "tca");
    EXPECT_EQ(s_data->GetScenery("1")->sceneryId, "1");

    const GameScenery* lastScenery = &s_data->GetSceneryList().back();
    EXPECT_EQ(s_data->GetScenery("3000"), lastScenery);
    EXPECT_EQ(s_data->GetScenery("3001"), nullptr);
    EXPECT_EQ(s_data->GetGameLevel("3000", nullptr), &lastScenery->levelList.back());
    // Past the end the two lookups differ: GetScenery gives null, while GetGameLevel falls back to
    // the final level.
    EXPECT_EQ(s_data->GetGameLevel("3001", nullptr), &lastScenery->levelList.back());
    EXPECT_EQ(s_data->GetGameLevel("250000", nullptr)->level, "3000");

    // The first level of scenery 2 belongs to scenery 2.
    const GameScenery* two = s_data->GetSceneryUseSceneryID("2");
    ASSERT_NE(two, nullptr);
    // Guards the border between two sceneries: the number right after the first scenery's last
    // level must already resolve to the second.
    EXPECT_EQ(s_data->GetScenery(two->levelList.front().level), two);
}

TEST_F(ShippedCatalogueTest, AStoredLevelOutsideTheCatalogueGivesItsFinalPuzzle) {
    const GameScenery* lastScenery = &s_data->GetSceneryList().back();
    const DataModule::PlayableLevel own = s_data->GetPlayableLevel("17");
    ASSERT_TRUE(own);
    EXPECT_EQ(own.level->level, "17");
    EXPECT_EQ(own.scenery, s_data->GetScenery("17"));
    // Whatever cannot be matched ends at the last level together with its scenery, so the pair
    // stays consistent. "12x" must not be read as 12, and the twenty nines are too large even for
    // a 64-bit integer.
    for (const char* id : {"3001", "250000", "0", "-5", "abc", "", "12x", "99999999999999999999"}) {
        const DataModule::PlayableLevel final = s_data->GetPlayableLevel(id);
        ASSERT_TRUE(final) << id;
        EXPECT_EQ(final.level, &lastScenery->levelList.back()) << id;
        EXPECT_EQ(final.scenery, lastScenery) << id;
    }
    EXPECT_FALSE(DataModule().GetPlayableLevel("1")) << "an empty catalogue has nothing to play";
}

TEST_F(ShippedCatalogueTest, DailyPuzzlesCoverEveryDayOfTheYear) {
    const auto& list = s_data->dailyGameData.levelList;
    // 366 entries, so the last day of a leap year has a puzzle too.
    ASSERT_EQ(list.size(), 366u);
    // Days count from 1: day 1 is the first entry and day 366 the last, while 0 and 367 lie
    // outside and give null.
    EXPECT_EQ(s_data->GetDailyLevel(1), &list.front());
    EXPECT_EQ(s_data->GetDailyLevel(366), &list.back());
    EXPECT_EQ(s_data->GetDailyLevel(0), nullptr);
    EXPECT_EQ(s_data->GetDailyLevel(367), nullptr);
    for (const auto& level : list) EXPECT_TRUE(s_data->GetAnswerLayout(level.answerLayout)) << level.ToString();
}

TEST(DataModuleSingletonTest, OneInstance) {
    DataModule& a = DataModule::Instance();
    // CheckInstance() is asked only after Instance() has run, since that call is what guarantees
    // an instance exists.
    EXPECT_TRUE(DataModule::CheckInstance());
    EXPECT_EQ(&a, &DataModule::Instance());
    EXPECT_TRUE(a.IsInited());
}

} // namespace

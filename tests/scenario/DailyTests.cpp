/*
 * Plays the daily puzzle through scripted launches and checks the calendar, the board, the saved
 * progress and the rewards. A test usually launches once to read the answers from the board's
 * state, then launches again on the same GameRun to swipe them, so preferences, progress and
 * solved days must survive between launches. Player setup is therefore scripted in the first
 * launch alone. Some tests write saved progress or solved days beforehand to start close to a
 * reward. States are numbered in the order of the script's "state -" lines, so adding one shifts
 * the indexes checked below it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/Database.h"
#include "tests/scenario/ScenarioSupport.h"

namespace {

using nlohmann::json;

// 24 December 2026 is day 358 of the year, as is 24 December 2027.
constexpr const char* kToday = "20261224";
constexpr const char* kNow = "--now 2026-12-24T10:00:00Z --seed 7";
// Neither 2026 nor 2027 is a leap year, so both dates are 334 + 24 = day 358 and must select the
// same puzzle.
constexpr const char* kNextYear = "--now 2027-12-24T10:00:00Z --seed 7";
// A player who has reached the daily puzzle (level 16), with coins for hints.
constexpr const char* kPlayer =
    "pref set CurrentLevel string 16\npref set UnlockedLevel string 16\npref set PlayerMoney int 5000\n";
// Home is reached 2 s after start; the daily scene's calendar fades in within 0.4 s.
constexpr const char* kToCalendar = "wait 3\nplay daily\nwait 2\n";
// The board's entrance ends well within this.
constexpr const char* kEnter = "click PlayButton\nwait 3\n";

bool Has(const json& list, const std::string& item) { return std::find(list.begin(), list.end(), item) != list.end(); }

// Used where an event must occur an exact number of times, which Has cannot tell. The cast keeps
// comparisons with plain int literals free of signed and size mismatches.
int Count(const json& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// Reads the words from the level in play, in the order the state lists them. The state must have
// been taken on the board: on the calendar "board" is null and has no answers to read.
std::vector<std::string> Answers(const json& state) {
    std::vector<std::string> out;
    for (const auto& a : state["board"]["answers"]) out.push_back(a["answer"]);
    return out;
}

// Waits a second after each swipe so that one word is dealt with before the next. Callers may pass
// words found on an earlier visit, so a script can swipe a solved word again.
std::string SwipeAll(const std::vector<std::string>& words) {
    std::string script;
    for (const auto& w : words) script += "swipe " + w + "\nwait 1\n";
    return script;
}

// Returns a reference into the given state, so that state must outlive the result. An unknown key
// gives a shared null value instead; check is_object() before reading fields when the day might be
// missing.
const json& Day(const json& state, const std::string& key) {
    for (const auto& d : state["daily"]["days"])
        if (d["key"] == key) return d;
    // Static, because the function returns a reference and a local value would be gone by then.
    static const json none;
    return none;
}

// The catalogue's daily puzzle of a day of the year.
json DailyLevel(int dayOfYear) {
    // Days count from 1 and the list from 0, so day 357 is entry 356. The result is returned by
    // value because the parsed document ends with this call.
    json doc = json::parse(GameRun::Read(std::string(WT_SOURCE_DIR) + "/assets/DailyGameLevel/game_daily.json"));
    return doc["levelList"][static_cast<size_t>(dayOfYear - 1)];
}

// The answers of a catalogue daily puzzle, from its layout "W_H_answer,orientation,row,col|...".
std::vector<std::string> CatalogueAnswers(int dayOfYear) {
    std::string text = DailyLevel(dayOfYear)["answerLayout"];
    // Drops the width and height by cutting after the second underscore: "5_4_cat,0,1,2|act,1,0,0"
    // becomes "cat,0,1,2|act,1,0,0", from which the loop below takes "cat" and "act".
    text = text.substr(text.find('_', text.find('_') + 1) + 1);
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, '|');) out.push_back(item.substr(0, item.find(',')));
    return out;
}

// Writes solved days into the daily results table the way the game stores them.
void SeedSolvedDays(const GameRun& run, const std::vector<std::string>& keys) {
    // Must run before the first launch that is to see these days. The folder is created here
    // because the game may not have run on this data folder yet.
    const std::string folder = run.dataDir() + "/Database/";
    std::filesystem::create_directories(folder);
    auto db = eng::Database::Open(folder, 18);
    // A failed ASSERT returns from this helper alone, which is why it has to be void; the calling
    // test carries on from the next line.
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Exec("CREATE TABLE IF NOT EXISTS t_daily_data (Key TEXT PRIMARY KEY NOT NULL, Star INTEGER NOT NULL "
                         "DEFAULT 0, Rewarded INTEGER NOT NULL DEFAULT 0, Over INTEGER NOT NULL DEFAULT 0, State "
                         "INTEGER NOT NULL DEFAULT 0)"));
    // Each day is stored as over with one star and not rewarded. REPLACE lets a key that is
    // already in the table be seeded again without a primary key error.
    for (const auto& key : keys)
        ASSERT_TRUE(db->Exec("INSERT OR REPLACE INTO t_daily_data (Key, Star, Rewarded, Over, State) VALUES (?, 1, 0, 1, 0)",
                             {key}));
}

} // namespace

TEST(Daily, TodaySolvedFromHomeIsMarkedOverWithItsStarsAndSurvivesARestart) {
    // All launches in this test share this data folder; the checks on resuming and restarting
    // depend on that.
    GameRun run("daily_today");
    // From the home screen's button, with the calendar on today.
    auto open = run.Run(std::string(kPlayer) + "wait 3\nclick DailyGameBtn\nwait 3\nstate -\n" + kEnter + "state -\n", kNow);
    ASSERT_EQ(open.status, 0) << open.err;
    ASSERT_EQ(open.states.size(), 2u);
    const json& calendar = open.states[0];
    EXPECT_EQ(calendar["scene"], "DailyGame");
    EXPECT_EQ(calendar["daily"]["selected"], kToday);
    EXPECT_EQ(calendar["daily"]["month_solved"], 0);
    // December has 31 days, so the list holds the days of the month and no filler cells for the
    // neighbouring months.
    EXPECT_EQ(calendar["daily"]["days"].size(), 31u);
    EXPECT_TRUE(calendar["board"].is_null()) << "no level in play on the calendar";
    const json& board = open.states[1]["board"];
    ASSERT_TRUE(board.is_object());
    EXPECT_EQ(board["type"], "daily");
    // The level is the day of the year, 334 days up to the end of November plus 24, not the
    // player's crossword level 16.
    EXPECT_EQ(board["level"], "358");
    EXPECT_EQ(board["state"], "Start");
    EXPECT_EQ(board["stars"], 0);
    const std::vector<std::string> answers = Answers(open.states[1]);
    ASSERT_FALSE(answers.empty());

    // The reward box under one letter may interrupt the swipes; the saved progress brings the next visit back.
    auto first = run.Run(std::string(kToCalendar) + kEnter + SwipeAll(answers) + "state -\n", kNow);
    ASSERT_EQ(first.status, 0) << first.err;
    // The state is printed once before the swipes, to see what the first visit saved, and once
    // after them. The whole list is swiped again because it is not known in advance which words
    // were kept.
    auto solve = run.Run(std::string(kToCalendar) + kEnter + "state -\n" + SwipeAll(answers) + "wait 6\nstate -\n", kNow);
    ASSERT_EQ(solve.status, 0) << solve.err;
    ASSERT_EQ(solve.states.size(), 2u);
    const json& resumed = solve.states[0];
    int foundBefore = 0;
    for (const auto& a : resumed["board"]["answers"]) foundBefore += a["found"].get<bool>() ? 1 : 0;
    EXPECT_GT(foundBefore, 0) << "the first visit's words were kept";
    const json& done = solve.states[1];
    EXPECT_EQ(done["scene"], "DailyGame");
    EXPECT_TRUE(done["board"].is_null()) << "back on the calendar";
    const json& today = Day(done, kToday);
    ASSERT_TRUE(today.is_object());
    EXPECT_TRUE(today["over"].get<bool>());
    // How many stars the swipes catch is not fixed here, so only the range is checked. The value
    // is kept to compare with what the next launch loads.
    const int stars = today["stars"];
    EXPECT_GE(stars, 0);
    EXPECT_LE(stars, 3);
    EXPECT_EQ(done["daily"]["month_solved"], 1);
    EXPECT_TRUE(Has(done["events"], "Daily_Play_Over"));
    EXPECT_EQ(solve.Pref("DailyGameHistory_358"), "<absent>");

    // Plays nothing in this launch: the solved mark and the stars can only come from storage.
    auto again = run.Run(std::string(kToCalendar) + "state -\npref get DailyGameHistory_358\n", kNow);
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(again.states.size(), 1u);
    EXPECT_TRUE(Day(again.states[0], kToday)["over"].get<bool>());
    EXPECT_EQ(Day(again.states[0], kToday)["stars"], stars);
    EXPECT_EQ(again.Pref("DailyGameHistory_358"), "") << "a solved day leaves no progress record";
}

TEST(Daily, BackLeavesAnUnfinishedDayForTheCalendarStoringNothingThenGoesHome) {
    GameRun run("daily_back");
    // This launch only fetches the words of 20 December; no word is swiped, so the next launch
    // starts with all of them open.
    auto look = run.Run(std::string(kPlayer) + kToCalendar + "click DayItem_20261220\nwait 0.5\n" + kEnter + "state -\n", kNow);
    ASSERT_EQ(look.status, 0) << look.err;
    const std::vector<std::string> answers = Answers(look.states[0]);
    // With at least two answers, swiping one leaves the puzzle unfinished, which the rest of the
    // test depends on.
    ASSERT_GE(answers.size(), 2u);
    // There are two ways back: the board's button returns to the calendar, then the back key
    // leaves the calendar for home. A state is taken after each.
    auto r = run.Run(std::string(kToCalendar) + "click DayItem_20261220\nwait 0.5\n" + kEnter + "swipe " + answers[0] +
                         "\nwait 1\nclick m_BackBtn\nwait 2\nstate -\nback\nwait 2\nstate -\n",
                     kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    const json& calendar = r.states[0];
    EXPECT_EQ(calendar["scene"], "DailyGame");
    EXPECT_TRUE(calendar["board"].is_null());
    EXPECT_FALSE(Day(calendar, "20261220")["over"].get<bool>());
    EXPECT_EQ(calendar["daily"]["month_solved"], 0);
    EXPECT_TRUE(Has(calendar["events"], "Click_DailyGame_Close"));
    EXPECT_EQ(r.states[1]["scene"], "Home") << "the back key on the calendar leads home";

    // The next attempt comes back to the same point.
    auto again = run.Run(std::string(kToCalendar) + "click DayItem_20261220\nwait 0.5\n" + kEnter + "state -\n", kNow);
    ASSERT_EQ(again.status, 0) << again.err;
    // Stays false if the word is missing from the board as well, so a different puzzle on the
    // second attempt also fails the check.
    bool kept = false;
    for (const auto& a : again.states[0]["board"]["answers"])
        if (a["answer"] == answers[0]) kept = a["found"].get<bool>();
    EXPECT_TRUE(kept) << answers[0];
}

TEST(Daily, TheSameDayOfAnotherYearReplaysThePuzzleAndOnlyPastDaysArePlayable) {
    // Two separate data folders, so the second year cannot pick up progress saved by the first and
    // the puzzles are compared fresh.
    GameRun thisYear("daily_year1"), nextYear("daily_year2");
    const std::string look = std::string(kPlayer) + kToCalendar + kEnter + "state -\n";
    auto a = thisYear.Run(look, kNow);
    auto b = nextYear.Run(look, kNextYear);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    ASSERT_EQ(a.states.size(), 1u);
    ASSERT_EQ(b.states.size(), 1u);
    EXPECT_EQ(a.states[0]["board"]["level"], b.states[0]["board"]["level"]);
    EXPECT_EQ(Answers(a.states[0]), Answers(b.states[0]));
    // The wheel may show its letters in a different order on each launch. Sorting both strings
    // compares which letters there are and how often, not their places.
    std::string wa = a.states[0]["board"]["wheel"], wb = b.states[0]["board"]["wheel"];
    std::sort(wa.begin(), wa.end());
    std::sort(wb.begin(), wb.end());
    EXPECT_EQ(wa, wb);
    // The puzzle is shared between the years but the board keeps the real date, so results are
    // stored under the right year's day.
    EXPECT_EQ(b.states[0]["board"]["day"], "20271224");

    // A future day hides the play button; the next month is out of reach; a day of last month plays.
    GameRun run("daily_months");
    // The five states follow one walk: the 28th selected, next month refused, one step back to
    // November with a second step refused, 5 November selected, then its board. Each step starts
    // from the selection the previous one left.
    auto r = run.Run(std::string(kPlayer) + kToCalendar +
                         "click DayItem_20261228\nwait 0.5\nstate -\n"
                         "click NextMonthBtn\nwait 0.5\nstate -\n"
                         "click PrevMonthBtn\nwait 0.5\nclick PrevMonthBtn\nwait 0.5\nstate -\n"
                         "click DayItem_20261105\nwait 0.5\nstate -\n" +
                         kEnter + "state -\npref get DailyGameHistory_309\n",
                     kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 5u);
    EXPECT_EQ(r.states[0]["daily"]["selected"], "20261228");
    EXPECT_FALSE(r.states[0]["daily"]["play_button"].get<bool>());
    EXPECT_TRUE(Has(r.states[1]["messages"], "You can not view the next month"));
    // A refused month change must leave the selection as it was.
    EXPECT_EQ(r.states[1]["daily"]["selected"], "20261228");
    EXPECT_TRUE(Has(r.states[2]["messages"], "You can not view the previous month"));
    // The day number is carried into the new month, 28 December to 28 November. The second press
    // on the previous button was refused, so it did not go on to October.
    EXPECT_EQ(r.states[2]["daily"]["selected"], "20261128");
    EXPECT_EQ(r.states[2]["daily"]["days"].size(), 30u);
    EXPECT_EQ(r.states[3]["daily"]["selected"], "20261105");
    EXPECT_TRUE(r.states[3]["daily"]["play_button"].get<bool>());
    const json& past = r.states[4]["board"];
    ASSERT_TRUE(past.is_object());
    EXPECT_EQ(past["day"], "20261105");
    // 5 November is 304 days up to the end of October plus 5, the same number as in the
    // DailyGameHistory_309 key.
    EXPECT_EQ(past["level"], "309");
    EXPECT_EQ(past["state"], "Start");
    const std::string history = r.Pref("DailyGameHistory_309");
    // Looks for an explicit null, so a record that lacks the field, or no record at all, fails
    // too.
    EXPECT_NE(history.find("\"specialCell\":null"), std::string::npos) << "no reward box on a past day: " << history;
}

/// Options for a run whose ad network never has a video.
static std::string NoVideos(const GameRun& run) {
    // The stream is a temporary that closes at the end of its statement, so the file is fully
    // written before the game is started with the returned options.
    const std::string file = run.path("no_videos.json");
    std::ofstream(file) << R"({"ads": {"mode": "never_available"}})";
    return "--settings " + file;
}

TEST(Daily, TodaysRewardBoxOpensWhenItsLetterIsRevealedAndWaitsForAVideo) {
    GameRun run("daily_box");
    std::string hints;
    // The test does not know which letter hides the box, so it presses the random hint ten times
    // and expects the box to have opened by the end. The 5000 coins from kPlayer are there to pay
    // for the hints.
    for (int i = 0; i < 10; ++i) hints += "click m_RandomBtn\nwait 1.2\n";
    auto r = run.Run(std::string(kPlayer) + kToCalendar + kEnter + "pref get DailyGameHistory_358\n" + hints +
                         "state -\nwait 4\nstate -\nclick WatchAdsBtn\nwait 0.5\nstate -\n"
                         "click CloseBtn\nwait 1\nstate -\npref get DailyGameHistory_358\npref get NoRewardBalanceDays\n",
                     std::string(kNow) + " " + NoVideos(run));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 4u);
    EXPECT_NE(r.out.find("\"specialCell\":\""), std::string::npos) << "today's box cell is saved at once";
    EXPECT_TRUE(Has(r.states[0]["panels"], "Prefabs/DailyRewardBoxPanel")) << r.states[0]["panels"];
    // Taken after the hints are paid for and the panel has been open for a while, so any change up
    // to the next state would come from the video button.
    const int coins = r.states[1]["player"]["coins"];
    // Without a video the card waits and says why; nothing is paid.
    EXPECT_TRUE(Has(r.states[2]["messages"], "Oops! The short video is not ready!"));
    EXPECT_TRUE(Has(r.states[2]["panels"], "Prefabs/DailyRewardBoxPanel"));
    EXPECT_EQ(r.states[2]["player"]["coins"], coins);
    // No card may be counted as opened when no video was shown.
    EXPECT_EQ(Count(r.states[2]["events"], "Daily_Open_Card_Index"), 0);
    EXPECT_FALSE(Has(r.states[3]["panels"], "Prefabs/DailyRewardBoxPanel"));
    EXPECT_EQ(r.states[3]["board"]["state"], "Start") << "the puzzle goes on";
    EXPECT_EQ(r.Pref("NoRewardBalanceDays"), "1") << "no cash features: a box without cash";

    // The box is gone for good: replaying today shows none.
    auto again = run.Run(std::string(kToCalendar) + kEnter + hints + "state -\n", kNow);
    // This launch leaves out the settings without videos but presses the same hints, so an open
    // box here would mean that it had come back.
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(Has(again.states[0]["panels"], "Prefabs/DailyRewardBoxPanel"));
}

TEST(Daily, TheTenthSolvedDayPaysTheFirstMonthGiftOnce) {
    GameRun run("daily_gift");
    std::vector<std::string> nine;
    // Gives 20261201 to 20261209. The prefix already ends in the zero of the day, so this works
    // for single-digit days only.
    for (int d = 1; d <= 9; ++d) nine.push_back("2026120" + std::to_string(d));
    // Nine days are seeded, so solving the 23rd makes ten, the count that earns the first of the
    // three gifts.
    SeedSolvedDays(run, nine);
    auto look = run.Run(std::string(kPlayer) + kToCalendar + "click DayItem_20261223\nwait 0.5\n" + kEnter + "state -\n", kNow);
    ASSERT_EQ(look.status, 0) << look.err;
    ASSERT_EQ(look.states.size(), 1u);
    const std::vector<std::string> answers = Answers(look.states[0]);

    // A past day has no reward box, so the swipes run through.
    auto r = run.Run(std::string(kToCalendar) + "state -\nclick DayItem_20261223\nwait 0.5\n" + kEnter + "state -\n" +
                         SwipeAll(answers) + "wait 8\nstate -\n",
                     kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 3u);
    EXPECT_EQ(r.states[0]["daily"]["month_solved"], 9);
    EXPECT_EQ(r.states[0]["daily"]["gifts"], json::parse("[false,false,false]"));
    // Read on the board just before the first swipe, so the difference covers this puzzle and its
    // gift and nothing earlier.
    const int before = r.states[1]["player"]["coins"];
    const json& paid = r.states[2];
    EXPECT_EQ(paid["daily"]["month_solved"], 10);
    EXPECT_EQ(paid["daily"]["gifts"], json::parse("[true,false,false]"));
    // The month gift, beside the few coins a solved puzzle's alone word may carry.
    const int gained = paid["player"]["coins"].get<int>() - before;
    EXPECT_GE(gained, 1000) << paid["events"];
    // The upper bound leaves room for fewer than 100 coins from the puzzle itself and would catch
    // a gift paid twice.
    EXPECT_LT(gained, 1100) << paid["events"];
    EXPECT_EQ(Count(paid["events"], "Daily_Month_Reward"), 1);

    // After a restart another solved day pays nothing more.
    auto more = run.Run(std::string(kToCalendar) + "state -\nclick DayItem_20261222\nwait 0.5\n" + kEnter + "state -\n" +
                            SwipeAll(CatalogueAnswers(356)) + "wait 8\nstate -\n",
                        kNow);
    ASSERT_EQ(more.status, 0) << more.err;
    ASSERT_EQ(more.states.size(), 3u);
    // The gift is already marked as taken before anything is played, so the mark was loaded from
    // storage.
    EXPECT_EQ(more.states[0]["daily"]["gifts"], json::parse("[true,false,false]"));
    const json& after = more.states[2];
    EXPECT_EQ(Count(after["events"], "Daily_Month_Reward"), 0);
    EXPECT_TRUE(Day(after, "20261222")["over"].get<bool>());
    // Nine seeded days plus the 23rd and the 22nd. The eleventh day counts towards the month, but
    // the gift for ten must not be paid again.
    EXPECT_EQ(after["daily"]["month_solved"], 11);
    // Any gain below 1000 is allowed, since a solved puzzle may carry a few coins of its own; a
    // repeated month gift would reach the limit.
    EXPECT_LT(after["player"]["coins"].get<int>() - more.states[1]["player"]["coins"].get<int>(), 1000);
}

TEST(Daily, AThreeStarResultOpensTheFullStarAwardOnce) {
    GameRun run("daily_fullstar");
    // Day 357 is 23 December, the day clicked in every script of this test. It is in the past, so
    // no reward box gets in the way.
    const json level = DailyLevel(357);
    // Nine stars already on the bar: the next one caught fills it.
    const json history = {{"level", level["level"]},       {"answerDic", json::object()},
                          {"extraList", json::array()},    {"letterString", level["letterString"]},
                          {"answerLayout", level["answerLayout"]}, {"specialCell", nullptr},
                          {"starCount", 9},                {"starLineWordAnswer", ""}};
    // dump() without an indent writes the JSON on one line, which a script command needs. Level,
    // letters and layout are copied from the catalogue so that the record describes the very
    // puzzle the board will load.
    const std::string seed = "pref set DailyGameHistory_357 string " + history.dump() + "\n";
    auto look = run.Run(std::string(kPlayer) + seed + kToCalendar + "click DayItem_20261223\nwait 0.5\n" + kEnter + "state -\n",
                        kNow);
    ASSERT_EQ(look.status, 0) << look.err;
    ASSERT_EQ(look.states.size(), 1u);
    // Shows that the board resumed from the seeded record; without those nine stars the award
    // checks below would prove nothing.
    EXPECT_EQ(look.states[0]["board"]["stars"], 9);
    const std::vector<std::string> answers = Answers(look.states[0]);

    // The seed is not repeated, because the launch above left the progress in the data folder. One
    // state is taken with the award open and one after it is collected.
    auto r = run.Run(std::string(kToCalendar) + "click DayItem_20261223\nwait 0.5\n" + kEnter + SwipeAll(answers) +
                         "wait 8\nstate -\nclick ReceiveBtn\nwait 2\nstate -\n",
                     kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    const json& award = r.states[0];
    EXPECT_TRUE(Has(award["panels"], "Prefabs/DailyFullStarAwardPanel")) << award["panels"];
    EXPECT_EQ(Day(award, "20261223")["stars"], 3);
    // The event is already logged when the award opens. Its count is checked again after
    // collecting and must still be 1.
    EXPECT_EQ(Count(award["events"], "Daily_FullStar_Reward"), 1);
    const json& closed = r.states[1];
    EXPECT_FALSE(Has(closed["panels"], "Prefabs/DailyFullStarAwardPanel"));
    // The 200 coins arrive between the two states, so they are paid on collecting and not when the
    // panel opens.
    EXPECT_EQ(closed["player"]["coins"].get<int>() - award["player"]["coins"].get<int>(), 200);
    EXPECT_TRUE(Has(closed["events"], "Daily_Day_Reward"));
    EXPECT_EQ(Count(closed["events"], "Daily_FullStar_Reward"), 1);

    // Replaying a 3-star day for fewer stars changes nothing and opens no award.
    auto replay = run.Run(std::string(kToCalendar) + "click DayItem_20261223\nwait 0.5\n" + kEnter + SwipeAll(answers) +
                              "wait 8\nstate -\n",
                          kNow);
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_FALSE(Has(replay.states[0]["panels"], "Prefabs/DailyFullStarAwardPanel"));
    // The best result stays on the calendar: a replay that catches fewer stars must not lower the
    // stored 3.
    EXPECT_EQ(Day(replay.states[0], "20261223")["stars"], 3);
}

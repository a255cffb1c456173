/*
 * Drives the game through scripted runs to check the rank list and the dictionary dialog, the
 * first against players written straight into the store. Each test builds a GameRun, joins script
 * fragments into one script, runs it and inspects the JSON dumps, which come back in the order of
 * the script's "state -" lines. The net list grows over one run, so request counts are totals so
 * far, not counts per step. Scripts that depend on a network answer put netidle between the action
 * and the dump that reads its result. The fixed clock matters most to the rank list, where week
 * scores and the five-minute cache depend on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/Store.h"
#include "tests/scenario/ScenarioSupport.h"

namespace {

using nlohmann::json;

// A Wednesday: the week began on Monday 2026-12-21.
constexpr const char* kNow = "--now 2026-12-23T10:00:00Z";
// The same instant as kNow in Unix seconds, so that logins in the store and the game's clock
// agree; change both together.
constexpr std::int64_t kNowUnix = 1798020000;
// The expected figures below follow from this: 30 players give a top total of 3000, a top week
// score of 300 and place 16 for a total of 1550.
constexpr int kSeeded = 30;
constexpr const char* kToHome = "wait 3\nnetidle\n";
constexpr const char* kNoGuide = "pref set CommonMode_IsFirstSlideWordGuide string 0\n";

// Counts the requests for exactly this path made up to the dump. Each net entry has to carry a
// "path", because operator[] on a const json cannot add a key that is absent.
int Requests(const json& state, const std::string& path) {
    return static_cast<int>(std::count_if(state["net"].begin(), state["net"].end(),
                                          [&](const json& n) { return n["path"] == path; }));
}

/// The visible texts of objects named `name`, back to front (so list rows come in their order).
std::vector<std::string> Texts(const json& state, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& t : state["texts"])
        if (t["name"] == name) out.push_back(t["text"]);
    // The dump lists texts from front to back, so the matches are turned round. Afterwards front()
    // is the top row of a list and back() is what is drawn last, such as the pinned row of the
    // rank list.
    std::reverse(out.begin(), out.end());
    return out;
}

std::string FirstText(const json& state, const std::string& name) {
    for (const auto& t : state["texts"])
        if (t["name"] == name) return t["text"];
    return "<none>";
}

// Pads to two digits, so 7 gives "Seed07" and 30 gives "Seed30".
std::string Seeded(int i) { return "Seed" + std::string(i < 10 ? "0" : "") + std::to_string(i); }

/// Writes players 1..30 into the embedded server's store before the game's first start: all-time totals
/// 100 × i and a day score of 10 × i on this week's Monday.
void SeedPlayers(const GameRun& run) {
    // The game has not run yet, so nothing has made the server folder for store.db.
    std::filesystem::create_directories(run.dataDir() + "/server");
    auto store = srv::OpenStore("sqlite:" + run.dataDir() + "/server/store.db");
    for (int i = 1; i <= kSeeded; ++i) {
        srv::LoginData login;
        login.roleId = "seed-role-" + std::to_string(i);
        login.name = Seeded(i);
        login.headUrl = i % 2 ? "head_03" : "../../etc/passwd"; // another player's avatar is never a path
        const srv::Player p = store->Login(login, kNowUnix - 3600);
        // Player 30 ends up with 3000 in total and 300 for the week. The day has to lie in the
        // week of kNow to count on the weekly page. ASSERT_EQ needs a function that returns void,
        // and a failure leaves this function only.
        ASSERT_EQ(store->SyncScore(p.uid, 100 * i, "3", {{"2026-12-21", 10 * i}}), srv::ScoreResult::Ok);
    }
}

std::string WriteSettings(const GameRun& run, const json& settings) {
    const std::string file = run.path("extra-settings.json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(file) << settings.dump();
    // The leading space lets the result be appended straight to other options such as kNow.
    return " --settings " + file;
}

/// Level 8 ("tune", "ten", "net") with "ten" and "tune" found; the encouragement has gone.
std::string LevelEightTwoFound() {
    // The order of the swipes matters to the callers: the dictionary puts the latest find first,
    // so "tune" becomes page 1 and "ten" page 2.
    return std::string(kNoGuide) +
           "pref set CurrentLevel string 9\npref set UnlockedLevel string 9\n" + kToHome +
           "play cross 8\nwait 2\nswipe ten\nwait 1\nswipe tune\nwait 3\n";
}

} // namespace

// One run gives four dumps: the all-time page, the weekly page, the list reopened at once, and the
// list reopened after the clock has jumped. The request totals expected are 1, 2, 2 and 3.
TEST(RankList, ShowsTheSeededPlayersInOrderWithThePlayersOwnRowPinnedAndCachesForFiveMinutes) {
    GameRun run("rank_list");
    SeedPlayers(run);
    const std::string open = "click RankListBtn\nwait 2\nnetidle\nwait 0.5\n";
    const std::string close = "click m_CloseBtn\nwait 2\n";
    // The local total of 1550 is set before the list opens. It lies between the seeded totals 1500
    // and 1600, so no tie can blur its place.
    auto r = run.Run("pref set IntelligenceNum int 1550\n" + std::string(kToHome) + open + "state -\n" +
                         "screenshot " + run.path("all.png") + "\n" +
                         "click m_WeekRankBtn\nwait 1\nnetidle\nwait 0.5\nstate -\n" +
                         "screenshot " + run.path("week.png") + "\n" + close + open + "state -\n" + close +
                         "clock +301\n" + open + "state -\n",
                     kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 4u);

    const json& all = r.states[0];
    EXPECT_EQ(all["panels"][0], "Prefabs/RankListPanel");
    EXPECT_EQ(Requests(all, "/www/tamsel/rank_list.php"), 1);
    // Rows in rank order: 3000, 2900, …; the first three carry medals instead of a number.
    const auto names = Texts(all, "m_NameText");
    // This stops the test on a short list, since the indexing below would run past its end.
    ASSERT_GE(names.size(), 6u) << all["texts"].dump();
    EXPECT_EQ(names[0], Seeded(30));
    EXPECT_EQ(names[1], Seeded(29));
    EXPECT_EQ(names[2], Seeded(28));
    const auto scores = Texts(all, "m_ScoreText");
    EXPECT_EQ(scores[0], "3000");
    EXPECT_EQ(scores[1], "2900");
    // The last entry is left out because it belongs to the pinned row, which need not fit the
    // order. The values are compared as numbers because as text "900" would rank above "1000".
    EXPECT_TRUE(std::is_sorted(scores.begin(), scores.end() - 1,
                               [](const std::string& a, const std::string& b) { return std::stoi(a) > std::stoi(b); }));
    // Rows with a medal have no visible m_RankText, so ranks[0] belongs to the row of scores[3],
    // not scores[0].
    const auto ranks = Texts(all, "m_RankText");
    ASSERT_GE(ranks.size(), 2u);
    EXPECT_EQ(ranks[0], "4") << "places 1 to 3 show medals";
    EXPECT_EQ(ranks[1], "5");
    // The pinned row (drawn last) holds the local total and its place: 15 seeded players are above 1550.
    EXPECT_EQ(scores.back(), "1550");
    EXPECT_EQ(ranks.back(), "16");

    const json& week = r.states[1];
    EXPECT_EQ(Requests(week, "/www/tamsel/rank_list.php"), 2) << "the weekly page asks when first shown";
    // Week scores are 10 × i, so player 30 has 300 and player 29 has 290.
    const auto weekScores = Texts(week, "m_ScoreText");
    ASSERT_GE(weekScores.size(), 3u);
    EXPECT_EQ(weekScores[0], "300");
    EXPECT_EQ(weekScores[1], "290");
    EXPECT_EQ(weekScores.back(), "0") << "nothing played this week: the pinned row shows the local 0";

    // Closing the panel must not drop what was fetched: the total stays at the 2 reached before
    // the close.
    EXPECT_EQ(Requests(r.states[2], "/www/tamsel/rank_list.php"), 2) << "reopened within five minutes: cached";
    EXPECT_EQ(Texts(r.states[2], "m_NameText").front(), Seeded(30));
    // The jump of 301 seconds passes the limit of 300. Only the page shown on opening is fetched
    // again, which adds one request, not two.
    EXPECT_EQ(Requests(r.states[3], "/www/tamsel/rank_list.php"), 3) << "after five minutes it asks again";
}

// The first dump comes 3 seconds after the click and the second 9 seconds later, so the line has
// to appear in between. With the server mode "off" no request is recorded, yet the panel still has
// to give up waiting.
TEST(RankList, AnUnreachableServerStopsTheSpinnerWithAShortLine) {
    GameRun run("rank_off");
    const std::string off = WriteSettings(run, {{"server", {{"mode", "off"}}}});
    auto r = run.Run(std::string(kToHome) + "click RankListBtn\nwait 3\nstate -\nwait 9\nstate -\n",
                     std::string(kNow) + off);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_EQ(FirstText(r.states[0], "m_FailText"), "<none>") << "still waiting";
    EXPECT_EQ(FirstText(r.states[1], "m_FailText"), "Can't reach the rank list.");
    EXPECT_EQ(r.states[1]["net"].size(), 0u);
}

// Both runs use one GameRun and so one data folder. The first fetches and stores the definition,
// and the second has to show the identical text from there.
TEST(DictionaryDialog, OpensOnAFoundWordShowsItsSensesAndKeepsThemForTheNextRun) {
    GameRun run("dictionary_cat");
    auto first = run.Run(std::string(kNoGuide) + kToHome +
                             "play cross 1\nwait 2\nswipe cat\nwait 2\nclick m_WordOnlineBtn\nwait 1\nnetidle\n"
                             "wait 0.5\nstate -\nscreenshot " +
                             run.path("cat.png") + "\n" +
                             // Two upward drags scroll the senses to their end, where the source line is.
                             "down 540 1300\nmove 540 1100\nmove 540 900\nmove 540 700\nmove 540 500\nup\nwait 0.3\n"
                             "down 540 1300\nmove 540 1100\nmove 540 900\nmove 540 700\nmove 540 500\nup\nwait 1\n"
                             "state -\n",
                         kNow);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.size(), 2u);
    const json& shown = first.states[0];
    EXPECT_EQ(shown["panels"][0], "Prefabs/DictionaryPanel");
    EXPECT_EQ(Requests(shown, "/v4/word.json/cat/definitions"), 1);
    const std::string text = FirstText(shown, "m_Message");
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(text.rfind("<size=56>cat</size>\n1. (noun) ", 0), 0u) << text;
    EXPECT_NE(text.find("\n2. (noun) "), std::string::npos) << text;
    EXPECT_NE(text.find(". (verb) "), std::string::npos) << "WordNet knows cat as a verb too";
    // Only "cat" has been found, so the ring has a single page and, as checked below, no left
    // arrow.
    EXPECT_EQ(FirstText(shown, "m_PageNumText"), "1 / 1");
    EXPECT_EQ(FirstText(shown, "Power"), "<none>") << "below the senses, out of view until scrolled";
    EXPECT_EQ(FirstText(first.states[1], "Power"), "Definitions from WordNet");
    EXPECT_EQ(FirstText(shown, "m_LeftBtn"), "<none>");
    // The API key travels in the address only; neither the log nor the dump shows it.
    const std::string key = GameRun::Read(run.dataDir() + "/server/dictionary_api_key").substr(0, 32);
    // A shorter result would mean the key file was absent or cut short, and the two searches below
    // would then look for the wrong text.
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(GameRun::Read(run.dataDir() + "/logs/game.log").find(key), std::string::npos);
    EXPECT_EQ(shown.dump().find(key), std::string::npos);

    // The level resumes with "cat" found; the stored definition shows without asking again.
    auto again = run.Run(std::string(kToHome) + "play cross 1\nwait 2\nclick m_WordOnlineBtn\nwait 1\nstate -\n", kNow);
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(again.states.size(), 1u);
    // The net list belongs to a single run, so 0 means that this second process asked for nothing.
    EXPECT_EQ(Requests(again.states[0], "/v4/word.json/cat/definitions"), 0);
    EXPECT_EQ(FirstText(again.states[0], "m_Message"), text);
}

// The failure line has to show within a second of the click, sooner than on the rank list, and
// without any request being recorded.
TEST(DictionaryDialog, WithTheServerOffThePageSaysTheConnectionFailed) {
    GameRun run("dictionary_off");
    const std::string off = WriteSettings(run, {{"server", {{"mode", "off"}}}});
    auto r = run.Run(std::string(kNoGuide) + kToHome +
                         "play cross 1\nwait 2\nswipe cat\nwait 2\nclick m_WordOnlineBtn\nwait 1\nstate -\n"
                         "screenshot " +
                         run.path("failed.png") + "\n",
                     std::string(kNow) + off);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(FirstText(r.states[0], "m_Message"), "Connect to server failed.");
    EXPECT_EQ(FirstText(r.states[0], "Power"), "<none>");
    EXPECT_EQ(r.states[0]["net"].size(), 0u);
}

// The ring has two pages, so a step past either end lands on the other word. The pages expected
// are 1, 2, 1, 1, 2, 1: the start, a slow drag, a slow drag that wraps, a vertical drag that
// stays, a flick back and the right arrow.
TEST(DictionaryDialog, SwipesFlicksAndArrowsTurnTheRingWhileAVerticalDragOnlyScrolls) {
    GameRun run("dictionary_swipe");
    // Most recently found first: "tune" is page 1, "ten" page 2.
    const std::string script = LevelEightTwoFound() + "click m_WordOnlineBtn\nwait 1\nnetidle\nwait 0.5\nstate -\n" +
                               // A slow drag to the left over more than half a page: the next word.
                               "down 900 900\nmove 800 900\nmove 650 900\nmove 500 900\nmove 350 900\nmove 250 900\n"
                               "up\nwait 0.5\nnetidle\nstate -\n" +
                               // Again: past the last word back to the first.
                               "down 900 900\nmove 800 900\nmove 650 900\nmove 500 900\nmove 350 900\nmove 250 900\n"
                               "up\nwait 0.5\nstate -\n" +
                               // A vertical drag scrolls and never turns the page.
                               "down 540 1200\nmove 545 1100\nmove 550 950\nmove 555 800\nmove 560 650\nup\n"
                               "wait 0.5\nstate -\n" +
                               // A quick short flick to the right: one page back, wrapping round.
                               "down 450 900\nmove 490 900\nmove 530 900\nmove 600 900\nmove 680 900\nup\nwait 0.5\nstate -\n" +
                               "click m_RightBtn\nwait 0.5\nstate -\n";
    // The slow drag covers 650 units, from x 900 to 250, but the flick only 230, from 450 to 680,
    // so its length alone is under half a page. The vertical drag strays 20 units sideways against
    // 550 upwards and must still count as vertical.
    auto r = run.Run(script, kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 6u);
    const auto word = [](const json& s) {
        const std::string t = FirstText(s, "m_Message");
        return t.substr(0, t.find('\n'));
    };
    EXPECT_EQ(FirstText(r.states[0], "m_PageNumText"), "1 / 2");
    EXPECT_EQ(word(r.states[0]), "<size=56>tune</size>");
    EXPECT_EQ(FirstText(r.states[1], "m_PageNumText"), "2 / 2");
    EXPECT_EQ(word(r.states[1]), "<size=56>ten</size>");
    EXPECT_EQ(FirstText(r.states[2], "m_PageNumText"), "1 / 2") << "wrapped round";
    EXPECT_EQ(word(r.states[2]), "<size=56>tune</size>");
    EXPECT_EQ(FirstText(r.states[3], "m_PageNumText"), "1 / 2") << "vertical drags do not turn";
    EXPECT_EQ(word(r.states[3]), "<size=56>tune</size>");
    EXPECT_EQ(FirstText(r.states[4], "m_PageNumText"), "2 / 2") << "a quick flick turns one page";
    EXPECT_EQ(word(r.states[4]), "<size=56>ten</size>");
    EXPECT_EQ(FirstText(r.states[5], "m_PageNumText"), "1 / 2");
    EXPECT_EQ(word(r.states[5]), "<size=56>tune</size>");
}

// Each tapped cell belongs to one word only, so there is no doubt which word should open. The
// dialog is closed in between, and the second tap has to go straight to page 2 rather than to the
// page shown last.
TEST(DictionaryDialog, ATapOnAFoundWordsCellOpensTheDictionaryOnThatWord) {
    GameRun run("dictionary_cell");
    // The "U" of "tune" (top row, second cell) and the "E" below its "T" (only in "ten") on level 8's grid.
    auto r = run.Run(LevelEightTwoFound() + "tap 455 488\nwait 1\nnetidle\nstate -\nclick m_CloseBtn\nwait 1\n" +
                         "tap 284 653\nwait 1\nnetidle\nstate -\n",
                     kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_EQ(r.states[0]["panels"][0], "Prefabs/DictionaryPanel");
    EXPECT_EQ(FirstText(r.states[0], "m_PageNumText"), "1 / 2");
    EXPECT_EQ(FirstText(r.states[0], "m_Message").rfind("<size=56>tune</size>", 0), 0u);
    EXPECT_EQ(FirstText(r.states[1], "m_PageNumText"), "2 / 2");
    EXPECT_EQ(FirstText(r.states[1], "m_Message").rfind("<size=56>ten</size>", 0), 0u);
}

// "nut" is not one of the level's three words, yet it joins the same ring as "ten". It is swiped
// second and therefore comes first, on page 1 of 2.
TEST(DictionaryDialog, ChoosingABonusWordInItsListOpensTheDictionaryOnIt) {
    GameRun run("dictionary_bonus");
    auto r = run.Run(std::string(kNoGuide) + "pref set CurrentLevel string 9\npref set UnlockedLevel string 9\n" + kToHome +
                         "play cross 8\nwait 2\nswipe ten\nwait 1\nswipe nut\nwait 3\nclick m_ExtraBtn\nwait 1\n"
                         "click Word_nut\nwait 1.5\nnetidle\nstate -\n",
                     kNow);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["panels"][0], "Prefabs/DictionaryPanel");
    EXPECT_EQ(FirstText(r.states[0], "m_PageNumText"), "1 / 2") << "the bonus word was found last";
    // Checks the heading and that at least one numbered sense follows it.
    EXPECT_EQ(FirstText(r.states[0], "m_Message").rfind("<size=56>nut</size>\n1. ", 0), 0u)
        << FirstText(r.states[0], "m_Message");
}

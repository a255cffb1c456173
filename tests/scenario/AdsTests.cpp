/*
 * Scripts complete game sessions against a simulated ad network and offer wall, and checks what
 * each ad shows, pays and logs. A test builds a command script and a settings file, runs the game
 * on them, and compares the JSON snapshots that the `state -` commands leave in script order. Most
 * payouts are measured as differences between two snapshots, with a later one showing that nothing
 * is paid twice. Helpers read level answers from the game's own catalogue so that scripts can
 * solve a level by swiping. Timing in the scripts depends on the short ad durations in the shared
 * settings, so the two must be changed together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/ScenarioSupport.h"

namespace {

using nlohmann::json;

constexpr const char* kToHome = "wait 3\n";
// Stores the flag that marks the first swipe guide as done, so it does not stand in the way of
// scripted play.
constexpr const char* kTutorialSeen = "pref set CommonMode_IsFirstSlideWordGuide string 0\n";
// Short, quick ads for tests; every case layers its own values over these.
const json kFastAds = {{"ads", {{"video_seconds", 1.0}, {"inter_seconds", 0.5}, {"load_delay", 0.2}}},
                       {"offerwall", {{"load_delay", 0.2}}}};

/// Writes the settings of a run (the fast ads merged with `extra`) and answers the option naming them.
std::string Settings(const GameRun& run, const json& extra = json::object()) {
    json s = kFastAds;
    // Objects are merged key by key and `extra` wins: {"ads": {"fill": 0}} adds the fill rate and
    // keeps the 1 s videos. Arrays are replaced whole, and a null would remove the key.
    s.merge_patch(extra);
    const std::string file = run.path("settings.json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts and reads it.
    std::ofstream(file) << s.dump();
    return "--settings " + file;
}

bool Has(const json& list, const std::string& item) { return std::find(list.begin(), list.end(), item) != list.end(); }

int Coins(const json& state) { return state["player"]["coins"].get<int>(); }

/// The answers of a catalogue level, read from its layout ("..._..._WORD,1,0,0|WORD,0,0,0").
std::vector<std::string> AnswersOf(const std::string& level) {
    // Reads the catalogue from the source tree, so the answers follow the level data and need no
    // copy here. A malformed file makes the parse throw and fails the test.
    json doc = json::parse(GameRun::Read(std::string(WT_SOURCE_DIR) + "/assets/CrossGameLevel/game_data_english.json"));
    for (const auto& country : doc["countryList"])
        for (const auto& scenery : country["sceneryList"])
            for (const auto& l : scenery["levelList"]) {
                if (l["level"] != level) continue;
                std::string text = l["answerLayout"];
                // The inner search finds the first underscore and the outer one the second; the
                // words begin right after it. For "a_b_OWL,1,0,0|LOW,0,0,0" this leaves
                // "OWL,1,0,0|LOW,0,0,0".
                text = text.substr(text.find('_', text.find('_') + 1) + 1);
                std::vector<std::string> out;
                std::stringstream in(text);
                // Splits at the bars and keeps what stands before the first comma, giving "OWL"
                // and "LOW" in layout order.
                for (std::string item; std::getline(in, item, '|');) out.push_back(item.substr(0, item.find(',')));
                return out;
            }
    // An unknown level yields no words, so a script built from it plays the level without a single
    // swipe.
    return {};
}

/// Plays `level` to its complete screen.
std::string Solve(const std::string& level) {
    std::string script = "play cross " + level + "\nwait 2\n";
    // The pause after each swipe gives the word time to be taken before the next one starts.
    for (const auto& w : AnswersOf(level)) script += "swipe " + w + "\nwait 1\n";
    // The complete screen counts up and flies its rewards in before its buttons settle.
    return script + "wait 9\n";
}

std::vector<json> JsonLines(const std::string& file) {
    std::vector<json> out;
    std::ifstream in(file);
    // A missing file gives an empty list, which callers have to check for, while a line that is
    // not JSON throws.
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

} // namespace

TEST(Ads, TheShopVideoPaysOnlyWhenWatchedToItsEnd) {
    struct Case {
        const char* name;
        json settings;
        const char* watch;  // what the player does once the video is on
        bool shows;
        int paid;
        const char* message;
    };
    // The videos last 1 s, so 1.2 s before closing counts as watched and 0.3 s as closed early. In
    // the last three cases no video appears, so there is nothing to watch or close.
    const Case cases[] = {
        {"watched", json::object(), "wait 1.2\nclick AdCloseButton\n", true, 50, nullptr},
        {"closed_early", json::object(), "wait 0.3\nclick AdCloseButton\n", true, 0, nullptr},
        {"no_reward", {{"ads", {{"mode", "no_reward"}}}}, "wait 1.2\nclick AdCloseButton\n", true, 0, nullptr},
        {"no_fill", {{"ads", {{"fill", 0}}}}, "", false, 0, "Oops! The short video is not ready!"},
        {"never_available", {{"ads", {{"mode", "never_available"}}}}, "", false, 0, "Oops! The short video is not ready!"},
        {"fails_to_show", {{"ads", {{"mode", "fails_to_show"}}}}, "", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run(std::string("ads_shop_") + c.name);
        // Four snapshots: the shop before the tap, three frames after it, once the ad should be
        // closed, and 2 s later when any payout has arrived.
        auto r = run.Run(std::string(kToHome) + "click ShopBtn\nwait 1\nstate -\nclick WatchButton\nframes 3\nstate -\n" +
                             c.watch + "wait 1.5\nstate -\nwait 2\nstate -\n",
                         Settings(run, c.settings));
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.states.size(), 4u);
        const int before = Coins(r.states[0]);
        // The state reports null when no ad is on screen, so the expected value must be a JSON
        // null and not an empty string.
        EXPECT_EQ(r.states[1]["ads"]["showing"], c.shows ? json("reward") : json(nullptr));
        EXPECT_EQ(r.states[2]["ads"]["showing"], json(nullptr)) << "closed";
        EXPECT_EQ(Coins(r.states[3]) - before, c.paid);
        if (c.message) EXPECT_TRUE(Has(r.states[1]["messages"], c.message)) << r.states[1]["messages"];
        else EXPECT_TRUE(r.states[3]["messages"].empty()) << r.states[3]["messages"];
        // The success event goes with the payout: it must be present when coins were paid and
        // absent in the other cases.
        EXPECT_EQ(Has(r.states[3]["events"], "Click_FreeCoins_WatchAd_Success"), c.paid > 0);
    }
}

TEST(Ads, TheBackKeyBelongsToTheAdOnScreen) {
    GameRun run("ads_back");
    // The first back comes while the video is running and must leave both ad and shop in place.
    // After the ad is closed the same key closes the shop.
    auto r = run.Run(std::string(kToHome) + "click ShopBtn\nwait 1\nclick WatchButton\nframes 3\nback\nwait 0.5\nstate -\n"
                                            "wait 1\nclick AdCloseButton\nwait 1\nback\nwait 1\nstate -\n",
                     Settings(run));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u) << "the game did not quit under the ad";
    EXPECT_EQ(r.states[0]["ads"]["showing"], "reward");
    EXPECT_EQ(r.states[0]["panels"], json::array({"Prefabs/FreeCoinsPanel"}));
    EXPECT_EQ(r.states[1]["panels"], json::array()) << "after the ad the key closes the shop again";
}

TEST(Ads, BoardPiggyBankAndRefillVideosEachPayOnce) {
    // Each case brings the game to a screen with a video button by its own route; the steps from
    // the tap onwards are the same for all three.
    struct Case {
        const char* name;
        std::string setup;   // up to the screen with the button
        std::string button;  // the button that asks for the video
        const char* field;   // what the reward changes
        int paid;
    };
    const Case cases[] = {
        {"board", std::string(kTutorialSeen) + "play cross 3\nwait 2\n", "m_WatchADBtn", "coins", 50},
        {"piggy", std::string(kTutorialSeen) + Solve("2"), "m_PiggyBankBtn", "coins", 110},
        {"refill", "pref set PlayerLifeNum int 3\n" + std::string(kToHome) + "click m_Btn\nwait 1\n", "m_WatchVideoBtn",
         "lives", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run(std::string("ads_paths_") + c.name);
        // The 1.2 s before closing outlasts the 1 s video, and the 3 s after it let the reward
        // reach the balance before the snapshot.
        const std::string watch = "click " + c.button + "\nframes 3\nstate -\nwait 1.2\nclick AdCloseButton\nwait 3\nstate -\n";
        auto r = run.Run(std::string(kToHome) + c.setup + "state -\n" + watch + "wait 2\nstate -\n", Settings(run));
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.states.size(), 4u);
        EXPECT_EQ(r.states[1]["ads"]["showing"], "reward");
        // `field` selects what to compare, since two of the videos pay coins and the refill pays
        // lives. For the refill, 3 stored lives should become 5.
        const int before = r.states[0]["player"][c.field].get<int>();
        EXPECT_EQ(r.states[2]["player"][c.field].get<int>() - before, c.paid);
        // One video, one payout: nothing more arrives later.
        EXPECT_EQ(r.states[3]["player"][c.field].get<int>(), r.states[2]["player"][c.field].get<int>());
    }
}

TEST(Ads, TheDailyRewardBoxCardPaysOnceForAWatchedVideo) {
    GameRun run("ads_daily_box");
    // A player at the daily puzzle reveals today's box letter with random hints; its card asks for a video.
    std::string script = "pref set CurrentLevel string 16\npref set UnlockedLevel string 16\npref set PlayerMoney int 5000\n"
                         "wait 3\nplay daily\nwait 2\nclick PlayButton\nwait 3\n";
    // Ten hints with a pause after each, to uncover enough letters to reach today's box letter.
    // The 5000 coins stored above keep the hints affordable.
    for (int i = 0; i < 10; ++i) script += "click m_RandomBtn\nwait 1.2\n";
    script += "wait 4\nstate -\nclick WatchAdsBtn\nframes 3\nstate -\nwait 1.2\nclick AdCloseButton\nwait 4\nstate -\n";
    // The fixed clock selects the daily puzzle and the fixed seed the random picks, so the same
    // letters are revealed on each run.
    auto r = run.Run(script, "--now 2026-12-24T10:00:00Z --seed 7 " + Settings(run));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 3u);
    EXPECT_TRUE(Has(r.states[0]["panels"], "Prefabs/DailyRewardBoxPanel")) << r.states[0]["panels"];
    EXPECT_EQ(r.states[1]["ads"]["showing"], "reward");
    // The prize can be coins or one of three hints, so all are added up. The sum rises whichever
    // was won, which is why the check asks only for more and not for an amount.
    auto prize = [](const json& p) {
        const json& h = p["hints"];
        return p["coins"].get<int>() + h["random"].get<int>() + h["custom"].get<int>() + h["rocket"].get<int>();
    };
    EXPECT_GT(prize(r.states[2]["player"]), prize(r.states[0]["player"])) << "the card's prize was paid";
    const json& events = r.states[2]["events"];
    // An exact count, because a card that opened twice would also pass the check for a larger sum.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Daily_Open_Card_Index"), 1);
}

TEST(Ads, ALuckySpinPrizeDoublesOnceForAWatchedVideo) {
    // Adds up everything the wheel might pay, so the gain can be measured without knowing which
    // prize the seed lands on.
    auto wealth = [](const json& s) {
        const json& p = s["player"];
        return p["coins"].get<int>() + p["lives"].get<int>() + p["hints"]["random"].get<int>() +
               p["hints"]["custom"].get<int>() + p["hints"]["rocket"].get<int>();
    };
    // The same seeded spin, collected as it is and after a video.
    auto gain = [&](const std::string& name, const std::string& beforeCollect) {
        // The two calls use separate names so that the second spin does not start from the balance
        // and stored state of the first. With the same seed and setup both land on the same prize.
        GameRun run(name);
        auto r = run.Run(std::string(kTutorialSeen) + "pref set LuckyPlateNum int 1\npref set CurrentLevel string 3\n"
                             "pref set UnlockedLevel string 3\n" + kToHome + "play cross\nwait 3\nstate -\n"
                             "click m_LuckyBtn\nwait 1\nclick RotateButton\nwait 4.2\n" + beforeCollect +
                             "click ColletTextButton\nwait 3\nstate -\n",
                         "--seed 7 " + Settings(run));
        EXPECT_EQ(r.status, 0) << r.err;
        // A run without its two snapshots answers -1, which the check for a positive plain gain
        // then rejects. An `ASSERT` cannot be used here because it returns without a value.
        return r.states.size() == 2 ? wealth(r.states[1]) - wealth(r.states[0]) : -1;
    };
    const int plain = gain("ads_spin_plain", "");
    const int doubled = gain("ads_spin_video", "click WatchAdButton\nwait 1.2\nclick AdCloseButton\nwait 2\n");
    // Needed before the comparison: with a plain gain of 0, a doubled gain of 0 would pass too.
    ASSERT_GT(plain, 0);
    EXPECT_EQ(doubled, 2 * plain);
}

TEST(Ads, InterstitialsFollowCompletedLevelsUnlessAdsAreOff) {
    struct Case {
        const char* name;
        const char* level;
        json settings;
        bool shows;
    };
    // Level 31 appears twice to isolate the step setting: with the default no ad follows it, and
    // with a step of 1 from the remote settings one does. Level 50 shows one by default, unless
    // ads are switched off.
    const Case cases[] = {
        {"level_50", "50", json::object(), true},
        {"level_31_default_step", "31", json::object(), false},
        {"level_31_step_1", "31", {{"server", {{"embedded", {{"remote_settings", {{"InterstitalAdStep", 1}}}}}}}}, true},
        {"level_50_no_ads", "50", {{"ads", {{"no_ads", true}}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run(std::string("ads_inter_") + c.name);
        const std::string level = c.level;
        // The level's scene preloads its first interstitial 5 s after it starts.
        std::string script = std::string(kTutorialSeen) + "pref set CurrentLevel string " + level +
                             "\npref set UnlockedLevel string " + level + "\n" + kToHome + "play cross " + level +
                             "\nwait 6\n";
        for (const auto& w : AnswersOf(level)) script += "swipe " + w + "\nwait 1\n";
        // The 9 s cover the complete screen, after which the interstitial is expected to be up for
        // the first snapshot.
        script += "wait 9\nstate -\nclick AdCloseButton\nwait 1.5\nstate -\n";
        // Without an ad there is no close button to click, so the script is cut at that command
        // and ends with a second snapshot. Both variants therefore return two states.
        if (!c.shows) script = script.substr(0, script.find("click AdCloseButton")) + "state -\n";
        auto r = run.Run(script, Settings(run, c.settings));
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.states.size(), 2u);
        EXPECT_EQ(r.states[0]["ads"]["showing"], c.shows ? json("inter") : json(nullptr));
        EXPECT_EQ(r.states[1]["ads"]["showing"], json(nullptr));
        // The level counts as completed with or without an ad: after "50" the current level is
        // "51".
        EXPECT_EQ(r.states[0]["player"]["current_level"], std::to_string(std::stoi(level) + 1));
    }
}

TEST(Ads, ALevelAboveFiftyStartsWithTheInterstitialPreloadedAtHome) {
    GameRun run("ads_level_start");
    // Home preloads the run's first interstitial 5 s after it opens; the network keeps it across the scene switch.
    auto r = run.Run(std::string(kTutorialSeen) + "pref set CurrentLevel string 51\npref set UnlockedLevel string 51\n" +
                         kToHome + "wait 6\nplay cross 51\nwait 3\nstate -\n",
                     Settings(run));
    // Home was open for 9 s in the script, 3 s and then 6 s, which leaves room for the 5 s before
    // the preload and its 0.2 s load.
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["ads"]["showing"], "inter");
}

TEST(Ads, TypingUnderAnInterstitialFindsNoWord) {
    GameRun run("ads_level_start_typing");
    // A real answer of the level is typed, so it would be found if the keys reached the board.
    const std::string word = AnswersOf("51").front();
    auto r = run.Run(std::string(kTutorialSeen) + "pref set CurrentLevel string 51\npref set UnlockedLevel string 51\n" +
                         kToHome + "wait 6\nplay cross 51\nwait 3\ntype " + word + "\nwait 1\nstate -\n",
                     Settings(run, {{"ads", {{"inter_seconds", 10}}}}));
    // The interstitial is stretched to 10 s in this run so that it is still playing while the word
    // is typed and when the snapshot is taken.
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["ads"]["showing"], "inter");
    for (const auto& a : r.states[0]["board"]["answers"]) EXPECT_FALSE(a["found"].get<bool>()) << a["answer"];
}

TEST(Ads, TheBannerShowsFromTheBannerLevelOn) {
    struct Case {
        const char* name;
        int limit;
        json settings;
        bool shows;
    };
    // The player is on level 3 in each case: a limit of 10000 lies above it and a limit of 1 below
    // it. The last case shows that `no_ads` wins even when the limit is reached.
    const Case cases[] = {
        {"below_the_limit", 10000, json::object(), false},
        {"from_the_limit", 1, json::object(), true},
        {"no_ads", 1, {{"ads", {{"no_ads", true}}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run(std::string("ads_banner_") + c.name);
        // The banner level comes from the remote settings the embedded server serves.
        json settings = c.settings;
        // Indexing creates the missing objects on the way and leaves other keys alone, so the
        // `no_ads` value of the case survives. The change is made on a copy because the case
        // itself is const.
        settings["server"]["embedded"]["remote_settings"]["BannerLimitLevel"] = c.limit;
        auto r = run.Run(std::string(kTutorialSeen) + kToHome + "play cross 3\nwait 3\nstate -\nhome\nwait 2\nstate -\n",
                         Settings(run, settings));
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.states.size(), 2u);
        // The first snapshot is taken on the board and the second after going home, where the
        // banner must be gone whatever the case.
        EXPECT_EQ(r.states[0]["ads"]["banner"], c.shows);
        EXPECT_EQ(r.states[1]["ads"]["banner"], false) << "home hides it";
    }
}

TEST(Ads, AnOfferPaysOnceAcrossRestarts) {
    GameRun run("ads_offerwall");
    // Both runs get the same settings and the same data folder, so the second start finds the
    // offer already completed.
    const std::string settings =
        Settings(run, {{"offerwall", {{"offers", json::array({{{"id", "survey"}, {"title", "Answer a short survey"}, {"coins", 120}}})}}}});
    const std::string open = std::string(kToHome) + "click ShopBtn\nwait 1\nstate -\nclick OffersButton\nwait 0.5\n";
    // The coins are read after the shop has opened and again 3 s after the offer is tapped, which
    // leaves time for the payout.
    auto first = run.Run(open + "click Offer_0\nwait 3\nstate -\npref get OfferWallLatestTransactionId\n", settings);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.size(), 2u);
    EXPECT_EQ(Coins(first.states[1]) - Coins(first.states[0]), 120);
    // The stored identifier ends with the offer's id. Because it is kept in the preferences, it is
    // still there after a restart.
    EXPECT_EQ(first.Pref("OfferWallLatestTransactionId"), "ofw-1-survey");

    // The completed offer is still listed, marked done; tapping it and closing the wall pays nothing more.
    auto second = run.Run(open + "click Offer_0\nwait 1\nclick OffersButton\nwait 0.5\nclick OfferWallClose\nwait 3\nstate -\n",
                          settings);
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(second.states.size(), 2u);
    // The first check shows that the restart itself neither paid nor lost coins, the second that
    // tapping the finished offer added nothing.
    EXPECT_EQ(Coins(second.states[0]), Coins(first.states[1]));
    EXPECT_EQ(Coins(second.states[1]), Coins(first.states[1]));
}

TEST(Ads, TheOfferWallPaysInTheSceneThatOpenedIt) {
    GameRun run("ads_offerwall_board");
    // Home's wall object gives way to the board's: the answers must reach the board's shop.
    auto r = run.Run(std::string(kTutorialSeen) + kToHome + "play cross 3\nwait 3\nstate -\nclick ShoppingButton\nwait 1\n"
                         "click OffersButton\nwait 0.5\nclick Offer_0\nwait 3\nstate -\n",
                     Settings(run, {{"offerwall", {{"offers", json::array({{{"id", "quiz"}, {"coins", 75}}})}}}}));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    // The offer has no title here; only its id and coins are given, and the 75 coins must still
    // arrive on the board.
    EXPECT_EQ(Coins(r.states[1]) - Coins(r.states[0]), 75);
}

TEST(Ads, WithoutOffersTheShopSaysSo) {
    GameRun run("ads_no_offers");
    // The shared settings list no offers. One second is well past the 0.2 s load delay, so the
    // loading panel must have closed again by the snapshot.
    auto r = run.Run(std::string(kToHome) + "click ShopBtn\nwait 1\nclick OffersButton\nwait 1\nstate -\n", Settings(run));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_TRUE(Has(r.states[0]["messages"], "Offer wall is not available")) << r.states[0]["messages"];
    EXPECT_FALSE(Has(r.states[0]["panels"], "Prefabs/AdLoadingPanel"));
}

TEST(Ads, ASessionReachesTheThreeAnalyticsFiles) {
    GameRun run("ads_analytics");
    auto r = run.Run(std::string(kToHome) + Solve("1") + 
                         // Back home after a level the daily gift waits: collected first, then the settings.
                         "home\nwait 2.5\nclick GiftButton2\nwait 2.5\nclick CollecttButton\nwait 3\n"
                         "click SettingBtn\nwait 1\nstate -\n", Settings(run));
    // The script solves level 1, returns home and opens the settings, so one session produces the
    // scene, level and click events expected below.
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    const json& events = r.states[0]["events"];
    struct Expected {
        const char* name;
        json params;
    };
    // The level events carry the level number as their one parameter.
    const Expected expected[] = {{"Home_Scene_Show", json::object()},
                                 {"Play_CrossGame_Level", {{"level", "1"}}},
                                 {"Play_CrossGame_CompleteLevel", {{"level", "1"}}},
                                 {"Click_Home_Setting", json::object()}};
    for (const char* backend : {"engine", "eventlog", "appevents"}) {
        SCOPED_TRACE(backend);
        // Each backend writes its own file with one JSON object per line. The same events are
        // looked for in all three, so a backend that drops one is named by the trace.
        const auto lines = JsonLines(run.dataDir() + "/analytics/" + backend + ".jsonl");
        ASSERT_FALSE(lines.empty());
        for (const Expected& e : expected) {
            EXPECT_TRUE(Has(events, e.name)) << e.name;
            // A line without a name falls back to "" and is skipped, and only lines with the right
            // name have their parameters compared. The comparison is exact, so one extra parameter
            // would make the event count as not found.
            const bool found = std::any_of(lines.begin(), lines.end(), [&](const json& l) {
                return l.value("name", "") == e.name && l["params"] == e.params;
            });
            EXPECT_TRUE(found) << e.name;
        }
        const std::string text = GameRun::Read(run.dataDir() + "/analytics/" + backend + ".jsonl");
        for (const char* secret : {"K7P3E9A7R0K7L1V5F1GY", "2719384650172836", "5e1a7c3b"})
            EXPECT_EQ(text.find(secret), std::string::npos) << "no key in the analytics files";
    }
}

TEST(Ads, ScreenshotsOnRequest) {
    const char* dir = std::getenv("WT_SHOTS");
    // Skipping ends the test here, so a normal test run takes no pictures and needs no output
    // folder.
    if (!dir) GTEST_SKIP() << "set WT_SHOTS to a folder to take the ad screenshots";
    const std::string d(dir);
    GameRun run("ads_shots");
    // The 30 s load delay keeps the loading panel on screen long enough for its picture. The wall
    // itself cannot open in that time, so it is photographed in a second run.
    const json offers = {{"offerwall",
                          {{"load_delay", 30},
                           {"offers", json::array({{{"id", "survey"}, {"title", "Answer a short survey"}, {"coins", 120}},
                                                   {{"id", "install"}, {"title", "Reach level 5 in Puzzle Quest"}, {"coins", 800}}})}}}};
    // The first picture is taken about 0.4 s into the 1 s video and the next one a second later,
    // showing the ad while it plays and once it is finished.
    auto r = run.Run(std::string(kTutorialSeen) + "pref set BannerLimitLevel int 1\n" + kToHome +
                         "click ShopBtn\nwait 1\nclick WatchButton\nwait 0.4\nscreenshot " + d + "/ad_reward.png\n"
                         "wait 1\nscreenshot " + d + "/ad_reward_done.png\nclick AdCloseButton\nwait 1.5\n"
                         "click OffersButton\nwait 1\nscreenshot " + d + "/ad_loading.png\nclick CloseButton\nwait 1\n"
                         "play cross 3\nwait 3\nscreenshot " + d + "/ad_banner.png\n",
                     Settings(run, offers));
    ASSERT_EQ(r.status, 0) << r.err;
    // Only the offers are taken over from the settings above, so the delay falls back to 0.2 s and
    // the wall is open after half a second.
    GameRun wall("ads_shots_wall");
    auto w = wall.Run(std::string(kToHome) + "click ShopBtn\nwait 1\nclick OffersButton\nwait 0.5\nscreenshot " + d +
                          "/ad_offer_wall.png\n",
                      Settings(wall, {{"offerwall", {{"offers", offers["offerwall"]["offers"]}}}}));
    ASSERT_EQ(w.status, 0) << w.err;
}

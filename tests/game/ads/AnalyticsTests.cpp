/*
 * Sends analytics calls through the shared manager to three back-ends and checks what each of them
 * wrote to its own JSON lines file. Start() builds the back-ends from the current settings, so a
 * test changes its settings first, then starts, then sends and reads the files back with Lines()
 * or Calls(). The manager outlives a test, which is why its platforms are cleared at start and at
 * the end. The last test checks the size limit of such a file on its own, without the manager.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/AnalyticsEvents.h"
#include "ads/AnalyticsPlatforms.h"
#include "core/services/AnalyticsManager.h"
#include "engine/sdk/JsonLinesFile.h"
#include "engine/util/DataDir.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

/// The three back-ends added in their start-up order, with their keys set.
class AnalyticsTest : public adstest::AdsTest {
protected:
    void SetUp() override {
        // The base saves the settings here; keys added afterwards are not in that copy and so
        // vanish when TearDown restores it.
        adstest::AdsTest::SetUp();
        Set("analytics.eventlog.api_key", "K7P3E9A7R0K7L1V5F1GY");
        Set("analytics.appevents.app_id", "2719384650172836");
    }
    void TearDown() override {
        // The back-ends go first, while the settings and player data they were started with are
        // still in place.
        AnalyticsManager::Instance().ClearPlatforms();
        adstest::AdsTest::TearDown();
    }
    static void Start() {
        AnalyticsManager& m = AnalyticsManager::Instance();
        // Lets a test call Start() repeatedly; otherwise the old back-ends would stay beside the
        // new ones and events would be written twice.
        m.ClearPlatforms();
        m.AddPlatform(std::make_unique<EngineAnalyticsPlatform>());
        m.AddPlatform(std::make_unique<EventLogPlatform>());
        m.AddPlatform(std::make_unique<AppEventsPlatform>());
    }
    static std::vector<eng::Json> Lines(const std::string& backend) {
        std::vector<eng::Json> out;
        std::ifstream in(eng::DataDir::File("analytics/" + backend + ".jsonl"));
        // A missing file ends the loop at once and gives an empty list, so "nothing sent" and "no
        // file yet" look the same to the callers.
        for (std::string line; std::getline(in, line);) out.push_back(eng::Json::parse(line));
        return out;
    }
    /// The lines of one call kind ("event", "user_property") of a back-end.
    static std::vector<eng::Json> Calls(const std::string& backend, const std::string& call) {
        std::vector<eng::Json> out;
        for (auto& l : Lines(backend))
            if (l["call"] == call) out.push_back(l);
        return out;
    }
};

TEST_F(AnalyticsTest, EveryCallReachesTheBackEndsThatTakeIt) {
    Start();
    AnalyticsManager& m = AnalyticsManager::Instance();
    m.SendEvent("Play_CrossGame_Level", "12");
    m.UserProperty("CampaignFrom", "Organic");
    m.SendUnlockAchievementEvent("Play_CrossGame_Pass20Level");
    m.SendOneDayRetain();

    for (const char* backend : {"engine", "eventlog", "appevents"}) {
        SCOPED_TRACE(backend);
        const auto events = Calls(backend, "event");
        ASSERT_GE(events.size(), 1u);
        EXPECT_EQ(events[0]["name"], "Play_CrossGame_Level");
        EXPECT_EQ(events[0]["params"], eng::Json({{"param", "12"}})) << "exactly one parameter";
    }
    EXPECT_EQ(Calls("engine", "event").size(), 1u) << "achievement and retention are the social back-end's";
    EXPECT_EQ(Calls("eventlog", "event").size(), 1u);
    const auto social = Calls("appevents", "event");
    // One plain event plus the achievement and the retention event make three, in the order of the
    // calls. That puts the achievement at index 1, and the assert guards the indexing.
    ASSERT_EQ(social.size(), 3u);
    EXPECT_EQ(social[1]["params"], eng::Json({{"description", "Play_CrossGame_Pass20Level"}}));
    EXPECT_TRUE(Calls("engine", "user_property").empty());
    EXPECT_EQ(Calls("eventlog", "user_property").size(), 1u);
    EXPECT_EQ(Calls("appevents", "user_property")[0]["properties"], eng::Json({{"CampaignFrom", "Organic"}}));
}

TEST_F(AnalyticsTest, TheSocialBackEndDropsEventsWhileItIsNotInitialised) {
    Set("analytics.appevents.mode", "fails");
    Start();
    AnalyticsManager::Instance().SendEvent("Home_Scene_Show");
    // One back-end that failed to start must not hold up the others: both of them still record the
    // event.
    EXPECT_EQ(Calls("engine", "event").size(), 1u);
    EXPECT_EQ(Calls("eventlog", "event").size(), 1u);
    EXPECT_TRUE(Calls("appevents", "event").empty());
}

TEST_F(AnalyticsTest, ADeferredDeepLinkWithParametersIsReportedEverywhere) {
    struct Case {
        const char* link;
        eng::Json params;  // null: nothing sent
    };
    const Case cases[] = {
        {"wordtamsel://open?campaign=winter&level=7", {{"campaign", "winter"}, {"level", "7"}}},
        {"wordtamsel://open", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The files are appended to and survive a new Start(). Without the removal, the event of
        // the first link would still be there when the second case expects none.
        std::filesystem::remove_all(eng::DataDir::File("analytics"));
        Set("analytics.appevents.deep_link", c.link);
        // No event is sent by hand here; it comes out of the start itself. The link is configured
        // for the social back-end alone, yet the other two must record it as well.
        Start();
        for (const char* backend : {"engine", "eventlog", "appevents"}) {
            const auto events = Calls(backend, "event");
            if (c.params.is_null()) {
                EXPECT_TRUE(events.empty()) << backend;
                continue;
            }
            ASSERT_EQ(events.size(), 1u) << backend;
            EXPECT_EQ(events[0]["name"], "SocialDeepLink");
            EXPECT_EQ(events[0]["params"], c.params);
        }
    }
}

TEST_F(AnalyticsTest, NoKeyReachesTheFiles) {
    Start();
    AnalyticsManager::Instance().SendEvent("LoginResult", "true");
    // Puts a value under a key-like parameter name, so the check covers what callers pass in as
    // well as the configured keys.
    AnalyticsManager::Instance().SendEvent("Campaign", EventParams{{"api_key", "leaked-value"}});
    for (const char* backend : {"engine", "eventlog", "appevents"}) {
        std::ifstream in(eng::DataDir::File(std::string("analytics/") + backend + ".jsonl"));
        // Searches the raw text instead of parsed fields, so a key is found wherever in a line it
        // might stand.
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (const char* secret : {"K7P3E9A7R0K7L1V5F1GY", "2719384650172836", "leaked-value"})
            EXPECT_EQ(text.find(secret), std::string::npos) << backend << " " << secret;
    }
}

TEST_F(AnalyticsTest, TheEventNamesAreTheSixtyFiveOfTheTable) {
    EXPECT_EQ(kAnalyticsEventNames.size(), 65u);
    EXPECT_EQ(AnalyticsEventName(AnalyticsEvents::InstallSite), "InstallSite");
    // The spelling is part of the recorded name: the enumerator and its text have to change
    // together or this comparison fails.
    EXPECT_EQ(AnalyticsEventName(AnalyticsEvents::Click_DailyReard_Collect), "Click_DailyReard_Collect");
    EXPECT_EQ(AnalyticsEventName(AnalyticsEvents::Play_CrossGame_Level), "Play_CrossGame_Level");
    EXPECT_EQ(AnalyticsEventName(AnalyticsEvents::Daily_Open_Card_Index), "Daily_Open_Card_Index");
    // Counting from 0, the last of 65 entries is 64; inserting or dropping an enumerator before it
    // would shift this number.
    EXPECT_EQ(static_cast<int>(AnalyticsEvents::Daily_Open_Card_Index), 64);
}

TEST(JsonLinesFileTest, AFullFileRollsOverAndKeepsTheNewestLines) {
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("wt-jsonl-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The "sub" directory does not exist yet, so writing the log also has to create its parents.
    const std::string path = (dir / "sub" / "log.jsonl").string();
    eng::JsonLinesFile file(path, 200);
    // Each line is over 30 characters long, so 20 of them pass 600 bytes, well beyond the limit of
    // 200, and a roll-over is certain.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(file.Append({{"n", i}, {"pad", "xxxxxxxxxxxxxxxxxxxx"}}));
    EXPECT_LE(std::filesystem::file_size(path), 200u);
    ASSERT_TRUE(std::filesystem::exists(path + ".1"));
    std::ifstream in(path);
    std::string last;
    for (std::string line; std::getline(in, line);) last = line;
    EXPECT_EQ(eng::Json::parse(last)["n"], 19);
    std::filesystem::remove_all(dir);
}

} // namespace

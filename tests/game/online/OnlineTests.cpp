/*
 * Checks the online helpers around the game client: requests with re-sends, the request journal,
 * session and impression reports, the consent lookup, remote settings and the decoding of server
 * answers. Tests built on OnlineTest use the engine fixture, and where an answer is needed they
 * start a loopback server, either one with a fixed status or the real one with a temporary store.
 * Requests advance as frames run, so a test calls DrainHttp before it looks at results, and
 * JoinReports before it counts session reports. The OnlineRules tests call static functions with
 * fixed input and need neither frames nor a server.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/services/Services.h"
#include "engine/net/Http.h"
#include "engine/util/Settings.h"
#include "online/AttributionHandler.h"
#include "online/GDPRConsent.h"
#include "online/LocalSdk.h"
#include "online/NetJournal.h"
#include "online/NetModule.h"
#include "online/RemoteSettingProvider.h"
#include "online/SessionManager.h"
#include "online/SessionRequest.h"
#include "online/WebRequest.h"
#include "server/Server.h"
#include "server/Store.h"
#include "tests/game/core/CoreFixture.h"

namespace {

/// Runs frames until no request is pending (bounded in real time).
void DrainHttp() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (eng::HttpClient::Get().PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        headless::Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Runs at least one frame even when nothing was pending to begin with.
    headless::Frames(1);
}

/// A loopback server answering every request with a fixed status, counting the requests.
class CountingServer {
public:
    // Returns only once the server is accepting requests, so a test can send at once. Binding
    // comes before the thread starts, which makes the port known without any hand-over between
    // threads.
    explicit CountingServer(int status) {
        auto answer = [this, status](const httplib::Request&, httplib::Response& res) {
            // Runs on the server's own threads while the test reads the count, hence the atomic.
            ++m_hits;
            res.status = status;
            res.set_content(status == 200 ? "{\"ok\":1}" : "{\"msg\":\"down\"}", "application/json");
        };
        // One request per connection: an idle kept-alive one would hold the server's stop for seconds.
        m_http.set_keep_alive_max_count(1);
        // The pattern matches every path, so tests can use whatever address they like.
        m_http.Post(".*", answer);
        m_http.Get(".*", answer);
        m_port = m_http.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_http.listen_after_bind(); });
        while (!m_http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CountingServer() {
        // Stopping makes the listening call return, which lets the join finish. A thread that is
        // still joinable when destroyed would end the process.
        m_http.stop();
        m_thread.join();
    }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    [[nodiscard]] int Hits() const { return m_hits; }

private:
    httplib::Server m_http;
    std::thread m_thread;
    std::atomic<int> m_hits{0};
    int m_port = 0;
};

// Shared set-up for tests that send requests or use stored preferences: an empty journal that
// observes the HTTP client, and a network that counts as reachable. Tests set the server addresses
// themselves.
class OnlineTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        NetJournal::Clear();
        eng::HttpClient::SetObserver(&NetJournal::Record);
        eng::Settings::Get().Override("network.reachable", true);
    }
    /// A fresh store file for an in-process server.
    std::string StoreFile() {
        // The process id keeps test runs side by side from sharing a file. Tests within one
        // process do get the same name, so old files are removed first.
        m_store = std::filesystem::temp_directory_path() / ("wt_online_unit_" + std::to_string(::getpid()) + ".db");
        RemoveStore();
        return m_store.string();
    }
    void RemoveStore() {
        std::error_code ec;
        // SQLite may leave its write-ahead log and shared-memory file beside the database, and
        // they must go with it. The error code overload keeps a missing file from throwing.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(m_store.string() + suffix, ec);
    }
    void TearDown() override {
        // Reports are joined first, before the observer, the services and the report address are
        // taken away.
        SessionRequest::JoinReports();
        eng::HttpClient::SetObserver(nullptr);
        // The path is empty when the test never asked for a store; the suffixes alone would then
        // be taken as file names in the working folder.
        if (!m_store.empty()) RemoveStore();
        Services::ResetToAbsent();
        eng::Settings::Get().Override("network.reachable", nullptr);
        eng::Settings::Get().Override("server.report_url", nullptr);
        CoreTest::TearDown();
    }
    std::filesystem::path m_store;
};

} // namespace

TEST_F(OnlineTest, WebRequestIsSentItsResendCountPlusOneTimesThenReportsTheBody) {
    struct Case {
        int status;
        int resend;
        int attempts;
        bool ok;
    };
    // A failing request is tried once plus its re-send count, so 500 with 3 re-sends gives 4 hits.
    // A success ends the series at once: 200 with 3 re-sends gives 1 hit.
    for (const Case& c : {Case{500, 1, 2, false}, Case{500, 3, 4, false}, Case{404, 0, 1, false}, Case{200, 3, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.status) + " resend " + std::to_string(c.resend));
        NetJournal::Clear();
        // A new server for each case starts the hit count at zero.
        CountingServer server(c.status);
        std::vector<std::string> successes, errors;
        auto request = WebRequest::Create(
            server.Url("/www/tamsel/upload.php?token=hidden"), {{"a", "1"}},
            [&](const std::string& body) { successes.push_back(body); },
            [&](const std::string& body) { errors.push_back(body); });
        request->SetErrorReSendNum(c.resend);
        request->Start();
        request.reset(); // the transfer keeps it alive
        DrainHttp();
        EXPECT_EQ(server.Hits(), c.attempts);
        EXPECT_EQ(successes.size(), c.ok ? 1u : 0u);
        // However many attempts fail, the error callback runs once, with the body of the answer.
        ASSERT_EQ(errors.size(), c.ok ? 0u : 1u);
        if (!c.ok) {
            EXPECT_EQ(errors[0], "{\"msg\":\"down\"}");
        }
        const auto entries = NetJournal::Entries();
        // The journal gets an entry for each attempt, not one for each request.
        ASSERT_EQ(entries.size(), static_cast<size_t>(c.attempts));
        EXPECT_EQ(entries.back().method, "POST");
        EXPECT_EQ(entries.back().path, "/www/tamsel/upload.php") << "no query string, so no secret";
        EXPECT_EQ(entries.back().status, c.status);
    }
}

TEST_F(OnlineTest, AStoppedRequestNeverCallsBack) {
    CountingServer server(200);
    bool called = false;
    auto request = WebRequest::Create(server.Url("/x"), [&](const std::string&) { called = true; },
                                      [&](const std::string&) { called = true; });
    request->Start();
    // Stopped before any frame has run. The test watches only the callbacks and makes no claim on
    // whether the server was reached.
    request->Stop();
    DrainHttp();
    EXPECT_FALSE(called);
}

TEST_F(OnlineTest, JournalKeepsTheLastTwoHundredPaths) {
    // 250 entries into room for 200 push out the oldest 50, p0 to p49, so p50 is in front. Host,
    // port and the part after # are cut from each address.
    for (int i = 0; i < 250; ++i) NetJournal::Record("GET", "http://h:1/p" + std::to_string(i) + "#f", 200);
    const auto entries = NetJournal::Entries();
    ASSERT_EQ(entries.size(), NetJournal::kCapacity);
    EXPECT_EQ(entries.front().path, "/p50");
    EXPECT_EQ(entries.back().path, "/p249");
    // An address without a path is recorded as the root.
    EXPECT_EQ(NetJournal::PathOf("http://h:1"), "/");
}

TEST_F(OnlineTest, FirstImpressionAfterInstallIsNotReportedTheSecondIs) {
    srv::Server server;
    srv::ServerConfig config;
    config.storeUrl = "sqlite:" + StoreFile();
    config.settings = {{"secret", "unit-test-secret-0123456789abcdef"}, {"threads", 2}};
    const int port = server.Start(config);
    eng::Settings::Get().Override("server.report_url", "http://127.0.0.1:" + std::to_string(port));
    // The installed service takes ownership of the session manager and answers the Reporting calls
    // below.
    Services::Install(std::make_unique<SessionManager>());

    Services::Reporting().AdShow("Interstitial", "Inter_Complete");
    DrainHttp();
    // The first impression only raises the stored counter from 0 to 1; no report goes out.
    EXPECT_EQ(PlayerPrefsUtil::GetInt(StoredKeys::AdVersion, 0), 1);
    EXPECT_TRUE(server.GetStore()->Reports("impression").empty());

    Services::Reporting().AdShow("RewardedVideo", "Reward_Coins");
    DrainHttp();
    const auto reports = server.GetStore()->Reports("impression");
    ASSERT_EQ(reports.size(), 1u);
    const auto fields = nlohmann::json::parse(reports[0].fieldsJson);
    EXPECT_EQ(fields["ad_type"], "RewardedVideo");
    EXPECT_EQ(fields["ad_platform"], "MainMediation");
    // The second report carries the count reached by the first impression, and carries it as text.
    EXPECT_EQ(fields["ad_version"], "1");
    // The server is a local that ends with this test, before TearDown runs, so the connections are
    // closed here.
    eng::HttpClient::Get().CloseConnections();
}

TEST_F(OnlineTest, PausesOfAnAdNeitherEndNorStartASession) {
    srv::Server server;
    srv::ServerConfig config;
    config.storeUrl = "sqlite:" + StoreFile();
    config.settings = {{"secret", "unit-test-secret-0123456789abcdef"}, {"threads", 2}};
    const int port = server.Start(config);
    eng::Settings::Get().Override("server.report_url", "http://127.0.0.1:" + std::to_string(port));
    // Install data that cannot be parsed still fills the fields, with the site set to Organic.
    // Without this call no session report would go out, and the checks for empty lists would prove
    // nothing.
    SessionRequest::FillInstallFields("not json");
    EXPECT_EQ(PlayerPrefsUtil::GetString(StoredKeys::SessionInstallSite), "Organic");

    SessionManager sessions;
    sessions.SessionStart(); // the app's start
    // While the flag is set, the end of a session is not reported. The next start clears the flag
    // and is not reported either, so one flag covers one pair of calls.
    sessions.adShow = true;
    sessions.SessionEnd();   // the ad opens
    sessions.SessionStart(); // the ad closes
    EXPECT_FALSE(sessions.adShow);
    DrainHttp();
    // Session reports must be joined before the store is read, or an unwanted one could arrive
    // after the check and go unnoticed.
    SessionRequest::JoinReports();
    EXPECT_TRUE(server.GetStore()->Reports("se").empty());
    EXPECT_TRUE(server.GetStore()->Reports("st").empty());

    // With the flag cleared, an ordinary end is reported again. This shows that the silence above
    // came from the ad and not from a broken report path.
    sessions.SessionEnd();
    SessionRequest::JoinReports();
    EXPECT_EQ(server.GetStore()->Reports("se").size(), 1u);
    eng::HttpClient::Get().CloseConnections();
}

TEST_F(OnlineTest, SessionReportsWaitForTheInstallFields) {
    // The install fields are not filled here, in contrast to the test above, so start, end and
    // start again leave the journal empty.
    SessionManager sessions;
    sessions.SessionStart();
    sessions.SessionEnd();
    sessions.SessionStart();
    DrainHttp();
    SessionRequest::JoinReports();
    EXPECT_TRUE(NetJournal::Entries().empty());
}

TEST(OnlineRules, SessionSecondsRoundHalvesAwayFromZero) {
    // Rounding halves to the nearest even number would give 2 here, and 0 for 0.5.
    EXPECT_EQ(SessionManager::RoundSeconds(2.5), 3);
    EXPECT_EQ(SessionManager::RoundSeconds(2.49), 2);
    EXPECT_EQ(SessionManager::RoundSeconds(0.5), 1);
    EXPECT_EQ(SessionManager::RoundSeconds(0.0), 0);
}

TEST(OnlineRules, ConsentFlagIsReadAfterItsKey) {
    struct Case {
        const char* answer;
        bool flag;
    };
    // Spaces between the colon and the value are allowed. An answer cut off after the colon, one
    // without the key and an empty one all read as false.
    for (const Case& c : {Case{R"({"is_request_in_eea_or_unknown":true})", true},
                          Case{R"({"is_request_in_eea_or_unknown":   true})", true},
                          Case{R"({"is_request_in_eea_or_unknown":false})", false},
                          Case{R"({"is_request_in_eea_or_unknown":)", false}, Case{R"({"other":true})", false},
                          Case{"", false}}) {
        EXPECT_EQ(GDPRConsent::ParseFlag(c.answer), c.flag) << c.answer;
    }
}

TEST(OnlineRules, TheLoginAnswerIsLoggedWithoutItsToken) {
    EXPECT_EQ(NetModule::HideToken(R"({"uid":1,"token":"1.2.abc","x":2})"), R"({"uid":1,"token":"***","x":2})");
    EXPECT_EQ(NetModule::HideToken(R"({"uid":1})"), R"({"uid":1})");
    // This text is no valid JSON and its token has no closing quote, yet the token must still not
    // reach the log. Hiding therefore can't depend on a successful parse.
    EXPECT_EQ(NetModule::HideToken(R"(broken "token":"1.2.abc)").find("abc"), std::string::npos);
}

TEST(OnlineRules, LoginAnswersNameAnAccountOrAreNotLogins) {
    // The uid arrives as a number but the login time as text, and the time stays text after
    // decoding.
    const auto ok = NetModule::DecodeLogin(R"({"role_id":"d","uid":7,"login_time":"1766491200","token":"7.1.ab"})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->uid, 7);
    EXPECT_EQ(ok->token, "7.1.ab");
    EXPECT_EQ(ok->login_time, "1766491200");
    // A uid beyond int would have been cut to somebody else's (fuzz/regressions/login_answer).
    std::ifstream in(std::string(WT_SOURCE_DIR) + "/fuzz/regressions/login_answer/uid_beyond_int");
    const std::string beyond((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened also reads as empty, and would then be refused for the wrong
    // reason.
    ASSERT_FALSE(beyond.empty());
    // Besides the stored sample, these are 2^64-1 as uid, a zero uid, an empty role id, an empty
    // token and a page that is not JSON. Each yields no login rather than one with gaps.
    for (const std::string& text : {beyond, std::string(R"({"role_id":"d","uid":18446744073709551615,"token":"t"})"),
                                    std::string(R"({"role_id":"d","uid":0,"token":"t"})"),
                                    std::string(R"({"role_id":"","uid":7,"token":"t"})"),
                                    std::string(R"({"role_id":"d","uid":7,"token":""})"), std::string("<html>")})
        EXPECT_FALSE(NetModule::DecodeLogin(text)) << text;
    EXPECT_EQ(NetModule::DecodeSyncedDay(R"({"date_time":"2026-12-23"})"), "2026-12-23");
    // The day may come as a number; it is turned into text digit by digit, without dashes being
    // added.
    EXPECT_EQ(NetModule::DecodeSyncedDay(R"({"date_time":20261223})"), "20261223");
    EXPECT_FALSE(NetModule::DecodeSyncedDay(R"({"code":0})"));
}

TEST(OnlineRules, RankListAnswersDecodeAndGarbageIsRefused) {
    RankListData list;
    EXPECT_FALSE(NetModule::DecodeRankList("<html>", list));
    // The stray 7 among the rows is dropped without refusing the list, so one row remains. The own
    // entry is accepted although it has no score or name.
    ASSERT_TRUE(NetModule::DecodeRankList(
        R"({"rank_type":"WeekRank","rank_list":[{"uid":3,"rank":1,"score":90,"name":"A","head_url":"h"},7],"self_rank":{"uid":3,"rank":1}})",
        list));
    EXPECT_EQ(list.rank_type, "WeekRank");
    ASSERT_EQ(list.rank_list.size(), 1u);
    EXPECT_EQ(list.rank_list[0].score, 90);
    EXPECT_EQ(list.self_rank.uid, 3);
}

TEST(OnlineRules, CountryComesFromTheLocaleAndCampaignsInListOrder) {
    EXPECT_EQ(LocalDeviceBridge::CountryOfLocale("en_US.UTF-8"), "US");
    // The country is the part after the underscore, put in upper case and without the encoding. A
    // locale without that part gives an empty country.
    EXPECT_EQ(LocalDeviceBridge::CountryOfLocale("de_at"), "AT");
    EXPECT_EQ(LocalDeviceBridge::CountryOfLocale("C"), "");
    const std::vector<std::string> markers = {"wtm-fb", "wtm-ggl"};
    // The order of the markers decides, not their place in the text: wtm-ggl comes first in the
    // text, but wtm-fb is first in the list.
    EXPECT_EQ(AttributionHandler::FindCampaign("x wtm-ggl y wtm-fb", markers), "wtm-fb");
    EXPECT_EQ(AttributionHandler::FindCampaign("organic", markers), "");
}

TEST_F(OnlineTest, BannerLevelIsTenThousandUntilAnUpdateThenTheServedValueOrZero) {
    RemoteSettingProvider remote;
    EXPECT_FALSE(remote.IsBannerVisible(9999));
    // The limit itself is already visible; only levels below it hide the banner.
    EXPECT_TRUE(remote.IsBannerVisible(10000));
    EXPECT_EQ(remote.InterstitalAdStep(), 2);
    EXPECT_FALSE(remote.Apply("not json"));
    EXPECT_FALSE(remote.IsBannerVisible(9999)) << "a bad document changes nothing";
    EXPECT_TRUE(remote.Apply(R"({"BannerLimitLevel":7,"InterstitalAdStep":1})"));
    EXPECT_FALSE(remote.IsBannerVisible(6));
    EXPECT_TRUE(remote.IsBannerVisible(7));
    EXPECT_EQ(remote.InterstitalAdStep(), 1);
    // An empty object is a valid update, unlike text that is not JSON. The missing limit is stored
    // as 0 and does not keep the 7 from before.
    EXPECT_TRUE(remote.Apply("{}"));
    EXPECT_TRUE(remote.IsBannerVisible(1)) << "an update without the key allows every level";
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(PlayerPrefsUtil::GetInt(StoredKeys::BannerLimitLevel, -1), 0);
    // Numbers past INT64_MAX are not read as the negative numbers they would wrap to (fuzz/regressions/remote_settings).
    std::ifstream in(std::string(WT_SOURCE_DIR) + "/fuzz/regressions/remote_settings/unsigned_wraps_negative");
    const std::string wrapped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The document as a whole is accepted; only the number out of range is not taken over as a
    // negative limit.
    EXPECT_TRUE(remote.Apply(wrapped));
    EXPECT_EQ(PlayerPrefsUtil::GetInt(StoredKeys::BannerLimitLevel, -1), 0);
    EXPECT_EQ(remote.InterstitalAdStep(), 1);
}

TEST_F(OnlineTest, ConsentLookupEndsOnceEvenWhenItFails) {
    CountingServer down(500);
    eng::Settings::Get().Override("server.consent_url", down.Url("/consent/config.json"));
    GDPRConsent& consent = GDPRConsent::Instance();
    // The consent object is one for the whole process and keeps its state, so this holds only
    // while no earlier lookup has ended.
    EXPECT_TRUE(consent.IsGDPRUnknow());
    consent.Request();
    DrainHttp();
    EXPECT_EQ(down.Hits(), 2) << "one re-send";
    // A failed lookup also settles the question, so whoever waits for the answer is not held up
    // for good.
    EXPECT_FALSE(consent.IsGDPRUnknow());
    consent.Request();
    DrainHttp();
    EXPECT_EQ(down.Hits(), 2) << "never asked again";
    // TearDown does not know this key, so the test clears it itself.
    eng::Settings::Get().Override("server.consent_url", nullptr);
}

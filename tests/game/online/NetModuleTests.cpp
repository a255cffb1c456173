#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/EventName.h"
#include "core/TimeUtil.h"
#include "core/services/Services.h"
#include "engine/net/Http.h"
#include "engine/util/Settings.h"
#include "online/LocalSdk.h"
#include "online/NetJournal.h"
#include "online/NetModule.h"
#include "server/Dates.h"
#include "server/Server.h"
#include "server/Store.h"
#include "tests/game/data/PlayerDataTestSupport.h"

namespace {

/// The game server client against the real server on loopback, with the fixture's data folder and clock.
class NetModuleTest : public playertest::PlayerDataTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the store path and the clock reading below depend
        // on its data folder and clock.
        playertest::PlayerDataTest::SetUp();
        NetJournal::Clear();
        eng::HttpClient::SetObserver(&NetJournal::Record);
        srv::ServerConfig config;
        config.storeUrl = "sqlite:" + eng::DataDir::File("server.db");
        config.settings = {{"secret", "net-module-test-secret-0123456789"}, {"threads", 2}, {"rank_cache_seconds", 0}};
        // The server's clock is frozen at this second: the lambda holds a copy, so a test that
        // skips the game's clock moves the client alone.
        const std::int64_t now = eng::Clock::NowSeconds();
        config.clock = [now] { return now; };
        const int port = m_server.Start(config);
        eng::Settings& s = eng::Settings::Get();
        s.Override("network.reachable", true);
        s.Override("server.game_url", "http://127.0.0.1:" + std::to_string(port));
        s.Override("device.advertising_id", "ad-123");
        Services::Install(std::make_unique<LocalDeviceBridge>());
    }
    void TearDown() override {
        // The client's open connections are closed before the server stops; the test that restarts
        // the server keeps the same order.
        eng::HttpClient::Get().CloseConnections();
        m_server.Stop();
        eng::HttpClient::SetObserver(nullptr);
        eng::Settings& s = eng::Settings::Get();
        // Hands back each key that SetUp overrode. A key added there belongs in this list too, or
        // it leaks into later tests.
        for (const char* key : {"network.reachable", "server.game_url", "device.advertising_id"}) s.Override(key, nullptr);
        Services::ResetToAbsent();
        playertest::PlayerDataTest::TearDown();
    }
    static void Drain() {
        // The limit is real time, not the game's clock, which tests move. Running out of it raises
        // no failure here; a stuck request shows up in the expectations that follow.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (eng::HttpClient::Get().PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static int Sent(const std::string& path) {
        int n = 0;
        // Counts exact path matches. The journal holds a limited number of entries, so this suits
        // short tests only.
        for (const auto& e : NetJournal::Entries()) n += e.path == path ? 1 : 0;
        return n;
    }
    srv::Server m_server;
    NetModule m_net;
};

} // namespace

TEST_F(NetModuleTest, AFreshInstallLogsInWithTheAdvertisingIdAndKeepsTheDaysPlayedBeforeIt) {
    Player().SetIntelligenceNum(40);
    Player().SetDateAddIntelligenceNum(40); // played before the first login went through
    // The single call leads to both the login and the upload, since no login has happened yet.
    m_net.UploadScore();                   // needs a login first: it logs in, then uploads
    Drain();
    ASSERT_TRUE(m_net.IsLogin());
    EXPECT_EQ(Player().PID(), "ad-123");
    EXPECT_GT(Player().UID(), 0);
    EXPECT_EQ(Sent(NetModule::kLoginPath), 1);
    const auto player = m_server.GetStore()->FindPlayer(Player().UID());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->totalScore, 40);
    // The week is looked up with the same clock reading the server was started with, so both sides
    // name the same week.
    const auto week = m_server.GetStore()->SelfWeek(Player().UID(), srv::WeekKey(eng::Clock::NowSeconds()));
    ASSERT_TRUE(week);
    EXPECT_EQ(week->score, 40);
    EXPECT_TRUE(DBManager::Instance().QueryUploadErrorDateScore().empty()) << "the day is synchronised";

    m_net.Login(nullptr);
    Drain();
    EXPECT_EQ(Sent(NetModule::kLoginPath), 1) << "one login per run";
}

TEST_F(NetModuleTest, RankListsAreReusedForFiveMinutesAfterTheLastFreshLoad) {
    int refreshes = 0;
    std::string lastType;
    // The event is raised for a reused list as well, so this counter runs ahead of the number of
    // requests.
    EventManager::Instance().RegisterEvent(EventName::UI_EVENT_REFRESH_RANKLIST,
                                           EventDelegateCallback(this, "count", [&](const EventInfo& e) {
                                               ++refreshes;
                                               lastType = std::any_cast<RankListData>(e.Value).rank_type;
                                           }));
    Player().SetIntelligenceNum(5);
    m_net.LoadRankList(RankType::AllRank);
    Drain();
    // Within the cache time: the second load raises the event again but sends nothing, giving one
    // request and two refreshes.
    m_net.LoadRankList(RankType::AllRank);
    Drain();
    EXPECT_EQ(Sent(NetModule::kRankListPath), 1);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(lastType, "AllRank");

    // The two list types are cached apart, so the first weekly load needs its own request.
    m_net.LoadRankList(RankType::WeekRank);
    Drain();
    EXPECT_EQ(Sent(NetModule::kRankListPath), 2);
    EXPECT_EQ(lastType, "WeekRank");

    // One second past the cache time makes both lists stale: requests go from 2 to 4 and refreshes
    // from 3 to 5.
    eng::Clock::Skip(NetModule::kRankCacheSeconds + 1);
    m_net.LoadRankList(RankType::AllRank);
    m_net.LoadRankList(RankType::WeekRank);
    Drain();
    EXPECT_EQ(Sent(NetModule::kRankListPath), 4) << "both lists are fetched again";
    EXPECT_EQ(refreshes, 5);
}

TEST_F(NetModuleTest, ARefusedTokenEndsTheLoginAndTheNextUploadLogsInAgain) {
    Player().SetIntelligenceNum(10);
    m_net.UploadScore();
    Drain();
    ASSERT_TRUE(m_net.IsLogin());
    // The server comes back with another secret: the token it issued before is no longer valid.
    eng::HttpClient::Get().CloseConnections();
    m_server.Stop();
    srv::ServerConfig config;
    // The same store file as before, so the account and its 10 points survive the restart.
    config.storeUrl = "sqlite:" + eng::DataDir::File("server.db");
    config.settings = {{"secret", "another-secret-of-the-restarted-one"}, {"threads", 2}};
    const std::int64_t now = eng::Clock::NowSeconds();
    config.clock = [now] { return now; };
    const int port = m_server.Start(config);
    // The restarted server may listen on another port, so the client's address is set again.
    eng::Settings::Get().Override("server.game_url", "http://127.0.0.1:" + std::to_string(port));

    Player().SetIntelligenceNum(20);
    // This upload still carries the old token. Its refusal ends the login without a retry, so the
    // server's total stays at 10; the next call logs in and brings it to 20.
    m_net.UploadScore();
    Drain();
    EXPECT_FALSE(m_net.IsLogin());
    EXPECT_EQ(m_server.GetStore()->FindPlayer(Player().UID())->totalScore, 10);
    m_net.UploadScore();
    Drain();
    EXPECT_TRUE(m_net.IsLogin());
    EXPECT_EQ(m_server.GetStore()->FindPlayer(Player().UID())->totalScore, 20);
    EXPECT_EQ(Sent(NetModule::kLoginPath), 2);
}

TEST_F(NetModuleTest, NameAvatarAndBalanceReachTheAccount) {
    Player().SetName("Ann");
    Player().SetHeadUrl("head_03");
    Player().UpdateBalance(1.25);
    m_net.UploadNameHeadUrl(); // logs in first
    Drain();
    // Sent after the first Drain, when the login is complete and the account exists.
    m_net.UploadBalance();
    Drain();
    const auto player = m_server.GetStore()->FindPlayer(Player().UID());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name, "Ann");
    EXPECT_EQ(player->headUrl, "head_03");
    EXPECT_EQ(player->balance, Player().BalanceText());
}

TEST_F(NetModuleTest, WithoutReachabilityNothingIsSent) {
    // Must be set before the first call. Not even a login attempt may reach the journal.
    eng::Settings::Get().Override("network.reachable", false);
    m_net.Login(nullptr);
    m_net.UploadScore();
    m_net.LoadRankList(RankType::AllRank);
    Drain();
    EXPECT_TRUE(NetJournal::Entries().empty());
    EXPECT_FALSE(m_net.IsLogin());
}

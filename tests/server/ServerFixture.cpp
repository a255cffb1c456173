/*
 * Runs a real server on loopback for each test and talks to it over HTTP with form posts. SetUp
 * fixes the clock, makes a temporary folder, picks the store and hands over to Restart, which
 * builds the settings, starts the server and points a new client at its port. Login yields the
 * Session whose uid and token the later requests carry. The server reads time from m_now, so a
 * test moves the day by storing to it.
 */
#include "tests/server/ServerFixture.h"

#include <cstdlib>
#include <memory>

#include "server/Dates.h"
#include "server/ScratchPostgres.h"

namespace srv::test {

std::int64_t At(const std::string& day, int hour, int minute, int second) {
    return ParseDayKey(day).value() * 86400 + hour * 3600 + minute * 60 + second;
}

std::string NewPostgresStore() {
    // The pointer is set only after construction succeeds, so a throw leaves it null and the next
    // call tries again.
    static std::unique_ptr<ScratchPostgres> s_cluster;
    if (!s_cluster)
        s_cluster = std::make_unique<ScratchPostgres>();
    return s_cluster->NewDatabase();
}

void ServerFixture::SetUp() {
    m_now = At("2026-12-23", 12);
    std::string pattern = (std::filesystem::temp_directory_path() / "wt-server-XXXXXX").string();
    // mkdtemp replaces the X characters inside the string itself, so pattern holds the real folder
    // name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    if (GetParam() == "sqlite")
        m_storeUrl = "sqlite:" + (m_dir / "server.db").string();
    else
        m_storeUrl = NewPostgresStore();
    Restart();
}

void ServerFixture::TearDown() {
    // The client goes before the server it is connected to, and the folder last, once the server
    // has stopped using the sqlite file. The error_code overload keeps a failed removal from
    // throwing.
    m_client.reset();
    m_server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void ServerFixture::Restart(const eng::Json& extraSettings) {
    m_client.reset();
    m_server.Stop();
    // The defaults are assigned anew each time, so extras from an earlier Restart do not carry
    // over.
    m_settings = {{"secret", "test-secret"},      {"dictionary_api_key", "k3y"}, {"day_score_cap", 1000},
                  {"rank_cache_seconds", 0},      {"threads", 8},                {"token_ttl_seconds", 3600},
                  {"max_body_bytes", 4096}};
    m_settings.update(extraSettings);
    ServerConfig config;
    config.storeUrl = m_storeUrl;
    config.settings = m_settings;
    // The clock reads m_now at each call, possibly from server threads, which is why the field is
    // atomic.
    config.clock = [this] { return m_now.load(); };
    const int port = m_server.Start(config);
    m_client = std::make_unique<httplib::Client>("127.0.0.1", port);
    m_client->set_read_timeout(10);
}

httplib::Result ServerFixture::Post(const std::string& path, const httplib::Params& form) {
    auto r = m_client->Post(path.c_str(), form);
    EXPECT_TRUE(r) << "no answer from " << path;
    return r;
}

eng::Json ServerFixture::PostJson(const std::string& path, const httplib::Params& form, int status) {
    auto r = Post(path, form);
    if (!r)
        return {};
    // A wrong status is recorded without returning, so the body is still decoded for the caller.
    EXPECT_EQ(r->status, status) << path << ": " << r->body;
    auto j = eng::ParseJson(r->body);
    EXPECT_TRUE(j) << "not JSON: " << r->body;
    return j ? *j : eng::Json();
}

Session ServerFixture::Login(const std::string& roleId, std::int64_t total, const std::string& name) {
    const eng::Json j = PostJson("/www/tamsel/login.php", {{"role_id", roleId},
                                                           {"isnew_player", "1"},
                                                           {"name", name},
                                                           {"head_url", ""},
                                                           {"total_score", std::to_string(total)},
                                                           {"level", "1"},
                                                           {"balance", "0"},
                                                           {"balance_level", "1"},
                                                           {"balance_config", "0"},
                                                           {"platform", "android"},
                                                           {"version", "1.0"}});
    // A missing uid becomes 0 and a missing token an empty string.
    return {j.value("uid", std::int64_t{0}), j.value("token", std::string())};
}

eng::Json ServerFixture::SyncScore(const Session& s, std::int64_t total, std::int64_t dayScore, int status) {
    return PostJson("/www/tamsel/upload.php",
                    {{"uid", std::to_string(s.uid)},
                     {"cmd", "SyncScore"},
                     {"total_score", std::to_string(total)},
                     {"date_time", DayKey(m_now)},
                     {"date_score", std::to_string(dayScore)},
                     {"level", "3"},
                     {"token", s.token}},
                    status);
}

eng::Json ServerFixture::Rank(const Session& s, const std::string& type) {
    return PostJson("/www/tamsel/rank_list.php",
                    {{"uid", std::to_string(s.uid)}, {"rank_type", type}, {"token", s.token}});
}

} // namespace srv::test

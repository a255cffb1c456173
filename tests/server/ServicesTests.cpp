/*
 * Checks the server's smaller endpoints and its life cycle: consent and remote settings documents,
 * range headers, refused configurations, dictionary definitions and shutdown on a signal. Most
 * requests go through the fixture's server and client. Tests that need another configuration start
 * their own Server on a separate sqlite file in m_dir, and the signal test runs the built program
 * as a child process. The definitions test is compiled only when WT_SERVER_DICTIONARY is defined.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/util/Log.h"
#include "server/ScratchPostgres.h"
#include "server/Server.h"
#include "tests/server/ServerFixture.h"

#ifdef WT_SERVER_DICTIONARY
#include "server/dictionary/Dictionary.h"
#endif

// Handed to posix_spawn so that the child inherits this process's environment.
extern char** environ;

namespace srv::test {
namespace {

using eng::Json;

class Services : public ServerFixture {};

// A body that is not JSON comes back as a null value without failing by itself. Callers that only
// care about the status can therefore ignore the result.
Json GetJson(httplib::Client& client, const std::string& path, int status = 200) {
    auto r = client.Get(path.c_str());
    EXPECT_TRUE(r);
    if (!r)
        return {};
    EXPECT_EQ(r->status, status) << path << ": " << r->body;
    return eng::ParseJson(r->body).value_or(Json());
}

TEST_P(Services, ConsentAndRemoteSettingsDocumentsCarryTheSettings) {
    auto r = m_client->Get(kConsentPath);
    ASSERT_TRUE(r);
    // The game looks for the flag by its exact text, so the key and colon must be adjacent.
    EXPECT_NE(r->body.find("\"is_request_in_eea_or_unknown\":false"), std::string::npos) << r->body;
    EXPECT_EQ(GetJson(*m_client, kRemoteSettingsPath),
              (Json{{"BannerLimitLevel", 10000}, {"InterstitalAdStartLevel", 5}, {"InterstitalAdStep", 2}}));

    // Restart replaces m_client, so the requests below must go through the member again and not
    // through a reference taken earlier.
    Restart({{"consent_in_eea_or_unknown", true},
             {"remote_settings", {{"BannerLimitLevel", 12}, {"InterstitalAdStartLevel", 7}, {"InterstitalAdStep", 1}}}});
    EXPECT_EQ(GetJson(*m_client, kConsentPath), (Json{{"is_request_in_eea_or_unknown", true}}));
    EXPECT_EQ(GetJson(*m_client, kRemoteSettingsPath),
              (Json{{"BannerLimitLevel", 12}, {"InterstitalAdStartLevel", 7}, {"InterstitalAdStep", 1}}));
}

TEST_P(Services, ARangeHeaderStillGetsTheWholeJsonAnswer) {
    // Found by fuzzing (fuzz/regressions/server_requests): httplib cut the answer to the range and kept status 200.
    for (const char* range : {"bytes=0-3", "bytes=2-9,20-30"}) {
        // The first header asks for one range and the second for two. Were "bytes=0-3" honoured,
        // only four bytes of the document would arrive and parsing would fail.
        const httplib::Headers headers = {{"Range", range}};
        auto consent = m_client->Get(kConsentPath, headers);
        ASSERT_TRUE(consent);
        EXPECT_EQ(consent->status, 200);
        EXPECT_TRUE(eng::ParseJson(consent->body)) << range << ": " << consent->body;
        auto login = m_client->Post("/www/tamsel/login.php", headers, httplib::Params{{"role_id", "ranged"}});
        ASSERT_TRUE(login);
        EXPECT_EQ(login->status, 200);
        const auto j = eng::ParseJson(login->body);
        ASSERT_TRUE(j) << range << ": " << login->body;
        EXPECT_TRUE(j->contains("token"));
    }
}

TEST_P(Services, UnusableSettingsOrStoresStopTheStartWithAReason) {
    // The first two cases pair a bad setting with a usable sqlite path, so the setting alone must
    // cause the throw. The last two pair empty settings with an unknown scheme and with a path
    // whose parent folder does not exist.
    const std::vector<std::pair<Json, std::string>> cases = {
        {Json{{"threads", "many"}}, "sqlite:" + (m_dir / "a.db").string()},
        {Json{{"remote_settings", {{"InterstitalAdStep", -1}}}}, "sqlite:" + (m_dir / "b.db").string()},
        {Json::object(), "mysql://x"},
        {Json::object(), "sqlite:" + (m_dir / "no" / "such" / "dir.db").string()},
    };
    for (const auto& [settings, store] : cases) {
        Server other;
        ServerConfig config;
        config.settings = settings;
        config.storeUrl = store;
        EXPECT_THROW(other.Start(config), std::runtime_error) << settings.dump() << " " << store;
        // A failed start must not leave the server reporting that it runs.
        EXPECT_FALSE(other.Running());
    }
}

#ifdef WT_SERVER_DICTIONARY
TEST_P(Services, DefinitionsNeedTheApiKeyAndAnswerAnArray) {
    // Declared before the server because the configuration holds only a pointer to it. Locals are
    // destroyed in reverse order, so the server is gone before the dictionary.
    const Dictionary dictionary(Dictionary::DefaultWordnetDir(), Dictionary::DefaultGlossaryPath());
    Server server;
    ServerConfig config;
    config.storeUrl = "sqlite:" + (m_dir / "dict.db").string();
    config.settings = {{"dictionary_api_key", "k3y"}};
    config.dictionary = &dictionary;
    httplib::Client client("127.0.0.1", server.Start(config));

    GetJson(client, "/v4/word.json/cat/definitions?limit=10&api_key=wrong", 401);
    GetJson(client, "/v4/word.json/cat/definitions?limit=10", 401);
    // The extra query parameters must not disturb the answer, and limit=2 must cut it to exactly
    // two entries.
    const Json cats = GetJson(client, "/v4/word.json/cat/definitions?limit=2&includeRelated=false&useCanonical=false"
                                      "&sourceDictionaries=wiktionary&includeTags=false&api_key=k3y");
    ASSERT_TRUE(cats.is_array());
    ASSERT_EQ(cats.size(), 2u);
    EXPECT_EQ(cats[0]["word"], "cat");
    EXPECT_FALSE(cats[0]["partOfSpeech"].get<std::string>().empty());
    EXPECT_FALSE(cats[0]["text"].get<std::string>().empty());
    // An unknown word is a normal answer, status 200 with an empty array, while a limit that is
    // not a number gives 400.
    EXPECT_EQ(GetJson(client, "/v4/word.json/qzxqzx/definitions?api_key=k3y"), Json::array());
    GetJson(client, "/v4/word.json/cat/definitions?limit=many&api_key=k3y", 400);
}
#endif

TEST_P(Services, AMissingPostgresqlInstallationFailsLoudly) {
    // The PostgreSQL half of the suite must fail, not skip, on a machine without the server binaries.
    const char* before = std::getenv("WT_PG_BIN");
    // Copied because setenv may invalidate the pointer that getenv returned. Below, that pointer
    // only tells whether the variable was set at all.
    const std::string saved = before ? before : "";
    setenv("WT_PG_BIN", (m_dir / "no-postgres").c_str(), 1);
    // EXPECT_THROW does not leave the test, so the environment is restored for later tests even
    // when the expectation fails.
    EXPECT_THROW(ScratchPostgres cluster, std::runtime_error);
    if (before)
        setenv("WT_PG_BIN", saved.c_str(), 1);
    else
        unsetenv("WT_PG_BIN");
}

TEST_P(Services, TheDictionaryEndpointWithoutADictionaryAnswersUnavailable) {
    // With no dictionary the right key gets 503 but a wrong one still gets 401, so the key is
    // checked first.
    GetJson(*m_client, "/v4/word.json/cat/definitions?api_key=k3y", 503);
    GetJson(*m_client, "/v4/word.json/cat/definitions?api_key=nope", 401);
    EXPECT_TRUE(eng::Log::RecentContains("api_key=***"));
    EXPECT_FALSE(eng::Log::RecentContains("k3y"));
}

TEST_P(Services, TheProgramStopsCleanlyOnSigterm) {
    const std::string store = "sqlite:" + (m_dir / "cli.db").string();
    const std::string out = (m_dir / "cli.out").string();
    std::vector<std::string> args = {WT_BUILD_DIR "/wordtamsel-server", "--listen", "127.0.0.1:0", "--store", store};
    // posix_spawn wants a null-terminated array of mutable char pointers. They point into args,
    // which must not change until the spawn is done.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's standard output to a file, which is how the parent learns the port: the
    // child listens on port 0 and the system picks a free one.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    int port = 0;
    // Polls every 10 ms for at most 500 rounds, about five seconds. A file that is missing or does
    // not yet start with the expected line leaves port at 0 and the loop goes on.
    for (int i = 0; i < 500 && port == 0; ++i) {
        usleep(10000);
        if (FILE* f = std::fopen(out.c_str(), "r")) {
            if (std::fscanf(f, "listening on 127.0.0.1:%d", &port) != 1)
                port = 0;
            std::fclose(f);
        }
    }
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto r = client.Post("/www/tamsel/login.php", httplib::Params{{"role_id", "cli"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);

    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A process killed by the signal would not count as exited, so this shows that the program
    // handled SIGTERM and returned by itself.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // What it answered before the signal is in its store.
    ServerConfig config;
    // waitpid has already returned, so the child no longer has the store open when this server
    // starts on it. The same role must then get the same uid.
    config.storeUrl = store;
    Server again;
    httplib::Client next("127.0.0.1", again.Start(config));
    auto login = next.Post("/www/tamsel/login.php", httplib::Params{{"role_id", "cli"}});
    ASSERT_TRUE(login);
    EXPECT_EQ(eng::ParseJson(login->body).value()["uid"], eng::ParseJson(r->body).value()["uid"]);
}

// The lambda turns the parameter into the test name suffix, giving names such as
// Sqlite/Services.ARangeHeaderStillGetsTheWholeJsonAnswer/sqlite.
INSTANTIATE_TEST_SUITE_P(Sqlite, Services, ::testing::Values("sqlite"), [](const auto& info) { return info.param; });

} // namespace
} // namespace srv::test

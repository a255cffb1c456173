/*
 * Plays the game against its embedded server, a deliberately broken one, a real one on a local
 * port, and with the network off. Settings go to a file that is handed to the game on its command
 * line, and the script waits for "netidle" before it reads results, so that replies have had time
 * to arrive. The outcome is checked from two sides: the game's own dumps and preferences, and the
 * rows in the server's store. The store is opened by the test once the game run has returned. Runs
 * on one GameRun keep their data, which the tests about logging in again and reporting once depend
 * on.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/Dates.h"
#include "server/Server.h"
#include "server/Store.h"
#include "tests/scenario/ScenarioSupport.h"

namespace {

using nlohmann::json;

constexpr const char* kToHome = "wait 3\nnetidle\n";

// Reads the answers from the game's own level data, so the script follows the level if its words
// change. The result is empty if no level is named "1", and then nothing would be swiped.
std::vector<std::string> LevelOneAnswers() {
    json doc = json::parse(GameRun::Read(std::string(WT_SOURCE_DIR) + "/assets/CrossGameLevel/game_data_english.json"));
    for (const auto& country : doc["countryList"])
        for (const auto& scenery : country["sceneryList"])
            for (const auto& l : scenery["levelList"])
                if (l["level"] == "1") {
                    std::string text = l["answerLayout"];
                    // Drops everything up to and including the second underscore: a text shaped
                    // like "x_y_CAT,0|DOG,1" leaves "CAT,0|DOG,1". With fewer than two underscores
                    // the search gives npos, npos + 1 wraps to 0, and the text is kept whole.
                    text = text.substr(text.find('_', text.find('_') + 1) + 1);
                    std::vector<std::string> out;
                    std::stringstream in(text);
                    // Splits at "|" and keeps what stands before the first comma, so the example
                    // gives CAT and DOG. An item without a comma is kept as it is.
                    for (std::string item; std::getline(in, item, '|');) out.push_back(item.substr(0, item.find(',')));
                    return out;
                }
    return {};
}

/// Plays level 1 to its complete screen and waits for the network.
std::string SolveLevelOne() {
    // The pause after each swipe lets the word be taken before the next one starts, and the last 5
    // s cover the way to the complete screen, where the score is sent.
    std::string script = "play cross 1\nwait 2\n";
    for (const auto& w : LevelOneAnswers()) script += "swipe " + w + "\nwait 1\n";
    return script + "wait 5\nnetidle\n";
}

// Path and status must match in the same entry; a failed request to a path does not count as a
// success because another path answered 200.
bool Sent(const json& state, const std::string& path, int status) {
    for (const auto& n : state["net"])
        if (n["path"] == path && n["status"] == status) return true;
    return false;
}

int Count(const json& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// Opens the file that the embedded server keeps below the run's data directory, so it shows what
// the server stored and not what the game believes.
std::unique_ptr<srv::Store> OpenStore(const GameRun& run) {
    return srv::OpenStore("sqlite:" + run.dataDir() + "/server/store.db");
}

std::string WriteSettings(const GameRun& run, const json& settings) {
    const std::string file = run.path("extra-settings.json");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the game reads it. The name is fixed per run directory: a second call replaces the
    // first settings, and a test must finish one run before it writes those of the next.
    std::ofstream(file) << settings.dump();
    return "--settings " + file;
}

/// A game server that answers every request with one status and body.
class BrokenServer {
public:
    BrokenServer(int status, std::string body) {
        // The handlers run on server threads after the constructor has returned, so they hold
        // copies of the status and the body. The pattern ".*" takes any path.
        m_http.Post(".*", [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
        m_http.Get(".*", [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
        // Binding comes before the thread starts, so the port the system picked is known when
        // Url() is called.
        m_port = m_http.bind_to_any_port("127.0.0.1");
        // Listening blocks, hence the thread. The constructor returns only once the server is
        // running, so a game started right afterwards can connect.
        m_thread = std::thread([this] { m_http.listen_after_bind(); });
        while (!m_http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BrokenServer() {
        // Stopping makes the listening call return; without it the join would wait forever, and a
        // thread destroyed before it is joined would end the test program.
        m_http.stop();
        m_thread.join();
    }
    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    httplib::Server m_http;
    std::thread m_thread;
    int m_port = 0;
};

// Points all five addresses at one server. Game, report and dictionary take the bare base address,
// while consent and remote settings need their full path.
json RemoteAt(const std::string& url) {
    return {{"server",
             {{"mode", "remote"},
              {"game_url", url},
              {"report_url", url},
              {"dictionary_url", url},
              {"consent_url", url + srv::kConsentPath},
              {"remote_settings_url", url + srv::kRemoteSettingsPath}}}};
}

} // namespace

TEST(Online, EmbeddedServerLogsInAtStartKeepsTheScoreAndTheAccountAcrossRuns) {
    GameRun run("online_embedded");
    // The first dump is taken before play and shows the login alone; the second, after level 1,
    // must also show the score upload.
    auto first = run.Run(std::string(kToHome) + "state -\n" + SolveLevelOne() + "state -\npref get PlayerID\npref get PlayerUID\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.size(), 2u);
    EXPECT_TRUE(Sent(first.states[0], "/www/tamsel/login.php", 200)) << first.states[0]["net"].dump();
    EXPECT_EQ(Count(first.states[0]["events"], "LoginResult"), 1);
    const json& solved = first.states[1];
    EXPECT_TRUE(Sent(solved, "/www/tamsel/upload.php", 200)) << solved["net"].dump();
    // The score is kept under "intelligence", and this same number is compared with the total in
    // the server's store.
    const int total = solved["player"]["intelligence"];
    ASSERT_GT(total, 0);
    const std::string roleId = first.Pref("PlayerID");
    const std::string uid = first.Pref("PlayerUID");
    EXPECT_FALSE(roleId.empty());
    // The store starts empty, so the first account gets number 1, which is also the key used for
    // FindPlayer below.
    EXPECT_EQ(uid, "1");
    // No secret reaches the log or the dump.
    const std::string log = GameRun::Read(run.dataDir() + "/logs/game.log");
    // Proves that a token was logged in masked form, so the search for the secret below runs on a
    // log that did record such traffic.
    EXPECT_NE(log.find("\"token\":\"***\""), std::string::npos);
    const std::string secret = GameRun::Read(run.dataDir() + "/server/secret");
    // The first 32 characters are enough to recognise the secret. An empty secret file would fail
    // here, because an empty text is found at position 0.
    EXPECT_EQ(log.find(secret.substr(0, 32)), std::string::npos);

    {
        // The inner block closes the store before the next run starts its embedded server on the
        // same file.
        auto store = OpenStore(run);
        const auto player = store->FindPlayer(1);
        ASSERT_TRUE(player);
        EXPECT_EQ(player->roleId, roleId);
        EXPECT_EQ(player->totalScore, total);
    }

    auto again = run.Run(std::string(kToHome) + "pref get PlayerID\npref get PlayerUID\nstate -\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.Pref("PlayerID"), roleId);
    EXPECT_EQ(again.Pref("PlayerUID"), uid);
    EXPECT_TRUE(Sent(again.states.at(0), "/www/tamsel/login.php", 200));
}

TEST(Online, OffModeSendsNothingAndPlaysTheSame) {
    GameRun off("online_off");
    // The script is the usual one and only the mode differs: the level still counts and the score
    // still grows, but there are no requests, no login event and no store file.
    auto r = off.Run(std::string(kToHome) + SolveLevelOne() + "state -\n",
                     WriteSettings(off, {{"server", {{"mode", "off"}}}}));
    ASSERT_EQ(r.status, 0) << r.err;
    const json& s = r.states.at(0);
    EXPECT_TRUE(s["net"].empty()) << s["net"].dump();
    EXPECT_EQ(s["player"]["current_level"], "2");
    EXPECT_GT(s["player"]["intelligence"].get<int>(), 0);
    EXPECT_EQ(Count(s["events"], "LoginResult"), 0);
    EXPECT_FALSE(std::filesystem::exists(off.dataDir() + "/server/store.db"));
}

TEST(Online, BrokenServerLeavesPlayAloneAndTheDayScoreFollowsTheNextLogin) {
    // Two kinds of failure: an error status, and a status of 200 whose body is not JSON, which a
    // check of the status alone would accept.
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    for (const Case& c : {Case{"500", 500, "{\"code\":500}"}, Case{"garbage", 200, "<html>not json"}}) {
        SCOPED_TRACE(c.name);
        GameRun run(std::string("online_broken_") + c.name);
        json played;
        {
            // The broken server lives only inside this block and is gone before the working one
            // starts; the dump is copied out because it is still needed afterwards.
            BrokenServer broken(c.status, c.body);
            auto r = run.Run(std::string(kToHome) + SolveLevelOne() + "state -\n",
                             WriteSettings(run, RemoteAt(broken.Url())));
            ASSERT_EQ(r.status, 0) << r.err;
            played = r.states.at(0);
        }
        EXPECT_EQ(played["player"]["current_level"], "2");
        const int total = played["player"]["intelligence"];
        EXPECT_GT(total, 0);
        // A failed login is reported each time one is tried (start, then the score upload); garbage is no answer.
        if (c.status == 500) EXPECT_GE(Count(played["events"], "LoginResult"), 1);
        else EXPECT_EQ(Count(played["events"], "LoginResult"), 0);

        // The next run reaches a working server: the login sends the day score that never went out.
        srv::Server server;
        srv::ServerConfig config;
        config.storeUrl = "sqlite:" + run.path("real.db");
        config.settings = {{"secret", "test-secret-of-this-run-0123456789"}, {"threads", 2}, {"rank_cache_seconds", 0}};
        const int port = server.Start(config);
        // The same GameRun is used, so the score earned against the broken server is still in its
        // data. The new settings replace the old ones and point to the port that Start returned.
        auto next = run.Run(std::string(kToHome) + "state -\n",
                            WriteSettings(run, RemoteAt("http://127.0.0.1:" + std::to_string(port))));
        ASSERT_EQ(next.status, 0) << next.err;
        // This run plays no level, so the upload can only carry the score left over from the
        // earlier run.
        EXPECT_TRUE(Sent(next.states.at(0), "/www/tamsel/upload.php", 200)) << next.states.at(0)["net"].dump();
        const auto week = server.GetStore()->TopWeek(srv::WeekKey(std::time(nullptr)), 10);
        // The store was new for this case, so the week's table must hold this one player.
        ASSERT_EQ(week.size(), 1u);
        EXPECT_GT(week[0].score, 0);
        server.Stop();
    }
}

TEST(Online, InstallIsReportedOnceAndSessionsFollowBackgroundAndForeground) {
    GameRun run("online_reports");
    const std::string settings = WriteSettings(
        run, {{"attribution", {{"json", R"({"install_network":"Net","install_site":"Site","campaign":"wtm-fb-7"})"}}}});
    // Two sessions are ended by going to the background, the first after the clock moved 20 s and
    // the second after 2.5 s. Coming back begins the next one.
    auto r = run.Run(std::string(kToHome) + "clock +20\nbackground\nforeground\nclock +2.5\nbackground\nforeground\nnetidle\n"
                                            "pref get LogInstall\npref get ShowBalance\nstate -\n",
                     settings);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Pref("LogInstall"), "1");
    EXPECT_EQ(r.Pref("ShowBalance"), "1") << "a campaign marker switches the cash feature on";
    EXPECT_EQ(Count(r.states.at(0)["events"], "Campaign"), 1);
    // The second run has the same attribution but never goes to the background: it adds one
    // session start, no session end and no install report. With two returns to the foreground in
    // the first run that makes 2 + 2 = 4 starts.
    auto again = run.Run(std::string(kToHome), settings);
    ASSERT_EQ(again.status, 0) << again.err;

    auto store = OpenStore(run);
    EXPECT_EQ(store->Reports("attr").size(), 1u) << "accepted once, never sent again";
    const auto ends = store->Reports("se");
    ASSERT_EQ(ends.size(), 2u);
    // Each end report has a thread of its own, so they may arrive in either order; the long one is the first.
    json end = json::parse(ends[0].fieldsJson);
    const json other = json::parse(ends[1].fieldsJson);
    // Durations are stored as text and must be turned into numbers, since "3" would sort after
    // "20". Afterwards "end" is the short session in both branches, while the long one is checked
    // against its lower bound of 20.
    if (std::stoi(end["duration"].get<std::string>()) > std::stoi(other["duration"].get<std::string>())) {
        EXPECT_GE(std::stoi(end["duration"].get<std::string>()), 20);
        end = other;
    } else {
        EXPECT_GE(std::stoi(other["duration"].get<std::string>()), 20);
    }
    EXPECT_EQ(end["duration"], "3") << "2.5 s rounds away from zero";
    EXPECT_EQ(end["network"], "Net");
    EXPECT_EQ(end["install_site"], "Site");
    // One start from the attribution in each run, one from each return to the foreground.
    EXPECT_EQ(store->Reports("st").size(), 4u);
}

TEST(Online, ConsentDialogOpensOncePerInstallAndUntickingStoresZero) {
    GameRun run("online_consent");
    const std::string settings = WriteSettings(run, {{"server", {{"embedded", {{"consent_in_eea_or_unknown", true}}}}}});
    // The first dump is taken with the dialog open. The script then unticks the consent and
    // confirms, and the second dump must show the dialog gone and one change reported.
    auto r = run.Run(std::string(kToHome) + "wait 1\nstate -\nscreenshot " + run.path("gdpr.png") +
                         "\nclick ChangeConsentButton\nwait 0.5\nclick ConfirmButton\nwait 1\nstate -\npref get gdpr\n"
                         "pref get GDPRUnknowState\n",
                     settings);
    ASSERT_EQ(r.status, 0) << r.err;
    const json& shown = r.states.at(0);
    EXPECT_NE(std::find(shown["panels"].begin(), shown["panels"].end(), "GDPRDialog"), shown["panels"].end())
        << shown["panels"].dump();
    EXPECT_EQ(Count(shown["events"], "ShowGDPRPanel"), 1);
    const json& closed = r.states.at(1);
    EXPECT_EQ(std::find(closed["panels"].begin(), closed["panels"].end(), "GDPRDialog"), closed["panels"].end());
    EXPECT_EQ(Count(closed["events"], "GDPRStateChange"), 1);
    EXPECT_EQ(r.Pref("gdpr"), "0");
    EXPECT_EQ(r.Pref("GDPRUnknowState"), "0");

    // The settings still ask for consent, so only the answer stored by the first run can keep the
    // dialog and the lookup away.
    auto again = run.Run(std::string(kToHome) + "wait 1\nstate -\n", settings);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(Sent(again.states.at(0), "/consent/config.json", 200)) << "looked up once per install";
    EXPECT_EQ(Count(again.states.at(0)["events"], "ShowGDPRPanel"), 0);
}

TEST(Online, BannerLevelIsTheStoredDefaultUntilTheFirstUpdateThenTheServedValue) {
    GameRun run("online_remote");
    // The run without a network comes first, while no update has ever arrived: the preference
    // reads as empty. The second run, on the same data, gets the value 3 from the embedded server
    // and must have stored it by the time the network is idle.
    auto off = run.Run("pref get BannerLimitLevel\n", WriteSettings(run, {{"server", {{"mode", "off"}}}}));
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(off.Pref("BannerLimitLevel"), "");
    auto r = run.Run(std::string(kToHome) + "pref get BannerLimitLevel\n",
                     WriteSettings(run, {{"server", {{"embedded", {{"remote_settings", {{"BannerLimitLevel", 3}}}}}}}}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Pref("BannerLimitLevel"), "3");
}

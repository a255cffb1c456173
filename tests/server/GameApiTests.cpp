/*
 * Sends form requests to a running server and checks statuses, rank order, log masking and stored
 * data. A typical test logs in to get a session of uid and token, uploads scores with it and reads
 * them back through a rank list. The server takes its time from m_now, so moving that value
 * changes the current week and can expire tokens issued earlier. Each test runs once per store
 * named at the end, so an expectation has to hold for both of them.
 */
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/util/Log.h"
#include "server/Dates.h"
#include "server/Store.h"
#include "tests/server/ServerFixture.h"

namespace srv::test {
namespace {

using eng::Json;

// Gives these tests a suite name of their own, which the instantiation at the end binds to the
// stores. It adds nothing to the fixture.
class GameApi : public ServerFixture {};

// Keeps the order of the rows, so one vector comparison checks both who is listed and in which
// place.
std::vector<std::int64_t> Uids(const Json& rank) {
    std::vector<std::int64_t> out;
    for (const Json& row : rank["rank_list"])
        out.push_back(row["uid"].get<std::int64_t>());
    return out;
}

TEST_P(GameApi, LoginCreatesTheAccountOnceAndSignsAToken) {
    const Json first = PostJson("/www/tamsel/login.php", {{"role_id", "ad-1"}, {"isnew_player", "1"},
                                                          {"name", "Ann"}, {"total_score", "40"}});
    ASSERT_TRUE(first.contains("uid"));
    const std::int64_t uid = first["uid"];
    EXPECT_GT(uid, 0);
    EXPECT_EQ(first["role_id"], "ad-1");
    EXPECT_EQ(first["login_time"], std::to_string(m_now.load()));
    // A token opens with the uid in plain digits and a dot. An expiry time and a mac follow, also
    // split by dots, as the hand-made token in the next test shows.
    EXPECT_TRUE(first["token"].get<std::string>().starts_with(std::to_string(uid) + "."));

    // A reinstall logs in again with the same role id, a zero total and no name: nothing is lost.
    m_now += 60;
    const Json again = PostJson("/www/tamsel/login.php", {{"role_id", "ad-1"}, {"isnew_player", "1"},
                                                          {"name", ""}, {"total_score", "0"}});
    EXPECT_EQ(again["uid"], uid);
    EXPECT_EQ(again["login_time"], std::to_string(m_now.load()));
    // Pairs the uid of the first login with the token of the second, which works because both
    // belong to the same account.
    const Json rank = Rank({uid, again["token"]}, "AllRank");
    EXPECT_EQ(rank["self_rank"]["score"], 40);
    EXPECT_EQ(rank["self_rank"]["name"], "Ann");

    const Session other = Login("ad-2");
    EXPECT_NE(other.uid, uid);
}

TEST_P(GameApi, UploadsAndRankListsNeedTheirOwnValidToken) {
    const Session ann = Login("ann");
    const Session bob = Login("bob");
    std::string forged = ann.token;
    // Swaps the last character for one that surely differs: '0' becomes '1' and anything else
    // becomes '0'. Length, uid and expiry stay as issued, so only the mac can be the reason for
    // the refusal.
    forged.back() = forged.back() == '0' ? '1' : '0';
    // A token naming another uid with a mac made up by the caller.
    const std::string madeUp = std::to_string(bob.uid) + "." + std::to_string(m_now + 100) + "." + std::string(64, 'a');
    struct Case {
        const char* what;
        std::string uid, token;
    };
    // The uid is the one the request claims. In the last row the token itself is valid but was
    // issued to another player, so checking the mac alone would not be enough.
    const std::vector<Case> cases = {
        {"no token", std::to_string(ann.uid), ""},
        {"forged mac", std::to_string(ann.uid), forged},
        {"made-up token", std::to_string(bob.uid), madeUp},
        {"someone else's token", std::to_string(bob.uid), ann.token},
    };
    for (const Case& c : cases) {
        httplib::Params upload{{"uid", c.uid}, {"cmd", "SyncScore"}, {"total_score", "999"},
                               {"date_time", DayKey(m_now)}, {"date_score", "10"}};
        httplib::Params rank{{"uid", c.uid}, {"rank_type", "AllRank"}};
        // In the first case the field is left out altogether rather than sent empty.
        if (!c.token.empty()) {
            upload.emplace("token", c.token);
            rank.emplace("token", c.token);
        }
        EXPECT_EQ(PostJson("/www/tamsel/upload.php", upload, 401)["code"], 401) << c.what;
        PostJson("/www/tamsel/rank_list.php", rank, 401);
    }
    // The refusals are logged with their fields, the tokens masked.
    for (const std::string& line : eng::Log::Recent()) {
        EXPECT_EQ(line.find(ann.token), std::string::npos) << line;
        EXPECT_EQ(line.find(forged), std::string::npos) << line;
    }
    // Keeps the loop above from passing merely because nothing was logged: at least one line must
    // show a masked token.
    EXPECT_TRUE(eng::Log::RecentContains("token=***"));
    // Nothing of the refused uploads reached the store.
    EXPECT_EQ(Rank(bob, "AllRank")["self_rank"]["score"], 0);

    // The bearer header works as well as the field, and a token stops working when it expires.
    httplib::Headers bearer{{"Authorization", "Bearer " + ann.token}};
    auto r = m_client->Post("/www/tamsel/rank_list.php", bearer,
                            httplib::Params{{"uid", std::to_string(ann.uid)}, {"rank_type", "WeekRank"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // Moves the clock past the token's expiry: the token accepted just above is now answered with
    // 401.
    m_now += 3601;
    SyncScore(ann, 5, 5, 401);
}

TEST_P(GameApi, ATokenOrKeyInsideAnotherFieldOrThePathIsMaskedInTheLog) {
    // Found by fuzzing (fuzz/regressions/server_requests): a refused request is logged with its fields and path,
    // and a malformed one can carry a secret outside the fields that are masked by name.
    const Session ann = Login("ann");
    // Drops earlier lines, because the wait below looks for three and three requests are sent from
    // here on.
    eng::Log::ClearRecent();
    PostJson("/r/attr/", {{"b\x01", "x"}, {"platf", "HTTP/1.1\r\nAuthorization: Bearer " + ann.token}}, 400);
    // Asserts only that an answer arrived, whatever its status. What matters is the log line that
    // the request leaves.
    ASSERT_TRUE(m_client->Get(("/www/tamsel/" + ann.token).c_str()));
    ASSERT_TRUE(m_client->Get("/v4/word.json/k3y/definitions?api_key=wrong"));
    // The server logs a request after answering it.
    for (int i = 0; i < 200 && eng::Log::Recent().size() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above gives up after 200 rounds of 10 ms, about 2 s, so missing lines fail here
    // instead of hanging the test.
    ASSERT_GE(eng::Log::Recent().size(), 3u);
    for (const std::string& line : eng::Log::Recent()) {
        // Looks for the mac alone, the part after the last dot. A search for the whole token would
        // also succeed if only its beginning had been masked.
        EXPECT_EQ(line.find(ann.token.substr(ann.token.rfind('.') + 1)), std::string::npos) << line;
        EXPECT_EQ(line.find("k3y"), std::string::npos) << line;
    }
    // The uid and expiry stay readable in the log and only the mac becomes ***, so a line can
    // still be traced to a player.
    EXPECT_TRUE(eng::Log::RecentContains("Bearer " + ann.token.substr(0, ann.token.rfind('.') + 1) + "***"));
}

TEST_P(GameApi, SyncScorePlacesThePlayerInBothListsAmongOthers) {
    const Session a = Login("a"), b = Login("b"), c = Login("c");
    // The arguments are the all-time total and the day's score. They are chosen so that the two
    // lists come out in different orders.
    SyncScore(a, 500, 10);
    SyncScore(b, 300, 90);
    SyncScore(c, 100, 50);

    const Session me = Login("me", 0, "Me");
    const Json answer = SyncScore(me, 400, 60);
    EXPECT_EQ(answer["date_time"], DayKey(m_now));

    const Json all = Rank(me, "AllRank");
    EXPECT_EQ(all["rank_type"], "AllRank");
    // By total: 500, 400, 300, 100, which puts the new player second.
    EXPECT_EQ(Uids(all), (std::vector<std::int64_t>{a.uid, me.uid, b.uid, c.uid}));
    EXPECT_EQ(all["rank_list"][1]["rank"], 2);
    EXPECT_EQ(all["rank_list"][1]["score"], 400);
    EXPECT_EQ(all["rank_list"][1]["name"], "Me");
    EXPECT_EQ(all["self_rank"]["rank"], 2);
    EXPECT_EQ(all["self_rank"]["uid"], me.uid);

    const Json week = Rank(me, "WeekRank");
    EXPECT_EQ(week["rank_type"], "WeekRank");
    // By this week's score: 90, 60, 50, 10. The player with the highest total is last here.
    EXPECT_EQ(Uids(week), (std::vector<std::int64_t>{b.uid, me.uid, c.uid, a.uid}));
    EXPECT_EQ(week["self_rank"]["rank"], 2);
    EXPECT_EQ(week["self_rank"]["score"], 60);

    // A later upload of the same day raises it; the same total again is accepted.
    SyncScore(me, 400, 95);
    // A day score of 95 passes the 90 of the former leader, while the total stays at 400.
    EXPECT_EQ(Rank(me, "WeekRank")["self_rank"]["rank"], 1);
}

TEST_P(GameApi, ALowerTotalIsRefusedAndChangesNothing) {
    const Session me = Login("me");
    SyncScore(me, 100, 20);
    EXPECT_EQ(SyncScore(me, 90, 30, 409)["code"], 409);
    const Json all = Rank(me, "AllRank");
    EXPECT_EQ(all["self_rank"]["score"], 100);
    // The refused upload carried a day score of 30, higher than the stored 20. It must not be kept
    // either, so the upload is taken or refused as a whole.
    EXPECT_EQ(Rank(me, "WeekRank")["self_rank"]["score"], 20);
}

TEST_P(GameApi, SyncUpErrorScoreStoresTheSentDaysAndCountsThisWeekOnly) {
    const Session me = Login("me");
    // Wednesday 2026-12-23: Monday and Wednesday are this week, Sunday the 20th the last one.
    const std::string list =
        R"({"List":[{"Key":"2026-12-20","Socre":70,"State":1},{"Key":"2026-12-21","Socre":15,"State":1},)"
        R"({"Key":"2026-12-23","Socre":25,"State":1}]})";
    // The server reads the keys exactly as spelled in the list, "Socre" included, so the spelling
    // is part of the request format.
    const Json answer = PostJson("/www/tamsel/upload.php", {{"uid", std::to_string(me.uid)},
                                                            {"cmd", "SyncUpErrorScore"},
                                                            {"score_list", list},
                                                            {"token", me.token}});
    EXPECT_EQ(answer["synced"], Json::array({"2026-12-20", "2026-12-21", "2026-12-23"}));
    // 15 + 25 = 40. Sunday's 70 is stored and reported as synced but belongs to the week before.
    EXPECT_EQ(Rank(me, "WeekRank")["self_rank"]["score"], 40);

    // One day above the cap refuses the whole list.
    const std::string tooMuch =
        R"({"List":[{"Key":"2026-12-22","Socre":5,"State":1},{"Key":"2026-12-23","Socre":1001,"State":1}]})";
    PostJson("/www/tamsel/upload.php",
             {{"uid", std::to_string(me.uid)}, {"cmd", "SyncUpErrorScore"}, {"score_list", tooMuch}, {"token", me.token}},
             422);
    // The 5 points for the 22nd were within the cap, so storing the good entries one by one would
    // have given 45.
    EXPECT_EQ(Rank(me, "WeekRank")["self_rank"]["score"], 40);

    // Last week's day counted for last week: seen from that Sunday it is the whole score.
    m_now = At("2026-12-20", 18);
    // The request names no week: the server picks the one that contains its current time. The
    // token still holds, since its expiry lies ahead of the earlier clock.
    EXPECT_EQ(Rank(me, "WeekRank")["self_rank"]["score"], 70);
}

TEST_P(GameApi, TheWeekListStartsAfreshOnMondayMidnightUtc) {
    // The last second of the week. The clock moves by a single second below, so the old token
    // stays valid and only the week changes.
    m_now = At("2026-12-27", 23, 59, 59); // Sunday
    const Session me = Login("me");
    const Session rival = Login("rival");
    SyncScore(me, 50, 50);
    SyncScore(rival, 80, 30);
    EXPECT_EQ(Uids(Rank(me, "WeekRank")), (std::vector<std::int64_t>{me.uid, rival.uid}));

    m_now = At("2026-12-28"); // Monday 00:00:00
    const Json week = Rank(me, "WeekRank");
    // Players without a score this week get no row, but the caller's own rank is still answered,
    // with a score of 0.
    EXPECT_TRUE(week["rank_list"].empty());
    EXPECT_EQ(week["self_rank"]["score"], 0);
    SyncScore(rival, 90, 10);
    EXPECT_EQ(Uids(Rank(me, "WeekRank")), (std::vector<std::int64_t>{rival.uid}));
    // The all-time list does not restart: the rival's new total of 90 now passes 50.
    EXPECT_EQ(Uids(Rank(me, "AllRank")), (std::vector<std::int64_t>{rival.uid, me.uid}));
}

TEST_P(GameApi, ListsStopAtTwoHundredRowsButSelfRankIsAlwaysThere) {
    Store& store = *m_server.GetStore();
    // Fills the store directly instead of sending 200 logins over HTTP. Totals run from 1000 to
    // 1199 without a tie, so the expected order is unambiguous.
    for (int i = 0; i < 200; ++i) {
        LoginData d;
        d.roleId = "p" + std::to_string(i);
        d.totalScore = 1000 + i;
        store.Login(d, m_now);
    }
    // The 201st player, with a total below all the others, falls just outside the list.
    const Session last = Login("last", 10);
    const Json all = Rank(last, "AllRank");
    ASSERT_EQ(all["rank_list"].size(), 200u);
    EXPECT_EQ(all["rank_list"][0]["score"], 1199);
    EXPECT_EQ(all["rank_list"][0]["rank"], 1);
    EXPECT_EQ(all["rank_list"][199]["score"], 1000);
    EXPECT_EQ(all["rank_list"][199]["rank"], 200);
    EXPECT_EQ(all["self_rank"]["rank"], 201);
    EXPECT_EQ(all["self_rank"]["score"], 10);
}

TEST_P(GameApi, NamesAndAvatarsAreCheckedAndKeptAsPlainText) {
    const Session me = Login("me", 5);
    // The quote and semicolons must come back character for character, so the name has to be
    // handled as data and never as part of an SQL statement.
    const std::string sneaky = "Bob'); DROP TABLE players;--";
    const auto set = [&](const std::string& name, const std::string& head, int status) {
        return PostJson("/www/tamsel/upload.php", {{"uid", std::to_string(me.uid)}, {"cmd", "SyncNameHeadUrl"},
                                                   {"name", name}, {"head_url", head}, {"token", me.token}},
                        status);
    };
    set(sneaky, "Textures/head/3", 200);
    const Json all = Rank(me, "AllRank");
    EXPECT_EQ(all["self_rank"]["name"], sneaky);
    EXPECT_EQ(all["self_rank"]["head_url"], "Textures/head/3");

    set(std::string(129, 'n'), "", 400);
    set("ok", std::string(513, 'h'), 400);
    set("line\nbreak", "", 400);
    set("\xff\xfe", "", 400);
    // Four refusals lie in between: a name of 129 bytes, a head_url of 513, a line break, and
    // bytes that cannot occur in UTF-8. None of them may replace the first name.
    EXPECT_EQ(Rank(me, "AllRank")["self_rank"]["name"], sneaky);
}

TEST_P(GameApi, MalformedRequestsAreRefusedWithAReason) {
    const Session me = Login("me");
    const std::string uid = std::to_string(me.uid);
    struct Case {
        const char* path;
        httplib::Params form;
        int status;
    };
    // The rows leave out the token, which the loop adds. 400 stands for fields that cannot be
    // accepted as sent, such as February 30th or a day well ahead of the clock, 422 for a readable
    // score above the cap, and 413 for an oversized request.
    const std::vector<Case> cases = {
        {"/www/tamsel/login.php", {{"role_id", ""}}, 400},
        {"/www/tamsel/login.php", {{"role_id", "x"}, {"total_score", "-1"}}, 400},
        {"/www/tamsel/login.php", {{"role_id", "x"}, {"balance", "1e9"}}, 400},
        {"/www/tamsel/upload.php", {{"uid", uid}, {"cmd", "Nope"}}, 400},
        {"/www/tamsel/upload.php", {{"uid", uid}, {"cmd", "SyncScore"}, {"total_score", "5"}, {"date_time", "2026-02-30"}}, 400},
        {"/www/tamsel/upload.php", {{"uid", uid}, {"cmd", "SyncScore"}, {"total_score", "5"}, {"date_time", "2027-01-05"}}, 400},
        {"/www/tamsel/upload.php",
         {{"uid", uid}, {"cmd", "SyncScore"}, {"total_score", "5"}, {"date_time", "2026-12-23"}, {"date_score", "1001"}}, 422},
        {"/www/tamsel/upload.php", {{"uid", uid}, {"cmd", "SyncUpErrorScore"}, {"score_list", "[1,2]"}}, 400},
        {"/www/tamsel/upload.php", {{"uid", uid}, {"cmd", "SyncBalance"}, {"balance", "12,5"}}, 400},
        {"/www/tamsel/rank_list.php", {{"uid", uid}, {"rank_type", "DayRank"}}, 400},
        {"/www/tamsel/login.php", {{"role_id", std::string(5000, 'r')}}, 413},
    };
    for (const Case& c : cases) {
        httplib::Params form = c.form;
        // Login is the call that hands out tokens. The others need a valid one here, or a 401
        // would hide the status under test.
        if (std::string(c.path) != "/www/tamsel/login.php")
            form.emplace("token", me.token);
        auto r = Post(c.path, form);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << c.path << " " << r->body;
    }
    // Still whole: the refused score never landed.
    EXPECT_EQ(Rank(me, "AllRank")["self_rank"]["score"], 0);
    PostJson("/www/tamsel/upload.php",
             {{"uid", uid}, {"cmd", "SyncBalance"}, {"balance", "12.50"}, {"balance_level", "2"}, {"token", me.token}});
    // The balance is kept as text: a number would have lost the trailing zero of "12.50".
    EXPECT_EQ(m_server.GetStore()->FindPlayer(me.uid)->balance, "12.50");
}

TEST_P(GameApi, ReportsAreKeptWithTheirFieldsAndReceiveTime) {
    for (const char* kind : {"attr", "st", "se", "impression"}) {
        auto r = Post(std::string("/r/") + kind + "/", {{"adid", "dev-1"}, {"sid", "com.wordtamsel"}, {"duration", "3"}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        EXPECT_FALSE(r->body.empty());
        const auto rows = m_server.GetStore()->Reports(kind);
        // Each kind is stored apart, so the reports sent in earlier rounds of the loop do not show
        // up in this count.
        ASSERT_EQ(rows.size(), 1u) << kind;
        EXPECT_EQ(rows[0].receivedAt, m_now.load());
        // Compares parsed JSON, so the order of the fields is free. The values stay strings, as
        // they came in the form: "3", not 3.
        EXPECT_EQ(eng::ParseJson(rows[0].fieldsJson).value(),
                  (Json{{"adid", "dev-1"}, {"sid", "com.wordtamsel"}, {"duration", "3"}}));
    }
    // A report without a single field is refused.
    EXPECT_EQ(Post("/r/st/", {})->status, 400);
}

TEST_P(GameApi, EverythingAnsweredSurvivesAStopAndStart) {
    const Session me = Login("me");
    SyncScore(me, 70, 7);
    Restart();
    // The same role id must lead to the same uid after the restart, which it can only do if the
    // account was stored.
    EXPECT_EQ(Login("me").uid, me.uid);
    // The secret is a setting, so tokens from before the restart still hold.
    EXPECT_EQ(Rank(me, "AllRank")["self_rank"]["score"], 70);
    EXPECT_EQ(Rank(me, "WeekRank")["self_rank"]["score"], 7);
}

TEST_P(GameApi, RankCacheReusesTheTopRowsButNotTheSelfRank) {
    Restart({{"rank_cache_seconds", 60}});
    const Session me = Login("me");
    const Session rival = Login("rival");
    SyncScore(rival, 10, 1);
    // This first request fills the cache. The player asking has no points yet and so gets no row.
    EXPECT_EQ(Uids(Rank(me, "AllRank")), (std::vector<std::int64_t>{rival.uid}));
    SyncScore(me, 20, 2);
    const Json all = Rank(me, "AllRank");
    EXPECT_EQ(Uids(all), (std::vector<std::int64_t>{rival.uid}));
    // Rank 1 for a player missing from the list is intended: the rows are up to 60 seconds old,
    // while the caller's own rank is worked out afresh on each request.
    EXPECT_EQ(all["self_rank"]["rank"], 1);
    EXPECT_EQ(all["self_rank"]["score"], 20);
}

TEST_P(GameApi, DaysOfOneWeekUploadedAtOnceAllCountInTheWeek) {
    // After a login the game sends the unsent days while a level's score upload may be on its way.
    const std::vector<std::string> days = {"2026-12-21", "2026-12-22", "2026-12-23", "2026-12-24"};
    // Several rounds give the threads more chances to overlap. A new player each time makes every
    // sum start from zero.
    for (int round = 0; round < 4; ++round) {
        const Session me = Login("me-" + std::to_string(round));
        std::vector<std::thread> threads;
        std::atomic<int> refused{0};
        for (std::size_t i = 0; i < days.size(); ++i) {
            // The index is captured by value because the loop moves on while the thread runs. The
            // rest is captured by reference, which holds because all threads are joined before the
            // round ends.
            threads.emplace_back([&, i] {
                // A client per thread puts the uploads on separate connections, so they can reach
                // the server at the same moment.
                httplib::Client client("127.0.0.1", m_server.Port());
                const std::string list = R"({"List":[{"Key":")" + days[i] + R"(","Socre":)" +
                                         std::to_string(10 + i) + R"(,"State":1}]})";
                auto r = client.Post("/www/tamsel/upload.php",
                                     httplib::Params{{"uid", std::to_string(me.uid)}, {"cmd", "SyncUpErrorScore"},
                                                     {"score_list", list}, {"token", me.token}});
                // Failures are only counted here, in an atomic, and are checked once the threads
                // have been joined.
                if (!r || r->status != 200)
                    ++refused;
            });
        }
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(refused, 0);
        // The four days add up to 46. An upload that overwrote a sum read before another one
        // finished would leave less.
        EXPECT_EQ(Rank(me, "WeekRank")["self_rank"]["score"], 10 + 11 + 12 + 13) << "round " << round;
    }
}

// The parameter doubles as the suffix of the test name, where GoogleTest accepts only letters,
// digits and underscores, so a new store name has to keep to these.
INSTANTIATE_TEST_SUITE_P(Stores, GameApi, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace srv::test

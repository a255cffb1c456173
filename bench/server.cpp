// Load on the companion server over loopback: 64 concurrent clients mixing logins, score uploads and rank lists
// against a store seeded with 100,000 players, for SQLite and for a scratch PostgreSQL cluster.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include "engine/json/Json.h"
#include "engine/util/Log.h"
#include "server/Dates.h"
#include "server/ScratchPostgres.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/Token.h"

namespace {

// Sets both the number of client threads and the server's "threads" setting, so a change moves
// both sides of the load.
constexpr int kClients = 64;
constexpr int kSeedPlayers = 100000;
// Clients check the deadline between requests, so a run lasts slightly longer than this.
constexpr auto kRunTime = std::chrono::seconds(4);

using Clock = std::chrono::steady_clock;

// Filled by one client thread and merged after the join, so it needs no lock. Failed requests
// leave a latency here as well.
struct ClientResult {
    std::vector<double> latenciesUs;
    int errors = 0;
};

/// One client: logs in, then loops over uploads (50%), rank lists (40%) and logins (10%) until the deadline.
ClientResult RunClient(int port, int index, Clock::time_point deadline, std::int64_t now) {
    ClientResult out;
    httplib::Client client("127.0.0.1", port);
    // One connection serves many requests, so the latencies are not dominated by TCP handshakes;
    // no-delay then sends small requests at once.
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    // Seeding with the index gives a client the same sequence of picks in every run, though how
    // far it gets depends on speed.
    std::mt19937 rng(static_cast<unsigned>(index));
    const std::string role = "bench-" + std::to_string(index);
    std::string uid, token;
    std::int64_t total = 0, day = 0;
    // Returns the body of a 200 reply and an empty string for any other outcome. The latency is
    // stored before the status is looked at, so failures count in the percentiles too.
    auto timed = [&](auto&& call) {
        const auto start = Clock::now();
        auto r = call();
        out.latenciesUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (!r || r->status != 200) {
            if (std::getenv("WT_BENCH_LOG"))
                std::fprintf(stderr, "client %d: %s %s\n", index, r ? std::to_string(r->status).c_str() : httplib::to_string(r.error()).c_str(), r ? r->body.c_str() : "");
            ++out.errors;
            return std::string();
        }
        return r->body;
    };
    // Like the game, a login that fails is sent again (up to three times) so one dropped connection does not
    // leave the client without a token for the rest of the run.
    auto login = [&] {
        // One try plus three repeats. Each goes through `timed`, so a repeat counts as a further
        // request. If all four fail, uid and token keep their earlier values.
        for (int attempt = 0; attempt < 4; ++attempt) {
            const std::string body = timed([&] {
                return client.Post("/www/tamsel/login.php",
                                   httplib::Params{{"role_id", role}, {"isnew_player", "0"},
                                                   {"total_score", std::to_string(total)}});
            });
            if (const auto j = eng::ParseJson(body)) {
                uid = std::to_string(j->value("uid", 0));
                token = j->value("token", "");
                return;
            }
        }
    };
    login();
    // Worked out once from the shared start time, so uploads keep the same day even if the run
    // passes midnight.
    const std::string today = srv::DayKey(now);
    while (Clock::now() < deadline) {
        // 0 is a login, 1 to 5 an upload and 6 to 9 a rank list; of those, 7 and 9 ask for
        // AllRank, 6 and 8 for WeekRank.
        const unsigned pick = rng() % 10;
        if (pick == 0) {
            login();
        } else if (pick <= 5) {
            // Both scores only grow, so each upload carries a higher total than the one before.
            total += 1 + rng() % 20;
            day += 1 + rng() % 5;
            timed([&] {
                return client.Post("/www/tamsel/upload.php",
                                   httplib::Params{{"uid", uid}, {"cmd", "SyncScore"}, {"total_score", std::to_string(total)},
                                                   {"date_time", today}, {"date_score", std::to_string(day)},
                                                   {"level", "12"}, {"token", token}});
            });
        } else {
            timed([&] {
                return client.Post("/www/tamsel/rank_list.php",
                                   httplib::Params{{"uid", uid}, {"rank_type", pick % 2 ? "AllRank" : "WeekRank"},
                                                   {"token", token}});
            });
        }
    }
    return out;
}

void RunLoad(benchmark::State& state, const std::string& storeUrl) {
    eng::Log::SetStderr(std::getenv("WT_BENCH_LOG") != nullptr);
    // One timestamp serves the seeding and all clients, so the seeded week and the uploaded day
    // come from the same moment.
    const std::int64_t now = static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    srv::ServerConfig config;
    config.storeUrl = storeUrl;
    config.settings = {{"secret", srv::TokenSigner::RandomSecret()}, {"threads", kClients}};
    srv::Server server;
    const int port = server.Start(config);
    const auto seedStart = Clock::now();
    // Seeding needs the running server's store and finishes before the timed loop; its cost is
    // reported apart, as seed_s.
    server.GetStore()->SeedPlayers(kSeedPlayers, srv::WeekKey(now), now);
    const double seedSeconds = std::chrono::duration<double>(Clock::now() - seedStart).count();

    for (auto _ : state) {
        const auto start = Clock::now();
        const auto deadline = start + kRunTime;
        // Sized before any thread starts, so the elements never move and each thread writes only
        // its own. The loop index is captured by value because it changes while threads run.
        std::vector<ClientResult> results(kClients);
        std::vector<std::thread> threads;
        for (int i = 0; i < kClients; ++i)
            threads.emplace_back([&, i] { results[static_cast<std::size_t>(i)] = RunClient(port, i, deadline, now); });
        for (auto& t : threads)
            t.join();
        // Spans thread creation to the last join, so requests that finish after the deadline are
        // covered by the time they are divided by.
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::vector<double> all;
        int errors = 0;
        for (auto& r : results) {
            all.insert(all.end(), r.latenciesUs.begin(), r.latenciesUs.end());
            errors += r.errors;
        }
        std::sort(all.begin(), all.end());
        // Picks an element of the sorted list, rounding the index down: with 1,000 latencies, p99
        // is index 989 (0.99 * 999 = 989.01).
        auto pct = [&](double p) { return all.empty() ? 0.0 : all[static_cast<std::size_t>(p * (all.size() - 1))]; };
        // Required by UseManualTime in the registrations below.
        state.SetIterationTime(seconds);
        state.counters["requests"] = static_cast<double>(all.size());
        state.counters["req_per_s"] = static_cast<double>(all.size()) / seconds;
        state.counters["p50_ms"] = pct(0.50) / 1000.0;
        state.counters["p99_ms"] = pct(0.99) / 1000.0;
        state.counters["max_ms"] = all.empty() ? 0.0 : all.back() / 1000.0;
        state.counters["errors"] = errors;
        state.counters["seed_s"] = seedSeconds;
    }
    server.Stop();
}

void BM_ServerLoadSqlite(benchmark::State& state) {
    // The process id keeps simultaneous runs in separate directories.
    const auto dir = std::filesystem::temp_directory_path() / ("wt-bench-server-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    RunLoad(state, "sqlite:" + (dir / "server.db").string());
    // RunLoad has stopped and destroyed its server by now, so the database file can go.
    std::filesystem::remove_all(dir);
}

void BM_ServerLoadPostgres(benchmark::State& state) {
    // Declared here so that the cluster outlives the server that RunLoad creates and stops.
    srv::ScratchPostgres cluster;
    RunLoad(state, cluster.NewDatabase());
}

} // namespace

// An iteration already lasts a fixed time; pinning the count to one also avoids repeated calls
// that would seed the players again.
BENCHMARK(BM_ServerLoadSqlite)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ServerLoadPostgres)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();

// Costs of the storage paths the game hits on every change: a preference write is a committed SQLite
// transaction, a read comes from memory.
#include <filesystem>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/json/Json.h"
#include "engine/storage/Database.h"
#include "engine/storage/Prefs.h"
#include "engine/util/Log.h"

namespace {

std::string ScratchDir() {
    // mkdtemp overwrites the six X's in this buffer, so the string must be mutable; afterwards it
    // holds the new directory's name.
    std::string tmpl = (std::filesystem::temp_directory_path() / "wt-bench-XXXXXX").string();
    return mkdtemp(tmpl.data()) ? tmpl : std::string(".");
}

void BM_PrefsSetInt(benchmark::State& state) {
    const std::string dir = ScratchDir();
    eng::Prefs prefs;
    prefs.Open(dir + "/prefs.db");
    // Counting up gives every pass a new value, so no write repeats the stored one.
    int i = 0;
    for (auto _ : state)
        prefs.SetInt("Coins", ++i);
    // Closed before its directory is deleted.
    prefs.Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state) {
    eng::Prefs prefs; // memory only: reads never touch the file anyway
    // 300 keys make the lookup search a filled store; key150 is one of them.
    for (int i = 0; i < 300; ++i)
        prefs.SetInt("key" + std::to_string(i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs.GetInt("key150"));
}
BENCHMARK(BM_PrefsGetInt);

void BM_DatabaseUpsertAndQuery(benchmark::State& state) {
    const std::string dir = ScratchDir();
    auto db = eng::Database::Open(dir, 1);
    db->Exec("CREATE TABLE t_online(Key TEXT PRIMARY KEY, Value TEXT)");
    int i = 0;
    for (auto _ : state) {
        // Keys cycle through word0 to word499: the first 500 passes insert, later ones take the
        // update branch, and the table stays at 500 rows.
        const std::string key = "word" + std::to_string(++i % 500);
        db->Exec("INSERT INTO t_online VALUES(?, ?) ON CONFLICT(Key) DO UPDATE SET Value = excluded.Value",
                 {key, std::string("a definition")});
        benchmark::DoNotOptimize(db->QueryValue("SELECT Value FROM t_online WHERE Key = ?", {key}));
    }
    // Releases the database before its files are removed.
    db.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DatabaseUpsertAndQuery);

void BM_JsonParseAndRead(benchmark::State& state) {
    // The two adjacent literals join into one JSON text.
    const std::string text = R"({"role_id":"abc123","uid":42,"login_time":"1766400000",)"
                             R"("rank_list":[{"uid":1,"rank":1,"score":900,"name":"n","head_url":"u"}]})";
    for (auto _ : state) {
        const auto j = eng::ParseJson(text);
        // Dereferenced unchecked because the text is constant and valid. The sum, 42 + 1, uses
        // both reads so the compiler cannot drop the work.
        benchmark::DoNotOptimize(eng::GetInt(*j, "uid") + eng::GetArray(*j, "rank_list").size());
    }
}
BENCHMARK(BM_JsonParseAndRead);

} // namespace
BENCHMARK_MAIN();

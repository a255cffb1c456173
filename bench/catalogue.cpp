// Start-up cost of the level catalogue: parsing the shipped files and walking every level.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "data/DataModule.h"
#include "engine/util/Log.h"

namespace {

const std::string& ReadAsset(const char* relative) {
    static std::map<std::string, std::string> files;
    auto& text = files[relative];
    if (text.empty()) {
        std::ifstream in(std::string(WT_SOURCE_DIR) + "/assets/" + relative, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    return text;
}

const std::string& MainCatalogue() { return ReadAsset("CrossGameLevel/game_data_english.json"); }
const std::string& DailyCatalogue() { return ReadAsset("DailyGameLevel/game_daily.json"); }

int CountLevels(const GameData& data) {
    int n = 0;
    for (const auto& c : data.countryList)
        for (const auto& s : c.sceneryList) n += static_cast<int>(s.levelList.size());
    return n;
}

// The text to records, as the loading screen does it.
void BM_ParseMainCatalogue(benchmark::State& state) {
    const std::string& text = MainCatalogue();
    int levels = 0;
    for (auto _ : state) {
        auto data = GameData::FromJson(text);
        benchmark::DoNotOptimize(data);
        levels = data ? CountLevels(*data) : 0;
    }
    state.counters["levels"] = levels;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseMainCatalogue)->Unit(benchmark::kMillisecond);

void BM_ParseDailyCatalogue(benchmark::State& state) {
    const std::string& text = DailyCatalogue();
    for (auto _ : state) {
        auto data = GameScenery::FromJson(text);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseDailyCatalogue)->Unit(benchmark::kMillisecond);

// Parse, then resolve every level the way a level start does: scenery, level record, grid, answers, bonus words.
void BM_ParseAndIndexMainCatalogue(benchmark::State& state) {
    const std::string& text = MainCatalogue();
    eng::Log::SetStderr(false);
    for (auto _ : state) {
        DataModule data;
        data.InitCommonGameData(text);
        std::size_t answers = 0;
        for (const auto& scenery : data.GetSceneryList())
            for (const auto& level : scenery.levelList) {
                const GameLevel* found = data.GetGameLevel(level.level, data.GetScenery(level.level));
                auto layout = data.GetAnswerLayout(found->answerLayout);
                answers += layout->GetAnswerInfos()->size() + data.GetExtraWords(*found).size();
            }
        benchmark::DoNotOptimize(answers);
    }
    eng::Log::SetStderr(true);
}
BENCHMARK(BM_ParseAndIndexMainCatalogue)->Unit(benchmark::kMillisecond);

// The catalogue ready for play: parsed, and every level's record, grid answers and bonus words available.
// Dropping the result is not part of getting ready (the game loads once), so it happens untimed, here and in the
// comparison below alike.
void BM_CatalogueReady(benchmark::State& state) {
    const std::string& text = MainCatalogue();
    eng::Log::SetStderr(false);
    std::size_t answers = 0;
    for (auto _ : state) {
        auto data = std::make_unique<DataModule>();
        data->InitCommonGameData(text);
        answers = 0;
        for (const auto& scenery : data->GetSceneryList())
            for (const auto& level : scenery.levelList) answers += level.Answers().size() + level.ExtraWords().size();
        benchmark::DoNotOptimize(answers);
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    eng::Log::SetStderr(true);
    state.counters["words"] = static_cast<double>(answers);
}
BENCHMARK(BM_CatalogueReady)->Unit(benchmark::kMillisecond);

// The same file read into a generic JSON tree, for scale.
void BM_CatalogueNlohmannDom(benchmark::State& state) {
    const std::string& text = MainCatalogue();
    for (auto _ : state) {
        auto j = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
        benchmark::DoNotOptimize(j);
        state.PauseTiming();
        j.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CatalogueNlohmannDom)->Unit(benchmark::kMillisecond);

// One level start's lookups, at the far end of the catalogue where the walks are longest.
void BM_LookupLastLevel(benchmark::State& state) {
    eng::Log::SetStderr(false);
    DataModule data;
    data.InitCommonGameData(MainCatalogue());
    eng::Log::SetStderr(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.GetScenery("3000"));
        const GameLevel* level = data.GetGameLevel("3000", nullptr);  // the full walk, no scenery given
        auto layout = data.GetAnswerLayout(level->answerLayout);
        benchmark::DoNotOptimize(layout->GetAnswerInfos());
    }
}
BENCHMARK(BM_LookupLastLevel)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

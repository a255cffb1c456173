// The daily puzzles, through the loader the game starts with (DataModule::InitDailyGameData).
#include <string>

#include "data/DataModule.h"
#include "engine/util/Log.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LevelChecks.h"
#include "tools/levelgen/Checker.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::AsText(data, size));
    DataModule::ResetInstance();
    DataModule& module = DataModule::Instance();
    eng::Log::ClearRecent();
    module.InitDailyGameData(text);

    std::string error;
    const bool parsed = GameScenery::FromJson(text, &error).has_value();
    if (!parsed) {
        FUZZ_CHECK(module.dailyGameData.levelList.empty(), error);
        FUZZ_CHECK(eng::Log::RecentContains("is damaged: " + error), error);
    }
    // Day n is the n-th puzzle; days outside the list have none.
    const int days = static_cast<int>(module.dailyGameData.levelList.size());
    FUZZ_CHECK(module.GetDailyLevel(0) == nullptr && module.GetDailyLevel(days + 1) == nullptr, text);
    for (int day = 1; day <= days; ++day)
        FUZZ_CHECK(module.GetDailyLevel(day) == &module.dailyGameData.levelList[static_cast<std::size_t>(day - 1)], text);

    // What the checker accepts (a short list aside: the seeds hold a few days, not a year), every puzzle plays.
    levelgen::Checker checker;
    checker.CheckDaily(text, "fuzz");
    for (const auto& fault : checker.Faults())
        if (fault.rfind("fuzz: daily list holds ", 0) != 0) return 0;
    FUZZ_CHECK(parsed, "the checker passed a daily list the game rejects: " + error);
    for (const auto& level : module.dailyGameData.levelList) fuzz::CheckPlayable(module, level);
    return 0;
}

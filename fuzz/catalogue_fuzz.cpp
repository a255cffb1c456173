// The main level catalogue, through the loader the game starts with (DataModule::InitCommonGameData).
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
    module.InitCommonGameData(text);

    std::string error;
    const bool parsed = GameData::FromJson(text, &error).has_value();
    if (!parsed) {
        // A damaged catalogue loads nothing and says why.
        FUZZ_CHECK(module.commonGameData.countryList.empty(), error);
        FUZZ_CHECK(!error.empty(), text);
        FUZZ_CHECK(eng::Log::RecentContains("is damaged: " + error), error);
    }
    // Every level of the catalogue is found by its number (past the end, the last level is played again).
    const GameLevel* any = module.GetGameLevel("1", nullptr);
    for (const auto& country : module.commonGameData.countryList)
        for (const auto& scenery : country.sceneryList) {
            for (const auto& level : scenery.levelList) {
                // A number listed twice in a scenery finds its first listing.
                const GameLevel* found = module.GetGameLevel(level.level, &scenery);
                FUZZ_CHECK(found && found->level == level.level, level.ToString());
                (void)module.GetGameLevel(level.level, nullptr);
                (void)module.GetScenery(level.level);
                (void)module.GetExtraWords(level);
                if (const auto layout = module.GetAnswerLayout(level.answerLayout)) (void)layout->GetAnswerInfos();
            }
            (void)module.GetSceneryUseSceneryID(scenery.sceneryId);
        }
    bool hasLevel = false;
    for (const auto& country : module.commonGameData.countryList)
        for (const auto& scenery : country.sceneryList) hasLevel |= !scenery.levelList.empty();
    FUZZ_CHECK((any != nullptr) == hasLevel, "a catalogue with levels gave no level to play");

    // What the level checker accepts, the game loads, and every level of it is playable.
    levelgen::Checker checker;
    checker.CheckMain(text, "fuzz");
    if (checker.Faults().empty()) {
        FUZZ_CHECK(parsed, "the checker passed a catalogue the game rejects: " + error);
        for (const auto& country : module.commonGameData.countryList)
            for (const auto& scenery : country.sceneryList)
                for (const auto& level : scenery.levelList) fuzz::CheckPlayable(module, level);
    }
    return 0;
}

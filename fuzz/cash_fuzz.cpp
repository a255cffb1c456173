// The cash-reward table: the resource read on the first run (UpdateCashConfig) and the stored copy read on
// every later run (InitCash), as the start-up hook calls them.
#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameDefine.h"
#include "core/PlayerPrefsUtil.h"
#include "data/DataModule.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::string Format(double d) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

void CheckTable(const DataModule& module, const std::string& source) {
    const std::vector<CashStep> table = module.cashData;
    for (const auto& step : table) {
        const CashStep next = module.NextCash(step.level);
        // The table is used in file order: the first step at or above a level answers for it.
        FUZZ_CHECK(next.level >= step.level, source);
        FUZZ_CHECK(module.GetLevelCash(step.level) == (next.level == step.level ? next.amount : 0) ||
                       next.amount != next.amount, source);
    }
    // The table written back as pairs reads as the same table.
    std::string again;
    for (const auto& step : table) again += std::to_string(step.level) + "|" + Format(step.amount) + "|";
    DataModule copy;
    copy.InitCash(again);
    FUZZ_CHECK(copy.cashData.size() == table.size(), source + " -> " + again);
    for (std::size_t i = 0; i < table.size(); ++i) {
        FUZZ_CHECK(copy.cashData[i].level == table[i].level, again);
        FUZZ_CHECK(copy.cashData[i].amount == table[i].amount || table[i].amount != table[i].amount, again);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    const std::string assets = fuzz::ScratchDir() + "/assets";
    std::filesystem::create_directories(assets + "/CrossGameLevel");
    eng::Resources::SetRoots({assets});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the version asked for (-1 is the first run's "newest").
    const int version = static_cast<int>(data[0] % 5) - 1;
    const std::string text(fuzz::AsText(data + 1, size - 1));

    DataModule::ResetInstance();
    DataModule& module = DataModule::Instance();
    module.InitCash(text);
    CheckTable(module, text);

    // First run: the table comes from the resource and is stored for the next start.
    eng::Prefs::Get().DeleteAll();
    fuzz::WriteFile(fuzz::ScratchDir() + "/assets/" + DataModule::kCashConfigPath + ".txt", text);
    eng::Resources::ClearCaches();
    DataModule::ResetInstance();
    DataModule& first = DataModule::Instance();
    const int chosen = first.UpdateCashConfig(version);
    FUZZ_CHECK(chosen >= -1, std::to_string(chosen));
    const std::string stored = PlayerPrefsUtil::GetString(GameDefine::CashNum, "");
    if (stored.empty()) {
        FUZZ_CHECK(first.cashData.empty(), text);
        return 0;
    }
    CheckTable(first, stored);
    // A later start reads the stored copy and must get the very table the first run used.
    DataModule later;
    later.InitCash(stored);
    FUZZ_CHECK(later.cashData.size() == first.cashData.size(), stored);
    for (std::size_t i = 0; i < later.cashData.size(); ++i)
        FUZZ_CHECK(later.cashData[i].level == first.cashData[i].level &&
                       (later.cashData[i].amount == first.cashData[i].amount ||
                        first.cashData[i].amount != first.cashData[i].amount),
                   stored);
    return 0;
}

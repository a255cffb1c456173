// The stored progress record ("CrossGameHistory" and "DailyGameHistory_" preferences: puzzle/LevelHistory).
#include <string>

#include "fuzz/FuzzSupport.h"
#include "puzzle/LevelHistory.h"

namespace {

bool Same(const LevelHistory& a, const LevelHistory& b) {
    if (a.level != b.level || a.extraList != b.extraList || a.letterString != b.letterString ||
        a.answerLayout != b.answerLayout || a.specialCell != b.specialCell || a.starCount != b.starCount ||
        a.starLineWordAnswer != b.starLineWordAnswer || a.answerDic.size() != b.answerDic.size())
        return false;
    for (std::size_t i = 0; i < a.answerDic.size(); ++i) {
        const auto& [ka, va] = a.answerDic.entries()[i];
        const auto& [kb, vb] = b.answerDic.entries()[i];
        if (ka != kb || va.answer != vb.answer || va.indexList != vb.indexList) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::AsText(data, size));
    const auto record = LevelHistory::FromJson(text);
    if (!record) return 0;
    // The board keys revealed letters by answer and never lists a letter twice.
    std::size_t keys = 0;
    for (const auto& [key, entry] : record->answerDic.entries()) {
        FUZZ_CHECK(record->answerDic.Find(key) == &entry, key);
        for (std::size_t i = 0; i < entry.indexList.size(); ++i)
            for (std::size_t j = i + 1; j < entry.indexList.size(); ++j)
                FUZZ_CHECK(entry.indexList[i] != entry.indexList[j], key);
        ++keys;
    }
    FUZZ_CHECK(keys == record->answerDic.size(), text);
    // What the game saves reads back as the same record, and saving that again gives the same text.
    const std::string saved = record->ToJson();
    const auto reread = LevelHistory::FromJson(saved);
    FUZZ_CHECK(reread.has_value(), saved);
    FUZZ_CHECK(Same(*record, *reread), text + " -> " + saved);
    FUZZ_CHECK(reread->ToJson() == saved, saved);
    return 0;
}

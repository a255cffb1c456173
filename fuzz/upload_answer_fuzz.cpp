// The game server's score upload answer (online/NetModule: DecodeSyncedDay): which day it confirms.
#include <string>

#include "engine/json/Json.h"
#include "fuzz/FuzzSupport.h"
#include "online/NetModule.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::AsText(data, size));
    const auto day = NetModule::DecodeSyncedDay(text);
    const auto j = eng::ParseJson(text);
    const eng::Json* member = j && j->is_object() ? eng::FindMember(*j, "date_time") : nullptr;
    // A day is confirmed exactly when the answer is an object with "date_time", and it is that value as text.
    FUZZ_CHECK(day.has_value() == (member != nullptr), text);
    if (!day) return 0;
    if (member->is_string()) FUZZ_CHECK(*day == member->get<std::string>(), text);
    else {
        // Any other value is its JSON text, which reads back as the same value.
        const auto reread = eng::ParseJson(*day);
        FUZZ_CHECK(reread && *reread == *member, *day);
    }
    return 0;
}

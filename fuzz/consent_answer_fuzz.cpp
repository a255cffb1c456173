// The consent document (online/GDPRConsent: ParseFlag), read as text: the key, then "true" after white space.
#include <string>

#include "engine/json/Json.h"
#include "fuzz/FuzzSupport.h"
#include "online/GDPRConsent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::AsText(data, size));
    const bool flag = GDPRConsent::ParseFlag(text);
    static const std::string kKey = "is_request_in_eea_or_unknown\":";
    const auto at = text.find(kKey);
    // No key, no consent dialog.
    if (at == std::string::npos) FUZZ_CHECK(!flag, text);
    // A document shaped as the server writes it (an object whose one mention of the key is its boolean member)
    // gives that member's value.
    if (at != std::string::npos && text.find(kKey, at + 1) == std::string::npos) {
        const auto j = eng::ParseJson(text);
        const eng::Json* member = j && j->is_object() ? eng::FindMember(*j, "is_request_in_eea_or_unknown") : nullptr;
        if (member && member->is_boolean() && text.find("is_request_in_eea_or_unknown") == at && at > 0 && text[at - 1] == '"')
            FUZZ_CHECK(flag == member->get<bool>(), text);
    }
    return 0;
}

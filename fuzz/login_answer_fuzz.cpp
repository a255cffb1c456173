// The game server's login answer as the client decodes it (online/NetModule: DecodeLogin, HideToken, and
// the day-score cutoff taken from the answer's login time).
#include <charconv>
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
    // The log line is written for every answer, a login or not.
    const std::string logged = NetModule::HideToken(text);
    const auto login = NetModule::DecodeLogin(text);
    if (!login) return 0;
    FUZZ_CHECK(!login->role_id.empty(), text);
    FUZZ_CHECK(login->uid > 0, text);
    FUZZ_CHECK(!login->token.empty(), text);
    // The token the client keeps never reaches the log: the logged answer shows it as *** only.
    const auto shown = eng::ParseJson(logged);
    FUZZ_CHECK(shown && shown->is_object(), logged);
    const eng::Json* token = eng::FindMember(*shown, "token");
    FUZZ_CHECK(token && token->is_string() && token->get<std::string>() == "***", logged);
    // The same text decodes the same way every time.
    const auto again = NetModule::DecodeLogin(text);
    FUZZ_CHECK(again && again->uid == login->uid && again->token == login->token && again->role_id == login->role_id,
               text);
    // The login time becomes the cutoff of the kept day scores: any number the server sends gives a day key.
    std::int64_t seconds = 0;
    const std::string& lt = login->login_time;
    const auto [end, ec] = std::from_chars(lt.data(), lt.data() + lt.size(), seconds);
    if (ec == std::errc() && end == lt.data() + lt.size()) {
        const std::string cutoff = NetModule::OneYearLater(seconds);
        FUZZ_CHECK(cutoff.size() >= 10 && cutoff[cutoff.size() - 3] == '-' && cutoff[cutoff.size() - 6] == '-',
                   lt + " -> " + cutoff);
    }
    return 0;
}

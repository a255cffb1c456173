// The remote settings document (online/RemoteSettingProvider: Apply) and what the ads then read from it.
#include <limits>
#include <string>

#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "engine/json/Json.h"
#include "fuzz/FuzzSupport.h"
#include "online/RemoteSettingProvider.h"

namespace {

std::optional<int> IntSized(const eng::Json& j, const char* key) {
    const eng::Json* v = eng::FindMember(j, key);
    if (!v || !v->is_number_integer()) return std::nullopt;
    const auto n = v->get<std::int64_t>();
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::AsText(data, size));
    // The preferences live in memory here (never opened on a file).
    PlayerPrefsUtil::SetInt(StoredKeys::BannerLimitLevel, 4242);
    RemoteSettingProvider provider;
    const int step = provider.InterstitalAdStep();
    const int start = provider.InterstitalAdStartLevel();
    const bool applied = provider.Apply(text);
    const auto j = eng::ParseJson(text);
    FUZZ_CHECK(applied == (j && j->is_object()), text);
    if (!applied) {
        // A document that is not an object changes nothing.
        FUZZ_CHECK(PlayerPrefsUtil::GetInt(StoredKeys::BannerLimitLevel, 0) == 4242, text);
        FUZZ_CHECK(provider.InterstitalAdStep() == step && provider.InterstitalAdStartLevel() == start, text);
        return 0;
    }
    // Each integer that fits an int is taken; anything else leaves the default (0 for the banner level).
    FUZZ_CHECK(PlayerPrefsUtil::GetInt(StoredKeys::BannerLimitLevel, -1) == IntSized(*j, "BannerLimitLevel").value_or(0),
               text);
    FUZZ_CHECK(provider.InterstitalAdStep() == IntSized(*j, "InterstitalAdStep").value_or(step), text);
    FUZZ_CHECK(provider.InterstitalAdStartLevel() == IntSized(*j, "InterstitalAdStartLevel").value_or(start), text);
    const int banner = PlayerPrefsUtil::GetInt(StoredKeys::BannerLimitLevel, 0);
    FUZZ_CHECK(provider.IsBannerVisible(banner) && (banner == std::numeric_limits<int>::min() || !provider.IsBannerVisible(banner - 1)),
               text);
    return 0;
}

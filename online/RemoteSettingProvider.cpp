/*
 * Fetches a JSON document of integer settings and answers the ad rules from it. Refresh passes the
 * downloaded text to Apply, which writes the banner level to the preferences and keeps the two
 * interstitial numbers in memory.
 */
#include "online/RemoteSettingProvider.h"

#include <limits>

#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/Util.h"
#include "core/services/AbsentServices.h"
#include "engine/json/Json.h"
#include "engine/util/Log.h"
#include "online/OnlineServices.h"
#include "online/WebRequest.h"

namespace {
/// An int-sized integer member, or nullopt.
std::optional<int> IntMember(const eng::Json& j, const char* key) {
    const eng::Json* v = eng::FindMember(j, key);
    // A missing member, a string and a fraction such as 2.5 all count as absent; nothing is
    // rounded or converted.
    if (!v || !v->is_number_integer()) return std::nullopt;
    // Above INT64_MAX the parser keeps an unsigned number, which a signed read would wrap to a negative one.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    const auto n = v->get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}
} // namespace

void RemoteSettingProvider::Refresh() {
    eng::Log::Info("Start ForceUpdate");
    // Offline, the values from earlier updates stay in force.
    if (!Util::NetAvailable()) return;
    auto request = WebRequest::Create(
        OnlineServices::RemoteSettingsUrl(),
        // The answer may come after the seam replaced this provider.
        [alive = std::weak_ptr<RemoteSettingProvider*>(m_alive)](const std::string& document) {
            // The provider owns the lasting strong reference, so the lock fails once it is
            // destroyed and the answer is dropped.
            if (auto self = alive.lock()) (*self)->Apply(document);
        },
        [](const std::string& error) { eng::Log::Info("RemoteSettings fetch failed: " + error); });
    request->Start();
}

bool RemoteSettingProvider::Apply(const std::string& document) {
    const auto j = eng::ParseJson(document);
    if (!j || !j->is_object()) {
        eng::Log::Warning("RemoteSettings: the answer is not a JSON object");
        return false;
    }
    eng::Log::Info("RemoteSettingsUpdated");
    // A missing or unusable banner level is stored as 0, which shows the banner from level 0 on.
    // The interstitial numbers differ: without a usable member they keep their previous value.
    const int banner = IntMember(*j, "BannerLimitLevel").value_or(0);
    PlayerPrefsUtil::SetInt(StoredKeys::BannerLimitLevel, banner);
    eng::Log::Info("BannerLimitLevel " + std::to_string(banner));
    if (auto v = IntMember(*j, "InterstitalAdStartLevel")) m_InterstitalAdStartLevel = v;
    if (auto v = IntMember(*j, "InterstitalAdStep")) m_InterstitalAdStep = v;
    eng::Log::Info("InterstitalAdStartLevel " + std::to_string(InterstitalAdStartLevel()));
    eng::Log::Info("InterstitalAdStep " + std::to_string(InterstitalAdStep()));
    return true;
}

bool RemoteSettingProvider::IsBannerVisible(int level) const {
    // The limit itself counts as visible: with 5 stored, level 5 shows the banner and level 4 does
    // not.
    return level >= PlayerPrefsUtil::GetInt(StoredKeys::BannerLimitLevel, AbsentRemoteSettings::kDefaultBannerLimitLevel);
}

int RemoteSettingProvider::InterstitalAdStep() const {
    return m_InterstitalAdStep.value_or(AbsentRemoteSettings::kDefaultInterstitalAdStep);
}

int RemoteSettingProvider::InterstitalAdStartLevel() const {
    return m_InterstitalAdStartLevel.value_or(AbsentRemoteSettings::kDefaultInterstitalAdStartLevel);
}

/*
 * Posts install, session and ad impression reports as form fields to the report server. Init asks
 * for the attribution, and FillInstallFields stores the install and device values in the
 * preferences, from where the later reports read them. Session reports are held back until those
 * values exist, while impressions set up the few they need themselves. Most reports go through
 * Send; the one for a session's end runs on its own thread, which JoinReports waits for.
 */
#include "online/SessionRequest.h"

#include <sys/utsname.h>

#include <charconv>
#include <functional>

#include "core/DateTime.h"
#include "core/GameDefine.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/Util.h"
#include "core/services/Services.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "online/AttributionHandler.h"
#include "online/OnlineServices.h"
#include "online/WebRequest.h"

using eng::Json;

namespace {

constexpr double kSessionEndTimeoutSeconds = 10.0;

std::string Pref(const char* key) { return PlayerPrefsUtil::GetString(key, ""); }

// The advertising id from the settings wins; the device id stands in when none is set.
std::string AdId() {
    std::string id = eng::Settings::Get().String("device.advertising_id", "");
    return id.empty() ? Services::Device().DeviceId() : id;
}

// Null or missing gives an empty text, a string comes without its JSON quotes, and other values
// keep their JSON form, so an id sent as the number 42 reads "42".
std::string TextOf(const Json* j) {
    if (!j || j->is_null()) return "";
    return j->is_string() ? j->get<std::string>() : j->dump();
}

// `accepted` runs only on a non-empty answer. An empty answer is dropped without a log line, and
// an error is only logged.
void Send(const char* path, eng::HttpFields fields, const std::string& name, std::function<void()> accepted = nullptr) {
    auto request = WebRequest::Create(
        OnlineServices::ReportUrl() + path, std::move(fields),
        [name, accepted](const std::string& answer) {
            if (answer.empty()) return;
            eng::Log::Info("NetMoudle " + name + " : " + answer);
            if (accepted) accepted();
        },
        [name](const std::string& error) { eng::Log::Info("NetError " + name + " : " + error); });
    request->Start();
}

} // namespace

std::string SessionRequest::SystemVersion() {
    utsname u{};
    if (::uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

std::string SessionRequest::PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

void SessionRequest::StoreDeviceFields() {
    PlayerPrefsUtil::SetString(StoredKeys::SessionAdId, AdId());
    PlayerPrefsUtil::SetString(StoredKeys::SessionPackage, GameDefine::PackageName);
    PlayerPrefsUtil::SetString(StoredKeys::SessionPlatform, PlatformName());
}

// Text that is not a JSON object is treated as an empty one, so every field gets its fallback and
// Ready can still pass afterwards.
void SessionRequest::FillInstallFields(const std::string& attribution) {
    StoreDeviceFields();
    const auto parsed = eng::ParseJson(attribution);
    // A named object, because `a` below is a reference to either this or the parsed document and
    // must stay valid until the method ends.
    const Json empty = Json::object();
    const Json& a = parsed && parsed->is_object() ? *parsed : empty;
    auto field = [&a](const char* key, const std::string& fallback) {
        const std::string v = TextOf(eng::FindMember(a, key));
        return v.empty() ? fallback : v;
    };
    PlayerPrefsUtil::SetString(StoredKeys::SessionInstallTime,
                               field("date", DateTime::UtcNow().ToString("yyyy-MM-dd HH:mm:ss")));
    PlayerPrefsUtil::SetString(StoredKeys::SessionInstallNetwork, field("install_network", "Organic"));
    PlayerPrefsUtil::SetString(StoredKeys::SessionInstallSite, field("install_site", "Organic"));
    PlayerPrefsUtil::SetString(StoredKeys::SessionCountry, field("country", Services::Device().Country()));
    PlayerPrefsUtil::SetString(StoredKeys::SessionKoCompaign, field("campaign", "Organic"));
    PlayerPrefsUtil::SetString(StoredKeys::SessionInstallCreative, field("install_creative", "Organic"));
    std::string campaignId;
    const std::string videoKey = eng::Settings::Get().String("attribution.video_campaign_id_key", "");
    // The first key with a non-null value wins, in this order. With no key configured, "ad_id"
    // null and "adgroup_id" 42, the result is "42".
    for (const std::string& key : {videoKey, std::string("ad_id"), std::string("adgroup_id")}) {
        if (key.empty()) continue;
        if (const Json* v = eng::FindMember(a, key); v && !v->is_null()) {
            campaignId = TextOf(v);
            break;
        }
    }
    // Written even when empty, so that no id from an earlier attribution remains.
    PlayerPrefsUtil::SetString(StoredKeys::SessionCampaignIdOrAdId, campaignId);
    PlayerPrefsUtil::SetInt(StoredKeys::AttrCache, 1);
}

void SessionRequest::Init() {
    // The source answers only when it knows the install; the handler then reports what is still unreported.
    Services::Attribution().Request([](const std::string& text) { AttributionHandler::OnAttribution(text); });
}

// The preference that marks the install as logged is set only after the server has answered with
// some text. Offline or after an error it stays as it was.
void SessionRequest::LogInstall() {
    if (!Util::NetAvailable()) return;
    Send("/r/attr/",
         {{"adid", Pref(StoredKeys::SessionAdId)},
          {"sid", Pref(StoredKeys::SessionPackage)},
          {"platform", Pref(StoredKeys::SessionPlatform)},
          {"attr", s_attribution}},
         "LogInstall", [] { PlayerPrefsUtil::SetInt(StoredKeys::LogInstall, 1); });
}

bool SessionRequest::Ready() {
    if (!Util::NetAvailable()) return false;
    // FillInstallFields writes this key, with a fallback if need be, so its presence tells that
    // the install fields have been stored.
    if (!PlayerPrefsUtil::Exists(StoredKeys::SessionInstallSite)) {
        eng::Log::Info("NetMoudle Not Init");
        return false;
    }
    return true;
}

eng::HttpFields SessionRequest::SessionFields() {
    return {{"device_model", Services::Device().DeviceModel()},
            {"system_version", SystemVersion()},
            {"app_version", GameDefine::AppVersion},
            {"adid", Pref(StoredKeys::SessionAdId)},
            {"sid", Pref(StoredKeys::SessionPackage)},
            {"platform", Pref(StoredKeys::SessionPlatform)},
            {"country", Pref(StoredKeys::SessionCountry)},
            {"network", Pref(StoredKeys::SessionInstallNetwork)},
            {"campaign", Pref(StoredKeys::SessionKoCompaign)},
            {"install_time", Pref(StoredKeys::SessionInstallTime)},
            {"install_site", Pref(StoredKeys::SessionInstallSite)},
            {"install_creative", Pref(StoredKeys::SessionInstallCreative)},
            {"install_ad_or_campaign", Pref(StoredKeys::SessionCampaignIdOrAdId)}};
}

void SessionRequest::LogSessionStart() {
    if (!Ready()) return;
    Send("/r/st/", SessionFields(), "LogSessionStart");
}

void SessionRequest::LogSessionEnd(long long seconds) {
    if (!Ready()) return;
    // The fields are collected on the calling thread, so the sender works on its own copies and
    // does not touch the preferences.
    eng::HttpFields fields = SessionFields();
    fields.emplace_back("duration", std::to_string(seconds));
    eng::Log::Info("Country = " + Pref(StoredKeys::SessionCountry));
    const std::string url = OnlineServices::ReportUrl() + "/r/se/";
    // The app may be about to be stopped: the report goes out on its own thread, with its values copied.
    std::thread sender([url, fields = std::move(fields)] {
        // An exception that left the thread's function would end the whole process, so it is
        // caught and logged here.
        try {
            const eng::HttpResponse r = eng::HttpClient::PostFormBlocking(url, fields, kSessionEndTimeoutSeconds);
            if (r.ok) eng::Log::Info("NetMoudle LogSessionEnd : " + r.body);
            else eng::Log::Info("NetError LogSessionEnd : " + (r.body.empty() ? r.error : r.body));
        } catch (const std::exception& e) {
            eng::Log::Info(std::string("NetError LogSessionEnd : ") + e.what());
        }
    });
    // The thread is kept for JoinReports, since destroying a std::thread that is still joinable
    // terminates the program. The lock covers the list only, not the sending.
    std::lock_guard lock(s_threadsMutex);
    s_threads.push_back(std::move(sender));
}

void SessionRequest::JoinReports() {
    std::vector<std::thread> threads;
    {
        // The list is swapped out under the lock and joined outside it, so a session ending
        // meanwhile need not wait for running reports, each with a timeout of 10 seconds. Its
        // thread then goes into the emptied list, for the next call.
        std::lock_guard lock(s_threadsMutex);
        threads.swap(s_threads);
    }
    for (std::thread& t : threads)
        if (t.joinable()) t.join();
}

void SessionRequest::LogImpression(const std::string& platformType, const std::string& adType) {
    // Ready is not asked here, because these reports do not need the attribution answer.
    if (!Util::NetAvailable()) return;
    if (!PlayerPrefsUtil::Exists(StoredKeys::AdVersion)) {
        // The first impression since install only sets up what the later ones carry.
        PlayerPrefsUtil::SetInt(StoredKeys::AdVersion, 1);
        StoreDeviceFields();
        PlayerPrefsUtil::SetString(StoredKeys::SessionCountry, Services::Device().Country());
        return;
    }
    eng::HttpFields fields = {{"device_model", Services::Device().DeviceModel()},
                              {"system_version", SystemVersion()},
                              {"app_version", GameDefine::AppVersion},
                              {"adid", Pref(StoredKeys::SessionAdId)},
                              {"sid", Pref(StoredKeys::SessionPackage)},
                              {"platform", Pref(StoredKeys::SessionPlatform)},
                              {"country", Pref(StoredKeys::SessionCountry)},
                              {"ad_version", std::to_string(PlayerPrefsUtil::GetInt(StoredKeys::AdVersion, 0))},
                              {"ad_platform", platformType},
                              {"ad_type", adType}};
    const std::string first = Pref(StoredKeys::AppFirstOpen);
    std::int64_t packed = 0;
    // The whole text has to be a number: for "123x" the parse succeeds but stops before the x, so
    // the end is compared too. Otherwise the report goes out without "rt_day".
    const auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), packed);
    if (!first.empty() && ec == std::errc() && end == first.data() + first.size()) {
        // Both times are cut to whole days before subtracting, so this counts day changes, not
        // spans of 24 hours: 23:50 and 00:10 on the next day give 1.
        const std::int64_t firstDay = GameManager::UnpackTicks(packed) / DateTime::kTicksPerDay;
        const std::int64_t today = DateTime::UtcNow().Ticks / DateTime::kTicksPerDay;
        fields.emplace_back("rt_day", std::to_string(today - firstDay));
    }
    Send("/r/impression/", std::move(fields), "LogImpression");
}

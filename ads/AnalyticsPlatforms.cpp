/*
 * Records analytics calls as JSON lines, with a separate file for each of three back-ends. Init
 * opens the file and settles whether the back-end is on; events then pass through EventLine and
 * Write to be appended. The engine back-end records whenever its file is open, while the other two
 * drop events until their Init has found the key or id it needs. A deferred link met while app
 * events start is sent through AnalyticsManager rather than written straight to one file.
 */
#include "ads/AnalyticsPlatforms.h"

#include "core/Util.h"
#include "core/services/AnalyticsManager.h"
#include "engine/core/Time.h"
#include "engine/util/DataDir.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

using namespace eng;

namespace {

Json Line(const char* call) {
    Json j = Json::object();
    j["time"] = Clock::FormatIso(Clock::NowSeconds());
    j["call"] = call;
    return j;
}

Json Params(const EventParams& params) {
    Json p = Json::object();
    for (const auto& [key, value] : params) p[key] = value;
    return p;
}

// For SendAchieveLevelEvent(12) the line holds the time, call "event", name "AchievedLevel" and
// params {"level": "12"}; the number travels as text.
Json EventLine(const std::string& name, const EventParams& params) {
    Json j = Line("event");
    j["name"] = name;
    j["params"] = Params(params);
    return j;
}

void Write(const std::unique_ptr<JsonLinesFile>& file, const Json& line) {
    // Without a file the line is dropped; this covers an event sent to the engine back-end before
    // its Init.
    if (file) file->Append(line);
}

} // namespace

std::unique_ptr<JsonLinesFile> OpenAnalyticsFile(const std::string& name) {
    const std::int64_t cap = Settings::Get().Int("analytics.max_file_bytes", JsonLinesFile::kDefaultMaxBytes);
    return std::make_unique<JsonLinesFile>(DataDir::File("analytics/" + name + ".jsonl"), cap);
}

// ----- Engine analytics ---------------------------------------------------------------------------------------

void EngineAnalyticsPlatform::Init() {
    m_File = OpenAnalyticsFile("engine");
    Write(m_File, Line("enable"));
}

void EngineAnalyticsPlatform::SendEvent(const std::string& name, const EventParams& params) {
    Log::Info("analytics event: " + name);
    Write(m_File, EventLine(name, params));
}

// ----- Event log ----------------------------------------------------------------------------------------------

void EventLogPlatform::Init() {
    m_File = OpenAnalyticsFile("eventlog");
    const bool keyed = !Settings::Get().String("analytics.eventlog.api_key", "").empty();
    Json j = Line("start");
    j["crash_reporting"] = true;
    j["log_level"] = "verbose";
    j["iap_reporting"] = false;
    // The key itself never goes into the file.
    j["authorised"] = keyed;
    Write(m_File, j);
    // The start line above is written even without a key, so the file shows whether the back-end
    // was on; from here m_Started decides whether anything more is recorded.
    m_Started = keyed;
    if (!keyed) Log::Warning("analytics: analytics.eventlog.api_key is not configured; the event log stays off");
}

void EventLogPlatform::SendEvent(const std::string& name, const EventParams& params) {
    if (!m_Started) return;
    Write(m_File, EventLine(name, params));
}

void EventLogPlatform::UserProperty(const std::string& name, const std::string& value) {
    if (!m_Started) return;
    Json j = Line("user_property");
    j["name"] = name;
    j["value"] = value;
    Write(m_File, j);
}

// ----- App events ---------------------------------------------------------------------------------------------

void AppEventsPlatform::Write(Json line) { ::Write(m_File, line); }

void AppEventsPlatform::Init() {
    m_File = OpenAnalyticsFile("appevents");
    const bool hasId = !Settings::Get().String("analytics.appevents.app_id", "").empty();
    const bool fails = Settings::Get().String("analytics.appevents.mode", "normal") == "fails";
    // A missing id takes priority over the "fails" mode in the warning. Either way m_Initialized
    // stays false, so later events are dropped after this one init line.
    if (!hasId || fails) {
        Log::Warning(hasId ? "analytics: app events failed to initialise"
                           : "analytics: analytics.appevents.app_id is not configured; app events stay off");
        Json j = Line("init");
        j["initialized"] = false;
        Write(j);
        return;
    }
    // Set before the deferred link is handled below, because that event can come back to this
    // platform through the manager and would otherwise be dropped.
    m_Initialized = true;
    Json j = Line("activate_app");
    j["initialized"] = true;
    Write(j);
    Log::Info("analytics: app events activated");
    const std::string link = Settings::Get().String("analytics.appevents.deep_link", "");
    OnDeferredAppLink(link, link);
}

void AppEventsPlatform::OnDeferredAppLink(const std::string& targetUrl, const std::string& url) {
    Log::Info("deferred app link: target " + targetUrl + ", url " + url);
    // An empty link ends here after the log entry, and a link without parameters likewise sends
    // nothing.
    if (targetUrl.empty()) return;
    const auto parameters = Util::GetUrlParameters(targetUrl);
    if (parameters.empty()) return;
    EventParams params(parameters.begin(), parameters.end());
    AnalyticsManager::Instance().SendEvent("SocialDeepLink", params);
}

void AppEventsPlatform::SendEvent(const std::string& name, const EventParams& params) {
    if (!m_Initialized) return;
    Write(EventLine(name, params));
}

void AppEventsPlatform::SendUnlockAchievementEvent(const std::string& description) {
    if (!m_Initialized) return;
    Write(EventLine("AchievementUnlocked", {{"description", description}}));
}

void AppEventsPlatform::SendAchieveLevelEvent(int level) {
    if (!m_Initialized) return;
    Write(EventLine("AchievedLevel", {{"level", std::to_string(level)}}));
}

void AppEventsPlatform::SendOneDayRetain() {
    if (!m_Initialized) return;
    // Written under the name "Searched", with an empty params object.
    Write(EventLine("Searched", {}));
}

void AppEventsPlatform::UserProperty(const std::string& name, const std::string& value) {
    if (!m_Initialized) return;
    Json j = Line("user_property");
    j["properties"] = Json{{name, value}};
    Write(j);
}

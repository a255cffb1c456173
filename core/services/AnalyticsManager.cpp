/*
 * Passes each analytics call to the installed back-ends. The public methods wrap the call in a
 * lambda and hand it to FanOut, which runs it once per back-end through Guarded, so a throw from
 * one does not stop the next. AddPlatform and ClearPlatforms own the list and put Init and Destory
 * behind the same guard.
 */
#include "core/services/AnalyticsManager.h"

#include <exception>

#include "engine/core/Journal.h"
#include "engine/util/Log.h"

namespace {
/// Runs one back-end call; a back-end that throws is logged and skipped.
template <class Call>
void Guarded(const std::string& what, AnalyticsPlatform& platform, Call call) {
    try {
        call(platform);
    } catch (const std::exception& e) {
        eng::Log::Error("analytics back-end failed on " + what + ": " + e.what());
    } catch (...) {
        // Catches what does not derive from std::exception, so there is no message to log.
        eng::Log::Error("analytics back-end failed on " + what);
    }
}
} // namespace

// `call` must not add or clear platforms: that would invalidate the loop over m_Platforms.
template <class Call>
void AnalyticsManager::FanOut(const std::string& what, Call call) {
    for (auto& platform : m_Platforms) Guarded(what, *platform, call);
}

void AnalyticsManager::SendEvent(const std::string& name) { SendEvent(name, EventParams{}); }

void AnalyticsManager::SendEvent(const std::string& name, const std::string& value) {
    SendEvent(name, EventParams{{"param", value}});
}

void AnalyticsManager::SendEvent(const std::string& name, const EventParams& params) {
    // The other two overloads end here, so an empty name reaches neither the journal nor a
    // back-end from them either.
    if (name.empty()) return;
    eng::Journal::Event(name);
    FanOut(name, [&](AnalyticsPlatform& p) { p.SendEvent(name, params); });
}

void AnalyticsManager::SendUnlockAchievementEvent(const std::string& description) {
    FanOut("achievement", [&](AnalyticsPlatform& p) { p.SendUnlockAchievementEvent(description); });
}

void AnalyticsManager::SendOneDayRetain() {
    FanOut("one-day retention", [](AnalyticsPlatform& p) { p.SendOneDayRetain(); });
}

void AnalyticsManager::UserProperty(const std::string& name, const std::string& value) {
    FanOut("user property " + name, [&](AnalyticsPlatform& p) { p.UserProperty(name, value); });
}

void AnalyticsManager::AddPlatform(std::unique_ptr<AnalyticsPlatform> platform) {
    if (!platform) return;
    // Joined before its Init: what it sends while starting (a deep link) reaches it too.
    m_Platforms.push_back(std::move(platform));
    // A back-end whose Init throws stays in the list and still gets later calls.
    Guarded("init", *m_Platforms.back(), [](AnalyticsPlatform& p) { p.Init(); });
}

void AnalyticsManager::ClearPlatforms() {
    // Every back-end gets Destory before the first one is freed.
    FanOut("destroy", [](AnalyticsPlatform& p) { p.Destory(); });
    m_Platforms.clear();
}

AnalyticsManager::~AnalyticsManager() { ClearPlatforms(); }

#include "core/services/AnalyticsManager.h"

#include <exception>

#include "engine/core/Journal.h"
#include "engine/util/Log.h"

template <class Call>
void AnalyticsManager::FanOut(const std::string& what, Call call) {
    for (auto& platform : m_Platforms) {
        try {
            call(*platform);
        } catch (const std::exception& e) {
            eng::Log::Error("analytics back-end failed on " + what + ": " + e.what());
        } catch (...) {
            eng::Log::Error("analytics back-end failed on " + what);
        }
    }
}

void AnalyticsManager::SendEvent(const std::string& name) { SendEvent(name, EventParams{}); }

void AnalyticsManager::SendEvent(const std::string& name, const std::string& value) {
    SendEvent(name, EventParams{{"param", value}});
}

void AnalyticsManager::SendEvent(const std::string& name, const EventParams& params) {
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
    AnalyticsPlatform* added = platform.get();
    m_Platforms.push_back(std::move(platform));
    FanOut("init", [added](AnalyticsPlatform& p) {
        if (&p == added) p.Init();
    });
}

void AnalyticsManager::ClearPlatforms() {
    FanOut("destroy", [](AnalyticsPlatform& p) { p.Destory(); });
    m_Platforms.clear();
}

AnalyticsManager::~AnalyticsManager() { ClearPlatforms(); }

#pragma once
#include <memory>
#include <string>

#include "core/services/AnalyticsPlatform.h"
#include "engine/json/Json.h"
#include "engine/sdk/JsonLinesFile.h"

/// Where a back-end's calls go: one JSON line per call in <data>/analytics/<name>.jsonl, capped by the setting
/// "analytics.max_file_bytes".
[[nodiscard]] std::unique_ptr<eng::JsonLinesFile> OpenAnalyticsFile(const std::string& name);

/// The engine's analytics service.
class EngineAnalyticsPlatform final : public AnalyticsPlatform {
public:
    void Init() override;
    void SendEvent(const std::string& name, const EventParams& params) override;

private:
    std::unique_ptr<eng::JsonLinesFile> m_File;
};

/// The event-analytics service; started with its API key (the setting "analytics.eventlog.api_key").
class EventLogPlatform final : public AnalyticsPlatform {
public:
    void Init() override;
    void SendEvent(const std::string& name, const EventParams& params) override;
    void UserProperty(const std::string& name, const std::string& value) override;
    [[nodiscard]] bool IsStarted() const { return m_Started; }

private:
    std::unique_ptr<eng::JsonLinesFile> m_File;
    bool m_Started = false;
};

/// The social service's app events: the achievement, retention and level events, user properties and the
/// deferred deep link (the setting "analytics.appevents.deep_link"). It needs its app id
/// ("analytics.appevents.app_id"); while it is not initialised its events are dropped.
class AppEventsPlatform final : public AnalyticsPlatform {
public:
    void Init() override;
    void SendEvent(const std::string& name, const EventParams& params) override;
    void SendUnlockAchievementEvent(const std::string& description) override;
    void SendAchieveLevelEvent(int level) override;
    void SendOneDayRetain() override;
    void UserProperty(const std::string& name, const std::string& value) override;
    [[nodiscard]] bool IsInitialized() const { return m_Initialized; }

    /// The deferred app link answer: sends SocialDeepLink with the target's query parameters, if it has any.
    static void OnDeferredAppLink(const std::string& targetUrl, const std::string& url);

private:
    void Write(eng::Json line);
    std::unique_ptr<eng::JsonLinesFile> m_File;
    bool m_Initialized = false;
};

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/services/AnalyticsPlatform.h"
#include "core/services/ServiceTypes.h"

/// The one door for analytics: every call fans out to the installed back-ends in the order they were
/// added; a back-end that throws is logged and skipped. Each event is also kept in the automation journal.
class AnalyticsManager final : public Singleton<AnalyticsManager> {
public:
    /// A plain event.
    void SendEvent(const std::string& name);
    /// An event with the one parameter "param" = value.
    void SendEvent(const std::string& name, const std::string& value);
    /// An event with a parameter list.
    void SendEvent(const std::string& name, const EventParams& params);
    void SendUnlockAchievementEvent(const std::string& description);
    void SendOneDayRetain();
    /// Sets the user property `name`.
    void UserProperty(const std::string& name, const std::string& value);

    /// Adds a back-end and initialises it (the composition root does this at start-up).
    void AddPlatform(std::unique_ptr<AnalyticsPlatform> platform);
    /// Destroys every back-end (Destory first).
    void ClearPlatforms();
    [[nodiscard]] size_t PlatformCount() const { return m_Platforms.size(); }

    ~AnalyticsManager() override;

private:
    template <class Call>
    void FanOut(const std::string& what, Call call);
    std::vector<std::unique_ptr<AnalyticsPlatform>> m_Platforms;
};

#pragma once
#include <string>

#include "core/services/ServiceTypes.h"

/// One analytics back-end of the fan-out. Every operation does nothing unless the back-end overrides it.
class AnalyticsPlatform {
public:
    virtual ~AnalyticsPlatform() = default;
    virtual void Init() {}
    virtual void Destory() {}
    /// One named event; `params` is empty for a plain event.
    virtual void SendEvent(const std::string& /*name*/, const EventParams& /*params*/) {}
    virtual void SendUnlockAchievementEvent(const std::string& /*description*/) {}
    virtual void SendAchieveLevelEvent(int /*level*/) {}
    virtual void SendOneDayRetain() {}
    virtual void UserProperty(const std::string& /*name*/, const std::string& /*value*/) {}
};

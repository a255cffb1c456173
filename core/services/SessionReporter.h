#pragma once
#include <string>

/// Install, session and ad-impression reports to the reporting server.
class ISessionReporter {
public:
    virtual ~ISessionReporter() = default;
    /// The app came to the foreground (or started).
    virtual void SessionStart() = 0;
    /// The app went to the background.
    virtual void SessionEnd() = 0;
    /// An ad of `adType` closed after it showed (rewarded video or interstitial).
    virtual void AdShow(const std::string& adType, const std::string& placement) = 0;
};

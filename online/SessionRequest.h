#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Http.h"

/// Builds and sends the install, session start, session end and ad impression reports to the reporting
/// server. Every report needs reachability; session reports also need the install fields.
class SessionRequest final {
public:
    SessionRequest() = delete;

    /// Start of the app: asks for the attribution, whose handler reports what is still unreported.
    static void Init();
    /// The install report ("LogInstall" 1 once accepted).
    static void LogInstall();
    static void LogSessionStart();
    /// Sends the session end on a thread of its own with values collected now.
    static void LogSessionEnd(long long seconds);
    /// An ad closed; the first one after install only sets up the fields.
    static void LogImpression(const std::string& platformType, const std::string& adType);
    /// Fills the install fields from the attribution text (defaults where it lacks them).
    static void FillInstallFields(const std::string& attribution);
    /// Keeps the raw attribution text for the install report.
    static void SetAttribution(const std::string& text) { s_attribution = text; }
    /// Waits for the session end reports still being sent (at exit).
    static void JoinReports();

    /// The operating system's description.
    [[nodiscard]] static std::string SystemVersion();
    /// "Android", "IOS" or the name of the platform this runs on.
    [[nodiscard]] static std::string PlatformName();

private:
    [[nodiscard]] static eng::HttpFields SessionFields();
    [[nodiscard]] static bool Ready();
    static void StoreDeviceFields();

    static inline std::string s_attribution;
    static inline std::mutex s_threadsMutex;
    static inline std::vector<std::thread> s_threads;
};

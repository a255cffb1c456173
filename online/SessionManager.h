#pragma once
#include <string>

#include "core/services/SessionReporter.h"

/// Measures play sessions from the app's pauses and resumes, leaving out the pauses full-screen ads cause,
/// and passes ad impressions on to the reports.
class SessionManager final : public ISessionReporter {
public:
    /// The one installed in the seam, or null.
    [[nodiscard]] static SessionManager* Instance() { return s_Instance; }

    SessionManager();
    ~SessionManager() override;

    /// The first call is the app's start (install report, attribution); later ones are resumes.
    void SessionStart() override;
    void SessionEnd() override;
    void AdShow(const std::string& adType, const std::string& placement) override;

    /// An ad is on screen (set by the ad service when it shows one, cleared when showing fails).
    bool adShow = false;
    /// Start of the current play session, game clock seconds.
    double PaseTime = 0;

    /// Whole seconds of a session, halves away from zero.
    [[nodiscard]] static long long RoundSeconds(double seconds);

private:
    void Paused(bool paused);

    bool m_Started = false;
    static inline SessionManager* s_Instance = nullptr;
};

/*
 * Turns the app's pauses and resumes into session reports with a duration. The first start only
 * sets the clock and begins the install reporting; after that a pause ends a session and a resume
 * opens one, unless an ad caused them.
 */
#include "online/SessionManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "online/SessionRequest.h"

SessionManager::SessionManager() { s_Instance = this; }

SessionManager::~SessionManager() {
    // A newer manager may already have registered itself, and its entry must stay.
    if (s_Instance == this) s_Instance = nullptr;
}

long long SessionManager::RoundSeconds(double seconds) { return std::llround(seconds); }

void SessionManager::SessionStart() {
    if (!m_Started) {
        m_Started = true;
        PaseTime = eng::Clock::Now();
        SessionRequest::Init();
        return;
    }
    Paused(false);
}

void SessionManager::SessionEnd() { Paused(true); }

void SessionManager::Paused(bool paused) {
    eng::Log::Info(std::string("SessionManager pause ") + (paused ? "true" : "false"));
    if (adShow) {
        // The pause as an ad opens and the resume as it closes belong to the ad, not to a session.
        eng::Log::Info("SessionManager pause by ad");
        // The pause keeps the flag set and the resume clears it, so the next pause counts again.
        adShow = paused;
        return;
    }
    if (paused) {
        SessionRequest::LogSessionEnd(RoundSeconds(eng::Clock::Now() - PaseTime));
    } else {
        SessionRequest::LogSessionStart();
        PaseTime = eng::Clock::Now();
    }
}

void SessionManager::AdShow(const std::string& adType, const std::string& placement) {
    static_cast<void>(placement);
    SessionRequest::LogImpression("MainMediation", adType);
}

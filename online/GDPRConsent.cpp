/*
 * Keeps the ad consent and the state of its one-time lookup in the player preferences, and runs
 * that lookup over the web. A finished request clears the unknown flag, and a true answer opens
 * the dialog, whose confirm button comes back through SetConsentState. That call stores the value
 * and then notifies the callback, which GDPRConsentLookup points at the ad service.
 */
#include "online/GDPRConsent.h"

#include <cctype>

#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/UIManager.h"
#include "core/Util.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "engine/util/Log.h"
#include "online/GDPRDialog.h"
#include "online/OnlineServices.h"
#include "online/WebRequest.h"

GDPRConsent& GDPRConsent::Instance() {
    static GDPRConsent s_instance;
    return s_instance;
}

// The default of 1 means a player who has never answered counts as consenting.
bool GDPRConsent::ConsentState() const { return PlayerPrefsUtil::GetInt(StoredKeys::gdpr, 1) == 1; }

void GDPRConsent::SetConsentState(bool value) {
    PlayerPrefsUtil::SetInt(StoredKeys::gdpr, value ? 1 : 0);
    if (OnConsentChanged) OnConsentChanged(value);
}

bool GDPRConsent::IsGDPRUnknow() const { return PlayerPrefsUtil::GetInt(StoredKeys::GDPRUnknowState, 1) == 1; }

void GDPRConsent::SetGDPRUnknow(bool value) { PlayerPrefsUtil::SetInt(StoredKeys::GDPRUnknowState, value ? 1 : 0); }

// The key includes the closing quote and the colon, so the colon must follow the quote directly,
// while spaces after it are skipped: is_request_in_eea_or_unknown":  true gives true. A missing
// key gives false.
bool GDPRConsent::ParseFlag(const std::string& answer) {
    static const std::string kKey = "is_request_in_eea_or_unknown\":";
    const auto at = answer.find(kKey);
    if (at == std::string::npos) return false;
    std::size_t i = at + kKey.size();
    while (i < answer.size() && std::isspace(static_cast<unsigned char>(answer[i]))) ++i;
    // When the text ends after the key, i equals the size, which compare accepts and reports as
    // unequal.
    return answer.compare(i, 4, "true") == 0;
}

void GDPRConsent::Request(std::function<void(bool)> answered) {
    // An early return here or below never calls `answered`, and neither does a failed request.
    if (!IsGDPRUnknow()) return;
    // Without a network the lookup cannot end; it stays open for a later run.
    if (!Util::NetAvailable()) return;
    auto request = WebRequest::Create(
        OnlineServices::ConsentUrl(),
        [this, answered](const std::string& answer) {
            eng::Log::Info("GDPR response " + answer);
            const bool flag = ParseFlag(answer);
            SetGDPRUnknow(false);
            if (flag) UIManager::Instance().ShowUI(GDPRDialog::kPath);
            AnalyticsManager::Instance().SendEvent("GDPRRequestSuccess", flag ? "True" : "False");
            if (answered) answered(flag);
        },
        [this](const std::string& error) {
            eng::Log::Info("GDPR response " + error);
            // A failure closes the lookup too, so later calls to Request return at once.
            SetGDPRUnknow(false);
            AnalyticsManager::Instance().SendEvent("GDPRRequestFail");
        });
    request->Start();
}

void GDPRConsentLookup::Lookup(std::function<void(bool mustAsk)> answer) {
    GDPRConsent& consent = GDPRConsent::Instance();
    // Registered before the request so that an answer given in the dialog already reaches the ads.
    // It replaces any callback set earlier.
    consent.RegistConsentChangeCallback([](bool value) { Services::Ads().SetConsent(value); });
    consent.Request(std::move(answer));
}

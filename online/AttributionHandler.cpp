/*
 * Turns an attribution text into a stored flag, analytics events and session requests. An empty
 * text ends after one log line, so neither the install nor the session start is reported from
 * here. Otherwise the text goes to SessionRequest first, is searched for a campaign marker, and
 * fills the install fields before LogInstall and LogSessionStart run.
 */
#include "online/AttributionHandler.h"

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameHooks.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/services/AnalyticsManager.h"
#include "engine/json/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "online/SessionRequest.h"

std::string AttributionHandler::FindCampaign(const std::string& text, const std::vector<std::string>& markers) {
    // Empty markers are skipped because find locates an empty string in any text. List order
    // decides, not position: markers {"a", "b"} on "b a" give "a".
    for (const std::string& marker : markers)
        if (!marker.empty() && text.find(marker) != std::string::npos) return marker;
    return "";
}

void AttributionHandler::OnAttribution(const std::string& text) {
    if (text.empty()) {
        eng::Log::Info("attribution is null");
        return;
    }
    eng::Log::Info("attribution : " + text);
    SessionRequest::SetAttribution(text);
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    std::string campaign = FindCampaign(text, eng::Settings::Get().StringList("attribution.campaign_markers"));
    if (!campaign.empty()) {
        // Nothing here resets this to 0, so a later text without a marker leaves the flag as it
        // was.
        PlayerPrefsUtil::SetInt(StoredKeys::ShowBalance, 1);
        analytics.SendEvent("Campaign", campaign);
        const auto& level = GameHooks::Get().currentLevel;
        analytics.SendEvent("CampaignLevel", level ? level() : std::string("1"));
        EventManager::Instance().TriggerEvent(EventName::NET_LOGIN_SUCCESS);
    } else {
        campaign = "Organic";
    }
    analytics.UserProperty("CampaignFrom", campaign);
    SessionRequest::FillInstallFields(text);
    // The install is reported until the server has accepted it once, not on every start.
    if (PlayerPrefsUtil::GetInt(StoredKeys::LogInstall, 0) != 1) SessionRequest::LogInstall();
    SessionRequest::LogSessionStart();
    // The marker search works on raw text, so a document that is not JSON can still match a
    // campaign; it just sends no InstallSite event.
    const auto parsed = eng::ParseJson(text);
    if (parsed && parsed->is_object())
        if (const eng::Json* site = eng::FindMember(*parsed, "install_site"); site && site->is_string())
            analytics.SendEvent("InstallSite", site->get<std::string>());
}

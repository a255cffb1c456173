/*
 * Connects the ad and analytics implementations to the services the game calls, and builds the
 * scene object that carries the ad components.
 */
#include "ads/AdsInstall.h"

#include <memory>

#include "ads/AdsWrapper.h"
#include "ads/AnalyticsPlatforms.h"
#include "ads/BackgroundAdModule.h"
#include "ads/OfferWallWrapper.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "engine/core/GameObject.h"

void InstallAdServices() {
    Services::Install(std::make_unique<AdsService>());
    Services::Install(std::make_unique<OfferWallService>());
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    // Cleared first, so that calling this again replaces the three back-ends instead of adding
    // them twice, which would record events double.
    analytics.ClearPlatforms();
    analytics.AddPlatform(std::make_unique<EngineAnalyticsPlatform>());
    analytics.AddPlatform(std::make_unique<EventLogPlatform>());
    analytics.AddPlatform(std::make_unique<AppEventsPlatform>());
}

void AddSceneAdObjects() {
    eng::GameObject* holder = eng::GameObject::Create("AdsWrapper");
    holder->AddComponent<AdsWrapper>();
    holder->AddComponent<BackgroundAdModule>();
    holder->AddComponent<OfferWallWrapper>();
}

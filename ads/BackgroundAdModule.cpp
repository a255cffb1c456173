/*
 * Logs the configured bridge name on Awake. Start then subscribes to two interstitial load events
 * and launches a routine that requests one interstitial after a fixed delay.
 */
#include "ads/BackgroundAdModule.h"

#include "ads/AdsWrapper.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

using namespace eng;

void BackgroundAdModule::Awake() {
    // A desktop has no platform bridge class to load; the configured name is only reported.
    const std::string bridge = Settings::Get().String("platform.bridge_class", "");
    Log::Info("registerLifecycleHandler: " + (bridge.empty() ? std::string("no platform bridge") : bridge));
}

void BackgroundAdModule::Start() {
    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::ADS_INTERSTITAL_LOAD_FAIL,
                      EventDelegateCallback(this, &BackgroundAdModule::OnInterstitialLoadFail));
    bus.RegisterEvent(EventName::ADS_INTERSTITAL_LOAD_READY,
                      EventDelegateCallback(this, &BackgroundAdModule::OnInterstitialLoadReady));
    StartRoutine(FirstPreload());
}

Routine BackgroundAdModule::FirstPreload() {
    co_await Seconds{kFirstPreloadSeconds};
    // The wrapper is looked up after the wait, so one created during those five seconds is still
    // found. If there is none by then, the preload is skipped and not tried again here.
    if (AdsWrapper* wrapper = AdsWrapper::Instance()) wrapper->RequestInterstitial();
}

void BackgroundAdModule::ApplicationVisibility(const std::string& message) {
    Log::Info("ApplicationVisibility message :" + message);
}

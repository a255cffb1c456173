/*
 * Runs the ad network behind a single component that outlives scene changes. Init sets up the
 * network and its listener; after that a show call stores the caller's handlers and placement, and
 * the listener's callbacks pick these up when the ad is rewarded or closed, and report the
 * impression. There is one set of them per full-screen format, so a new show replaces the previous
 * handlers. Banner state lives in two flags, one for what the game wants and one for whether a
 * load was started, which ShowBanner and the callbacks share.
 */
#include "ads/AdsImpl.h"

#include <algorithm>

#include "ads/AdPlacement.h"
#include "ads/LocalAdNetwork.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/services/Services.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

using namespace eng;

namespace {
Ref<AdsImpl> s_instance;

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

void Raise(const char* event) { EventManager::Instance().TriggerEvent(event); }
} // namespace

AdsImpl& AdsImpl::Instance() {
    // Creating the component does not start the network: until Init has run, Sdk() is null, the
    // readiness queries answer false and show requests start no ad.
    if (!s_instance) {
        GameObject* holder = GameObject::Create("AdsManager");
        GameObject::DontDestroyOnLoad(holder);
        s_instance = holder->AddComponent<AdsImpl>();
    }
    return *s_instance.Get();
}

bool AdsImpl::CheckInstance() { return static_cast<bool>(s_instance); }

void AdsImpl::Init() {
    if (m_Inited) return;
    m_Inited = true;
    appKey = Settings::Get().String("ads.app_key", "");
    WhiteList = Settings::Get().StringList("ads.white_list");
    LocalAdNetwork* sdk = LocalAdNetwork::Current();
    // A network that already exists is reused, so a component created after an earlier one was
    // destroyed attaches to it.
    if (!sdk) sdk = LocalAdNetwork::Create(LocalAdNetwork::ConfigFromSettings());
    m_Sdk = sdk;

    sdk->SetAdaptersDebug(true);
    // Consent goes in before sdk->Init. A missing entry counts as 1; any stored value other than 1
    // is passed on as a refusal.
    sdk->SetConsent(PlayerPrefsUtil::GetInt(StoredKeys::gdpr, 1) == 1);
    sdk->SetClientSideCallbacks(true);
    const std::string advertiserId = sdk->AdvertiserId();
    Log::Info("advertiser id: " + advertiserId);
    sdk->ValidateIntegration();
    sdk->ShouldTrackNetworkState(true);
    // The key is a setting and never goes into the log.
    Log::Info("initialising the ad network");
    sdk->Init(appKey);
    RegisterCallbacks();
    // An empty id is ruled out first, so that it cannot match an empty entry in the list. This
    // only sets the flag; taking a device off the list does not clear it.
    if (!advertiserId.empty() && std::find(WhiteList.begin(), WhiteList.end(), advertiserId) != WhiteList.end())
        PlayerPrefsUtil::SetInt(StoredKeys::ShowBalance, 1);
}

void AdsImpl::RegisterCallbacks() {
    // The callbacks may outlive this component, so those that need it hold a Ref and test it
    // before use, where a captured this could dangle.
    Ref<AdsImpl> self(this);
    AdNetworkListener l;
    l.rewardedAvailabilityChanged = [](bool available) {
        Log::Info(std::string("ads: rewarded video availability changed: ") + TrueFalse(available));
        Raise(EventName::ADS_VIDEO_LOAD_READY);
    };
    l.rewardedOpened = [] { Log::Info("ads: rewarded video opened"); };
    l.rewardedStarted = [] { Log::Info("ads: rewarded video started"); };
    l.rewardedEnded = [] { Log::Info("ads: rewarded video ended"); };
    l.rewardedRewarded = [self](const std::string& placement, const std::string& reward) {
        Log::Info("ads: rewarded video rewarded: " + placement + " " + reward);
        AdsImpl* ads = self.Get();
        if (ads && ads->adRewardCallback) ads->adRewardCallback(true);
    };
    l.rewardedClosed = [self] {
        Log::Info("ads: rewarded video closed");
        AdsImpl* ads = self.Get();
        if (!ads) return;
        if (ads->adCloseCallback) ads->adCloseCallback();
        Services::Reporting().AdShow(AdTypeName(AdType::RewardedVideo), ads->m_LastVideoPlacement);
    };
    l.rewardedShowFailed = [](const AdNetworkError& e) { LogError("rewarded video show failed", e); };
    l.rewardedClicked = [](const std::string& placement) { Log::Info("ads: rewarded video clicked: " + placement); };
    l.interReady = [] {
        Log::Info("ads: interstitial ready");
        Raise(EventName::ADS_INTERSTITAL_LOAD_READY);
    };
    l.interLoadFailed = [](const AdNetworkError& e) {
        LogError("interstitial load failed", e);
        Raise(EventName::ADS_INTERSTITAL_LOAD_FAIL);
    };
    l.interOpened = [] { Log::Info("ads: interstitial opened"); };
    l.interShowSucceeded = [] { Log::Info("ads: interstitial show succeeded"); };
    l.interShowFailed = [](const AdNetworkError& e) { LogError("interstitial show failed", e); };
    l.interClicked = [] { Log::Info("ads: interstitial clicked"); };
    l.interClosed = [self] {
        Log::Info("ads: interstitial closed");
        AdsImpl* ads = self.Get();
        if (!ads) return;
        // The handler is passed by value into the coroutine, so a ShowInter call during the
        // one-second wait can replace the member without changing which handler runs.
        ads->StartRoutine(ads->DismissLater(ads->InterstitialAdDismissCallback));
        Services::Reporting().AdShow(AdTypeName(AdType::Interstitial), ads->m_LastInterPlacement);
        if (!ads->IsInterstitialAdReady()) ads->RequestInterstitial();
    };
    l.bannerLoaded = [self] {
        Log::Info("ads: banner loaded");
        AdsImpl* ads = self.Get();
        // A load can finish after ShowBanner(false) was called; the banner is then hidden again
        // instead of appearing unasked.
        if (ads && !ads->IsBannerVisible)
            if (LocalAdNetwork* sdk = ads->Sdk()) sdk->HideBanner();
    };
    l.bannerLoadFailed = [self](const AdNetworkError& e) {
        LogError("banner load failed", e);
        AdsImpl* ads = self.Get();
        // Clearing the mark makes the next ShowBanner(true) load again rather than display a
        // banner that never arrived. The search is case-sensitive, and only descriptions
        // containing "Init" count.
        if (ads && e.description.find("Init") != std::string::npos) ads->IsBannerLoad = false;
    };
    l.bannerClicked = [] { Log::Info("ads: banner clicked"); };
    l.bannerScreenPresented = [] { Log::Info("ads: banner screen presented"); };
    l.bannerScreenDismissed = [] { Log::Info("ads: banner screen dismissed"); };
    l.bannerLeftApplication = [] { Log::Info("ads: banner left the application"); };
    if (LocalAdNetwork* sdk = Sdk()) sdk->SetListener(std::move(l));
}

void AdsImpl::LogError(const std::string& what, const AdNetworkError& error) {
    Log::Warning("ads: " + what + ": code " + std::to_string(error.code) + ", " + error.description);
}

void AdsImpl::OnConsentUpdate(bool status) {
    Log::Info(std::string("gdpr status = ") + TrueFalse(status));
    if (LocalAdNetwork* sdk = Sdk()) sdk->SetConsent(status);
}

bool AdsImpl::IsRewardAdReady() const {
    const LocalAdNetwork* sdk = Sdk();
    return sdk && sdk->IsRewardedVideoAvailable();
}

void AdsImpl::ShowVideo(std::function<void(bool)> rewardHandler, std::function<void()> closeHandler,
                        const std::string& placement) {
    if (!IsRewardAdReady()) {
        Log::Info("ShowRewardedVideo not available " + placement);
        return;
    }
    Log::Info("ShowRewardedVideo");
    // Stored before the show, because the network's callbacks read them from here.
    adRewardCallback = std::move(rewardHandler);
    adCloseCallback = std::move(closeHandler);
    m_LastVideoPlacement = placement;
    Sdk()->ShowRewardedVideo(placement);
}

bool AdsImpl::IsInterstitialAdReady() const {
    const LocalAdNetwork* sdk = Sdk();
    return sdk && sdk->IsInterstitialReady();
}

void AdsImpl::RequestInterstitial() {
    if (IsInterstitialAdReady()) return;
    if (LocalAdNetwork* sdk = Sdk()) sdk->LoadInterstitial();
}

bool AdsImpl::ShowInter(const std::string& placement, std::function<void()> closeHandler) {
    // Copied, not moved, as the branch below may still have to call it.
    InterstitialAdDismissCallback = closeHandler;
    if (!IsInterstitialAdReady()) {
        // Runs before the function returns, so a caller must not continue a second time on false.
        // With an ad ready, the handler runs about a second after the close instead.
        if (closeHandler) closeHandler();
        RequestInterstitial();
        Log::Info("Interstitial is not ready yet");
        return false;
    }
    m_LastInterPlacement = placement;
    Sdk()->ShowInterstitial(placement);
    return true;
}

Routine AdsImpl::DismissLater(std::function<void()> callback) {
    co_await Seconds{kDismissDelaySeconds};
    if (callback) callback();
}

void AdsImpl::ShowBanner(bool show) {
    // Noted even without a network, and before any load, since the bannerLoaded callback checks
    // it.
    IsBannerVisible = show;
    LocalAdNetwork* sdk = Sdk();
    if (!sdk) return;
    if (!show) {
        sdk->HideBanner();
        return;
    }
    if (IsBannerLoad) {
        sdk->DisplayBanner();
    } else {
        // Marked first: a load that fails at once must be able to clear the mark.
        IsBannerLoad = true;
        sdk->LoadBanner();
    }
}

void AdsImpl::RemoveAds() {
    if (LocalAdNetwork* sdk = Sdk()) sdk->DestroyBanner();
    IsBannerLoad = false;
    Log::Info("RemoveAds Banner");
}

void AdsImpl::ShowFailEvent() { Raise(EventName::ADS_SHOW_FAIL_RETRY); }

void AdsImpl::OnApplicationPause(bool paused) {
    if (LocalAdNetwork* sdk = Sdk()) sdk->SetPaused(paused);
}

void AdsImpl::OnDestroy() {
    if (LocalAdNetwork* sdk = Sdk()) {
        sdk->DestroyBanner();
        sdk->SetListener({});
    }
    IsBannerLoad = false;
    // Only the registered instance clears the reference; the next Instance() call then creates a
    // new component, which needs its own Init.
    if (s_instance.Get() == this) s_instance.Reset();
}

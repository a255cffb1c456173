/*
 * Forwards ad calls from the game to AdsImpl at two levels. AdsService answers the service
 * interface and goes through the scene's AdsWrapper when one is registered, else straight to
 * AdsImpl. The wrapper is where the no-ads switch blocks interstitials and banners, so the switch
 * applies only while a wrapper exists. Awake registers the wrapper and starts the network through
 * AdsImpl, which outlives it.
 */
#include "ads/AdsWrapper.h"

#include <memory>

#include "ads/AdsImpl.h"
#include "ads/LocalAdNetwork.h"
#include "ads/LocalOfferWall.h"
#include "engine/core/Object.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

using namespace eng;

namespace {
Ref<AdsWrapper> s_wrapper;
} // namespace

AdsWrapper* AdsWrapper::Instance() { return s_wrapper.Get(); }

void AdsWrapper::Awake() {
    s_wrapper = this;
    IsVip = Settings::Get().Bool("ads.no_ads", false);
    AdsImpl::Instance().Init();
}

void AdsWrapper::OnDestroy() {
    // A new scene's wrapper may register before the old one is destroyed; the check keeps the old
    // one from clearing the new reference.
    if (s_wrapper.Get() == this) s_wrapper.Reset();
}

void AdsWrapper::ShowVideo(std::function<void(bool)> rewardHandler, std::function<void()> closeHandler,
                           const std::string& placement) {
    AdsImpl::Instance().ShowVideo(std::move(rewardHandler), std::move(closeHandler), placement);
}

// CheckInstance comes first because Instance() would create the component just to answer a query.
bool AdsWrapper::IsRewardAdReady() const { return AdsImpl::CheckInstance() && AdsImpl::Instance().IsRewardAdReady(); }

bool AdsWrapper::ShowInter(const std::string& placement, std::function<void()> closeHandler) {
    if (IsVip) {
        Log::Info("No Ads");
        if (closeHandler) closeHandler();
        return false;
    }
    return AdsImpl::Instance().ShowInter(placement, std::move(closeHandler));
}

void AdsWrapper::RequestInterstitial() {
    if (!IsVip) AdsImpl::Instance().RequestInterstitial();
}

bool AdsWrapper::IsInterstitialAdReady() const {
    return AdsImpl::CheckInstance() && AdsImpl::Instance().IsInterstitialAdReady();
}

void AdsWrapper::ShowBanner(bool show) {
    if (IsVip) return;
    AdsImpl::Instance().ShowBanner(show);
    Log::Info(std::string("ShowBanner ") + (show ? "True" : "False"));
}

void AdsWrapper::RemoveAds() { AdsImpl::Instance().RemoveAds(); }

// ----- The seam -----------------------------------------------------------------------------------------------

bool AdsService::IsAvailable() const {
    if (!AdsImpl::CheckInstance()) return false;
    const LocalAdNetwork* sdk = AdsImpl::Instance().Sdk();
    return sdk && sdk->IsInitialized();
}

bool AdsService::IsRewardAdReady() const { return AdsImpl::CheckInstance() && AdsImpl::Instance().IsRewardAdReady(); }

bool AdsService::ShowVideo(const std::string& placement, std::function<void(bool)> onClosed) {
    if (!IsRewardAdReady()) {
        Log::Info("ShowRewardedVideo not available " + placement);
        return false;
    }
    // The reward and the close arrive as two callbacks; the caller hears of both at the close.
    auto rewarded = std::make_shared<bool>(false);
    // The flag is shared because both lambdas outlive this call and are copied separately. It only
    // moves from false to true, so a reward of true followed by false still counts as earned; it
    // has to arrive before the close to be reported.
    auto reward = [rewarded](bool earned) { *rewarded = *rewarded || earned; };
    auto close = [rewarded, onClosed] {
        if (onClosed) onClosed(*rewarded);
    };
    if (AdsWrapper* w = AdsWrapper::Instance()) w->ShowVideo(reward, close, placement);
    else AdsImpl::Instance().ShowVideo(reward, close, placement);
    // True means that the show was requested; the outcome comes through onClosed.
    return true;
}

bool AdsService::IsInterReady() const { return AdsImpl::CheckInstance() && AdsImpl::Instance().IsInterstitialAdReady(); }

bool AdsService::ShowInter(const std::string& placement, std::function<void()> onClosed) {
    // With IsVip set or no ad ready, onClosed has already run when false comes back.
    if (AdsWrapper* w = AdsWrapper::Instance()) return w->ShowInter(placement, std::move(onClosed));
    return AdsImpl::Instance().ShowInter(placement, std::move(onClosed));
}

void AdsService::RequestInterstitial() {
    if (AdsWrapper* w = AdsWrapper::Instance()) w->RequestInterstitial();
    else AdsImpl::Instance().RequestInterstitial();
}

void AdsService::ShowBanner(bool show) {
    if (AdsWrapper* w = AdsWrapper::Instance()) w->ShowBanner(show);
    else AdsImpl::Instance().ShowBanner(show);
}

void AdsService::SetConsent(bool granted) { AdsImpl::Instance().OnConsentUpdate(granted); }

bool AdsService::IsFullScreenAdShowing() const {
    // Asks the network directly, so the query creates no AdsImpl; an open offer wall counts as
    // full-screen too.
    const LocalAdNetwork* sdk = LocalAdNetwork::Current();
    const bool wall = LocalOfferWall::Current() && LocalOfferWall::Current()->IsShowing();
    return wall || (sdk && sdk->showing() != LocalAdNetwork::Showing::None);
}

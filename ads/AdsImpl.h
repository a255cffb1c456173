#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class LocalAdNetwork;
struct AdNetworkError;

/// The only code that talks to the ad network: initialises it with the app key and the consent, shows and
/// preloads ads, turns the network's callbacks into the caller's callbacks and bus events, and reports every
/// closed video and interstitial as an impression.
class AdsImpl final : public eng::Component {
public:
    /// The one instance, on an object named "AdsManager" that survives scene loads (created when missing).
    static AdsImpl& Instance();
    [[nodiscard]] static bool CheckInstance();

    /// The network's app key (the setting "ads.app_key").
    static inline std::string appKey;
    /// Advertiser ids of the devices on which the cash feature is switched on (the setting "ads.white_list").
    std::vector<std::string> WhiteList;
    /// The rewarded video in progress.
    std::function<void(bool)> adRewardCallback;
    std::function<void()> adCloseCallback;
    /// The interstitial in progress.
    std::function<void()> InterstitialAdDismissCallback;
    /// Whether the game wants the banner shown.
    bool IsBannerVisible = false;
    /// Whether a banner load was started and not discarded.
    bool IsBannerLoad = false;

    /// Seconds between an interstitial's close and its dismiss callback.
    static constexpr float kDismissDelaySeconds = 1.0f;

    /// Starts the network once: consent, callbacks, the app key, the white list.
    void Init();
    [[nodiscard]] bool IsInited() const { return m_Inited; }
    /// Passes a new consent answer on to the network.
    void OnConsentUpdate(bool status);
    /// Shows a rewarded video when one is available; otherwise logs and calls neither handler.
    void ShowVideo(std::function<void(bool)> rewardHandler, std::function<void()> closeHandler,
                   const std::string& placement);
    [[nodiscard]] bool IsRewardAdReady() const;
    /// Shows an interstitial; with none ready the close handler runs at once, a load starts and false is returned.
    bool ShowInter(const std::string& placement, std::function<void()> closeHandler);
    /// Preloads an interstitial when none is ready.
    void RequestInterstitial();
    [[nodiscard]] bool IsInterstitialAdReady() const;
    /// Shows or hides the bottom banner (loading it on first show).
    void ShowBanner(bool show);
    /// Destroys the banner and forgets that it was loaded.
    void RemoveAds();
    /// Raises ADS_SHOW_FAIL_RETRY.
    void ShowFailEvent();
    /// The network behind this service (null before Init).
    [[nodiscard]] LocalAdNetwork* Sdk() const { return m_Sdk.Get(); }

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void RegisterCallbacks();
    eng::Routine DismissLater(std::function<void()> callback);
    static void LogError(const std::string& what, const AdNetworkError& error);

    bool m_Inited = false;
    eng::Ref<LocalAdNetwork> m_Sdk;
    std::string m_LastVideoPlacement;
    std::string m_LastInterPlacement;
};

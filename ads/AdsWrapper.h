#pragma once
#include <functional>
#include <string>

#include "core/services/AdService.h"
#include "engine/core/Component.h"

/// The facade the game calls for ads, one per scene that provides it; adds the no-ads switch.
class AdsWrapper final : public eng::Component {
public:
    /// The wrapper of the current scene, or null while none exists.
    [[nodiscard]] static AdsWrapper* Instance();

    /// No interstitial and no banner while set; rewarded videos are unaffected. Set with the scene (the
    /// setting "ads.no_ads").
    bool IsVip = false;

    /// Shows a rewarded video (the no-ads switch does not stop these).
    void ShowVideo(std::function<void(bool)> rewardHandler, std::function<void()> closeHandler,
                   const std::string& placement);
    /// Whether a rewarded video is available.
    [[nodiscard]] bool IsRewardAdReady() const;
    /// With IsVip: logs "No Ads", runs the close handler and answers false.
    bool ShowInter(const std::string& placement, std::function<void()> closeHandler);
    /// Preloads an interstitial unless the no-ads switch is on.
    void RequestInterstitial();
    /// Whether an interstitial is ready.
    [[nodiscard]] bool IsInterstitialAdReady() const;
    /// Shows or hides the banner unless the no-ads switch is on; logs "ShowBanner True|False".
    void ShowBanner(bool show);
    /// Destroys the banner.
    void RemoveAds();

    void Awake() override;
    void OnDestroy() override;
};

/// The ad service of the seam on the local network: through the scene's wrapper when there is one.
class AdsService final : public IAdService {
public:
    /// True once the network started with its app key.
    [[nodiscard]] bool IsAvailable() const override;
    [[nodiscard]] bool IsRewardAdReady() const override;
    /// `onClosed(rewarded)` runs once at the video's close; `rewarded` tells whether its reward arrived.
    bool ShowVideo(const std::string& placement, std::function<void(bool)> onClosed) override;
    [[nodiscard]] bool IsInterReady() const override;
    bool ShowInter(const std::string& placement, std::function<void()> onClosed) override;
    void RequestInterstitial() override;
    void ShowBanner(bool show) override;
    void SetConsent(bool granted) override;
    [[nodiscard]] bool IsFullScreenAdShowing() const override;
};

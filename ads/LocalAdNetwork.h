#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/json/Json.h"

namespace eng {
class GameObject;
class Image;
class Text;
} // namespace eng

/// An error reported by the ad network: a numeric code and a description.
struct AdNetworkError {
    int code = 0;
    std::string description;
};

/// The callbacks of the ad network, as the mediation SDK delivers them (all on the main thread).
struct AdNetworkListener {
    std::function<void(bool available)> rewardedAvailabilityChanged;
    std::function<void()> rewardedOpened, rewardedStarted, rewardedEnded;
    std::function<void(const std::string& placement, const std::string& rewardName)> rewardedRewarded;
    std::function<void()> rewardedClosed;
    std::function<void(const AdNetworkError&)> rewardedShowFailed;
    std::function<void(const std::string& placement)> rewardedClicked;
    std::function<void()> interReady;
    std::function<void(const AdNetworkError&)> interLoadFailed;
    std::function<void()> interOpened, interShowSucceeded;
    std::function<void(const AdNetworkError&)> interShowFailed;
    std::function<void()> interClicked, interClosed;
    std::function<void()> bannerLoaded;
    std::function<void(const AdNetworkError&)> bannerLoadFailed;
    std::function<void()> bannerClicked, bannerScreenPresented, bannerScreenDismissed, bannerLeftApplication;
};

/// The local ad network standing in for the mediation SDK on desktops and in tests. Rewarded videos and
/// interstitials are full-screen overlays above every dialog with a countdown and a close button; the banner
/// is a bar along the bottom. Its behaviour comes from the settings under "ads.": `fill` (chance a load
/// fills, 0..1), `load_delay` and `video_seconds` / `inter_seconds` (seconds), `mode` ("normal",
/// "never_available", "fails_to_show", "no_reward"). Draws use the engine's seeded random source.
class LocalAdNetwork final : public eng::Component {
public:
    enum class Mode { Normal, NeverAvailable, FailsToShow, NoReward };
    enum class Showing { None, Reward, Inter };

    struct Config {
        double fill = 1.0;
        float loadDelay = 1.0f;
        float videoSeconds = 5.0f;
        float interSeconds = 3.0f;
        Mode mode = Mode::Normal;
    };
    /// The configuration from the "ads." settings; bad values fall back to the defaults (logged).
    [[nodiscard]] static Config ConfigFromSettings();
    /// "normal", "never_available", "fails_to_show", "no_reward"; Normal (logged) for anything else.
    [[nodiscard]] static Mode ModeFromName(const std::string& name);

    /// Creates the network on an object of its own that survives scene loads (its overlay canvas).
    static LocalAdNetwork* Create(const Config& config);
    /// The network of this run, or null before it exists.
    [[nodiscard]] static LocalAdNetwork* Current();
    /// What the player sees of the ads: {"showing": "reward"|"inter"|null, "banner": bool}.
    [[nodiscard]] static eng::OrderedJson DumpState();

    /// Routes every callback to `listener`.
    void SetListener(AdNetworkListener listener) { m_Listener = std::move(listener); }
    /// The behaviour it was created with.
    [[nodiscard]] const Config& config() const { return m_Config; }

    // The SDK's operations.
    /// Logs the adapters' debug switch (there are no adapters here).
    void SetAdaptersDebug(bool enabled);
    /// Records the player's consent.
    void SetConsent(bool granted);
    /// Logs the client-side callback switch (rewards always arrive as callbacks here).
    void SetClientSideCallbacks(bool enabled);
    /// The advertiser id of this device (the setting "ads.advertiser_id", may be empty).
    [[nodiscard]] std::string AdvertiserId() const;
    /// Logs the integration check.
    void ValidateIntegration();
    /// Logs the network-state switch.
    void ShouldTrackNetworkState(bool track);
    /// Starts the network; rewarded videos begin loading. An empty key fails (logged) and nothing loads.
    bool Init(const std::string& appKey);
    /// Stops loads and countdowns while the app is in the background.
    void SetPaused(bool paused);
    /// Whether a rewarded video is loaded.
    [[nodiscard]] bool IsRewardedVideoAvailable() const { return m_RewardAvailable; }
    /// Opens the video overlay (or reports a show failure); the next video loads after its close.
    void ShowRewardedVideo(const std::string& placement);
    /// Whether an interstitial is loaded.
    [[nodiscard]] bool IsInterstitialReady() const { return m_InterReady; }
    /// Starts an interstitial load unless one is loaded or loading.
    void LoadInterstitial();
    /// Opens the interstitial overlay (or reports a show failure).
    void ShowInterstitial(const std::string& placement);
    /// Loads the banner, which shows once loaded.
    void LoadBanner();
    /// Shows a loaded banner.
    void DisplayBanner();
    /// Hides the banner, loaded or not.
    void HideBanner();
    /// Drops the banner; the next one needs a new load.
    void DestroyBanner();

    // What the player does on the overlay.
    /// The close button: ends the ad on screen (a video closed before its end earns nothing).
    void CloseAd();
    /// A tap on the ad itself.
    void ClickAd();

    /// The full-screen ad on screen, if any.
    [[nodiscard]] Showing showing() const { return m_Showing; }
    /// Whether the banner bar is on screen.
    [[nodiscard]] bool BannerVisible() const { return m_BannerLoaded && m_BannerShown; }
    /// Whether Init succeeded.
    [[nodiscard]] bool IsInitialized() const { return m_Initialized; }
    /// The consent last passed in.
    [[nodiscard]] bool consent() const { return m_Consent; }
    /// Seconds left on the countdown of the ad on screen.
    [[nodiscard]] float Remaining() const { return m_Remaining; }

    void Update() override;
    void OnDestroy() override;

private:
    bool Filled() const;
    void StartRewardLoad();
    void FinishRewardLoad();
    void FinishInterLoad();
    void FinishBannerLoad();
    void OpenOverlay(Showing what);
    void RefreshOverlay();
    void CloseOverlay();
    void BuildBanner();

    Config m_Config;
    AdNetworkListener m_Listener;
    bool m_Initialized = false;
    bool m_Consent = false;
    bool m_Paused = false;

    bool m_RewardAvailable = false;
    float m_RewardLoadIn = -1;
    bool m_InterReady = false;
    float m_InterLoadIn = -1;
    bool m_BannerLoaded = false;
    bool m_BannerShown = false;
    float m_BannerLoadIn = -1;

    Showing m_Showing = Showing::None;
    std::string m_Placement;
    float m_Duration = 0;
    float m_Remaining = 0;
    bool m_Finished = false;

    eng::Ref<eng::GameObject> m_Overlay;
    eng::Ref<eng::Text> m_Countdown;
    eng::Ref<eng::Image> m_Progress;
    eng::Ref<eng::GameObject> m_Banner;
};

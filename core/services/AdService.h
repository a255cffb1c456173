#pragma once
#include <functional>
#include <string>

/// The ad-mediation network: rewarded videos, interstitials, the banner and the consent it serves under.
class IAdService {
public:
    virtual ~IAdService() = default;
    /// Whether an ad network exists at all on this install.
    [[nodiscard]] virtual bool IsAvailable() const = 0;
    /// Whether a rewarded video could be shown now.
    [[nodiscard]] virtual bool IsRewardAdReady() const = 0;
    /// Shows a rewarded video; `onClosed(rewarded)` runs once when it closes. False when nothing shows
    /// (then `onClosed` never runs).
    virtual bool ShowVideo(const std::string& placement, std::function<void(bool rewarded)> onClosed) = 0;
    /// Whether an interstitial could be shown now.
    [[nodiscard]] virtual bool IsInterReady() const = 0;
    /// Shows an interstitial when one is ready; `onClosed` runs after it closes. False when none showed: then a
    /// network runs `onClosed` at once (so no flow waits on an ad) and the absent one never runs it.
    virtual bool ShowInter(const std::string& placement, std::function<void()> onClosed) = 0;
    /// Asks the network to load an interstitial ahead of its moment.
    virtual void RequestInterstitial() = 0;
    /// Shows or hides the bottom banner.
    virtual void ShowBanner(bool show) = 0;
    /// Whether a full-screen ad covers the game now; the ad, not the game, owns the back key meanwhile.
    [[nodiscard]] virtual bool IsFullScreenAdShowing() const { return false; }
    /// Passes the player's consent answer on to the network.
    virtual void SetConsent(bool granted) = 0;
};

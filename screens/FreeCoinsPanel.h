#pragma once
#include <functional>

#include "core/PanelPaths.h"
#include "core/UIBase.h"
#include "engine/core/Math.h"
#include "widgets/hud/AddCoinInfo.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng
class ButtonTouchEffect;
struct EventInfo;

/// The coin shop "Prefabs/FreeCoinsPanel": 50 coins for a rewarded video, and the offer wall.
/// Open it with UIManager::Instance().ShowUI(FreeCoinsPanel::kPath) after FreeCoinsPanel::RegisterPrefab().
class FreeCoinsPanel final : public UIBase {
public:
    static constexpr const char* kPath = PanelPaths::FreeCoins;
    /// The loading dialog shown while an offer wall is requested.
    static constexpr const char* kAdLoadingPath = "Prefabs/AdLoadingPanel";
    /// Coins one video pays.
    static constexpr int kVideoCoins = 50;
    /// Placement name of the shop video.
    static constexpr const char* kVideoPlacement = "IAP_Store";
    static constexpr const char* kVideoNotReady = "Oops! The short video is not ready!";
    static constexpr const char* kOfferWallNotAvailable = "Offer wall is not available";
    static constexpr const char* kConnectFailed = "Connect to server failed.";
    /// Degrees per second the light ray behind the coins turns.
    static constexpr float kLightTurnSpeed = 30.f;

    eng::Ref<ButtonTouchEffect> CloseButton;
    eng::Ref<ButtonTouchEffect> WatchButton;
    eng::Ref<ButtonTouchEffect> OffersButton;
    /// The coin picture of the offer.
    eng::Ref<eng::GameObject> CoinImage;
    /// Shows "+50".
    eng::Ref<eng::Text> CoinText;
    /// The light ray turning behind the coins.
    eng::Ref<eng::GameObject> m_LightRect;

    /// Registers the "Prefabs/FreeCoinsPanel" template (once).
    static void RegisterPrefab();

    /// Pays coins through the scene's coin counter (UI_EVENT_COIN_ANIMATION with a crediting AddCoinInfo);

    /// The watch-video button.
    void OnWatchClick();
    /// The offers button.
    void OnOffersClick();
    /// The close button.
    void OnCloseClick();
    /// What runs when a shop video has earned its reward: pays only while `panel` is still the open shop.
    [[nodiscard]] static std::function<void()> VideoRewardHandler(eng::Ref<FreeCoinsPanel> panel);
    /// "OFFER_WALL_REQUEST_EVENT": 1 shows the wall, 2 and -1 tell the player why not.
    void OfferWallRequestEvent(const EventInfo& info);
    /// "OFFER_WALL_REWARD_EVENT": pays the earned coins.
    void OfferWallRewardEvent(const EventInfo& info);
    /// The coins an offer-wall delta pays: whole coins, a fraction rounded to the nearest; 0 for none.
    [[nodiscard]] static int OfferWallCoins(const EventInfo& info);

    /// Whether this is the shop the panel manager has open.
    [[nodiscard]] bool IsOpen() const;

    void Start() override;
    void OnDestroy() override;

private:
    [[nodiscard]] eng::Vec3 ContentPosition() const;
    bool m_Subscribed = false;
};

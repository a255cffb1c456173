#pragma once
#include <string>

#include "core/UIBase.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng
class ButtonTouchEffect;

/// The one-time gift "Prefabs/HandselCoinsPanel": a pile of coins offered when level 12 starts.
/// Opening it (OnShow may pass the coins as an int) marks the gift as given at once.
class HandselCoinsPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/HandselCoinsPanel";
    /// The level whose start offers the gift.
    static constexpr const char* kGiftLevel = "12";
    /// Sound of the gift dialog opening.
    static constexpr const char* kShowSound = "daily_reward_dialog_show";
    /// Seconds from collecting to closing.
    static constexpr float kCloseDelay = 0.5f;
    static constexpr float kLightTurnSpeed = 30.f;

    eng::Ref<ButtonTouchEffect> CollectButton;
    /// Where the coins fly from.
    eng::Ref<eng::GameObject> CoinImage;
    /// Shows "+" and the coins.
    eng::Ref<eng::Text> m_CoinText;
    eng::Ref<eng::GameObject> m_LightRect;
    /// Coins of the gift.
    int m_Coins = 800;

    /// Registers the "Prefabs/HandselCoinsPanel" template (once).
    static void RegisterPrefab();

    /// Whether the start of `level` offers the gift: level 12, no tutorial, not a replay, not offered before.
    [[nodiscard]] static bool ShouldOfferGift(const std::string& level, bool tutorialRunning, bool isReplay);
    /// The crossword board calls this 0.3 s after a level became playable: when ShouldOfferGift holds and the
    /// panel manager exists, plays the gift sound and opens the dialog. Returns whether it opened.
    static bool TryShowLevelGift(const std::string& level, bool tutorialRunning, bool isReplay);

    /// The collect button: pays the coins, disables itself and closes 0.5 s later.
    void OnCollectClick();

    void OnShow(const ParamList& Parm) override;
    void Start() override;

private:
    eng::Routine CloseLater();
    bool m_Collected = false;
};

#pragma once
#include "core/UIBase.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng
class ButtonTouchEffect;

/// The refill dialog "Prefabs/AddLifePanel": 2 lives for 200 coins or for one rewarded video.
/// Open it with UIManager::Instance().ShowUI(AddLifePanel::kPath, ParamList{}) after AddLifePanel::RegisterPrefab().
class AddLifePanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/AddLifePanel";
    /// Lives one refill gives.
    static constexpr int kAddLifeNum = 2;
    /// Coins one refill costs.
    static constexpr int kAddLifeCost = 200;
    /// Degrees per second the light ray turns (clockwise).
    static constexpr float kLightTurnSpeed = 30.f;
    static constexpr const char* kNotEnoughGold = "Not enough gold!";
    static constexpr const char* kVideoNotReady = "Oops! The short video is not ready!";
    /// Placement name of the refill video.
    static constexpr const char* kVideoPlacement = "Life_Add";

    /// Shows "+2".
    eng::Ref<eng::Text> m_AddLifeNumText;
    /// Shows 200.
    eng::Ref<eng::Text> m_AddLifeCostText;
    /// The dialog's heart, from which the bought lives fly.
    eng::Ref<eng::GameObject> m_LifeIconRect;
    /// The light ray turning behind the heart.
    eng::Ref<eng::GameObject> m_LightRect;
    eng::Ref<ButtonTouchEffect> m_CloseBtn;
    eng::Ref<ButtonTouchEffect> m_UseCoinsBtn;
    eng::Ref<ButtonTouchEffect> m_WatchVideoBtn;

    /// Registers the "Prefabs/AddLifePanel" template (once; later calls do nothing).
    static void RegisterPrefab();

    /// The buy-with-coins button.
    void OnUseCoinsClick();
    /// The buy-with-video button.
    void OnWatchVideoClick();
    /// The close button.
    void OnCloseClick();
    /// The video's answer: rewarded adds the lives and closes; otherwise both buy buttons take taps again.
    void OnVideoResult(bool rewarded);

    void Start() override;

private:
    void SetBuyButtonsEnabled(bool enabled);
    /// Counts the energy tasks, adds the lives, flies them to the lives display and closes the dialog.
    void AddLives();

    // A refill is paid once, however often a video reports its reward.
    bool m_LivesAdded = false;
};

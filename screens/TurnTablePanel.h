#pragma once
#include <array>
#include <optional>
#include <string>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Image;
class Text;
} // namespace eng
class ButtonTouchEffect;

/// The prize of each wheel slot; the value is the slot index.
enum class TurntableType {
    Rocket1 = 0,
    Coins100 = 1,
    Money = 2,
    Coins50 = 3,
    Hint2 = 4,
    PhysicalStrength1 = 5,
    Hint1 = 6,
    Bullseye1 = 7,
};

/// One wheel slot: what it gives, how much, and the multiplier a video applies.
struct TurntableItemData final {
    TurntableType type = TurntableType::Coins50;
    int count = 0;
    int rate = 2;
};

/// Where a spin stands in one opening of the wheel.
enum class PlateState { None = 0, Rotate = 1, End = 2 };

/// The needle over the wheel: ticks while the wheel turns under it.
class TurntableNeedle final : public eng::Component {
public:
    /// Tick sounds on.
    bool IsCanAudio = false;
    /// Plays one tick and nudges the needle.
    void Tick();
};

/// The view of one slot on the wheel.
class TurntableItem final : public eng::Component {
public:
    eng::Ref<eng::Image> IconImage;
    eng::Ref<eng::Text> CountText;
    eng::Ref<eng::GameObject> MoneyObj;
    eng::Ref<eng::Image> MoneyImage2;
    bool m_ShowMoney = false;
    TurntableItemData m_TurntableItemData;

    /// Shows `data`; the cash slot shows dollars with the cash feature and a coin amount without it.
    void Show(const TurntableItemData& data, bool showMoney);
    /// Starts or stops the cash slot's glow.
    void PlayMoneyAnim(bool play);
    void Update() override;

private:
    bool m_Playing = false;
    float m_Phase = 0;
};

/// The lucky spin "Prefabs/TurnTablePanel": one spin paid with a token, the result doubled or two more spins
/// bought with rewarded videos. A shown result is paid exactly once, however the dialog goes away.
class TurnTablePanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/TurnTablePanel";
    static constexpr int SpinAgainAllCount = 2;
    static constexpr const char* kVideoPlacement = "Lucky_Spin";
    static constexpr const char* kVideoNotReady = "Oops! The short video is not ready!";
    static constexpr const char* kTickSound = "luckyplaterotate";
    static constexpr const char* kRewardSound = "daily_rewardbox_reward_show";
    /// Turn phases of a spin: speeding up to the full turns, then slowing onto the prize.
    static constexpr float kSpeedUpSeconds = 1.5f;
    static constexpr float kSlowDownSeconds = 2.0f;

    eng::Ref<ButtonTouchEffect> RotateButton;
    eng::Ref<ButtonTouchEffect> WatchAdButton;
    eng::Ref<ButtonTouchEffect> ColletTextButton;
    eng::Ref<ButtonTouchEffect> SpinAgainButton;
    eng::Ref<ButtonTouchEffect> CloseButton;
    eng::Ref<eng::GameObject> RotateObj;
    eng::Ref<eng::GameObject> CenterImage;
    /// The wheel's stand; it goes with the wheel while the result shows.
    eng::Ref<eng::GameObject> m_Stand;
    eng::Ref<TurntableItem> TurntableMoneyItem;
    std::array<TurntableItemData, 8> TurntableList{};
    std::array<eng::Ref<TurntableItem>, 8> m_ItemViews;
    eng::Ref<eng::GameObject> SuccessPan;
    eng::Ref<eng::Image> SuccessImage;
    eng::Ref<eng::Text> SuccessText;
    eng::Ref<eng::Text> RateText;
    eng::Ref<eng::Text> SpinAgainText;
    eng::Ref<TurntableNeedle> PlateNeedle;
    float Angle = 0;
    int SelectIndex = -1;
    PlateState CurPlateState = PlateState::None;
    bool m_IsRate = false;
    std::optional<TurntableItemData> m_ItemData;
    int m_SpinAgainCount = SpinAgainAllCount;

    /// The slot table: 1 rocket, 100 coins, the cash slot, 50 coins, 2 hints, 1 life, 1 hint, 1 bullseye.
    [[nodiscard]] static std::array<TurntableItemData, 8> DefaultItems();
    /// The picture under "Textures/reward/" and its scale for a slot's prize.
    [[nodiscard]] static std::pair<const char*, float> PictureOf(TurntableType type);

    /// Registers the "Prefabs/TurnTablePanel" template (once).
    static void RegisterPrefab();

    void StartRotate();
    void DoubledClick();
    void CollectTextClick();
    void SpinAgainClick();
    void CloseClick();
    void OnClose(const eng::SequencePtr& sequence) override;
    void OnCloseOver() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRotateFinish();
    void ShowSuccessUI();
    void ShowAmount();
    /// Pays the shown result once; `animate` false credits without flights (the dialog is going away).
    void AddReward(bool animate);
    /// A spin under way when the dialog goes: its drawn prize becomes the result to pay.
    void SettlePendingSpin();
    void SetButton(const eng::Ref<ButtonTouchEffect>& button, bool shown);
    void StopMoneyAnim();

    float m_LastTickAngle = 0;
    bool m_Closing = false;
};

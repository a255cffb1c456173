#pragma once
#include <array>
#include <optional>

#include "core/UIBase.h"
#include "data/RewardUtil.h"
#include "engine/core/Routine.h"

namespace eng {
class Button;
class GameObject;
class Image;
class ParticleBurst;
class Text;
} // namespace eng
class ButtonTouchEffect;
class MoneyButton;

/// The once-a-day gift "Prefabs/DailyRewardPanel": three gift boxes, one pick, the prize drawn at opening.
/// Opening it marks today's gift as given (even if it is never collected).
class DailyRewardPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/DailyRewardPanel";
    /// Sound of the dialog opening (played by the opener).
    static constexpr const char* kShowSound = "daily_reward_dialog_show";
    /// Sound of the prize appearing.
    static constexpr const char* kRewardSound = "daily_rewardbox_reward_show";
    /// Animator state of a gift box opening.
    static constexpr const char* kOpenState = "gift_daily_open_anim";
    /// Coins pictures of the collect flight and the wait before the counter refreshes.
    static constexpr int kFlightCoins = 8;
    static constexpr float kFlightRefreshDelay = 0.5f;

    /// The gift boxes (each a button with an animator and its burst in its children).
    std::array<eng::Ref<ButtonTouchEffect>, 3> GiftButton;
    /// The prize page, drawn above the gifts.
    eng::Ref<eng::GameObject> ResultPage;
    eng::Ref<eng::Image> RewardImage;
    /// "+50 Coins", faded in through its canvas group.
    eng::Ref<eng::Text> CoinText;
    eng::Ref<ButtonTouchEffect> CollecttButton;
    /// One burst per gift.
    std::array<eng::Ref<eng::ParticleBurst>, 3> ParticleSystem;
    /// The light turning behind the prize.
    eng::Ref<eng::GameObject> m_LightRect;
    /// The opener's coin counter, or none.
    eng::Ref<MoneyButton> m_MoneyButton;
    /// The prize drawn when the dialog opened.
    RewardInfo m_Info;

    /// Registers the "Prefabs/DailyRewardPanel" template (once).
    static void RegisterPrefab();

    /// The home screen's daily gift check: when the rules say the gift is due and the coin shop is not open,
    /// plays the dialog sound and opens the dialog with `shopButton` to fly coins to. Returns whether it opened.
    static bool TryShowDailyReward(MoneyButton* shopButton);

    /// The text after "+" and the count, the picture under "Textures/reward/" and its size factor of a prize.
    struct Display {
        const char* label;
        const char* picture;
        float sizeFactor;
    };
    [[nodiscard]] static Display DisplayOf(const RewardInfo& info);

    /// First parameter: the MoneyButton to fly coins to (anything else: none).
    void OnShow(const ParamList& Parm) override;
    /// Picks gift `index` (0..2): opens it and shows the prize; later picks do nothing.
    void OnGiftCick(int index);
    /// Pays the prize and closes the dialog.
    void CollecttButtonClick();

    void Start() override;

private:
    eng::Routine ShowBurstLater(int index);
    bool m_Picked = false;
    bool m_Collected = false;
};

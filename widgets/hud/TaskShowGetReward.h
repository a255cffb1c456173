#pragma once
#include <array>
#include <functional>
#include <string>

#include "data/TaskReward.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {
class GameObject;
class Image;
class Text;
} // namespace eng

/// The pop-up that shows a chest reward just paid: it grows from where the chest is to the screen's centre,
/// holds for two seconds over a turning light and shrinks away. Used by the task list and the daily calendar.
class TaskShowGetReward final : public eng::Component {
public:
    /// Degrees per second the light behind the reward turns.
    static constexpr float kLightTurnSpeed = 10.f;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kShrinkSeconds = 0.3f;
    /// Alpha of the dimming background while the pop-up shows.
    static constexpr float kBackgroundAlpha = 0.5f;

    /// The moving, scaling part.
    eng::Ref<eng::GameObject> m_Rect;
    /// The dimming background (stretched over the pop-up's parent).
    eng::Ref<eng::Image> m_BgImage;
    eng::Ref<eng::GameObject> m_Light;
    eng::Ref<eng::Text> m_Text;
    eng::Ref<eng::GameObject> m_Coin;
    eng::Ref<eng::GameObject> m_Hint;
    eng::Ref<eng::GameObject> m_Bullseye;
    eng::Ref<eng::GameObject> m_Rocket;
    eng::Ref<eng::GameObject> m_LuckySpin;
    eng::Ref<eng::GameObject> m_Money;
    /// The icon in use.
    eng::Ref<eng::GameObject> m_Show;

    /// Builds the pop-up (hidden) stretched over `parent`, named "m_ShowGetReward".
    static TaskShowGetReward* Create(eng::GameObject* parent);

    /// The pop-up's text for a reward: "+0.5$" for cash, else "+{num} {kind}s" ("+100 Coins").
    [[nodiscard]] static std::string RewardText(const TaskRewardInfo& info);
    /// The kind's name in the pop-up ("Coin", "Hint", "Bullseye", "Rocket", "Lucky Spin", "Money").
    [[nodiscard]] static const char* KindName(TaskRewardType type);
    /// The picture of a reward kind.
    [[nodiscard]] static const char* KindSprite(TaskRewardType type);

    /// Shows `info` growing from world position `startPos`; `onStart` runs once the pop-up has grown.
    void ShowGetReward(TaskRewardInfo info, eng::Vec3 startPos, std::function<void()> onStart);
    /// Whether the pop-up is showing.
    [[nodiscard]] bool IsShowing() const;

private:
    [[nodiscard]] eng::GameObject* IconOf(TaskRewardType type) const;
    void HideAll();

    eng::TweenPtr m_Sequence;
};

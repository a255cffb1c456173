#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
} // namespace eng

/// The bubble under a task chest that previews the reward kinds the chest can give.
class TaskShowReward final : public eng::Component {
public:
    static constexpr float kStartPosX = -380.f;
    static constexpr float kAllLengthX = 768.f;
    static constexpr float kPosY = -87.f;
    static constexpr float kAnimSeconds = 0.3f;

    /// The bubble.
    eng::Ref<eng::GameObject> m_Rect;
    eng::Ref<eng::GameObject> m_Coin;
    eng::Ref<eng::GameObject> m_Hint;
    eng::Ref<eng::GameObject> m_Bullseye;
    eng::Ref<eng::GameObject> m_Rocket;
    eng::Ref<eng::GameObject> m_LuckySpin;
    eng::Ref<eng::GameObject> m_Money;
    /// True while the bubble grows or shrinks; previews asked for meanwhile are ignored.
    bool m_IsPlayAni = false;

    /// Answers the bit mask of reward kinds chest `index` can hold; filled by the owner (the task model by
    /// default).
    std::function<int(int index, bool isDaily)> RewardList;
    /// Answers the threshold and maximum of chest `index` for placing the bubble.
    std::function<std::pair<int, int>(int index, bool isDaily)> Placement;

    /// Builds the bubble (hidden) in `parent`, named "m_ShowReward".
    static TaskShowReward* Create(eng::GameObject* parent);

    /// Opens the preview of chest `index` (1..3) of the daily or weekly set; ignored while animating.
    /// Returns whether it opened.
    bool Show(int index, bool isDaily);
    /// Closes the preview (no-op when closed).
    void Hide();
    /// Whether the bubble is showing.
    [[nodiscard]] bool IsShown() const;
};

#pragma once
#include "core/IntVector2.h"
#include "engine/core/Component.h"

class LetterCell;
namespace eng {
class GameObject;
}

/// The reward box hidden under one letter of today's daily puzzle; revealing the letter opens the box dialog.
class DailyRewardBox final : public eng::Component {
public:
    /// Resource path of the marker template.
    static constexpr const char* kPrefabPath = "Prefabs/DailyRewardBox";
    static constexpr float m_ShowMul = 2;
    static constexpr float m_Time = 1;
    static constexpr float m_SpeedUpTime = 1.f / 3.f;
    static constexpr float m_SpeedDownTime = 2.f / 3.f;

    eng::Ref<eng::GameObject> m_TurntableRect;
    /// Grid position of the letter it sits on.
    IntVector2 InV2Index{-1, -1};

    /// Registers the template (once).
    static void RegisterPrefab();
    /// Sits on the cell: grows to twice the cell's scale and settles back.
    void Show(LetterCell* cell);
};

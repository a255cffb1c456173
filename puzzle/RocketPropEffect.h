#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class LetterCell;

/// The rocket hint effect: a big rocket, then one small rocket per revealed cell that flies there and shows it.
class RocketPropEffect final : public eng::Component {
public:
    static constexpr float kLaunchDelay = 0.7f;
    static constexpr float kLaunchInterval = 0.05f;
    static constexpr float kFlySeconds = 0.7f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kLingerSeconds = 3.f;

    eng::Ref<eng::GameObject> m_BigRocket;

    /// Builds the effect under `layer` (a full-screen layer).
    static RocketPropEffect* Create(eng::GameObject* layer);
    /// Launches at the cells, in pick order.
    void Play(const std::vector<LetterCell*>& cells);
    /// The small rocket template: a body named "rocket" and its burst.
    static eng::GameObject* BuildSmallRocket(eng::GameObject* parent);
    /// Start x of a small rocket for a target at layout x `cellX` (the band it falls in decides the side).
    [[nodiscard]] static float StartX(float cellX);

private:
    eng::Routine Run(std::vector<eng::Ref<LetterCell>> cells);
    void Launch(LetterCell* cell);
};

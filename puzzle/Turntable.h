#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace eng {
class GameObject;
class RectTransform;
} // namespace eng
class LetterCell;

/// The lucky-spin token marker on a grid cell: pops onto its cell while it spins one turn, and later flies to the
/// lucky plate button. Build one with Turntable::Create(effectLayer).
class Turntable final : public eng::Component {
public:
    /// Layout size of the marker picture at scale 1, drawn for a cell of 180 units.
    static constexpr float kDesignSize = 110;

    /// The spinning picture.
    eng::Ref<eng::GameObject> m_TurntableRect;
    /// Scale while it hovers in the middle of its flight.
    float m_ShowMul = 2;
    /// Duration of the running show or flight.
    float m_Time = 0;
    /// End of the speed-up and start of the slow-down, seconds into it.
    float m_SpeedUpTime = 0;
    float m_SpeedDownTime = 0;
    /// Degrees per second at full speed.
    float m_TurnSpeed = 0;

    /// A marker under `parent` (the board's effect layer), hidden at scale 0.
    static Turntable* Create(eng::GameObject* parent);

    /// Pops onto `cell` in `time` seconds: up to twice the cell's scale, then down to it.
    void Show(LetterCell* cell, float time);
    /// Flies to the world position `endPos` in `time` seconds through the screen centre; then `OnComplete`.
    void Find(eng::Vec2 endPos, float time, std::function<void()> OnComplete);
    /// Whether the spin of the running show or flight is still turning.
    [[nodiscard]] bool IsSpinning() const { return m_Elapsed < m_Time; }

    void Update() override;
    void OnDestroy() override;

private:
    void BeginSpin(float time);

    float m_Elapsed = 0;
    eng::SequencePtr m_Sequence;
    std::function<void()> m_OnComplete;
};

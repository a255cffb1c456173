#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/IntVector2.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class LetterCell;
namespace eng {
class Animator;
class GameObject;
class Image;
} // namespace eng

/// Animation states of a butterfly: the animator triggers "fly", "stop" and "flyaway".
enum class FlyState { Fly = 0, Stop = 1, Leave = 2 };

/// A butterfly of the daily board: sits on the star letter, hops along its word and flies to the star bar.
class DailyButterfly final : public eng::Component {
public:
    /// Resource path of the butterfly template.
    static constexpr const char* kPrefabPath = "Prefabs/DailyButterfly";
    /// World units per half second of flight.
    static constexpr float FlySpeed = 2.0f;
    /// Seconds of the flight to the star bar.
    static constexpr float kLeaveSeconds = 1.0f;
    /// Wing colours, one chosen at creation.
    static inline const std::vector<std::string> ColorStr = {"#FFFE19", "#FF5B98", "#FFB628", "#FFE300", "#6EFF00"};

    eng::Ref<eng::Animator> ButterFlyAni;
    std::vector<eng::Ref<eng::Image>> ButterColorImage;
    eng::SequencePtr sequence;
    IntVector2 V2Index{-1, -1};

    /// Registers the template (once).
    static void RegisterPrefab();

    /// Plays the state's animation.
    void RefreshState(FlyState state);
    [[nodiscard]] FlyState State() const { return m_State; }
    /// Flies from `StartPosition` (world) to the cell; `Callback` when it has landed.
    void FlyLetterCellAni(LetterCell* cell, eng::Vec3 StartPosition, std::function<void(DailyButterfly*, LetterCell*)> Callback);
    /// Jumps onto the cell at once.
    void ChangeLetterCellAni(LetterCell* cell);
    /// Flies to the star bar at `EndPos` (world), runs `Callback` and is destroyed.
    void FlyStarSliderAni(eng::Vec3 EndPos, std::function<void(DailyButterfly*)> Callback);
    [[nodiscard]] bool EqualsVector2(IntVector2 v) const { return V2Index == v; }
    /// Tints the wings with one of ColorStr.
    void RandomColor();

    void OnDestroy() override;

private:
    void KillSequence();
    void FaceTowards(eng::Vec2 from, eng::Vec2 to);
    FlyState m_State = FlyState::Stop;
};

#pragma once
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class GameObject;
class ParticleBurst;
} // namespace eng
class ButtonTouchEffect;
struct EventInfo;

/// The cash button: opens the cash screen (bound by the owner), draws attention with a sparkle and a wobble every
/// 5 s, and flies a banknote into itself on UI_EVENT_BALANCE_ANIMATION (value AddBalanceInfo).
///
/// Place it with MakeMoneyButton::Create(headerParent); show it only when PlayerDataModule::IsCashAvailable().
class MakeMoneyButton final : public eng::Component {
public:
    /// Seconds between two attention effects.
    static constexpr float kEffectInterval = 5.f;
    /// The animator trigger of the attention effect.
    static constexpr const char* kPlayTrigger = "Play";

    /// The sparkle burst.
    eng::Ref<eng::ParticleBurst> Particle;
    /// The touch button.
    eng::Ref<ButtonTouchEffect> Btn;
    /// Builds one banknote picture under the given parent.
    std::function<eng::GameObject*(eng::GameObject* parent)> m_AnmationObj;
    /// Plays the wobble on its "Play" trigger.
    eng::Ref<eng::Animator> Ani;
    /// The attention effect loop runs.
    bool IsPlayIng = false;

    /// Builds a cash button under `parent`, anchored at `anchor` with its centre at `pos`.
    static MakeMoneyButton* Create(eng::GameObject* parent, eng::Vec2 pos = {-110, -230}, eng::Vec2 anchor = {1, 1});

    /// Binds the tap action (opening the cash screen).
    void AddListener(std::function<void()> Callback);
    void ControllerBtnEnable(bool State);
    /// Starts the attention effect (only while the button is active): at once, then every 5 s.
    void PlayEffect();
    /// Ends the attention effect.
    void StopEffect();
    /// UI_EVENT_BALANCE_ANIMATION: a banknote flies in from the request's position, when it has one.
    void AddBalanceAnimation(const EventInfo& info);
    /// A banknote from a world position into the button; `completeCallback` runs 0.85 s after (at once if nothing flies).
    void StartFlyBalanceAnimation(std::optional<eng::Vec3> startPosition, std::function<void()> completeCallback);

    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine EffectLoop();
    eng::RoutineHandle m_EffectLoop;
    bool m_Registered = false;
};

#pragma once
#include "engine/core/Math.h"
#include "widgets/SwitchButton.h"

namespace eng {
class GameObject;
}

/// A switch whose handle slides from one side to the other when it flips.
class SwitchAniButton final : public SwitchButton {
public:
    /// The sliding handle.
    eng::Ref<eng::GameObject> m_Handler;
    /// Optional marks shown in each state once the handle rests.
    eng::Ref<eng::GameObject> m_OnMark;
    eng::Ref<eng::GameObject> m_OffMark;
    /// Seconds of one slide.
    float m_MoveTime = 0.2f;
    /// Handle position when on; the off position is its negation.
    eng::Vec2 m_HandlerOnPosX{50, 0};
    /// A slide is running.
    bool m_IsPlaying = false;

    /// Also puts the handle where the state wants it.
    void Start() override;
    /// Also puts the handle at once and shows the matching mark.
    void AddListener(bool isOn, std::function<void(bool)> clickAction) override;
    /// Ignored during a slide; otherwise flips and slides.
    void SwitchState() override;
    /// Switches only to a different state while no slide runs; returns the state afterwards.
    bool ChangeState(bool isOn);

    void Update() override;
    /// A slide cut short by hiding the switch ends at its target.
    void OnDisable() override;

private:
    [[nodiscard]] eng::Vec2 Target() const;
    void PlaceHandler();
    void ShowMarks();
    void EndSlide();
    float m_SlideTime = 0;
};

#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"

namespace eng {
class Button;
class Image;
} // namespace eng

/// An on/off switch on a button: its picture (and optional background) follow the state; a tap flips it.
class SwitchButton : public eng::Component {
public:
    /// The button control of the same object (found when the component is created).
    eng::Ref<eng::Button> m_Btn;
    /// The switch picture.
    eng::Ref<eng::Image> m_Image;
    eng::SpritePtr m_SpriteOn;
    eng::SpritePtr m_SpriteOff;
    /// Optional background picture.
    eng::Ref<eng::Image> m_Backgroud;
    eng::SpritePtr m_BgOn;
    eng::SpritePtr m_BgOff;
    /// Current state.
    bool isOn = false;
    /// Called with the new state after a flip.
    std::function<void(bool)> clickAction;

    /// Whether the button control takes taps.
    [[nodiscard]] bool Enabled() const;
    /// Enables or disables the button control.
    void Enabled(bool value);

    void Awake() override;
    /// Binds the button's click to SwitchState and shows the state.
    void Start() override;
    /// Stores the state and the handler and shows the state without animation.
    virtual void AddListener(bool isOn, std::function<void(bool)> clickAction);
    /// Flips the state, reports it to clickAction and updates the pictures.
    virtual void SwitchState();
    /// Shows the pictures of the state (the switch picture at its natural size).
    virtual void UpdateState();

private:
    bool m_Bound = false;
};

#pragma once
#include "core/TextStyle.h"
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerEvents.h"
#include "engine/tween/Tween.h"

namespace eng {
class Button;
}
struct EventInfo;

/// Press/release scale feedback, click sound and double-tap guard for the button control on the same object.
/// Screens attach their click handlers here, never on the button control itself.
class ButtonTouchEffect final : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    /// A tappable picture: an image of `sprite` with a button and this feedback on it.
    static ButtonTouchEffect* CreatePicture(const std::string& name, eng::GameObject* parent, const std::string& sprite,
                                            eng::Vec2 pos, eng::Vec2 size);
    /// A tappable picture with a one-line label (named "Label") across it.
    static ButtonTouchEffect* CreateLabeled(const std::string& name, eng::GameObject* parent, const std::string& sprite,
                                            eng::Vec2 pos, eng::Vec2 size, const std::string& label,
                                            const TextStyle& style = TextStyles::ButtonLabel);
    /// A dialog's round close button on the corner of its frame (`content` of `dialogSize`).
    static ButtonTouchEffect* CreateCloseButton(const std::string& name, eng::GameObject* content, eng::Vec2 dialogSize);

    /// Sound played on click when AudioName is empty.
    static constexpr const char* kDefaultAudio = "click";
    /// Wait before the callback of a delayed click.
    static constexpr float kDelayClickSeconds = 0.18f;
    /// How long the button control stays off after its callback ran.
    static constexpr float kClickLockSeconds = 0.3f;
    static constexpr float kPressScale = 0.96f;
    static constexpr float kPressSeconds = 0.2f;
    static constexpr float kReleaseScale = 1.1f;
    static constexpr float kReleaseUpSeconds = 0.13f;
    static constexpr float kReleaseBackSeconds = 0.12f;

    /// Local scale captured when the component is created; every feedback scale is a multiple of it.
    eng::Vec3 m_LocalScale{1, 1, 1};
    /// False while buttons are switched off game-wide.
    bool IsCanTouch = true;
    /// Effect played on click; empty means "click".
    std::string AudioName;
    /// The callback runs 0.18 s after the tap instead of at once.
    bool IsDelayClick = false;
    /// The button control of the same object.
    eng::Ref<eng::Button> m_Btn;

    /// Adds one click listener running the click sequence with `callback`; stores the delay flag and sound.
    void AddListener(std::function<void()> callback, bool isDelayClick = false, const std::string& audioName = "");
    /// Sets IsCanTouch and enables or disables the button control.
    void ControllerBtnEnable(bool State);
    /// Bus handler of GAME_PLAY_CAN_CLICK_BUTTON: the payload is a bool.
    void ControllerBtnEnable(const EventInfo& Info);
    /// The button control, looked up again when missing.
    eng::Button* GetButton();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

private:
    eng::Routine ClickSequence(std::function<void()> callback);
    void SetButtonEnabled(bool enabled);
    void SnapScale();

    eng::TweenPtr m_ScaleTween;
    bool m_Subscribed = false;
};

/*
 * Adds a sound, a scale bounce and a short lock to a button. A click starts a routine that plays
 * the sound, turns the button off, runs the callback and turns the button on again, while pointer
 * down and up drive the scale on their own. A game-wide event switches IsCanTouch, which both
 * paths consult. Awake subscribes to that event and OnDestroy unsubscribes, and a single tween
 * handle is shared by press, release and snap.
 */
#include "widgets/ButtonTouchEffect.h"

#include "core/AccessibilitySettings.h"
#include "engine/ui/Text.h"

#include <any>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/TweenShortcuts.h"
#include "core/UiBuild.h"
#include "engine/ui/Image.h"
#include "widgets/WidgetAudio.h"

using namespace eng;
ButtonTouchEffect* ButtonTouchEffect::CreatePicture(const std::string& name, eng::GameObject* parent,
                                                    const std::string& sprite, eng::Vec2 pos, eng::Vec2 size) {
    eng::Image* image = UiBuild::Picture(name, parent, sprite, pos, size);
    // The button goes on first, so the effect finds it on the same object.
    image->gameObject().AddComponent<eng::Button>();
    return image->gameObject().AddComponent<ButtonTouchEffect>();
}

ButtonTouchEffect* ButtonTouchEffect::CreateLabeled(const std::string& name, eng::GameObject* parent,
                                                    const std::string& sprite, eng::Vec2 pos, eng::Vec2 size,
                                                    const std::string& label, const TextStyle& style) {
    ButtonTouchEffect* button = CreatePicture(name, parent, sprite, pos, size);
    UiBuild::Label("Label", &button->gameObject(), label, {0, 4}, {size.x - 40, size.y - 30}, style);
    return button;
}

ButtonTouchEffect* ButtonTouchEffect::CreateCloseButton(const std::string& name, eng::GameObject* content,
                                                        eng::Vec2 dialogSize) {
    return CreatePicture(name, content, "Textures/ui/btn_round_close", UiBuild::CloseButtonPosition(dialogSize),
                         UiBuild::kCloseButtonSize);
}


void ButtonTouchEffect::Awake() {
    // Read once: a scale set on the object later is replaced at the next snap or release.
    m_LocalScale = transform().localScale;
    IsCanTouch = true;
    m_Btn = GetComponent<Button>();
    // The cast picks the EventInfo overload of ControllerBtnEnable. OnDestroy builds the same
    // object and method pair to remove it.
    EventManager::Instance().RegisterEvent(
        EventName::GAME_PLAY_CAN_CLICK_BUTTON,
        EventDelegateCallback(this, static_cast<void (ButtonTouchEffect::*)(const EventInfo&)>(
                                        &ButtonTouchEffect::ControllerBtnEnable)));
    m_Subscribed = true;
}

void ButtonTouchEffect::OnEnable() {
    // Re-enables the control whatever IsCanTouch says, so a button shown again always takes taps;
    // the press feedback keeps following IsCanTouch.
    SetButtonEnabled(true);
}

void ButtonTouchEffect::OnDestroy() {
    if (m_ScaleTween) m_ScaleTween->Kill();
    if (m_Subscribed && EventManager::CheckInstance())
        EventManager::Instance().RemoveEvent(
            EventName::GAME_PLAY_CAN_CLICK_BUTTON,
            EventDelegateCallback(this, static_cast<void (ButtonTouchEffect::*)(const EventInfo&)>(
                                            &ButtonTouchEffect::ControllerBtnEnable)));
    m_Subscribed = false;
}

Button* ButtonTouchEffect::GetButton() {
    if (!m_Btn) m_Btn = GetComponent<Button>();
    return m_Btn.Get();
}

void ButtonTouchEffect::SetButtonEnabled(bool enabled) {
    if (Button* button = GetButton()) button->SetEnabled(enabled);
}

// Sound and delay flag belong to the component, not to the listener: with several listeners the
// last call sets them for all. They are stored even if no button is found.
void ButtonTouchEffect::AddListener(std::function<void()> callback, bool isDelayClick, const std::string& audioName) {
    AudioName = audioName;
    IsDelayClick = isDelayClick;
    Button* button = GetButton();
    if (!button) return;
    // The button control may outlive this component; the handle reads null then.
    Ref<ButtonTouchEffect> self = this;
    button->onClick.AddListener([self, callback = std::move(callback)] {
        ButtonTouchEffect* effect = self.Get();
        // A click that arrives while the effect is gone, disabled or inactive is dropped, callback
        // included.
        if (!effect || !effect->isActiveAndEnabled()) return;
        effect->StartRoutine(effect->ClickSequence(callback));
    });
}

// Locks the button before the first wait, so a second tap cannot start another run. A plain click
// calls back at once and unlocks after 0.3 s; a delayed one calls back at 0.18 s and unlocks at
// 0.48 s. The callback is taken by value because the coroutine must own it across its waits.
Routine ButtonTouchEffect::ClickSequence(std::function<void()> callback) {
    WidgetAudio::PlayEffect(AudioName.empty() ? std::string(kDefaultAudio) : AudioName);
    SetButtonEnabled(false);
    if (IsDelayClick) co_await Seconds{kDelayClickSeconds};
    if (callback) callback();
    co_await Seconds{kClickLockSeconds};
    // If buttons were switched off game-wide in the meantime, the lock stays.
    if (IsCanTouch) SetButtonEnabled(true);
}

void ButtonTouchEffect::ControllerBtnEnable(bool State) {
    IsCanTouch = State;
    SetButtonEnabled(State);
}

void ButtonTouchEffect::ControllerBtnEnable(const EventInfo& Info) {
    // The pointer form of any_cast gives null for a payload of another type, so such an event is
    // ignored.
    if (const bool* state = std::any_cast<bool>(&Info.Value)) ControllerBtnEnable(*state);
}

void ButtonTouchEffect::SnapScale() {
    // The tween has to stop first, or it would go on writing over the restored scale.
    if (m_ScaleTween) m_ScaleTween->Kill();
    m_ScaleTween.reset();
    transform().localScale = m_LocalScale;
}

void ButtonTouchEffect::OnPointerDown(PointerEventData&) {
    // Reduced motion: the button keeps its size; the click itself is unchanged.
    if (!IsCanTouch || AccessibilitySettings::ReducedMotion()) {
        SnapScale();
        return;
    }
    if (m_ScaleTween) m_ScaleTween->Kill();
    m_ScaleTween = DoScale(transform(), m_LocalScale * kPressScale, kPressSeconds);
}

void ButtonTouchEffect::OnPointerUp(PointerEventData&) {
    if (!IsCanTouch || AccessibilitySettings::ReducedMotion()) {
        SnapScale();
        return;
    }
    // A quick tap can release while the press tween still runs; two tweens would fight over the
    // same scale.
    if (m_ScaleTween) m_ScaleTween->Kill();
    SequencePtr sequence = Tweens::Sequence();
    // From the current scale up to 1.1 times the captured one in 0.13 s, then back to it in 0.12
    // s. The link ties the sequence to the life of the object.
    sequence->Append(DoScale(transform(), m_LocalScale * kReleaseScale, kReleaseUpSeconds));
    sequence->Append(DoScale(transform(), m_LocalScale, kReleaseBackSeconds));
    sequence->SetLink(gameObject().Life());
    m_ScaleTween = sequence;
}

/*
 * Reduces interactability and the press to one of three tint states and passes clicks on to
 * onClick. Update checks again every frame because a canvas group above can change without telling
 * the button.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace eng {

bool Button::IsInteractable() const { return interactable && UiSystem::GroupsAllowInteraction(gameObject()); }

void Button::Start() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Button::Update() { ApplyTint(); }

void Button::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Disabled wins over pressed. m_tintState starts at -1, so the first call with a graphic sets
    // a tint.
    int state = !IsInteractable() ? 2 : m_pressed ? 1 : 0;
    if (state == m_tintState) return;
    m_tintState = state;
    const Color& tint = state == 2 ? disabledColor : state == 1 ? pressedColor : normalColor;
    g->SetTint(tint);
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

} // namespace eng

/*
 * Keeps one on/off state and draws it through sprites; a tap reaches SwitchState, which flips,
 * notifies and redraws. Start links the button to it, while AddListener sets the state without
 * notifying the handler.
 */
#include "widgets/SwitchButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace eng;

bool SwitchButton::Enabled() const {
    const Button* button = m_Btn.Get();
    return button && button->enabled();
}

void SwitchButton::Enabled(bool value) {
    if (Button* button = m_Btn.Get()) button->SetEnabled(value);
}

void SwitchButton::Awake() {
    if (!m_Btn) m_Btn = GetComponent<Button>();
}

void SwitchButton::Start() {
    // A repeated Start must not add a second listener, or one tap would flip twice.
    if (!m_Bound) {
        if (Button* button = m_Btn.Get()) {
            Ref<SwitchButton> self = this;
            // The call inside is virtual, so a derived switch gets its own flip here.
            button->onClick.AddListener([self] {
                if (SwitchButton* s = self.Get()) s->SwitchState();
            });
            m_Bound = true;
        }
    }
    UpdateState();
}

void SwitchButton::AddListener(bool on, std::function<void(bool)> action) {
    isOn = on;
    clickAction = std::move(action);
    UpdateState();
}

void SwitchButton::SwitchState() {
    isOn = !isOn;
    // The handler runs before the redraw, so a state it changes is what the pictures show.
    if (clickAction) clickAction(isOn);
    UpdateState();
}

void SwitchButton::UpdateState() {
    if (Image* image = m_Image.Get()) {
        image->SetSprite(isOn ? m_SpriteOn : m_SpriteOff);
        if (image->sprite) image->SetNativeSize();
    }
    if (Image* background = m_Backgroud.Get()) background->SetSprite(isOn ? m_BgOn : m_BgOff);
}

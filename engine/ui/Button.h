#pragma once
#include "engine/core/Signal.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Graphic.h"

namespace eng {

/// A clickable control: tints its target graphic while pressed and calls onClick when released over it.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Signal<> onClick;
    bool interactable = true;
    /// The graphic tinted by the press state (the object's own graphic when null).
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Interactable here and under every canvas group above.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool pressed() const { return m_pressed; }

    void Start() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override { m_pressed = false; }

private:
    void ApplyTint();
    bool m_pressed = false;
    int m_tintState = -1;
};

} // namespace eng

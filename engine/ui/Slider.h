#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/input/PointerEvents.h"

namespace eng {

class GameObject;

/// A value between min and max shown by a fill and a handle; pressing or dragging on it sets the value.
/// Some graphic on the slider or its children must catch the pointer (the background, normally).
class Slider final : public Component, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Follows the value: an Image of Filled type gets the fill amount, anything else its anchor max
    /// (min for reversed directions) along the slider's axis.
    Ref<GameObject> fillRect;
    /// Anchored at the value along the slider's axis.
    Ref<GameObject> handleRect;
    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    Signal<float> onValueChanged;

    [[nodiscard]] float minValue() const { return m_min; }
    [[nodiscard]] float maxValue() const { return m_max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    /// Values snap to integers.
    [[nodiscard]] bool wholeNumbers() const { return m_whole; }
    void SetWholeNumbers(bool whole);

    [[nodiscard]] float value() const { return m_value; }
    /// Clamps (and rounds for whole numbers); fires onValueChanged when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 between min and max.
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float t);

    /// Interactable here and under every canvas group above.
    [[nodiscard]] bool IsInteractable() const;

    void Start() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    /// The value's share along the slider at a layout point (0..1, direction applied).
    [[nodiscard]] float NormalizedAt(Vec2 layout) const;
    [[nodiscard]] bool Vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    [[nodiscard]] bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float m_min = 0;
    float m_max = 1;
    bool m_whole = false;
    float m_value = 0;
    /// Where on the handle the press landed, so grabbing it does not make it jump.
    float m_grabOffset = 0;
};

} // namespace eng

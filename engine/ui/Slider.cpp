/*
 * Keeps a clamped value and mirrors it onto a fill and a handle. The value setters and pointer
 * input end in Set, which clamps, rounds, stores and refreshes the visuals before it notifies, so
 * listeners see a finished state. Pointer positions become a 0 to 1 share in NormalizedAt, which
 * SetNormalizedValue maps back onto the range.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Slider::SetMinValue(float v) {
    m_min = m_whole ? std::round(v) : v;
    // Applies the new limit to the present value: raising min to 5 turns a value of 2 into 5 and
    // fires onValueChanged.
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_max = m_whole ? std::round(v) : v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    m_whole = whole;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // std::clamp needs ordered bounds, and min may be set above max.
    float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    float clamped = std::clamp(v, lo, hi);
    if (m_whole) clamped = std::round(clamped);
    // Compared after rounding, so a drag that stays on the same whole number does not fire.
    bool changed = clamped != m_value;
    m_value = clamped;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
    if (std::fabs(m_max - m_min) < 1e-6f) return 0;
    // Works for a descending range too: min 10, max 0 and value 7.5 give 0.25.
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) { SetValue(m_min + (m_max - m_min) * std::clamp(t, 0.f, 1.f)); }

bool Slider::IsInteractable() const { return interactable && UiSystem::GroupsAllowInteraction(gameObject()); }

void Slider::Start() { UpdateVisuals(); }

// Runs each frame because direction and the two references are public fields that can change
// without a setter.
void Slider::Update() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = Vertical() ? 1 : 0;
    auto at = [axis](Vec2& v) -> float& { return axis == 0 ? v.x : v.y; };
    if (GameObject* fill = fillRect.Get()) {
        Image* image = fill->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->fillAmount = t;
        } else {
            RectTransform& rt = fill->transform();
            if (Reversed()) {
                // At t 0.3 the fill spans 0.7 to 1, growing from the far end.
                at(rt.anchorMin) = 1 - t;
                at(rt.anchorMax) = 1;
            } else {
                at(rt.anchorMin) = 0;
                at(rt.anchorMax) = t;
            }
        }
    }
    if (GameObject* handle = handleRect.Get()) {
        RectTransform& rt = handle->transform();
        float p = Reversed() ? 1 - t : t;
        at(rt.anchorMin) = p;
        at(rt.anchorMax) = p;
    }
}

float Slider::NormalizedAt(Vec2 layout) const {
    Vec2 local = transform().LocalToLayout().Inverse().Apply(layout);
    Rect r = transform().rect();
    float lo = Vertical() ? r.y : r.x, len = Vertical() ? r.h : r.w;
    // A slider without length has no share to compute, and dividing by len would fail.
    if (len <= 0) return 0;
    float t = ((Vertical() ? local.y : local.x) - lo) / len;
    t = std::clamp(t, 0.f, 1.f);
    return Reversed() ? 1 - t : t;
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    m_grabOffset = 0;
    // Pressing the handle itself keeps it under the finger instead of centring it there.
    if (GameObject* handle = handleRect.Get(); handle && handle->transform().ContainsLayoutPoint(e.position)) {
        float t = normalizedValue();
        // With the handle at 0.5 and a press at 0.53 the offset is 0.03, so a drag to 0.63 sets
        // 0.6. The press alone leaves the value as it was.
        m_grabOffset = NormalizedAt(e.position) - t;
        return;
    }
    SetNormalizedValue(NormalizedAt(e.position));
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    SetNormalizedValue(NormalizedAt(e.position) - m_grabOffset);
}

} // namespace eng

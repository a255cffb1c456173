#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

/// Plays a click through AudioModule whenever its element is tapped.
class ClickAudio final : public eng::Component, public eng::IPointerClickHandler {
public:
    /// The effect played.
    std::string ClickName = "click";
    /// Whether a tap plays anything.
    bool playAudio = true;

    void OnPointerClick(eng::PointerEventData& e) override;
};

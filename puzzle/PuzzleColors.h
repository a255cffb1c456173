#pragma once
#include <string>

#include "core/Palette.h"
#include "engine/core/Math.h"

/// Colours the board takes from a scenery.
class PuzzleColors final {
public:
    PuzzleColors() = delete;

    /// Used where a scenery's bgColor is not a readable HTML colour: a deep blue that white letters read on.
    static constexpr eng::Color kFallbackBgColor = Palette::FallbackSceneryColor;

    /// "#RRGGBB", "#RRGGBBAA", "#RGB" (the "#" optional) to a colour; false when the text is not one.
    static bool TryParseHtml(const std::string& text, eng::Color& out);
    /// The scenery colour, or the fallback when it does not read.
    [[nodiscard]] static eng::Color BgColor(const std::string& text);
};

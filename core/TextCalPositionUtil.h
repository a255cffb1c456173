#pragma once
#include "engine/core/Math.h"

namespace eng {
class Canvas;
class Text;
} // namespace eng

/// Where one character of a UI text sits on screen (the word preview flies letters from there).
class TextCalPositionUtil final {
public:
    TextCalPositionUtil() = delete;
    /// World position of the centre of the character before position `charIndex`; the text's own origin when
    /// `charIndex` is ≤ 0, past the end, or lands on no laid-out character.
    [[nodiscard]] static eng::Vec2 GetPosAtText(const eng::Canvas* canvas, eng::Text& text, int charIndex);
};

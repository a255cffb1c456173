#pragma once
#include "core/Palette.h"
#include "engine/core/Math.h"

namespace eng {
class Text;
}

/// A named look for text: size, colour, outline, shadow and fitting. Build labels from these, not by hand.
struct TextStyle {
    float size = 56;
    eng::Color color = Palette::White;
    eng::Color outline = Palette::Clear;
    float outlineWidth = 0;
    eng::Color shadow = Palette::Clear;
    bool wrap = true;
    /// Shrinks to fit (down to minSize) instead of wrapping or overflowing.
    bool bestFit = false;
    float minSize = 0;

    /// The same style with another size.
    [[nodiscard]] constexpr TextStyle Sized(float s) const {
        TextStyle t = *this;
        t.size = s;
        return t;
    }
    /// The same style with another outline colour.
    [[nodiscard]] constexpr TextStyle Outlined(eng::Color c) const {
        TextStyle t = *this;
        t.outline = c;
        return t;
    }
    /// The same style in another colour.
    [[nodiscard]] constexpr TextStyle Colored(eng::Color c) const {
        TextStyle t = *this;
        t.color = c;
        return t;
    }
    /// Sets every styled field of `text`.
    void ApplyTo(eng::Text& text) const;
};

/// The game's text styles.
namespace TextStyles {
/// A dialog's title on its ribbon.
inline constexpr TextStyle DialogTitle{70, Palette::White, Palette::TitleOutline, 5, Palette::SoftShadow, false};
/// A big title over the scenery.
inline constexpr TextStyle SceneTitle{80, Palette::White, Palette::TitleOutline, 5, Palette::SoftShadow, true};
/// The one-line label of a button: shrinks to fit.
inline constexpr TextStyle ButtonLabel{56, Palette::White, Palette::SoftShadow, 3, Palette::Clear, false, true, 28};
/// Body text on dialog paper.
inline constexpr TextStyle Body{50, Palette::Ink};
/// An amount of coins or a count on a badge.
inline constexpr TextStyle Amount{60, Palette::White, Palette::GoldOutline, 4, Palette::Clear, false};
} // namespace TextStyles

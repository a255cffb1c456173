#pragma once
#include "engine/core/Math.h"

/// The game's named colours. Screens use these names, never colour literals, so a look changes in one place.
namespace Palette {
/// Body text on the light dialog paper.
inline constexpr eng::Color Ink = eng::Color::FromBytes(92, 62, 140);
/// Outline of big titles over the scenery.
inline constexpr eng::Color TitleOutline = eng::Color::FromBytes(60, 40, 110);
/// Outline of titles on the red ribbon.
inline constexpr eng::Color RibbonRedOutline = eng::Color::FromBytes(110, 20, 30);
/// Outline of titles on the gold ribbon and of coin amounts.
inline constexpr eng::Color GoldOutline = eng::Color::FromBytes(160, 90, 10);
inline constexpr eng::Color AmberOutline = eng::Color::FromBytes(140, 80, 10);
inline constexpr eng::Color BrownOutline = eng::Color::FromBytes(90, 50, 10);
/// Amounts won, on the light dialog paper.
inline constexpr eng::Color PrizeGold = eng::Color::FromBytes(255, 176, 32);
/// The level map's backdrop behind its cards.
inline constexpr eng::Color MapBackground = eng::Color::FromBytes(46, 58, 120);
/// The new balance under a credited amount.
inline constexpr eng::Color CashRed = eng::Color::FromBytes(214, 48, 60);
/// Placeholder text in an empty input field.
inline constexpr eng::Color Placeholder = eng::Color::FromBytes(160, 150, 180);
inline constexpr eng::Color White = eng::Color{1, 1, 1, 1};
inline constexpr eng::Color Clear = eng::Color{0, 0, 0, 0};
/// Soft outline and shadow under light text on buttons.
inline constexpr eng::Color SoftShadow = eng::Color{0, 0, 0, 0.35f};
inline constexpr eng::Color DeepShadow = eng::Color{0, 0, 0, 0.4f};
/// The dimming mask behind a dialog.
inline constexpr eng::Color DialogMask = eng::Color{0, 0, 0, 0.62f};
} // namespace Palette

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
inline constexpr eng::Color White = eng::Color{1, 1, 1, 1};
inline constexpr eng::Color Clear = eng::Color{0, 0, 0, 0};
/// Soft outline and shadow under light text on buttons.
inline constexpr eng::Color SoftShadow = eng::Color{0, 0, 0, 0.35f};
inline constexpr eng::Color DeepShadow = eng::Color{0, 0, 0, 0.4f};
/// The dimming mask behind a dialog.
inline constexpr eng::Color DialogMask = eng::Color{0, 0, 0, 0.62f};
/// The level complete screen: its gold prize count, deep purple outlines, night dimming and sun.
inline constexpr eng::Color Gold = eng::Color::FromBytes(255, 214, 90);
inline constexpr eng::Color DeepPurple = eng::Color::FromBytes(70, 36, 120);
inline constexpr eng::Color NightDim = eng::Color{0.05f, 0.02f, 0.12f, 0.55f};
inline constexpr eng::Color SunRays = eng::Color{1, 0.93f, 0.6f, 0.7f};
inline constexpr eng::Color SunOutline = eng::Color::FromBytes(200, 90, 10);
inline constexpr eng::Color RibbonGoldOutline = eng::Color::FromBytes(150, 80, 10);
inline constexpr eng::Color PiggyBrown = eng::Color::FromBytes(150, 70, 10);
inline constexpr eng::Color LeafOutline = eng::Color::FromBytes(20, 90, 30);
/// A thin dark edge under small badge counts.
inline constexpr eng::Color FaintShadow = eng::Color{0, 0, 0, 0.3f};
/// A milky edge around dark text on a light tag.
inline constexpr eng::Color MilkyOutline = eng::Color{1, 1, 1, 0.6f};
/// The local ad network's full-screen backdrop, its sample creative card, its accent and the banner bar.
inline constexpr eng::Color AdBackdrop = eng::Color{0.04f, 0.03f, 0.08f, 1.f};
inline constexpr eng::Color AdCard = eng::Color::FromBytes(46, 34, 84);
inline constexpr eng::Color AdAccent = eng::Color::FromBytes(255, 196, 60);
inline constexpr eng::Color AdMuted = eng::Color::FromBytes(190, 180, 220);
inline constexpr eng::Color BannerBar = eng::Color::FromBytes(28, 22, 52);
} // namespace Palette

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
/// Letters of the grid cells on the first theme.
inline constexpr eng::Color FirstThemeCellText = eng::Color::FromBytes(26, 31, 51);
/// Used where a scenery's colour is not a readable HTML colour: a deep blue that white letters read on.
inline constexpr eng::Color FallbackSceneryColor = eng::Color{0.20f, 0.29f, 0.55f, 1};
/// The tutorial's mask, darker than a dialog's so the lifted wheel stands out.
inline constexpr eng::Color TutorialMask = eng::Color{0, 0, 0, 0.72f};
/// The tutorial's tip bubble, tinted dark so white and yellow text both read.
inline constexpr eng::Color TutorialBubble = eng::Color::FromBytes(70, 48, 120);
/// Outline of the tutorial's tip text.
inline constexpr eng::Color TutorialTipOutline = eng::Color{0, 0, 0, 0.3f};
/// The dark edge around the tutorial's demonstration line.
inline constexpr eng::Color TutorialLineEdge = eng::Color{0.25f, 0.18f, 0.45f, 0.55f};
/// The light paper of a word tag in a list.
inline constexpr eng::Color WordTag = eng::Color::FromBytes(255, 244, 214);
/// Outline of the small text on a price tag.
inline constexpr eng::Color TagOutline = eng::Color::FromBytes(80, 40, 10);
/// Outline of the encouragement word on its banner.
inline constexpr eng::Color EncourageOutline = eng::Color{0, 0, 0, 0.45f};
/// The word preview's bubble while it shakes off a word that is not a word.
inline constexpr eng::Color WrongWordTint = eng::Color::FromBytes(214, 58, 64);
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
/// Daily calendar day cells: backgrounds of a day in the month, the selected day and a day of another month.
inline constexpr eng::Color DayBgNormal = eng::Color::FromBytes(255, 250, 240);
inline constexpr eng::Color DayBgSelected = eng::Color::FromBytes(255, 170, 40);
inline constexpr eng::Color DayBgDisabled = eng::Color::FromBytes(255, 255, 255, 70);
/// Daily calendar day numbers: a past or present day, the selected day and a future day.
inline constexpr eng::Color DayFontNormal = eng::Color::FromBytes(92, 62, 140);
inline constexpr eng::Color DayFontSelected = eng::Color::FromBytes(255, 255, 255);
inline constexpr eng::Color DayFontFuture = eng::Color::FromBytes(180, 170, 200);
/// Star numbers on the daily star bar, reached and not yet reached.
inline constexpr eng::Color StarReached = eng::Color::FromBytes(0, 0, 0);
inline constexpr eng::Color StarPending = eng::Color::FromBytes(255, 255, 255);
/// The local ad network's full-screen backdrop, its sample creative card, its accent and the banner bar.
inline constexpr eng::Color AdBackdrop = eng::Color{0.04f, 0.03f, 0.08f, 1.f};
inline constexpr eng::Color AdCard = eng::Color::FromBytes(46, 34, 84);
inline constexpr eng::Color AdAccent = eng::Color::FromBytes(255, 196, 60);
inline constexpr eng::Color AdMuted = eng::Color::FromBytes(190, 180, 220);
inline constexpr eng::Color BannerBar = eng::Color::FromBytes(28, 22, 52);
/// Rank list rows: the three medal places, the other rows, the player's pinned row.
inline constexpr eng::Color RankFirst = eng::Color::FromBytes(220, 182, 80);
inline constexpr eng::Color RankSecond = eng::Color::FromBytes(160, 193, 200);
inline constexpr eng::Color RankThird = eng::Color::FromBytes(217, 151, 97);
inline constexpr eng::Color RankCommon = eng::Color::FromBytes(98, 157, 211);
inline constexpr eng::Color RankSelf = eng::Color::FromBytes(215, 64, 115);
/// The label of a tab that is not selected.
inline constexpr eng::Color TabNoSelect = eng::Color::FromBytes(65, 150, 200);
/// The closing line under the last row of a list.
inline constexpr eng::Color ListEndLine = eng::Color{1, 1, 1, 0.55f};

/// The colour-safe scheme: states told apart by luminance and shape, not hue alone. Hues come from the
/// Okabe-Ito set, which stays apart under the common colour-vision deficiencies.
namespace ColourSafe {
/// Solid fill of a found word's cells, with white letters.
inline constexpr eng::Color FoundFill = eng::Color::FromBytes(0, 90, 160);
inline constexpr eng::Color FoundText = eng::Color{1, 1, 1, 1};
/// The corner mark of a letter revealed before its word is found.
inline constexpr eng::Color HintMark = eng::Color::FromBytes(230, 159, 0);
/// The thick outline of the cell chosen for the chosen-cell hint.
inline constexpr eng::Color SelectOutline = eng::Color::FromBytes(20, 20, 28);
/// Letters on an unfound cell of the light theme (its fill is near white).
inline constexpr eng::Color CellText = eng::Color::FromBytes(20, 24, 40);
/// Stars: an earned one is a filled amber star, one still open a light star with a solid dark outline, the
/// next to earn the same with a dotted outline.
inline constexpr eng::Color StarEarned = eng::Color::FromBytes(230, 159, 0);
inline constexpr eng::Color StarOpen = eng::Color::FromBytes(40, 40, 60);
/// The light inside of an open star (the art draws these colours; the checker test holds them equal).
inline constexpr eng::Color StarOpenFill = eng::Color{1, 1, 1, 1};
/// Star bar threshold numbers, dark on every star state.
inline constexpr eng::Color StarText = eng::Color::FromBytes(20, 20, 28);
/// Calendar: the selected day's cell (white number on it) and the numbers of days still to come.
inline constexpr eng::Color DaySelectedBg = eng::Color::FromBytes(0, 90, 160);
inline constexpr eng::Color DayFutureText = eng::Color::FromBytes(104, 96, 124);
} // namespace ColourSafe
} // namespace Palette

#pragma once

#include <array>
#include <string_view>

namespace levelgen {

/// One background design a scenery can wear, with the board colour that reads well on it.
struct SceneryDesign {
    std::string_view name;
    std::string_view bgColor;
};

/// The background designs the art set provides, in the order sceneries cycle through them.
inline constexpr std::array<SceneryDesign, 12> kSceneryDesigns{{
    {"meadow", "#2f7d32"},
    {"beach", "#0b6e8f"},
    {"forest", "#2e6b3f"},
    {"desert", "#a0522d"},
    {"snowfield", "#1d4a86"},
    {"lake", "#1565a8"},
    {"canyon", "#b4472a"},
    {"city", "#5b3cc4"},
    {"garden", "#a1306f"},
    {"sunset", "#c2410c"},
    {"aurora", "#136f63"},
    {"jungle", "#2d7a22"},
}};

/// Number of encouragement backgrounds ("0".."3").
inline constexpr int kEncouragementBackgrounds = 4;

/// Letter counts of the daily puzzles.
inline constexpr int kDailyMinLetters = 5;
inline constexpr int kDailyMaxLetters = 7;
/// One puzzle per day of the longest year.
inline constexpr int kDailyCount = 366;
/// A letter set may come back only after this many levels.
inline constexpr int kRepeatWindow = 200;
/// What the two cash versions add up to.
inline constexpr std::array<int, 2> kCashTotals{50, 100};

} // namespace levelgen

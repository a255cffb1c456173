#pragma once
#include <string>

/// Placement names sent to the ad network: the value names themselves, as text.
namespace AdPlacement {
/// Rewarded video placements.
enum class Reward { IAP_Store = 0, Game_Screen = 1, Piggy_Bank = 2, Daily_Puzzle_Box = 3, Lucky_Spin = 4, Life_Add = 5 };
/// Interstitial placements.
enum class Interstitital { Level_Start = 0, Level_Complete = 1 };

/// The name of a rewarded placement ("IAP_Store").
[[nodiscard]] const char* Name(Reward placement);
/// The name of an interstitial placement ("Level_Start").
[[nodiscard]] const char* Name(Interstitital placement);
} // namespace AdPlacement

/// The three ad formats; their names go into impression reports.
enum class AdType { Interstitial = 0, RewardedVideo = 1, Banner = 2 };
/// The mediation that served an ad; only the main one is used.
enum class AdPlatformType { MainMediation = 0, AltMediation = 1 };

/// "Interstitial", "RewardedVideo" or "Banner".
[[nodiscard]] const char* AdTypeName(AdType type);
/// "MainMediation" or "AltMediation".
[[nodiscard]] const char* AdPlatformTypeName(AdPlatformType type);

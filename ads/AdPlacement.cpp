/*
 * Turns ad enum values into the fixed text used for placements and reports; the strings are
 * literals, so callers may keep the pointers.
 */
#include "ads/AdPlacement.h"

const char* AdPlacement::Name(Reward placement) {
    switch (placement) {
        case Reward::IAP_Store: return "IAP_Store";
        case Reward::Game_Screen: return "Game_Screen";
        case Reward::Piggy_Bank: return "Piggy_Bank";
        case Reward::Daily_Puzzle_Box: return "Daily_Puzzle_Box";
        case Reward::Lucky_Spin: return "Lucky_Spin";
        case Reward::Life_Add: return "Life_Add";
    }
    // Reached only by a value outside the enum, such as a cast integer; the switch has no default,
    // so compilers can warn about an unhandled new value.
    return "";
}

const char* AdPlacement::Name(Interstitital placement) {
    switch (placement) {
        case Interstitital::Level_Start: return "Level_Start";
        case Interstitital::Level_Complete: return "Level_Complete";
    }
    return "";
}

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Interstitial: return "Interstitial";
        case AdType::RewardedVideo: return "RewardedVideo";
        case AdType::Banner: return "Banner";
    }
    return "";
}

const char* AdPlatformTypeName(AdPlatformType type) {
    return type == AdPlatformType::AltMediation ? "AltMediation" : "MainMediation";
}

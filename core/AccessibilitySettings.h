#pragma once
#include "core/StoredKeys.h"

/// The two comfort switches of the settings screen: reduced motion and the colour-safe palette, stored as
/// "1"/"0" beside the sound switches. Both are off unless the player turns them on. Read straight from the
/// preferences, so a switch takes effect on the next frame wherever it is asked.
class AccessibilitySettings final {
public:
    AccessibilitySettings() = delete;

    /// Stored key of the reduced motion switch.
    static constexpr const char* kReducedMotionKey = StoredKeys::ReducedMotion;
    /// Stored key of the colour-safe palette switch.
    static constexpr const char* kColourSafeKey = StoredKeys::ColourSafePalette;
    /// Length of the plain fade that replaces a panel's opening or closing movement under reduced motion.
    static constexpr float kShortFadeSeconds = 0.15f;

    /// Decorative motion (drift, rays, particles, button bounce) stops; panels fade briefly instead of moving.
    [[nodiscard]] static bool ReducedMotion();
    /// Stores the reduced motion switch.
    static void SetReducedMotion(bool isOn);
    /// Cell and star states are told apart by shape and contrast as well as hue.
    [[nodiscard]] static bool ColourSafe();
    /// Stores the colour-safe switch.
    static void SetColourSafe(bool isOn);
};

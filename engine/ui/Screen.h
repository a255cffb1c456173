#pragma once
#include "engine/core/Math.h"

namespace eng {

/// The screen and the mapping between pixels, layout units and world units.
class Screen final {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    static constexpr float kWorldUnitsVisible = 10;

    static void SetPixelSize(int width, int height);
    [[nodiscard]] static int width() { return s_width; }
    [[nodiscard]] static int height() { return s_height; }
    /// Pixels per layout unit: the smaller of width/1080 and height/1920.
    [[nodiscard]] static float scaleFactor() { return s_scale; }
    /// The root canvas size in layout units (at least the reference size along one axis).
    [[nodiscard]] static Vec2 canvasSize() { return {s_width / s_scale, s_height / s_scale}; }
    /// Layout units per world unit (192 at the reference resolution).
    [[nodiscard]] static float layoutPerWorld() { return canvasSize().y / kWorldUnitsVisible; }

    /// Pixel (origin top-left, y down) to layout (origin centre, y up), and back.
    [[nodiscard]] static Vec2 PixelToLayout(Vec2 pixel);
    [[nodiscard]] static Vec2 LayoutToPixel(Vec2 layout);
    /// Reference units with origin top-left, y down (the script's tap coordinates) to layout.
    [[nodiscard]] static Vec2 ReferenceToLayout(Vec2 reference);
    [[nodiscard]] static Vec2 LayoutToReference(Vec2 layout);
    [[nodiscard]] static Vec2 LayoutToWorld(Vec2 layout) { return layout / layoutPerWorld(); }
    [[nodiscard]] static Vec2 WorldToLayout(Vec2 world) { return world * layoutPerWorld(); }

private:
    static inline int s_width = 1080;
    static inline int s_height = 1920;
    static inline float s_scale = 1;
};

} // namespace eng

/*
 * Converts between pixels, layout units and the script's reference area, using the size and scale
 * that SetPixelSize stores.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace eng {

void Screen::SetPixelSize(int width, int height) {
    // A floor of 1 pixel keeps s_scale above zero, as the pixel conversions divide by it.
    s_width = std::max(1, width);
    s_height = std::max(1, height);
    // The smaller ratio fits the whole reference area: 1080x2400 pixels give scale 1 and a
    // 1080x2400 canvas.
    s_scale = std::min(s_width / kReferenceWidth, s_height / kReferenceHeight);
}

Vec2 Screen::PixelToLayout(Vec2 pixel) {
    return {pixel.x / s_scale - canvasSize().x * 0.5f, canvasSize().y * 0.5f - pixel.y / s_scale};
}

Vec2 Screen::LayoutToPixel(Vec2 layout) {
    return {(layout.x + canvasSize().x * 0.5f) * s_scale, (canvasSize().y * 0.5f - layout.y) * s_scale};
}

Vec2 Screen::ReferenceToLayout(Vec2 reference) {
    // Script coordinates address the 1080x1920 reference area centred on the screen.
    return {reference.x - kReferenceWidth * 0.5f, kReferenceHeight * 0.5f - reference.y};
}

Vec2 Screen::LayoutToReference(Vec2 layout) {
    return {layout.x + kReferenceWidth * 0.5f, kReferenceHeight * 0.5f - layout.y};
}

} // namespace eng

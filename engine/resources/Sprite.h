#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class Texture;

/// Borders of a nine-slice sprite in pixels: left, bottom, right, top.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    [[nodiscard]] bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

/// A drawable picture: a texture (or part of one) with its nine-slice borders.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    SliceBorder border;

    [[nodiscard]] float width() const;
    [[nodiscard]] float height() const;
    [[nodiscard]] bool valid() const;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace eng

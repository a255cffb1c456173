#pragma once
#include "engine/resources/Sprite.h"

/// Soft white shapes the scenery effects are drawn with, made once in code and tinted per use.
class EffectTextures final {
public:
    EffectTextures() = delete;
    /// A round dot fading out to its rim (motes, snow, fireflies, glows).
    [[nodiscard]] static eng::SpritePtr SoftDot();
    /// A rounded petal, pointed at the top.
    [[nodiscard]] static eng::SpritePtr Petal();
    /// A leaf pointed at both ends, with a darker middle vein.
    [[nodiscard]] static eng::SpritePtr Leaf();
    /// A fluffy cloud of overlapping puffs, flat at the bottom.
    [[nodiscard]] static eng::SpritePtr Cloud();
    /// A light shaft: bright along its middle line, fading towards its sides and its far (bottom) end.
    [[nodiscard]] static eng::SpritePtr Ray();
    /// A soft horizontal band, for aurora ribbons and mist.
    [[nodiscard]] static eng::SpritePtr Band();
};

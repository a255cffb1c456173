#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class RawImage;
class Texture;
} // namespace eng

/// Sits on the root of every effect layer: puts the layer's picture, taken from the texture cache, on its raw image.
class EffectLayerHepler final : public eng::Component {
public:
    /// The layer's picture.
    eng::Ref<eng::RawImage> m_RawImage;
    /// Resource path of the picture in the texture cache ("bg/bg_meadow").
    std::string m_Tex2DBytesPath;
    /// The texture the cache gave back.
    std::shared_ptr<eng::Texture> m_Texture2D;

    /// The cached texture, else the raw image's texture, else null.
    [[nodiscard]] std::shared_ptr<eng::Texture> GetTexture2D() const;

    void Start() override;
};

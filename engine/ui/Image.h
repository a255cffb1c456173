#pragma once
#include <memory>

#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

/// A sprite drawn into the rectangle: simple (stretched), sliced (nine-slice) or filled (partially shown).
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Scale of the nine-slice borders relative to the sprite's pixels.
    float sliceScale = 1;

    void SetSprite(SpritePtr s) {
        sprite = std::move(s);
        m_missing = false;
    }
    /// Loads the sprite at a resource path; a missing picture draws nothing (a null sprite draws a plain block).
    void SetSpritePath(const std::string& path);
    /// Sizes the rectangle to the sprite's own pixel size.
    void SetNativeSize();

    void Draw(DrawContext& ctx) override;
    [[nodiscard]] bool OpaqueRect(Rect& local) override;

private:
    void DrawSliced(DrawContext& ctx, const Rect& r);
    bool m_missing = false;
    void DrawFilled(DrawContext& ctx, const Rect& r);
};

/// A texture drawn with a uv rectangle (backgrounds decoded from raw bytes).
class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    /// Part of the texture shown: x, y from the top-left, w, h in 0..1.
    Rect uvRect{0, 0, 1, 1};

    void Draw(DrawContext& ctx) override;
    [[nodiscard]] bool OpaqueRect(Rect& local) override;
};

} // namespace eng

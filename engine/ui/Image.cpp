/*
 * Turns sprites and raw textures into quads and triangles for the draw context. Image::Draw
 * settles the texture and target rectangle, then emits one stretched quad or hands over to the
 * sliced or filled routine. The OpaqueRect methods judge the same state without drawing, so a
 * change to what Draw covers has to be mirrored there, or things behind could be skipped while
 * still showing.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace eng {

float Sprite::width() const { return texture ? static_cast<float>(texture->width()) : 0; }
float Sprite::height() const { return texture ? static_cast<float>(texture->height()) : 0; }
bool Sprite::valid() const { return texture && texture->valid(); }

void Image::SetNativeSize() {
    if (sprite && sprite->valid()) transform().SetSize({sprite->width(), sprite->height()});
}

void Image::SetSpritePath(const std::string& path) {
    sprite = Resources::LoadSprite(path);
    // Remembers the failed load, because a null sprite alone would be drawn as a plain block.
    // Assigning the sprite member directly leaves this flag as it was; SetSprite clears it.
    m_missing = sprite == nullptr;
}

void Image::Draw(DrawContext& ctx) {
    if (m_missing) return;
    Rect r = transform().rect();
    // From here a null texture means no sprite was set, which gives a block of plain colour.
    Texture* tex = sprite && sprite->valid() ? sprite->texture.get() : nullptr;
    if (sprite && !tex) return;  // a missing picture draws nothing
    if (preserveAspect && tex && type == Type::Simple) {
        float sw = sprite->width(), sh = sprite->height();
        // The smaller ratio makes the whole picture fit: 200 x 100 in a 100 x 100 rectangle gives
        // min(0.5, 1) = 0.5, so 100 x 50 with 25 free above and below.
        float s = std::min(r.w / sw, r.h / sh);
        Rect fit{r.x + (r.w - sw * s) * 0.5f, r.y + (r.h - sh * s) * 0.5f, sw * s, sh * s};
        r = fit;
    }
    switch (type) {
        case Type::Sliced:
            // Without borders there is nothing to slice, and the plain quad below is used.
            if (tex && sprite->border.Any()) {
                DrawSliced(ctx, r);
                return;
            }
            break;
        case Type::Filled:
            DrawFilled(ctx, r);
            return;
        case Type::Simple:
            break;
    }
    ctx.Rectangle(tex, r, {0, 0, 1, 1}, drawColor());
}

void Image::DrawSliced(DrawContext& ctx, const Rect& r) {
    const SliceBorder& b = sprite->border;
    float tw = sprite->width(), th = sprite->height();
    float l = b.left * sliceScale, rt = b.right * sliceScale, bt = b.bottom * sliceScale, tp = b.top * sliceScale;
    // Borders shrink together when the rectangle is smaller than they are.
    float sx = (l + rt) > r.w ? r.w / (l + rt) : 1, sy = (bt + tp) > r.h ? r.h / (bt + tp) : 1;
    // Borders of 30 + 30 in a width of 40 scale by 40 / 60 to 20 each, leaving a middle column of
    // zero width instead of overlapping edges.
    l *= sx; rt *= sx; bt *= sy; tp *= sy;
    float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
    float ys[4] = {r.y, r.y + bt, r.y + r.h - tp, r.y + r.h};
    // Texture cuts use the unscaled borders, so a scaled or shrunken border shows its whole
    // artwork squeezed, not cropped.
    float us[4] = {0, b.left / tw, 1 - b.right / tw, 1};
    float vs[4] = {1, 1 - b.bottom / th, b.top / th, 0};  // v from the top of the texture
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            Rect cell{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            // Rows climb from the bottom while v runs down from the top, so a cell's upper edge is
            // the next entry. A bottom border of 16 in a 64 high texture gives v 0.75 with height
            // 0.25.
            Rect uv{us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]};
            ctx.Rectangle(sprite->texture.get(), cell, uv, drawColor());
        }
}

void Image::DrawFilled(DrawContext& ctx, const Rect& r) {
    Texture* tex = sprite && sprite->valid() ? sprite->texture.get() : nullptr;
    float f = std::clamp(fillAmount, 0.f, 1.f);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.w * f;
        bool fromLeft = fillOrigin == 0;
        // The picture is cut, not squeezed: a quarter fill from the right of a 200 wide rectangle
        // starts 150 in and shows u from 0.75 to 1.
        Rect part{fromLeft ? r.x : r.x + r.w - w, r.y, w, r.h};
        Rect uv{fromLeft ? 0 : 1 - f, 0, f, 1};
        ctx.Rectangle(tex, part, uv, drawColor());
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = r.h * f;
        bool fromBottom = fillOrigin == 0;
        Rect part{r.x, fromBottom ? r.y : r.y + r.h - h, r.w, h};
        // With v running downwards, the bottom quarter of the picture is v from 0.75 to 1.
        Rect uv{0, fromBottom ? 1 - f : 0, 1, f};
        ctx.Rectangle(tex, part, uv, drawColor());
        return;
    }
    // Radial: a fan from the centre, starting at the origin side and sweeping by the fill amount.
    const float startAngles[4] = {-90, 0, 90, 180};
    // Clamping the origin keeps the table index in range. Angles grow anticlockwise, hence the
    // negative sweep for a clockwise fill.
    float start = startAngles[std::clamp(fillOrigin, 0, 3)] * kPi / 180.f;
    float sweep = f * 2 * kPi * (fillClockwise ? -1.f : 1.f);
    // Half a fill takes 32 steps; small fills keep at least 4.
    int steps = std::max(4, static_cast<int>(64 * f));
    Vec2 c = r.Center();
    std::vector<Vec2> pts{c}, uvs{{0.5f, 0.5f}};
    std::vector<int> idx;
    float half = std::max(r.w, r.h);  // rays reach past the rectangle, then clamp to its edge
    for (int i = 0; i <= steps; ++i) {
        float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        Vec2 dir{std::cos(a), std::sin(a)};
        float tx = std::fabs(dir.x) > 1e-6f ? (r.w * 0.5f) / std::fabs(dir.x) : half * 4;
        float ty = std::fabs(dir.y) > 1e-6f ? (r.h * 0.5f) / std::fabs(dir.y) : half * 4;
        // The nearer edge is where the ray leaves the rectangle. At 45 degrees in 200 x 100, tx is
        // about 141 and ty about 71, so the ray stops at the top or bottom. A ray parallel to an
        // edge pair gets a large distance so the other axis wins.
        float t = std::min(tx, ty);
        Vec2 p = c + dir * t;
        pts.push_back(p);
        // The uv follows the position in the full rectangle, so the picture stays still while the
        // sector grows.
        uvs.push_back({(p.x - r.x) / r.w, 1 - (p.y - r.y) / r.h});
        if (i > 0) {
            idx.push_back(0);
            // Vertex 0 is the centre, so rim point i is vertex i + 1 and this triangle joins it to
            // the previous rim point.
            idx.push_back(i);
            idx.push_back(i + 1);
        }
    }
    ctx.Triangles(tex, pts, uvs, idx, drawColor());
}

bool Image::OpaqueRect(Rect& local) {
    if (m_missing || drawColor().a < 0.999f) return false;
    if (type == Type::Filled && fillAmount < 1) return false;
    if (sprite) {
        // Letterboxed pictures leave the rest of the rectangle showing what lies behind.
        if (!sprite->valid() || !sprite->texture->opaque() || (preserveAspect && type == Type::Simple)) return false;
        // A sprite under a radial fill is refused even at full, as it is drawn as a fan and not as
        // one rectangle.
        if (type == Type::Filled && fillMethod == FillMethod::Radial360) return false;
    }
    local = transform().rect();
    return true;
}

bool RawImage::OpaqueRect(Rect& local) {
    if (!texture || !texture->valid() || !texture->opaque() || drawColor().a < 0.999f) return false;
    local = transform().rect();
    return true;
}

void RawImage::Draw(DrawContext& ctx) {
    // Unlike an Image without a sprite, no texture here means nothing is drawn.
    if (!texture || !texture->valid()) return;
    ctx.Rectangle(texture.get(), transform().rect(), uvRect, drawColor());
}

} // namespace eng

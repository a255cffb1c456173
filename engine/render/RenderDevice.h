#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Texture;

/// One vertex of a drawn triangle, in pixels (origin top-left, y down).
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

/// The drawing surface: an SDL window with an accelerated renderer, or an off-screen software surface.
class RenderDevice final {
public:
    ~RenderDevice();
    /// An off-screen device of `width` x `height` pixels (headless runs).
    static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height, std::string* error);
    /// A resizable window; fails (with `error` set) when there is no display.
    static std::unique_ptr<RenderDevice> CreateWindow(const std::string& title, int width, int height,
                                                      std::string* error);
    static RenderDevice* Current() { return s_current; }

    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    [[nodiscard]] bool windowed() const;
    /// Picks up a window resize; true when the size changed.
    bool RefreshSize();

    void Begin(Color clear);
    /// Limits drawing to a pixel rectangle (origin top-left); null clears the limit.
    void SetClip(const Rect* pixelRect);
    /// Triangles (rotated, skewed or with colours per vertex); `drawnWidth` x `drawnHeight` is the whole texture's
    /// size on screen when known, so it is rasterised for it.
    void DrawTriangles(Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       int drawnWidth = 0, int drawnHeight = 0);
    /// An axis-aligned pixel rectangle: the uv part of a texture (0..1, origin top-left) tinted by `color`, or a
    /// plain fill without texture. The fast path: a copy, unblended when the texture is opaque and alpha is 1.
    void DrawCopy(Texture* texture, const Rect& pixels, const Rect& uv, Color color);
    void Present();
    /// Writes what was drawn last as PNG.
    bool SavePng(const std::string& path, std::string* error);

    [[nodiscard]] void* NativeRenderer() const;

    struct Impl;
private:
    explicit RenderDevice(std::unique_ptr<Impl> impl);
    // A translucent fill straight into the software renderer's target; false when that is not possible.
    bool BlendFillSoftware(const struct SDL_FRect& rect, Color color);
    // A turned picture drawn into the software renderer's target by our own loop; false when that is not possible.
    bool TurnedCopySoftware(struct SDL_Texture* texture, const struct TurnedRect& turned);
    std::unique_ptr<Impl> m_impl;
    static inline RenderDevice* s_current = nullptr;
};

} // namespace eng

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
    void DrawTriangles(Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    void Present();
    /// Writes what was drawn last as PNG.
    bool SavePng(const std::string& path, std::string* error);

    [[nodiscard]] void* NativeRenderer() const;

    struct Impl;
private:
    explicit RenderDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
    static inline RenderDevice* s_current = nullptr;
};

} // namespace eng

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// A picture the renderer can draw. Files are decoded on first use, so loading a sprite costs nothing
/// until it is measured or drawn (headless runs draw only for screenshots). Measuring an SVG reads its header
/// only; its pixels exist once, in the renderer, at the size the picture is drawn on this screen.
class Texture final {
public:
    ~Texture();
    /// A texture decoded lazily from an image file (SVG or PNG).
    static std::shared_ptr<Texture> FromFile(std::string path);
    /// A texture from encoded image bytes (decoded lazily).
    static std::shared_ptr<Texture> FromEncoded(std::vector<uint8_t> bytes, std::string name);
    /// A texture from straight RGBA8 pixels, rows top to bottom. Without `keepPixels` the pixels live only in the
    /// renderer once drawn, and are gone with it (the owner watches DeviceGeneration and makes them again).
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba, std::string name,
                                               bool keepPixels = true);

    [[nodiscard]] int width();
    [[nodiscard]] int height();
    /// False when the file could not be decoded (logged once).
    [[nodiscard]] bool valid();
    [[nodiscard]] const std::string& name() const;
    /// Whether every pixel is fully opaque (known once the picture was decoded or drawn).
    [[nodiscard]] bool opaque();
    /// Size of the pixels behind the backend texture (0 before the first draw).
    [[nodiscard]] int rasterWidth() const;
    [[nodiscard]] int rasterHeight() const;
    /// The backend texture for the current render device, created on first call; null if invalid.
    /// `drawnWidth` x `drawnHeight` is the whole picture's size on screen in pixels (0: unknown): vector pictures
    /// are rasterised near that size, and again when it changes a lot or settles somewhere else.
    [[nodiscard]] void* NativeHandle(int drawnWidth = 0, int drawnHeight = 0);
    /// Drops backend textures (when the render device goes away).
    static void ReleaseAllNative();
    /// Changes whenever backend textures were dropped.
    [[nodiscard]] static int DeviceGeneration();

    struct Impl;
private:
    explicit Texture(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace eng

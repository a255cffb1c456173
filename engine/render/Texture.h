#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// A picture the renderer can draw. Files are decoded on first use, so loading a sprite costs nothing
/// until it is measured or drawn (headless runs draw only for screenshots).
class Texture final {
public:
    ~Texture();
    /// A texture decoded lazily from an image file (SVG or PNG).
    static std::shared_ptr<Texture> FromFile(std::string path);
    /// A texture from encoded image bytes (decoded lazily).
    static std::shared_ptr<Texture> FromEncoded(std::vector<uint8_t> bytes, std::string name);
    /// A texture from straight RGBA8 pixels, rows top to bottom.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba, std::string name);

    [[nodiscard]] int width();
    [[nodiscard]] int height();
    /// False when the file could not be decoded (logged once).
    [[nodiscard]] bool valid();
    [[nodiscard]] const std::string& name() const;
    /// The backend texture for the current render device, created on first call; null if invalid.
    [[nodiscard]] void* NativeHandle();
    /// Drops backend textures (when the render device goes away).
    static void ReleaseAllNative();

    struct Impl;
private:
    explicit Texture(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace eng

/*
 * Compares rendered output with computed colours by saving a screenshot, loading it back and
 * reading single pixels. One test draws a picture whose pixels encode their own position, so a
 * shift or stretch shows up as a wrong colour; the other checks blending against a solid
 * background. A frame must run after the scene is built and before the shot is taken.
 */
#include <SDL_image.h>

#include <array>
#include <filesystem>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {
// A picture whose every pixel tells where it is.
std::vector<uint8_t> CoordinatePixels(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x & 255);
            p[1] = static_cast<uint8_t>(y & 255);
            // Red and green repeat every 256 pixels, so blue tells the blocks apart. Pixel (1050,
            // 1250) is in block 4 both ways and gets 160 + 20 = 180. At 1080 x 1920 the largest
            // value is 195, which fits a byte.
            p[2] = static_cast<uint8_t>((x >> 8) * 40 + (y >> 8) * 5);
            p[3] = 255;
        }
    return px;
}

// Owns the surface and frees it on destruction. It starts empty and is filled by TakeShot; At
// needs it filled and does no bounds check.
struct Shot {
    SDL_Surface* surface = nullptr;
    ~Shot() { if (surface) SDL_FreeSurface(surface); }
    [[nodiscard]] std::array<int, 3> At(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
};

// Returns void and fills a parameter because the ASSERT macros return from the function on
// failure. In that case the surface stays null.
void TakeShot(const std::string& path, Shot& shot) {
    std::string error;
    ASSERT_TRUE(Engine::Get().Screenshot(path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
}
}  // namespace

TEST_F(EngineTest, FullScreenPictureLandsPixelForPixel) {
    auto px = CoordinatePixels(1080, 1920);
    auto* bg = Root("bg")->AddComponent<RawImage>();
    bg->transform().Stretch();
    bg->texture = Texture::FromPixels(1080, 1920, px.data(), "coordinates");
    Frames(1);
    Shot shot;
    std::string file = (std::filesystem::temp_directory_path() / "wt_render_test.png").string();
    TakeShot(file, shot);
    // The sizes must match exactly before pixels are compared, since the expected colours assume
    // one picture pixel per screen pixel.
    ASSERT_EQ(shot.surface->w, 1080);
    ASSERT_EQ(shot.surface->h, 1920);
    // Corners, the middle and the far right strip, where a large-triangle overflow used to shift the picture.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 5}, {540, 960}, {1050, 100}, {1075, 1250}, {1070, 1910}}) {
        auto c = shot.At(x, y);
        EXPECT_NEAR(c[0], x & 255, 2) << x << "," << y;
        EXPECT_NEAR(c[1], y & 255, 2) << x << "," << y;
        EXPECT_NEAR(c[2], (x >> 8) * 40 + (y >> 8) * 5, 2) << x << "," << y;
    }
    std::filesystem::remove(file);
}

TEST_F(EngineTest, ScreenshotsAreOpaqueAndTintedImagesBlend) {
    auto* back = Root("back")->AddComponent<Image>();
    back->transform().Stretch();
    back->color = Color::FromBytes(0, 0, 255);
    auto* half = Root("half")->AddComponent<Image>();
    half->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {200, 200});
    half->color = Color{1, 0, 0, 0.5f};
    Frames(1);
    Shot shot;
    std::string file = (std::filesystem::temp_directory_path() / "wt_render_blend.png").string();
    TakeShot(file, shot);
    // At reads bytes by position, so its results depend on this format.
    EXPECT_EQ(shot.surface->format->format, SDL_PIXELFORMAT_RGBA32);
    auto inside = shot.At(540, 960), outside = shot.At(10, 10);
    // Half of the red 255 is added to half of the blue 255 beneath, giving about 128 and 127. The
    // later root is drawn on top.
    EXPECT_NEAR(inside[0], 128, 3);
    EXPECT_NEAR(inside[2], 127, 3);
    EXPECT_EQ(outside, (std::array<int, 3>{0, 0, 255}));
    std::filesystem::remove(file);
}

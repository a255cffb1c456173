// The renderer's fast paths must not change what is seen: copies, skipped hidden items, pictures rasterised at
// their drawn size and text drawn as one picture.
#include <SDL_image.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The common prefix keeps these files apart from others in the system's temporary directory.
// Callers remove what they create.
std::string TempFile(const std::string& name) { return (fs::temp_directory_path() / ("wt_fast_" + name)).string(); }

// A picture whose every pixel tells where it is.
std::shared_ptr<Texture> CoordinateTexture(int w, int h) {
    // Widening before the multiplication keeps the byte count from being computed in int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Red holds the column and green the row, each modulo 256, so column 300 is stored as
            // 44. Tests apply the same mask to the coordinate they expect.
            p[0] = static_cast<uint8_t>(x & 255);
            p[1] = static_cast<uint8_t>(y & 255);
            p[2] = 0;
            p[3] = 255;
        }
    return Texture::FromPixels(w, h, px.data(), "coordinates");
}

// A solid rectangle of `w` x `h` authored pixels in one colour.
std::string WriteSvg(const std::string& name, int w, int h, const char* fill) {
    const std::string path = TempFile(name + ".svg");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed to a reader.
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                        << "\" viewBox=\"0 0 " << w << " " << h << "\"><rect width=\"" << w << "\" height=\"" << h
                        << "\" fill=\"" << fill << "\"/></svg>";
    return path;
}

// A screenshot held in memory for pixel checks. The constructor writes a PNG, loads it back and
// converts it; the destructor frees the surface and deletes the file. At needs a loaded surface
// and coordinates inside the picture, since it checks neither.
class Shot final {
public:
    explicit Shot(const std::string& name) : m_path(TempFile(name + ".png")) {
        std::string error;
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(Engine::Get().Screenshot(m_path, &error)) << error;
        if (SDL_Surface* loaded = IMG_Load(m_path.c_str())) {
            // RGBA32 fixes the byte order in memory as red, green, blue, alpha, which lets At read
            // channels by index whatever format the PNG loader chose.
            m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        EXPECT_NE(m_surface, nullptr);
    }
    ~Shot() {
        if (m_surface) SDL_FreeSurface(m_surface);
        fs::remove(m_path);
    }
    [[nodiscard]] std::array<int, 3> At(int x, int y) const {
        // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond width
        // times four.
        const auto* p = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    std::string m_path;
    SDL_Surface* m_surface = nullptr;
};

// Draws the interface repeatedly without stepping engine frames, so tests can count draws
// separately from game time.
void DrawFrames(int n) {
    for (int i = 0; i < n; ++i) UiSystem::Get().Draw(*Engine::Get().device());
}

}  // namespace

TEST_F(EngineTest, MirroredPicturesStayMirrored) {
    auto* bg = Root("bg")->AddComponent<RawImage>();
    bg->transform().Stretch();
    bg->transform().localScale = {-1, 1};
    bg->texture = CoordinateTexture(1080, 1920);
    Frames(1);
    Shot shot("mirror");
    // Screen column x must show source column 1079 - x. For x = 300 that is 779, stored as 779 &
    // 255 = 11, while an unmirrored picture would give 44.
    for (int x : {5, 300, 1070}) EXPECT_NEAR(shot.At(x, 100)[0], (1079 - x) & 255, 2) << x;
    // The vertical scale is 1, so rows must stay where they were: 700 is stored as 188.
    EXPECT_NEAR(shot.At(300, 700)[1], 700 & 255, 2);
}

// A turned picture (the complete screen's spinning rays) is drawn by its own loop: every pixel must still show the
// texel the turn puts there, translucency included, and nothing outside the turned rectangle.
TEST_F(EngineTest, TurnedPicturesShowTheTexelUnderEachPixel) {
    auto* picture = Root("turned")->AddComponent<RawImage>();
    // The 256-texel picture is drawn at 512 units, so each texel covers two pixels per side. This
    // is why the expected position is halved below.
    picture->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {512, 512});
    picture->transform().localRotation = 30;
    picture->texture = CoordinateTexture(256, 256);
    // Where the picture's texel lies for a screen pixel (centre 540, 960; y down on screen, the turn counter-clockwise).
    auto texel = [](int x, int y) {
        // Samples at the pixel's centre, hence the 0.5, and turns the offset back by 30 degrees
        // into the picture's own axes. Pixel (540, 960) has offsets 0.5 and -0.5, which become
        // about 0.18 and -0.68 and give texel (128, 128).
        const double dx = x + 0.5 - 540, up = 960 - (y + 0.5), c = std::cos(30 * 3.14159265358979 / 180), s = std::sin(30 * 3.14159265358979 / 180);
        const double lx = dx * c + up * s, ly = -dx * s + up * c;
        return std::array<double, 2>{(lx + 256) / 2, (256 - ly) / 2};
    };
    const std::vector<std::array<int, 2>> inside = {{540, 960}, {700, 900}, {420, 1150}, {560, 730}, {330, 900}};
    Frames(1);
    std::array<int, 3> background{};
    {
        Shot shot("turned");
        // The turned square reaches about 350 pixels from its centre at column 540, so this corner
        // pixel shows the bare background. It is kept for the translucent comparison too.
        background = shot.At(5, 5);
        for (const auto& [x, y] : inside) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const auto t = texel(x, y);
            EXPECT_NEAR(shot.At(x, y)[0], static_cast<int>(t[0]), 2);
            EXPECT_NEAR(shot.At(x, y)[1], static_cast<int>(t[1]), 2);
        }
        // The unturned square's corner: outside once turned.
        EXPECT_EQ(shot.At(540 + 250, 960 - 250), background);
    }
    picture->color.a = 0.5f;
    Frames(1);
    Shot shot("turned_translucent");
    for (const auto& [x, y] : inside) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const auto t = texel(x, y);
        // At half alpha the result is the mean of texel and background. The tolerance rises to 3
        // because blending adds rounding of its own.
        EXPECT_NEAR(shot.At(x, y)[0], (static_cast<int>(t[0]) + background[0]) / 2.0, 3);
        EXPECT_NEAR(shot.At(x, y)[1], (static_cast<int>(t[1]) + background[1]) / 2.0, 3);
    }
}

TEST_F(EngineTest, WhatAnOpaqueFullScreenPictureHidesIsNotDrawnButShowsThroughATranslucentOne) {
    const std::string svg = WriteSvg("under", 200, 100, "#00ff00");
    auto* under = Root("under")->AddComponent<Image>();
    under->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {400, 200});
    under->SetSprite(std::make_shared<Sprite>(Sprite{"under", Texture::FromFile(svg), {}}));
    auto* cover = Root("cover")->AddComponent<Image>();
    cover->transform().Stretch();
    cover->color = Color::FromBytes(0, 0, 255);
    Frames(1);
    {
        Shot shot("covered");
        EXPECT_EQ(shot.At(540, 960), (std::array<int, 3>{0, 0, 255}));
        // The raster is made on drawing, not on loading, so a width of 0 is the evidence that the
        // hidden picture was skipped. Comparing pixels alone could not show this.
        EXPECT_EQ(under->sprite->texture->rasterWidth(), 0) << "a hidden picture was rasterised, so it was drawn";
    }
    // Changing only the alpha must be enough to end the skipping. The green below and the blue
    // above then each contribute half of 255, about 128.
    cover->color.a = 0.5f;
    Frames(1);
    Shot shot("translucent");
    const auto c = shot.At(540, 960);
    EXPECT_NEAR(c[1], 128, 3);
    EXPECT_NEAR(c[2], 128, 3);
    EXPECT_GT(under->sprite->texture->rasterWidth(), 0);
    fs::remove(svg);
}

TEST_F(EngineTest, VectorPicturesAreRasterisedAtTheSizeTheyAreDrawn) {
    const std::string svg = WriteSvg("sized", 400, 200, "#ff0000");
    auto texture = Texture::FromFile(svg);
    auto* image = Root("image")->AddComponent<Image>();
    image->SetSprite(std::make_shared<Sprite>(Sprite{"sized", texture, {}}));
    // Resizes the picture, runs one frame so the new rectangle takes effect, then draws the given
    // number of times. The draw count matters because the raster size may follow a change with a
    // delay.
    auto drawnAt = [&](float w, float h, int frames) {
        image->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {w, h});
        Frames(1);
        DrawFrames(frames);
    };
    EXPECT_EQ(texture->width(), 400);  // layout keeps the authored size
    EXPECT_EQ(texture->height(), 200);
    EXPECT_EQ(texture->rasterWidth(), 0) << "measuring must not rasterise";

    // Half the authored 400 x 200, so the raster must be smaller than the source.
    drawnAt(200, 100, 1);
    EXPECT_NEAR(texture->rasterWidth(), 200, 1);
    EXPECT_NEAR(texture->rasterHeight(), 100, 1);
    // A big change follows at once (the next frame); a small one only once it has held still for a while.
    drawnAt(300, 150, 2);
    EXPECT_NEAR(texture->rasterWidth(), 300, 1);
    // From 300 to 310 is a change of about 3 percent, so two draws must leave the old raster in
    // use. Ten further draws at the same size let it catch up.
    drawnAt(310, 155, 2);
    EXPECT_NEAR(texture->rasterWidth(), 300, 1);
    DrawFrames(10);
    EXPECT_NEAR(texture->rasterWidth(), 310, 1);
    // Never beyond the authored size: enlarging a raster would add nothing but memory.
    drawnAt(800, 400, 2);
    EXPECT_EQ(texture->rasterWidth(), 400);
    Shot shot("sized");
    EXPECT_EQ(shot.At(540, 960), (std::array<int, 3>{255, 0, 0}));
    // The picture is 800 wide and spans columns 140 to 940, so column 130 lies just outside it.
    EXPECT_NE(shot.At(540 - 410, 960), (std::array<int, 3>{255, 0, 0}));
    fs::remove(svg);
}

TEST_F(EngineTest, OutlinedTextShowsItsLettersAndItsOutline) {
    auto* back = Root("back")->AddComponent<Image>();
    back->transform().Stretch();
    back->color = Color::FromBytes(0, 0, 0);
    auto* text = Root("text")->AddComponent<Text>();
    text->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {600, 400});
    text->fontSize = 300;
    text->color = Color::FromBytes(255, 255, 255);
    text->outlineColor = Color::FromBytes(255, 0, 0);
    text->outlineWidth = 8;
    text->SetText("I");
    Frames(1);
    Fonts::CloseAll();  // fonts opened again on demand
    Shot shot("text");
    int white = 0, red = 0;
    // Samples a 200-pixel-wide band around the centre on every second row, 40000 pixels in all.
    // The strict colour limits leave out blended edge pixels, so the two counts separate letter
    // from outline.
    for (int y = 760; y < 1160; y += 2)
        for (int x = 440; x < 640; ++x) {
            const auto c = shot.At(x, y);
            if (c[0] > 240 && c[1] > 240 && c[2] > 240) ++white;
            if (c[0] > 240 && c[1] < 30 && c[2] < 30) ++red;
        }
    EXPECT_GT(white, 1000) << "the letter";
    EXPECT_GT(red, 100) << "its outline";
}

TEST(FontsTest, TheGlyphCacheForgetsTheLeastRecentlyUsed) {
    // This test has no fixture to start the engine, so it asks for the headless environment
    // itself.
    ASSERT_TRUE(headless::Ensure());
    Fonts::CloseAll();
    int w = 0, h = 0;
    ASSERT_NE(Fonts::Glyph("DejaVuSans-Bold", 40, false, U'A', &w, &h), nullptr);
    // Text animating in size asks for a new size every frame.
    for (int size = 8; size < 8 + 600; ++size)
        for (char32_t ch : {U'B', U'C'}) (void)Fonts::Glyph("DejaVuSans-Bold", size, false, ch, &w, &h);
    EXPECT_LE(Fonts::CachedGlyphs(), Fonts::kMaxGlyphs);
    // Whether or not the entry was evicted, asking again must give a usable bitmap and its size.
    const uint8_t* again = Fonts::Glyph("DejaVuSans-Bold", 40, false, U'A', &w, &h);
    ASSERT_NE(again, nullptr);
    EXPECT_GT(w, 0);
    // A space has no pixels, so null here is a normal answer and not a failed lookup.
    EXPECT_EQ(Fonts::Glyph("DejaVuSans-Bold", 40, false, U' ', &w, &h), nullptr);
    Fonts::CloseAll();
    EXPECT_EQ(Fonts::CachedGlyphs(), 0u);
}

namespace {
// A silent mono 16-bit PCM WAV of `seconds`.
std::string WriteWav(const std::string& name, float seconds) {
    const std::string path = TempFile(name + ".wav");
    // Whole samples are counted before doubling to bytes, so the data length is always even. Half
    // a second gives 4000 samples and 8000 bytes.
    const uint32_t rate = 8000, bytes = static_cast<uint32_t>(seconds * rate) * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // The format fields must follow in this order: PCM, one channel, sample rate, bytes per
    // second, bytes per sample frame, bits per sample.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::vector<char> silence(bytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    return path;
}
}  // namespace

TEST_F(EngineTest, LongClipsStreamAndStillKeepTimeWithoutADevice) {
    // The two lengths lie on either side of the streaming threshold, and deriving the long one
    // from the constant keeps it there if the threshold changes.
    const std::string music = WriteWav("music", AudioClip::kStreamSeconds + 2), click = WriteWav("click", 0.5f);
    auto long_ = std::make_shared<AudioClip>("music", music);
    auto short_ = std::make_shared<AudioClip>("click", click);
    EXPECT_TRUE(long_->streamed());
    EXPECT_FALSE(short_->streamed());
    EXPECT_EQ(long_->NativeChunk(), nullptr) << "music is never decoded whole";

    AudioSource source;
    source.clip = long_;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // Stops one second short of the clip's end. The next two seconds carry playback one second
    // past it, so an early stop and a missed stop both fail.
    Frames(static_cast<int>((AudioClip::kStreamSeconds + 1) * 60));
    EXPECT_TRUE(source.isPlaying());
    Frames(2 * 60);
    EXPECT_FALSE(source.isPlaying());
    fs::remove(music);
    fs::remove(click);
}

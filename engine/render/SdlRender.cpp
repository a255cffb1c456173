// SDL implementation of textures and the render device; the only place drawing touches SDL.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/util/Log.h"

namespace eng {

namespace {
int s_deviceGeneration = 0;
// Counts drawn frames, so a texture can tell the sizes asked of it this frame from those of the last one.
uint64_t s_frame = 0;

// Pictures and the off-screen target share ARGB8888: SDL's software blitters have their fast (SIMD) paths for it,
// and window surfaces are (X)RGB8888 too.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Surface* ToNative(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == kPixelFormat) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, kPixelFormat, 0);
    SDL_FreeSurface(s);
    return c;
}

// For kPixelFormat surfaces: alpha is the top byte of each 32-bit pixel.
bool AllOpaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 255) return false;
    }
    return true;
}

bool LooksLikeSvg(std::string_view head) {
    return head.find("<svg") != std::string_view::npos;
}

// The authored size of an SVG from its root element (width/height, else the viewBox), without rasterising it.
bool SvgSize(std::string_view text, int& w, int& h) {
    const auto open = text.find("<svg");
    if (open == std::string_view::npos) return false;
    const auto close = text.find('>', open);
    const std::string_view tag = text.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open);
    auto attr = [&](std::string_view name) -> std::string {
        for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
            // A whole attribute name: preceded by a blank, followed by ="…".
            if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
            size_t q = at + name.size();
            while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
            if (q >= tag.size() || tag[q] != '=') continue;
            ++q;
            while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
            if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) continue;
            const auto end = tag.find(tag[q], q + 1);
            if (end == std::string_view::npos) return {};
            return std::string(tag.substr(q + 1, end - q - 1));
        }
        return {};
    };
    auto length = [](const std::string& v, float& out) {
        if (v.empty() || v.find('%') != std::string::npos) return false;
        char* end = nullptr;
        out = std::strtof(v.c_str(), &end);
        const std::string_view unit = std::string_view(end).substr(0, 2);
        return end != v.c_str() && out > 0 && (unit.empty() || unit == "px");
    };
    float fw = 0, fh = 0;
    if (!length(attr("width"), fw) || !length(attr("height"), fh)) {
        const std::string box = attr("viewBox");
        float x = 0, y = 0;
        if (box.empty() || std::sscanf(box.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &fw, &fh) != 4 || fw <= 0 || fh <= 0)
            return false;
    }
    w = static_cast<int>(fw);
    h = static_cast<int>(fh);
    return w > 0 && h > 0;
}

constexpr int kMaxRaster = 4096;
}  // namespace

struct Texture::Impl {
    std::string name;
    std::string path;
    // An SVG source stays, so the picture can be rasterised again at another size; other sources go once decoded.
    std::vector<uint8_t> encoded;
    bool svg = false;
    // Pixels handed in by the program (text, generated effects): the only copy there is, so it is kept.
    bool pixelBacked = false;
    bool keepPixels = true;
    // Decoded pixels waiting for a backend texture (pixel-backed ones keep theirs).
    SDL_Surface* surface = nullptr;
    SDL_Texture* native = nullptr;
    int generation = -1;
    bool tried = false;
    bool ok = false;
    bool opaque = false;
    // Authored size: what layout sees, whatever the raster size.
    int w = 0, h = 0;
    // Size of the pixels behind the backend texture.
    int rasterW = 0, rasterH = 0;
    // The largest size asked for in the current and the previous frame, and how many frames it held still.
    uint64_t askFrame = 0;
    int askW = 0, askH = 0;
    int lastAskW = 0, lastAskH = 0;
    int steadyFrames = 0;

    ~Impl() {
        if (native && generation == s_deviceGeneration && RenderDevice::Current()) SDL_DestroyTexture(native);
        if (surface) SDL_FreeSurface(surface);
    }

    SDL_RWops* Source() const {
        if (!path.empty()) return SDL_RWFromFile(path.c_str(), "rb");
        if (!encoded.empty()) return SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
        return nullptr;
    }

    // Learns the authored size; an SVG is not rasterised for that.
    void Decode() {
        if (tried) return;
        tried = true;
        if (!path.empty()) {
            std::ifstream in(path, std::ios::binary);
            std::string head(4096, '\0');
            in.read(head.data(), static_cast<std::streamsize>(head.size()));
            head.resize(static_cast<size_t>(in.gcount()));
            svg = LooksLikeSvg(head);
            if (svg) {
                // Kept in memory: re-rasterising must not depend on the file staying put.
                std::ifstream all(path, std::ios::binary);
                encoded.assign(std::istreambuf_iterator<char>(all), std::istreambuf_iterator<char>());
            }
        } else {
            svg = LooksLikeSvg(std::string_view(reinterpret_cast<const char*>(encoded.data()),
                                                std::min<size_t>(encoded.size(), 4096)));
        }
        if (svg && SvgSize(std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()), w, h) &&
            w <= kMaxRaster * 4 && h <= kMaxRaster * 4) {
            ok = true;
            return;
        }
        // No size in the header (or not an SVG): decode at the authored size now.
        SDL_RWops* rw = svg ? SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size())) : Source();
        surface = ToNative(rw ? IMG_Load_RW(rw, 1) : nullptr);
        if (!surface) {
            Log::WarnOnce("texture:" + name, "image could not be decoded: " + name + " (" + IMG_GetError() + ")");
            svg = false;
            return;
        }
        ok = true;
        w = rasterW = surface->w;
        h = rasterH = surface->h;
        opaque = AllOpaque(surface);
    }

    // The raster size for a drawn size: never above the authored size (the old raster), never tiny.
    void RasterSizeFor(int wantW, int wantH, int& outW, int& outH) const {
        if (wantW <= 0 || wantH <= 0) {
            outW = w;
            outH = h;
            return;
        }
        // One scale for both axes (the picture keeps its proportions), the larger of the two so nothing is enlarged.
        float s = std::max(static_cast<float>(wantW) / static_cast<float>(w), static_cast<float>(wantH) / static_cast<float>(h));
        s = std::clamp(s, 0.25f, 1.f);
        outW = std::clamp(static_cast<int>(std::ceil(static_cast<float>(w) * s - 0.01f)), 1, kMaxRaster);
        outH = std::clamp(static_cast<int>(std::ceil(static_cast<float>(h) * s - 0.01f)), 1, kMaxRaster);
    }

    bool Rasterise(int targetW, int targetH) {
        SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
        SDL_Surface* s = ToNative(rw ? IMG_LoadSizedSVG_RW(rw, targetW, targetH) : nullptr);
        if (rw) SDL_RWclose(rw);
        if (!s) {
            Log::WarnOnce("texture:" + name, "image could not be decoded: " + name + " (" + IMG_GetError() + ")");
            return false;
        }
        if (surface) SDL_FreeSurface(surface);
        surface = s;
        rasterW = s->w;
        rasterH = s->h;
        opaque = AllOpaque(s);
        return true;
    }

    // Notes a drawn size; says whether the raster should follow the sizes of the last frame.
    bool WantsNewRaster(int wantW, int wantH) {
        if (!svg || wantW <= 0 || wantH <= 0) return false;
        bool change = false;
        if (askFrame != s_frame) {
            // A new frame: judge the largest size the previous frame asked for.
            if (askW > 0) {
                int tw = 0, th = 0;
                RasterSizeFor(askW, askH, tw, th);
                const float ratio = static_cast<float>(tw) / static_cast<float>(std::max(1, rasterW));
                if (ratio > 1.25f || ratio < 0.6f) {
                    change = true;  // a big change: at once
                } else if (std::abs(tw - rasterW) > 1 || std::abs(th - rasterH) > 1) {
                    // A small one only once the size has held still, so animations do not rasterise every frame.
                    steadyFrames = (askW == lastAskW && askH == lastAskH) ? steadyFrames + 1 : 0;
                    change = steadyFrames >= 8;
                } else {
                    steadyFrames = 0;
                }
                lastAskW = askW;
                lastAskH = askH;
                if (change) {
                    wantW = askW;
                    wantH = askH;
                    steadyFrames = 0;
                }
            }
            askFrame = s_frame;
            askW = askH = 0;
        }
        askW = std::max(askW, wantW);
        askH = std::max(askH, wantH);
        if (change) {
            askW = wantW;
            askH = wantH;
        }
        return change;
    }
};

// Leaked on purpose: textures held by other statics may die after this list would have.
static std::vector<Texture::Impl*>& LiveTextures() {
    static auto* list = new std::vector<Texture::Impl*>();
    return *list;
}

Texture::Texture(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) { LiveTextures().push_back(m_impl.get()); }

Texture::~Texture() {
    auto& list = LiveTextures();
    std::erase(list, m_impl.get());
}

std::shared_ptr<Texture> Texture::FromFile(std::string path) {
    auto impl = std::make_unique<Impl>();
    impl->name = path;
    impl->path = std::move(path);
    return std::shared_ptr<Texture>(new Texture(std::move(impl)));
}

std::shared_ptr<Texture> Texture::FromEncoded(std::vector<uint8_t> bytes, std::string name) {
    auto impl = std::make_unique<Impl>();
    impl->name = std::move(name);
    impl->encoded = std::move(bytes);
    return std::shared_ptr<Texture>(new Texture(std::move(impl)));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, std::string name,
                                             bool keepPixels) {
    auto impl = std::make_unique<Impl>();
    impl->name = std::move(name);
    impl->tried = true;
    impl->pixelBacked = true;
    impl->keepPixels = keepPixels;
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
    if (impl->surface &&
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, kPixelFormat, impl->surface->pixels,
                          impl->surface->pitch) == 0) {
        impl->ok = true;
        impl->w = impl->rasterW = width;
        impl->h = impl->rasterH = height;
        impl->opaque = AllOpaque(impl->surface);
    }
    return std::shared_ptr<Texture>(new Texture(std::move(impl)));
}

int Texture::width() { m_impl->Decode(); return m_impl->w; }
int Texture::height() { m_impl->Decode(); return m_impl->h; }
bool Texture::valid() { m_impl->Decode(); return m_impl->ok; }
const std::string& Texture::name() const { return m_impl->name; }

bool Texture::opaque() {
    m_impl->Decode();
    return m_impl->ok && m_impl->opaque && (m_impl->native || m_impl->surface);
}

int Texture::rasterWidth() const { return m_impl->rasterW; }
int Texture::rasterHeight() const { return m_impl->rasterH; }

void* Texture::NativeHandle(int drawnWidth, int drawnHeight) {
    Impl& t = *m_impl;
    t.Decode();
    RenderDevice* dev = RenderDevice::Current();
    if (!t.ok || !dev) return nullptr;
    const bool current = t.native && t.generation == s_deviceGeneration;
    const bool resize = t.WantsNewRaster(drawnWidth, drawnHeight);
    if (current && !resize) return t.native;
    if (t.svg && (resize || !t.surface)) {
        int rw = 0, rh = 0;
        t.RasterSizeFor(resize ? t.askW : drawnWidth, resize ? t.askH : drawnHeight, rw, rh);
        if (!(current && rw == t.rasterW && rh == t.rasterH) && !t.Rasterise(rw, rh)) return current ? t.native : nullptr;
    }
    if (!t.surface) return current ? t.native : nullptr;
    auto* r = static_cast<SDL_Renderer*>(dev->NativeRenderer());
    SDL_Texture* made = nullptr;
    // The software renderer's pictures stay readable (a streaming texture there is its surface, locked in place), so
    // a turned picture can be drawn by our own loop rather than SDL's triangle filler.
    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                                 t.surface->format->format == kPixelFormat) {
        made = SDL_CreateTexture(r, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, t.surface->w, t.surface->h);
        if (made && SDL_UpdateTexture(made, nullptr, t.surface->pixels, t.surface->pitch) != 0) {
            SDL_DestroyTexture(made);
            made = nullptr;
        }
    }
    if (!made) made = SDL_CreateTextureFromSurface(r, t.surface);
    if (!made) return current ? t.native : nullptr;
    if (current) SDL_DestroyTexture(t.native);
    t.native = made;
    t.generation = s_deviceGeneration;
    SDL_SetTextureBlendMode(t.native, SDL_BLENDMODE_BLEND);
    // The renderer holds its own copy now; keep ours only where nothing could make it again.
    if (!t.pixelBacked || !t.keepPixels) {
        SDL_FreeSurface(t.surface);
        t.surface = nullptr;
    }
    return t.native;
}

int Texture::DeviceGeneration() { return s_deviceGeneration; }

void Texture::ReleaseAllNative() {
    for (auto* t : LiveTextures()) {
        if (t->native && t->generation == s_deviceGeneration) SDL_DestroyTexture(t->native);
        t->native = nullptr;
        // A decoded non-SVG picture whose pixels went to the old renderer must be decoded again.
        if (!t->pixelBacked && !t->svg && !t->surface) t->tried = false;
    }
    ++s_deviceGeneration;
}

struct RenderDevice::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    bool software = false;
    int w = 0, h = 0;

    ~Impl() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }
};

RenderDevice::RenderDevice(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) { s_current = this; }

RenderDevice::~RenderDevice() {
    Texture::ReleaseAllNative();
    if (s_current == this) s_current = nullptr;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height, std::string* error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
    if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    impl->w = width;
    impl->h = height;
    impl->software = true;
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<RenderDevice>(new RenderDevice(std::move(impl)));
}

std::unique_ptr<RenderDevice> RenderDevice::CreateWindow(const std::string& title, int width, int height,
                                                         std::string* error) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Probing drivers without any display only prints library noise before failing; say it plainly instead.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        if (error) *error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // The off-screen and dummy drivers open "windows" nobody can see: that is no display for a player.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        if (error) *error = std::string("no display available (video driver: ") + (driver ? driver : "none") + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // A software renderer presents through the window's own framebuffer. Left to itself SDL would put that
    // framebuffer in an OpenGL texture, loading a GL stack (on a machine without a GPU, LLVM and all) for nothing.
    auto softwareFramebuffer = [] { SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT); };
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && SDL_strcasecmp(driver, "software") == 0)
        softwareFramebuffer();
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl->renderer) {
        softwareFramebuffer();
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->renderer) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_GetRendererOutputSize(impl->renderer, &impl->w, &impl->h);
    SDL_RendererInfo info{};
    impl->software = SDL_GetRendererInfo(impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<RenderDevice>(new RenderDevice(std::move(impl)));
}

int RenderDevice::width() const { return m_impl->w; }
int RenderDevice::height() const { return m_impl->h; }
bool RenderDevice::windowed() const { return m_impl->window != nullptr; }
void* RenderDevice::NativeRenderer() const { return m_impl->renderer; }

bool RenderDevice::RefreshSize() {
    if (!m_impl->window) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    if (w == m_impl->w && h == m_impl->h) return false;
    m_impl->w = w;
    m_impl->h = h;
    return true;
}

void RenderDevice::Begin(Color clear) {
    ++s_frame;
    SDL_RenderSetClipRect(m_impl->renderer, nullptr);
    SDL_SetRenderDrawColor(m_impl->renderer, static_cast<Uint8>(clear.r * 255), static_cast<Uint8>(clear.g * 255),
                           static_cast<Uint8>(clear.b * 255), 255);
    SDL_RenderClear(m_impl->renderer);
}

void RenderDevice::SetClip(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(m_impl->renderer, nullptr);
        return;
    }
    SDL_Rect c{static_cast<int>(r->x), static_cast<int>(r->y), std::max(1, static_cast<int>(r->w + 0.5f)),
               std::max(1, static_cast<int>(r->h + 0.5f))};
    SDL_RenderSetClipRect(m_impl->renderer, &c);
}

namespace {
// SDL's DRAW_MUL (a * b / 255, rounded its way).
inline unsigned BlendMul(unsigned a, unsigned b) {
    const unsigned p = a * b;
    return (p + 1 + (p >> 8)) >> 8;
}

// One row of SDL's "blend" fill with a premultiplied colour; a plain loop the compiler vectorises.
void BlendRow(Uint32* px, int n, unsigned a, unsigned r, unsigned g, unsigned b) {
    const unsigned inva = 255 - a;
    for (int x = 0; x < n; ++x) {
        const Uint32 d = px[x];
        const unsigned dr = BlendMul(inva, (d >> 16) & 255) + r, dg = BlendMul(inva, (d >> 8) & 255) + g;
        const unsigned db = BlendMul(inva, d & 255) + b, da = BlendMul(inva, d >> 24) + a;
        px[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
    }
}
}  // namespace

// SDL's blended fill runs a generic per-pixel loop (a full-screen dim costs a millisecond in software); this one
// computes exactly what SDL's does, in a loop the compiler vectorises. Only for the software renderer's own
// 32-bit target, after flushing what SDL has queued so the order of drawing holds.
bool RenderDevice::BlendFillSoftware(const SDL_FRect& rect, Color color) {
    if (!m_impl->software) return false;
    SDL_Surface* target = m_impl->surface ? m_impl->surface : SDL_GetWindowSurface(m_impl->window);
    if (!target || (target->format->format != SDL_PIXELFORMAT_ARGB8888 && target->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h)};
    const SDL_Rect whole{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &whole, &area)) return true;
    if (SDL_RenderIsClipEnabled(m_impl->renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(m_impl->renderer, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    SDL_RenderFlush(m_impl->renderer);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    auto byte = [](float f) { return static_cast<unsigned>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
    const unsigned a = byte(color.a);
    const unsigned r = BlendMul(byte(color.r), a), g = BlendMul(byte(color.g), a), b = BlendMul(byte(color.b), a);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(target->pixels) + static_cast<size_t>(y) * target->pitch);
        BlendRow(row + area.x, area.w, a, r, g, b);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

void RenderDevice::DrawCopy(Texture* texture, const Rect& px, const Rect& uv, Color color) {
    auto b = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
    const Uint8 alpha = b(color.a);
    if (alpha == 0 || px.w <= 0 || px.h <= 0) return;
    // Whole pixels, edges rounded as the triangle filler rounds them (SDL would truncate a fractional rectangle).
    const float left = std::floor(px.x), top = std::floor(px.y);
    SDL_FRect dst{left, top, std::floor(px.x + px.w) - left, std::floor(px.y + px.h) - top};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!texture) {
        if (alpha != 255 && BlendFillSoftware(dst, color)) return;
        SDL_SetRenderDrawBlendMode(m_impl->renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_impl->renderer, b(color.r), b(color.g), b(color.b), alpha);
        SDL_RenderFillRectF(m_impl->renderer, &dst);
        SDL_SetRenderDrawBlendMode(m_impl->renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    if (uv.w <= 0 || uv.h <= 0) return;
    // The size the whole picture would have at this scale, so it is rasterised for it.
    const int drawnW = static_cast<int>(std::lround(px.w / uv.w)), drawnH = static_cast<int>(std::lround(px.h / uv.h));
    auto* tex = static_cast<SDL_Texture*>(texture->NativeHandle(drawnW, drawnH));
    if (!tex) return;
    const float tw = static_cast<float>(texture->rasterWidth()), th = static_cast<float>(texture->rasterHeight());
    const int x0 = static_cast<int>(std::lround(std::clamp(uv.x, 0.f, 1.f) * tw));
    const int y0 = static_cast<int>(std::lround(std::clamp(uv.y, 0.f, 1.f) * th));
    const int x1 = static_cast<int>(std::lround(std::clamp(uv.x + uv.w, 0.f, 1.f) * tw));
    const int y1 = static_cast<int>(std::lround(std::clamp(uv.y + uv.h, 0.f, 1.f) * th));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    // A whole picture within a pixel of its size is a plain copy: a one-pixel stretch only costs a scaled blit and a
    // blur. (Parts of a picture keep their edges: nine-slice pieces must meet without a gap.)
    const bool whole = x0 == 0 && y0 == 0 && x1 == texture->rasterWidth() && y1 == texture->rasterHeight();
    if (whole && std::fabs(dst.w - static_cast<float>(src.w)) <= 1.f && std::fabs(dst.h - static_cast<float>(src.h)) <= 1.f) {
        dst.w = static_cast<float>(src.w);
        dst.h = static_cast<float>(src.h);
    }
    // Opaque pictures drawn at full strength need no blending, the most expensive part of a software copy.
    SDL_SetTextureBlendMode(tex, alpha == 255 && texture->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, b(color.r), b(color.g), b(color.b));
    SDL_SetTextureAlphaMod(tex, alpha);
    SDL_RenderCopyF(m_impl->renderer, tex, &src, &dst);
}

// A triangle batch that is exactly one rectangle of its texture, turned but neither skewed nor mirrored, in one colour
// (a spinning picture, however it was tiled): cheaper drawn as one turned copy than by SDL's triangle filler.
struct TurnedRect {
    float uMin = 1, vMin = 1, uMax = 0, vMax = 0;
    SDL_FRect dst{};
    double degrees = 0;
    Color color;
    // The map uv -> pixels: origin (a texture coordinate and its pixel) and where one whole u and one whole v go.
    Vec2 originUv, originPixel, perU, perV;
};

namespace {

bool AsTurnedRect(const std::vector<Vertex>& v, const std::vector<int>& indices, TurnedRect& out) {
    if (v.size() < 4 || indices.size() < 6 || indices.size() % 3 != 0) return false;
    const Color c = v.front().color;
    for (const Vertex& x : v) {
        if (x.color.r != c.r || x.color.g != c.g || x.color.b != c.b || x.color.a != c.a) return false;
        out.uMin = std::min(out.uMin, x.uv.x), out.uMax = std::max(out.uMax, x.uv.x);
        out.vMin = std::min(out.vMin, x.uv.y), out.vMax = std::max(out.vMax, x.uv.y);
    }
    if (out.uMin < 0 || out.vMin < 0 || out.uMax > 1 || out.vMax > 1) return false;
    const float du = out.uMax - out.uMin, dv = out.vMax - out.vMin;
    if (du < 1e-4f || dv < 1e-4f) return false;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= v.size()) return false;
    // The affine map uv -> pixels from the first triangle; every vertex must lie on it.
    const Vertex &a = v[indices[0]], &b = v[indices[1]], &k = v[indices[2]];
    const float t1x = b.uv.x - a.uv.x, t1y = b.uv.y - a.uv.y, t2x = k.uv.x - a.uv.x, t2y = k.uv.y - a.uv.y;
    const float det = t1x * t2y - t2x * t1y;
    if (std::fabs(det) < 1e-8f) return false;
    const float p1x = b.position.x - a.position.x, p1y = b.position.y - a.position.y;
    const float p2x = k.position.x - a.position.x, p2y = k.position.y - a.position.y;
    // Columns: where one whole u and one whole v go on screen.
    const float ux = (p1x * t2y - p2x * t1y) / det, uy = (p1y * t2y - p2y * t1y) / det;
    const float vx = (p2x * t1x - p1x * t2x) / det, vy = (p2y * t1x - p1y * t2x) / det;
    auto map = [&](float u, float w) {
        return Vec2{a.position.x + ux * (u - a.uv.x) + vx * (w - a.uv.y), a.position.y + uy * (u - a.uv.x) + vy * (w - a.uv.y)};
    };
    for (const Vertex& x : v) {
        const Vec2 p = map(x.uv.x, x.uv.y);
        if (std::fabs(p.x - x.position.x) > 0.25f || std::fabs(p.y - x.position.y) > 0.25f) return false;
    }
    const float lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    // Square corners, and u then v turning clockwise on screen as in the picture (not mirrored).
    if (std::fabs(ux * vx + uy * vy) > 1e-3f * lu * lv || ux * vy - uy * vx <= 0) return false;
    // The triangles cover the rectangle once: their areas add up to it (no gaps, no picture drawn twice).
    double area = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Vec2 &q0 = v[indices[i]].uv, &q1 = v[indices[i + 1]].uv, &q2 = v[indices[i + 2]].uv;
        area += std::fabs((q1.x - q0.x) * (q2.y - q0.y) - (q2.x - q0.x) * (q1.y - q0.y)) * 0.5;
    }
    if (std::fabs(area - static_cast<double>(du) * dv) > 1e-4 * du * dv) return false;
    const Vec2 corner = map(out.uMin, out.vMin);
    const float w = lu * du, h = lv * dv;
    const float cx = corner.x + (ux * du + vx * dv) * 0.5f, cy = corner.y + (uy * du + vy * dv) * 0.5f;
    out.dst = SDL_FRect{cx - w * 0.5f, cy - h * 0.5f, w, h};
    out.degrees = std::atan2(uy, ux) * 180.0 / 3.14159265358979323846;
    out.color = c;
    out.originUv = a.uv;
    out.originPixel = a.position;
    out.perU = Vec2{ux, uy};
    out.perV = Vec2{vx, vy};
    return true;
}
}  // namespace

// A turned picture straight into the software renderer's target: each pixel centre mapped back onto the picture
// (nearest texel, as SDL's triangle filler samples) and blended as SDL blends, colour and alpha modulated. SDL's
// own rotated copy makes and smooths a turned surface every call, and its triangle filler costs more still.
bool RenderDevice::TurnedCopySoftware(SDL_Texture* tex, const TurnedRect& turned) {
    if (!m_impl->software) return false;
    SDL_Surface* target = m_impl->surface ? m_impl->surface : SDL_GetWindowSurface(m_impl->window);
    if (!target || (target->format->format != SDL_PIXELFORMAT_ARGB8888 && target->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 || format != kPixelFormat ||
        access != SDL_TEXTUREACCESS_STREAMING || tw <= 0 || th <= 0)
        return false;
    const float det = turned.perU.x * turned.perV.y - turned.perV.x * turned.perU.y;
    if (std::fabs(det) < 1e-6f) return false;
    // Where the pixel rows meet the rectangle: its bounding box, within the target and the clip.
    const SDL_FRect& d = turned.dst;
    const float reach = 0.5f * std::hypot(d.w, d.h) + 1;
    const float cx = d.x + d.w * 0.5f, cy = d.y + d.h * 0.5f;
    SDL_Rect area{static_cast<int>(std::floor(cx - reach)), static_cast<int>(std::floor(cy - reach)),
                  static_cast<int>(std::ceil(2 * reach)) + 1, static_cast<int>(std::ceil(2 * reach)) + 1};
    const SDL_Rect whole{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &whole, &area)) return true;
    if (SDL_RenderIsClipEnabled(m_impl->renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(m_impl->renderer, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    SDL_RenderFlush(m_impl->renderer);
    void* texels = nullptr;
    int texPitch = 0;
    if (SDL_LockTexture(tex, nullptr, &texels, &texPitch) != 0) return false;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        SDL_UnlockTexture(tex);
        return false;
    }
    auto byte = [](float f) { return static_cast<unsigned>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
    const unsigned modR = byte(turned.color.r), modG = byte(turned.color.g), modB = byte(turned.color.b);
    const unsigned modA = byte(turned.color.a);
    // uv per pixel step along a row and down a column, from the inverse of the map.
    const float duDx = turned.perV.y / det, dvDx = -turned.perU.y / det;
    const float duDy = -turned.perV.x / det, dvDy = turned.perU.x / det;
    const int x0 = static_cast<int>(std::lround(turned.uMin * static_cast<float>(tw)));
    const int y0 = static_cast<int>(std::lround(turned.vMin * static_cast<float>(th)));
    const int x1 = std::max(x0 + 1, static_cast<int>(std::lround(turned.uMax * static_cast<float>(tw))));
    const int y1 = std::max(y0 + 1, static_cast<int>(std::lround(turned.vMax * static_cast<float>(th))));
    const float su = static_cast<float>(tw), sv = static_cast<float>(th);
    for (int y = area.y; y < area.y + area.h; ++y) {
        // uv at the centre of the row's first pixel.
        const float px = static_cast<float>(area.x) + 0.5f - turned.originPixel.x;
        const float py = static_cast<float>(y) + 0.5f - turned.originPixel.y;
        const float u0 = turned.originUv.x + px * duDx + py * duDy, v0 = turned.originUv.y + px * dvDx + py * dvDy;
        // The run of pixels whose centres lie inside: u and v are linear along the row.
        float lo = 0, hi = static_cast<float>(area.w);
        auto within = [&](float start, float step, float min, float max) {
            if (std::fabs(step) < 1e-12f) {
                if (start < min || start >= max) hi = lo - 1;
                return;
            }
            float a = (min - start) / step, b = (max - start) / step;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        within(u0, duDx, turned.uMin, turned.uMax);
        within(v0, dvDx, turned.vMin, turned.vMax);
        if (hi <= lo) continue;
        const int first = std::max(0, static_cast<int>(std::ceil(lo - 1e-4f)));
        const int last = std::min(area.w, static_cast<int>(std::ceil(hi - 1e-4f)));
        auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(target->pixels) + static_cast<size_t>(y) * target->pitch) + area.x;
        // Texel coordinates in 16.16 fixed point, stepped along the run (the ends clamped, as rounding may step out).
        const double fx = (u0 + static_cast<float>(first) * duDx) * su * 65536.0, fy = (v0 + static_cast<float>(first) * dvDx) * sv * 65536.0;
        int64_t tu = static_cast<int64_t>(fx), tv = static_cast<int64_t>(fy);
        const int64_t stepU = static_cast<int64_t>(static_cast<double>(duDx) * su * 65536.0);
        const int64_t stepV = static_cast<int64_t>(static_cast<double>(dvDx) * sv * 65536.0);
        for (int i = first; i < last; ++i, tu += stepU, tv += stepV) {
            const int tx = std::clamp(static_cast<int>(tu >> 16), x0, x1 - 1), ty = std::clamp(static_cast<int>(tv >> 16), y0, y1 - 1);
            const Uint32 s = *reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(texels) + static_cast<size_t>(ty) * texPitch +
                                                              static_cast<size_t>(tx) * 4);
            const unsigned a = BlendMul(s >> 24, modA);
            if (a == 0) continue;
            const unsigned r = BlendMul((s >> 16) & 255, modR), g = BlendMul((s >> 8) & 255, modG), b = BlendMul(s & 255, modB);
            const Uint32 dst = row[i];
            const unsigned inva = 255 - a;
            const unsigned dr = BlendMul(r, a) + BlendMul((dst >> 16) & 255, inva);
            const unsigned dg = BlendMul(g, a) + BlendMul((dst >> 8) & 255, inva);
            const unsigned db = BlendMul(b, a) + BlendMul(dst & 255, inva);
            const unsigned da = a + BlendMul(dst >> 24, inva);
            row[i] = (std::min(da, 255u) << 24) | (std::min(dr, 255u) << 16) | (std::min(dg, 255u) << 8) | std::min(db, 255u);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UnlockTexture(tex);
    return true;
}

void RenderDevice::DrawTriangles(Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                                 int drawnWidth, int drawnHeight) {
    if (vertices.empty()) return;
    SDL_Texture* tex = texture ? static_cast<SDL_Texture*>(texture->NativeHandle(drawnWidth, drawnHeight)) : nullptr;
    if (texture && !tex) return;
    if (TurnedRect turned; tex && AsTurnedRect(vertices, indices, turned)) {
        if (TurnedCopySoftware(tex, turned)) return;
        const float tw = static_cast<float>(texture->rasterWidth()), th = static_cast<float>(texture->rasterHeight());
        const int x0 = static_cast<int>(std::lround(turned.uMin * tw)), y0 = static_cast<int>(std::lround(turned.vMin * th));
        const int x1 = static_cast<int>(std::lround(turned.uMax * tw)), y1 = static_cast<int>(std::lround(turned.vMax * th));
        if (x1 > x0 && y1 > y0) {
            auto b = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
            const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(tex, b(turned.color.r), b(turned.color.g), b(turned.color.b));
            SDL_SetTextureAlphaMod(tex, b(turned.color.a));
            if (SDL_RenderCopyExF(m_impl->renderer, tex, &src, &turned.dst, turned.degrees, nullptr, SDL_FLIP_NONE) == 0) return;
        }
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    thread_local std::vector<SDL_Vertex> sv;
    sv.resize(vertices.size());
    // Texture coordinates outside 0..1 make SDL refuse the whole call; rounding can put them just outside.
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        auto b = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
        sv[i] = SDL_Vertex{{v.position.x, v.position.y}, {b(v.color.r), b(v.color.g), b(v.color.b), b(v.color.a)},
                           {std::clamp(v.uv.x, 0.f, 1.f), std::clamp(v.uv.y, 0.f, 1.f)}};
    }
    if (!m_impl->software) {
        SDL_RenderGeometry(m_impl->renderer, tex, sv.data(), static_cast<int>(sv.size()),
                           indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
        return;
    }
    // SDL's software triangle filler overflows its fixed-point texture coordinates on large triangles
    // (a full-screen background shows shifted strips), so large triangles are split before it sees them.
    thread_local std::vector<SDL_Vertex> split;
    split.clear();
    auto mid = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        auto avg = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
        return SDL_Vertex{{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
                          {avg(a.color.r, b.color.r), avg(a.color.g, b.color.g), avg(a.color.b, b.color.b), avg(a.color.a, b.color.a)},
                          {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
    };
    std::function<void(const SDL_Vertex&, const SDL_Vertex&, const SDL_Vertex&)> emit =
        [&](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
            auto len = [](const SDL_Vertex& p, const SDL_Vertex& q) {
                return std::max(std::fabs(p.position.x - q.position.x), std::fabs(p.position.y - q.position.y));
            };
            float ab = len(a, b), bc = len(b, c), ca = len(c, a);
            constexpr float kMaxEdge = 256;
            if (std::max({ab, bc, ca}) <= kMaxEdge) {
                split.push_back(a);
                split.push_back(b);
                split.push_back(c);
            } else if (ab >= bc && ab >= ca) {
                SDL_Vertex m = mid(a, b);
                emit(a, m, c);
                emit(m, b, c);
            } else if (bc >= ca) {
                SDL_Vertex m = mid(b, c);
                emit(a, b, m);
                emit(a, m, c);
            } else {
                SDL_Vertex m = mid(c, a);
                emit(a, b, m);
                emit(m, b, c);
            }
        };
    size_t count = indices.empty() ? sv.size() : indices.size();
    for (size_t i = 0; i + 2 < count; i += 3) {
        auto at = [&](size_t k) -> const SDL_Vertex& { return sv[indices.empty() ? k : static_cast<size_t>(indices[k])]; };
        emit(at(i), at(i + 1), at(i + 2));
    }
    SDL_RenderGeometry(m_impl->renderer, tex, split.data(), static_cast<int>(split.size()), nullptr, 0);
}

void RenderDevice::Present() {
    if (m_impl->window) SDL_RenderPresent(m_impl->renderer);
}

bool RenderDevice::SavePng(const std::string& path, std::string* error) {
    SDL_Surface* shot = m_impl->surface;
    bool owned = false;
    if (!shot) {
        shot = SDL_CreateRGBSurfaceWithFormat(0, m_impl->w, m_impl->h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot || SDL_RenderReadPixels(m_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
            if (error) *error = SDL_GetError();
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
        owned = true;
    }
    // Screenshots are opaque pictures of the screen; blending leaves stray alpha in the surface.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    int rc = rgb ? IMG_SavePNG(rgb, path.c_str()) : -1;
    if (rgb) SDL_FreeSurface(rgb);
    if (rc != 0 && error) *error = IMG_GetError();
    if (owned) SDL_FreeSurface(shot);
    return rc == 0;
}

} // namespace eng

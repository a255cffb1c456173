// SDL implementation of textures and the render device; the only place drawing touches SDL.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/util/Log.h"

namespace eng {

namespace {
int s_deviceGeneration = 0;

SDL_Surface* ToRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}
}  // namespace

struct Texture::Impl {
    std::string name;
    std::string path;
    std::vector<uint8_t> encoded;
    SDL_Surface* surface = nullptr;
    SDL_Texture* native = nullptr;
    int generation = -1;
    bool tried = false;
    bool ok = false;
    int w = 0, h = 0;

    ~Impl() {
        if (native && generation == s_deviceGeneration && RenderDevice::Current()) SDL_DestroyTexture(native);
        if (surface) SDL_FreeSurface(surface);
    }

    void Decode() {
        if (tried) return;
        tried = true;
        SDL_Surface* s = nullptr;
        if (!path.empty()) s = IMG_Load(path.c_str());
        else if (!encoded.empty()) s = IMG_Load_RW(SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size())), 1);
        surface = ToRgba(s);
        encoded.clear();
        encoded.shrink_to_fit();
        if (!surface) {
            Log::WarnOnce("texture:" + name, "image could not be decoded: " + name + " (" + IMG_GetError() + ")");
            return;
        }
        ok = true;
        w = surface->w;
        h = surface->h;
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

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, std::string name) {
    auto impl = std::make_unique<Impl>();
    impl->name = std::move(name);
    impl->tried = true;
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (impl->surface) {
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(impl->surface->pixels) + y * impl->surface->pitch,
                        rgba + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
        impl->ok = true;
        impl->w = width;
        impl->h = height;
    }
    return std::shared_ptr<Texture>(new Texture(std::move(impl)));
}

int Texture::width() { m_impl->Decode(); return m_impl->w; }
int Texture::height() { m_impl->Decode(); return m_impl->h; }
bool Texture::valid() { m_impl->Decode(); return m_impl->ok; }
const std::string& Texture::name() const { return m_impl->name; }

void* Texture::NativeHandle() {
    m_impl->Decode();
    RenderDevice* dev = RenderDevice::Current();
    if (!m_impl->ok || !dev) return nullptr;
    if (m_impl->native && m_impl->generation == s_deviceGeneration) return m_impl->native;
    auto* r = static_cast<SDL_Renderer*>(dev->NativeRenderer());
    m_impl->native = SDL_CreateTextureFromSurface(r, m_impl->surface);
    m_impl->generation = s_deviceGeneration;
    if (m_impl->native) SDL_SetTextureBlendMode(m_impl->native, SDL_BLENDMODE_BLEND);
    return m_impl->native;
}

void Texture::ReleaseAllNative() {
    for (auto* t : LiveTextures()) {
        if (t->native && t->generation == s_deviceGeneration) SDL_DestroyTexture(t->native);
        t->native = nullptr;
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
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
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
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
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

void RenderDevice::DrawTriangles(Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (vertices.empty()) return;
    SDL_Texture* tex = texture ? static_cast<SDL_Texture*>(texture->NativeHandle()) : nullptr;
    if (texture && !tex) return;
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

#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"
#include "engine/util/Log.h"

namespace eng {

namespace {

std::vector<std::string>& FontFolders() {
    static std::vector<std::string> folders{"/usr/share/fonts/truetype/dejavu"};
    return folders;
}

std::string BoldName(const std::string& font, bool bold) {
    if (!bold || font.find("Bold") != std::string::npos) return font;
    return font + "-Bold";
}

TTF_Font* OpenFont(const std::string& name, int size) {
    static std::map<std::pair<std::string, int>, TTF_Font*> cache;
    auto key = std::make_pair(name, size);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* f = nullptr;
    for (auto& folder : FontFolders()) {
        std::string path = folder + "/" + name + ".ttf";
        if (std::filesystem::exists(path)) {
            f = TTF_OpenFont(path.c_str(), size);
            break;
        }
    }
    if (!f) Log::WarnOnce("font:" + name, "font not found: " + name);
    cache[key] = f;
    return f;
}

// Decodes one UTF-8 code point; advances i.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(n);
    return cp;
}

bool ParseColor(const std::string& hex, Color& out) {
    if (hex.size() != 7 && hex.size() != 9) return false;
    if (hex[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < hex.size(); ++i) {
        char ch = hex[i];
        int d = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned>(d);
    }
    if (hex.size() == 7) out = Color::FromBytes((v >> 16) & 255, (v >> 8) & 255, v & 255);
    else out = Color::FromBytes((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255);
    return true;
}

struct StyledChar {
    char32_t ch;
    float size;
    Color color;
    bool bold;
    bool baseColor;
};

// Splits rich text into characters with their style; unknown tags are kept as text.
std::vector<StyledChar> Parse(const std::string& text, bool rich, float size, Color color, bool bold) {
    std::vector<StyledChar> out;
    std::vector<float> sizes{size};
    std::vector<Color> colors{color};
    int boldDepth = bold ? 1 : 0;
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "b") ++boldDepth;
                else if (tag == "/b") boldDepth = std::max(bold ? 1 : 0, boldDepth - 1);
                else if (tag.rfind("size=", 0) == 0) sizes.push_back(std::strtof(tag.c_str() + 5, nullptr));
                else if (tag == "/size") { if (sizes.size() > 1) sizes.pop_back(); }
                else if (tag.rfind("color=", 0) == 0) {
                    Color c;
                    if (ParseColor(tag.substr(6), c)) colors.push_back(c);
                    else handled = false;
                } else if (tag == "/color") { if (colors.size() > 1) colors.pop_back(); }
                else handled = false;
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        char32_t cp = NextCodePoint(text, i);
        out.push_back({cp, sizes.back(), colors.back(), boldDepth > 0, colors.size() == 1});
    }
    return out;
}

}  // namespace

void Fonts::AddFontFolder(const std::string& folder) { FontFolders().insert(FontFolders().begin(), folder); }

float Fonts::Advance(const std::string& font, float size, bool bold, char32_t ch) {
    TTF_Font* f = OpenFont(BoldName(font, bold), std::max(1, static_cast<int>(std::lround(size))));
    if (!f) return size * 0.6f;
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &adv) != 0) return size * 0.6f;
    return static_cast<float>(adv) * size / std::max(1.f, std::round(size));
}

float Fonts::LineHeight(const std::string& font, float size, bool bold) {
    TTF_Font* f = OpenFont(BoldName(font, bold), std::max(1, static_cast<int>(std::lround(size))));
    if (!f) return size * 1.2f;
    return static_cast<float>(TTF_FontHeight(f)) * size / std::max(1.f, std::round(size));
}

Texture* Fonts::Glyph(const std::string& font, int pixelSize, bool bold, char32_t ch, int* w, int* h) {
    struct Entry {
        std::shared_ptr<Texture> tex;
        int w = 0, h = 0;
    };
    static std::map<std::tuple<std::string, int, char32_t>, Entry> cache;
    std::string name = BoldName(font, bold);
    auto key = std::make_tuple(name, pixelSize, ch);
    auto it = cache.find(key);
    if (it == cache.end()) {
        Entry e;
        TTF_Font* f = OpenFont(name, pixelSize);
        if (f && ch != U' ') {
            SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(ch), SDL_Color{255, 255, 255, 255});
            if (s) {
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(s);
                if (rgba) {
                    SDL_LockSurface(rgba);
                    std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
                    for (int y = 0; y < rgba->h; ++y)
                        std::memcpy(px.data() + static_cast<size_t>(y) * rgba->w * 4,
                                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
                    SDL_UnlockSurface(rgba);
                    e.w = rgba->w;
                    e.h = rgba->h;
                    e.tex = Texture::FromPixels(rgba->w, rgba->h, px.data(), "glyph");
                    SDL_FreeSurface(rgba);
                }
            }
        }
        it = cache.emplace(key, std::move(e)).first;
    }
    *w = it->second.w;
    *h = it->second.h;
    return it->second.tex.get();
}

void Text::SetText(std::string text) { m_text = std::move(text); }

std::string Text::plainText() const {
    std::string out;
    for (auto& c : Parse(m_text, richText, fontSize, color, false)) {
        char32_t cp = c.ch;
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) { out += static_cast<char>(0xC0 | (cp >> 6)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
        else if (cp < 0x10000) { out += static_cast<char>(0xE0 | (cp >> 12)); out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
        else { out += static_cast<char>(0xF0 | (cp >> 18)); out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F)); out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
    }
    return out;
}

void Text::Layout() {
    Rect r = transform().rect();
    std::string key = m_text + '\x1f' + font + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(r.w) + ',' +
                      std::to_string(r.h) + '\x1f' + std::to_string(static_cast<int>(alignment)) + (wrap ? "w" : "n") +
                      (richText ? "r" : "p") + (bestFit ? "f" : "") + std::to_string(lineSpacing);
    if (key == m_layoutKey) return;
    m_layoutKey = key;

    float size = fontSize;
    for (;;) {
        float scale = size / fontSize;
        auto styled = Parse(m_text, richText, fontSize, color, false);
        for (auto& s : styled) s.size *= scale;
        // Break into lines: explicit newlines, then word wrap at the rectangle width.
        struct Line {
            std::vector<CharInfo> chars;
            float width = 0, height = 0;
        };
        std::vector<Line> lines(1);
        size_t lastSpace = std::string::npos;
        for (auto& sc : styled) {
            Line* line = &lines.back();
            if (sc.ch == U'\n') {
                if (line->height == 0) line->height = Fonts::LineHeight(font, sc.size, sc.bold);
                lines.emplace_back();
                lastSpace = std::string::npos;
                continue;
            }
            float adv = Fonts::Advance(font, sc.size, sc.bold, sc.ch);
            CharInfo ci;
            ci.ch = sc.ch;
            ci.size = sc.size;
            ci.color = sc.color;
            ci.bold = sc.bold;
            ci.baseColor = sc.baseColor;
            ci.rect = {line->width, 0, adv, Fonts::LineHeight(font, sc.size, sc.bold)};
            if (wrap && line->width + adv > r.w + 0.5f && !line->chars.empty() && sc.ch != U' ') {
                Line next;
                if (lastSpace != std::string::npos) {
                    // Move the word after the last space to the next line.
                    next.chars.assign(line->chars.begin() + static_cast<long>(lastSpace) + 1, line->chars.end());
                    line->chars.resize(lastSpace + 1);
                }
                float x = 0;
                for (auto& c : next.chars) {
                    c.rect.x = x;
                    x += c.rect.w;
                }
                next.width = x;
                line->width = 0;
                for (auto& c : line->chars)
                    if (&c != &line->chars.back() || c.ch != U' ') line->width = c.rect.x + c.rect.w;
                lines.push_back(std::move(next));
                line = &lines.back();
                lastSpace = std::string::npos;
                ci.rect.x = line->width;
            }
            if (sc.ch == U' ') lastSpace = line->chars.size();
            line->chars.push_back(ci);
            line->width = ci.rect.x + adv;
            line->height = std::max(line->height, ci.rect.h);
        }
        float total = 0;
        for (auto& l : lines) {
            if (l.height == 0) l.height = Fonts::LineHeight(font, size, false);
            total += l.height * lineSpacing;
        }
        float maxW = 0;
        for (auto& l : lines) maxW = std::max(maxW, l.width);
        if (bestFit && size > minSize && (total > r.h + 0.5f || (!wrap && maxW > r.w + 0.5f))) {
            size = std::max(minSize, size - std::max(1.f, size * 0.05f));
            continue;
        }
        // Place the lines inside the rectangle by the alignment.
        int a = static_cast<int>(alignment);
        int col = a % 3, row = a / 3;
        float top = row == 0 ? r.y + r.h : row == 1 ? r.y + r.h * 0.5f + total * 0.5f : r.y + total;
        m_chars.clear();
        float y = top;
        for (auto& l : lines) {
            float lh = l.height * lineSpacing;
            float x0 = col == 0 ? r.x : col == 1 ? r.x + (r.w - l.width) * 0.5f : r.x + r.w - l.width;
            for (auto& c : l.chars) {
                CharInfo placed = c;
                // Characters share the line's baseline region; smaller ones sit on the bottom.
                placed.rect = {x0 + c.rect.x, y - lh + (lh - c.rect.h) * 0.5f, c.rect.w, c.rect.h};
                placed.center = placed.rect.Center();
                m_chars.push_back(placed);
            }
            y -= lh;
        }
        m_used = {maxW, total};
        break;
    }
}

const std::vector<Text::CharInfo>& Text::Characters() {
    Layout();
    return m_chars;
}

Vec2 Text::PreferredSize() {
    Layout();
    return m_used;
}

void Text::Draw(DrawContext& ctx) {
    Layout();
    float pixelScale = Screen::scaleFactor() * ctx.matrix().ScaleY();
    Color base = drawColor();
    auto drawPass = [&](Vec2 offset, const Color* override) {
        for (auto& c : m_chars) {
            int px = std::max(1, static_cast<int>(std::lround(c.size * pixelScale)));
            int gw = 0, gh = 0;
            Texture* g = Fonts::Glyph(font, px, c.bold, c.ch, &gw, &gh);
            if (!g) continue;
            float k = c.size / static_cast<float>(px);
            float w = gw * k, h = gh * k;
            Rect q{c.rect.x + offset.x, c.rect.y + c.rect.h - h + offset.y, w, h};
            Color col = override ? *override : c.baseColor ? base : c.color;
            if (override || !c.baseColor) col.a *= base.a;
            ctx.Rectangle(g, q, {0, 0, 1, 1}, col);
        }
    };
    if (shadowColor.a > 0) drawPass(shadowOffset, &shadowColor);
    if (outlineColor.a > 0 && outlineWidth > 0) {
        for (int i = 0; i < 8; ++i) {
            float ang = static_cast<float>(i) * kPi / 4;
            drawPass({std::cos(ang) * outlineWidth, std::sin(ang) * outlineWidth}, &outlineColor);
        }
    }
    drawPass({0, 0}, nullptr);
}

} // namespace eng

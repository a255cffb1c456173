/*
 * Turns a string with optional rich-text tags into placed characters, then into one texture drawn
 * as a single rectangle. Draw first runs Layout, which parses the text, measures it through Fonts,
 * breaks it into lines and places them; RenderImage then paints the placed characters from glyph
 * coverage into a pixel buffer. Two string keys decide when that work is repeated: m_layoutKey for
 * the layout and m_imageKey for the picture. Open fonts and glyph coverage sit in bounded caches
 * shared by every label in the process, with no locking, so the calls belong on one thread.
 */
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <cstdio>
#include <list>
#include <map>
#include <tuple>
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

// A name that already contains "Bold" is returned as it is, so bold text in "DejaVuSans-Bold" does
// not ask for "DejaVuSans-Bold-Bold".
std::string BoldName(const std::string& font, bool bold) {
    if (!bold || font.find("Bold") != std::string::npos) return font;
    return font + "-Bold";
}

// Fonts open at one size each. Sizes come and go with animations, so only the most recently used stay open;
// callers use a font at once and keep no pointer to it.
struct OpenFonts {
    // Maps name and size to the font and the clock value of its last use. A null font records a
    // failed lookup.
    std::map<std::pair<std::string, int>, std::pair<TTF_Font*, uint64_t>> fonts;
    uint64_t clock = 0;
    // Programs that end without shutting the engine down (tests, tools) close them here.
    ~OpenFonts() {
        for (auto& [key, font] : fonts)
            if (font.first) TTF_CloseFont(font.first);
    }
};
constexpr size_t kMaxOpenFonts = 24;

OpenFonts& FontCache() {
    static OpenFonts cache;
    return cache;
}

// Returns the font for a name and size, or null if it cannot be opened. The pointer stays good
// until a later call evicts that font, so use it before asking for another.
TTF_Font* OpenFont(const std::string& name, int size) {
    auto& cache = FontCache();
    auto key = std::make_pair(name, size);
    if (auto it = cache.fonts.find(key); it != cache.fonts.end()) {
        // A fresh clock value marks this font as the newest, which keeps it away from the eviction
        // below.
        it->second.second = ++cache.clock;
        return it->second.first;
    }
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* f = nullptr;
    for (auto& folder : FontFolders()) {
        std::string path = folder + "/" + name + ".ttf";
        if (std::filesystem::exists(path)) {
            f = TTF_OpenFont(path.c_str(), size);
            // The search ends at the first folder that has the file, even if opening it failed.
            break;
        }
    }
    if (!f) Log::WarnOnce("font:" + name, "font not found: " + name);
    if (cache.fonts.size() >= kMaxOpenFonts) {
        // The smallest clock value belongs to the font unused for longest. Eviction runs before
        // the insertion, so the new font is never the one closed and the map stays within
        // kMaxOpenFonts.
        auto oldest = std::min_element(cache.fonts.begin(), cache.fonts.end(),
                                       [](const auto& a, const auto& b) { return a.second.second < b.second.second; });
        if (oldest->second.first) TTF_CloseFont(oldest->second.first);
        cache.fonts.erase(oldest);
    }
    // Failures are stored too, so a missing font does not search the folders again on each
    // measurement while its entry lasts.
    cache.fonts[key] = {f, ++cache.clock};
    return f;
}

// Decodes one UTF-8 code point; advances i.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the sequence length; a stray continuation byte counts
    // as one character. For "é", bytes C3 A9: C3 >> 5 is 6, so n is 2, and (3 << 6) | 0x29 gives
    // 0xE9.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    // With a cut-off sequence at the end, i can land past s.size(), so callers must test with i <
    // size() and not with equality.
    i += static_cast<size_t>(n);
    return cp;
}

// Accepts '#' followed by six or eight hex digits and leaves `out` untouched on failure. "#FF8000"
// becomes v = 0xFF8000 and so the bytes 255, 128, 0; eight digits fill v's 32 bits with alpha
// lowest.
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
    // The bottom entry of each stack is the label's own style. Closing tags never pop it, so
    // back() is valid even with surplus closing tags.
    std::vector<float> sizes{size};
    std::vector<Color> colors{color};
    // Bold is a depth and not a flag, so nested <b> tags close one at a time; a label that starts
    // bold never drops below 1.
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
                // An unhandled tag falls through and emits just its '<'; the rest then follows as
                // ordinary characters.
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

// New folders go to the front, so they are searched before the ones already there.
void Fonts::AddFontFolder(const std::string& folder) { FontFolders().insert(FontFolders().begin(), folder); }

// Opens the font at the nearest whole size, at least 1, and scales the result back to the exact
// size.
float Fonts::Advance(const std::string& font, float size, bool bold, char32_t ch) {
    TTF_Font* f = OpenFont(BoldName(font, bold), std::max(1, static_cast<int>(std::lround(size))));
    // Without a font or glyph metrics, 0.6 of the size serves as an estimate, so layout still gets
    // a usable width.
    if (!f) return size * 0.6f;
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &adv) != 0) return size * 0.6f;
    // Size 20.4 is measured at 20; an advance of 12 then becomes 12 * 20.4 / 20 = 12.24, so widths
    // grow smoothly while the size animates.
    return static_cast<float>(adv) * size / std::max(1.f, std::round(size));
}

float Fonts::LineHeight(const std::string& font, float size, bool bold) {
    TTF_Font* f = OpenFont(BoldName(font, bold), std::max(1, static_cast<int>(std::lround(size))));
    if (!f) return size * 1.2f;
    return static_cast<float>(TTF_FontHeight(f)) * size / std::max(1.f, std::round(size));
}

namespace {
struct GlyphKey {
    // Holds the name after BoldName, so a bold "DejaVuSans" and a plain "DejaVuSans-Bold" share
    // one entry.
    std::string font;
    int size;
    char32_t ch;
    bool operator<(const GlyphKey& o) const { return std::tie(size, ch, font) < std::tie(o.size, o.ch, o.font); }
};
struct GlyphEntry {
    std::vector<uint8_t> coverage;
    int w = 0, h = 0;
    // This glyph's node in s_glyphUse. Map and list must change together: each map entry has one
    // node there, and the node's key finds the entry again.
    std::list<GlyphKey>::iterator use;
};
// Least recently used first; text that animates in size asks for ever new sizes, so the cache must forget.
std::list<GlyphKey> s_glyphUse;
std::map<GlyphKey, GlyphEntry> s_glyphs;
}  // namespace

// Looks the glyph up in the cache and rasterizes it on a miss. The result points into the cached
// entry, whose buffer is freed on eviction.
const uint8_t* Fonts::Glyph(const std::string& font, int pixelSize, bool bold, char32_t ch, int* w, int* h) {
    GlyphKey key{BoldName(font, bold), pixelSize, ch};
    auto it = s_glyphs.find(key);
    if (it != s_glyphs.end()) {
        // Splicing moves the node to the recently used end without invalidating the iterator
        // stored in the entry.
        s_glyphUse.splice(s_glyphUse.end(), s_glyphUse, it->second.use);
    } else {
        // Stays empty for a space, a missing font or a failed render. It is cached all the same,
        // so the attempt is not repeated on each call.
        GlyphEntry e;
        TTF_Font* f = OpenFont(key.font, pixelSize);
        if (f && ch != U' ') {
            // The glyph is rendered in white, so its shape is carried by alpha alone and the
            // caller can tint it freely.
            SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(ch), SDL_Color{255, 255, 255, 255});
            SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (s) SDL_FreeSurface(s);
            if (argb) {
                SDL_LockSurface(argb);
                e.w = argb->w;
                e.h = argb->h;
                e.coverage.resize(static_cast<size_t>(e.w) * e.h);
                for (int y = 0; y < e.h; ++y) {
                    // Rows are stepped by pitch, which is in bytes and may exceed w * 4 because of
                    // padding.
                    const auto* row = reinterpret_cast<const Uint32*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
                    for (int x = 0; x < e.w; ++x) e.coverage[static_cast<size_t>(y) * e.w + x] = static_cast<uint8_t>(row[x] >> 24);
                }
                SDL_UnlockSurface(argb);
                SDL_FreeSurface(argb);
            }
        }
        // Makes room before inserting, so the count never passes kMaxGlyphs and the new glyph
        // cannot evict itself.
        while (s_glyphs.size() >= kMaxGlyphs && !s_glyphUse.empty()) {
            s_glyphs.erase(s_glyphUse.front());
            s_glyphUse.pop_front();
        }
        // The list takes a copy of the key first, because the map insertion below moves from it.
        s_glyphUse.push_back(key);
        e.use = std::prev(s_glyphUse.end());
        it = s_glyphs.emplace(std::move(key), std::move(e)).first;
    }
    *w = it->second.w;
    *h = it->second.h;
    return it->second.coverage.empty() ? nullptr : it->second.coverage.data();
}

void Fonts::CloseAll() {
    // Map and list are emptied together, since the entries hold iterators into the list.
    s_glyphs.clear();
    s_glyphUse.clear();
    for (auto& [key, font] : FontCache().fonts)
        if (font.first) TTF_CloseFont(font.first);
    // Dropping the closed pointers keeps the OpenFonts destructor from closing them a second time,
    // and lets later calls open fonts afresh.
    FontCache().fonts.clear();
}

size_t Fonts::CachedGlyphs() { return s_glyphs.size(); }

// Just stores the string; the next Layout sees that its key differs and lays out again.
void Text::SetText(std::string text) { m_text = std::move(text); }

// Runs the same parser as Layout and encodes the characters back to UTF-8, so tags it does not
// recognize remain in the result.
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

// Fills m_chars and m_used, and does nothing while the key is unchanged. With bestFit the whole
// pass repeats at smaller sizes until the text fits or minSize is reached.
void Text::Layout() {
    Rect r = transform().rect();
    // Lists inputs of the layout, with a control character between text, font and size so that
    // neighbouring fields cannot run together. The label's colour is absent: RenderImage reads it
    // anew for characters outside a colour tag.
    std::string key = m_text + '\x1f' + font + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(r.w) + ',' +
                      std::to_string(r.h) + '\x1f' + std::to_string(static_cast<int>(alignment)) + (wrap ? "w" : "n") +
                      (richText ? "r" : "p") + (bestFit ? "f" : "") + std::to_string(lineSpacing);
    if (key == m_layoutKey) return;
    m_layoutKey = key;

    float size = fontSize;
    for (;;) {
        float scale = size / fontSize;
        auto styled = Parse(m_text, richText, fontSize, color, false);
        // Shrinking scales tagged sizes as well, which keeps proportions: with fontSize 48 and
        // size 24, a <size=60> part is laid out at 30.
        for (auto& s : styled) s.size *= scale;
        // Break into lines: explicit newlines, then word wrap at the rectangle width.
        struct Line {
            std::vector<CharInfo> chars;
            float width = 0, height = 0;
        };
        // Starting with one line gives even an empty text the height of a line.
        std::vector<Line> lines(1);
        // Index of the latest space within the current line's chars, or npos if it has none; it
        // must be reset whenever a new line starts.
        size_t lastSpace = std::string::npos;
        for (auto& sc : styled) {
            Line* line = &lines.back();
            if (sc.ch == U'\n') {
                // A blank line has no characters to give it a height, so it takes that of the
                // newline's own style.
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
            // Half a unit of slack absorbs rounding. A line always keeps at least one character,
            // so one wider than the rectangle cannot leave an empty line, and spaces may hang over
            // the edge. Take "aa bb" with advances of 10 and width 45: the last b would end at 50,
            // so the first b moves down to x = 0 and the last follows at 10.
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
                // Measures the shortened line again without its trailing space, so centred and
                // right-aligned text is not shifted by it. In the "aa bb" example the line ends at
                // 20, not 30.
                line->width = 0;
                for (auto& c : line->chars)
                    if (&c != &line->chars.back() || c.ch != U' ') line->width = c.rect.x + c.rect.w;
                lines.push_back(std::move(next));
                line = &lines.back();
                lastSpace = std::string::npos;
                // The current character has not been stored yet; it goes after the word just
                // moved, or at 0 if nothing moved.
                ci.rect.x = line->width;
            }
            if (sc.ch == U' ') lastSpace = line->chars.size();
            line->chars.push_back(ci);
            line->width = ci.rect.x + adv;
            line->height = std::max(line->height, ci.rect.h);
        }
        float total = 0;
        for (auto& l : lines) {
            // Reached by a last line without characters, as in an empty text or after a final
            // newline.
            if (l.height == 0) l.height = Fonts::LineHeight(font, size, false);
            total += l.height * lineSpacing;
        }
        float maxW = 0;
        for (auto& l : lines) maxW = std::max(maxW, l.width);
        if (bestFit && size > minSize && (total > r.h + 0.5f || (!wrap && maxW > r.w + 0.5f))) {
            // Steps by 5 percent but at least 1: 48 goes to 45.6, while 15 goes to 14. The clamp
            // lands exactly on minSize, where the test above fails and the loop ends.
            size = std::max(minSize, size - std::max(1.f, size * 0.05f));
            continue;
        }
        // Place the lines inside the rectangle by the alignment.
        int a = static_cast<int>(alignment);
        // Relies on the order of TextAnchor, three columns per row: LowerCenter is 7, so col is 1
        // and row is 2.
        int col = a % 3, row = a / 3;
        // The y axis points up, so lines are placed downwards from their top edge. For
        // MiddleCenter in a rectangle from 0 to 100 with a total of 60, top is 50 + 30 = 80.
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

// The reference is to m_chars itself, so a later layout replaces what the caller sees.
const std::vector<Text::CharInfo>& Text::Characters() {
    Layout();
    return m_chars;
}

Vec2 Text::PreferredSize() {
    Layout();
    return m_used;
}

namespace {
// Rounds to four decimals, so colours that differ by less can share a picture.
std::string ColorKey(const Color& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f,%.4f,%.4f,%.4f;", c.r, c.g, c.b, c.a);
    return buf;
}
}  // namespace

// Collects tinted glyph quads for every pass, finds their common bounds, blends them in order into
// a float buffer and uploads that as a texture. It reads m_chars, so Layout must have run.
bool Text::RenderImage(float pixelScale, const std::string& key) {
    m_image.reset();
    // Recorded before painting, so a text without visible glyphs is also remembered; Draw then
    // stops at the null image without trying again under the same key.
    m_imageKey = key;
    m_imageScale = pixelScale;
    m_imageGeneration = Texture::DeviceGeneration();
    Color base = drawColor();
    base.a = 1;  // the label's alpha is applied when the picture is drawn, so fades reuse it

    struct Placed {
        const uint8_t* coverage;
        int w, h;
        Rect quad;  // own rectangle space
        Color color;
    };
    // Shadow, then the outline's eight offsets, then the letters: the order they were always painted in.
    std::vector<Vec2> offsets;
    std::vector<const Color*> overrides;
    if (shadowColor.a > 0) {
        offsets.push_back(shadowOffset);
        overrides.push_back(&shadowColor);
    }
    if (outlineColor.a > 0 && outlineWidth > 0)
        for (int i = 0; i < 8; ++i) {
            // The copies lie 45 degrees apart on a circle of radius outlineWidth: i = 0 shifts by
            // (width, 0) and i = 2 by (0, width).
            float ang = static_cast<float>(i) * kPi / 4;
            offsets.push_back({std::cos(ang) * outlineWidth, std::sin(ang) * outlineWidth});
            overrides.push_back(&outlineColor);
        }
    // The letters come last, so they cover shadow and outline. A null override means each
    // character keeps its own colour.
    offsets.push_back({0, 0});
    overrides.push_back(nullptr);

    // Glyph pointers stay valid only until the cache evicts, so coverage is copied per distinct glyph here.
    std::vector<std::vector<uint8_t>> coverages;
    std::vector<Placed> placed;
    Rect bounds;
    bool any = false;
    for (size_t pass = 0; pass < offsets.size(); ++pass) {
        for (auto& c : m_chars) {
            int px = std::max(1, static_cast<int>(std::lround(c.size * pixelScale)));
            int gw = 0, gh = 0;
            const uint8_t* g = Fonts::Glyph(font, px, c.bold, c.ch, &gw, &gh);
            if (!g || gw <= 0 || gh <= 0) continue;
            coverages.emplace_back(g, g + static_cast<size_t>(gw) * gh);
            // Turns glyph pixels back into rectangle units. Size 20 at scale 1.5 gives px 30 and k
            // = 2/3, so a bitmap 18 pixels wide covers 12 units.
            float k = c.size / static_cast<float>(px);
            float w = static_cast<float>(gw) * k, h = static_cast<float>(gh) * k;
            Rect q{c.rect.x + offsets[pass].x, c.rect.y + c.rect.h - h + offsets[pass].y, w, h};
            Color col = overrides[pass] ? *overrides[pass] : c.baseColor ? base : c.color;
            // The pointer is filled in after the loop. Both vectors grow by one here, so index i
            // means the same glyph in each.
            placed.push_back({nullptr, gw, gh, q, col});
            if (!any) {
                bounds = q;
                any = true;
            } else {
                float x0 = std::min(bounds.x, q.x), y0 = std::min(bounds.y, q.y);
                float x1 = std::max(bounds.x + bounds.w, q.x + q.w), y1 = std::max(bounds.y + bounds.h, q.y + q.h);
                bounds = {x0, y0, x1 - x0, y1 - y0};
            }
        }
    }
    if (!any) return false;
    for (size_t i = 0; i < placed.size(); ++i) placed[i].coverage = coverages[i].data();

    constexpr int kMaxImage = 4096;
    // The extra pixel leaves room for glyph positions that round up. Beyond kMaxImage the picture
    // is cut, and the bounds tests while painting skip what falls outside.
    const int W = std::min(kMaxImage, static_cast<int>(std::ceil(bounds.w * pixelScale)) + 1);
    const int H = std::min(kMaxImage, static_cast<int>(std::ceil(bounds.h * pixelScale)) + 1);
    // Premultiplied while painting (so "over" is a multiply-add), straightened for the texture at the end.
    std::vector<float> acc(static_cast<size_t>(W) * H * 4, 0.f);
    const float top = bounds.y + bounds.h;
    for (const Placed& p : placed) {
        const int ox = static_cast<int>(std::lround((p.quad.x - bounds.x) * pixelScale));
        // Flips the axis, as image rows run down from the top edge: with top 50, a glyph top at 40
        // and scale 2, painting starts at row 20.
        const int oy = static_cast<int>(std::lround((top - (p.quad.y + p.quad.h)) * pixelScale));
        for (int y = 0; y < p.h; ++y) {
            const int ty = oy + y;
            if (ty < 0 || ty >= H) continue;
            for (int x = 0; x < p.w; ++x) {
                const int tx = ox + x;
                if (tx < 0 || tx >= W) continue;
                const float a = p.coverage[static_cast<size_t>(y) * p.w + x] * (1.f / 255.f) * p.color.a;
                if (a <= 0) continue;
                float* d = &acc[(static_cast<size_t>(ty) * W + tx) * 4];
                // What lies beneath shows through by the remaining share. White at a = 0.5 over
                // opaque black gives colour 0.5 and alpha 0.5 + 1 * 0.5 = 1.
                const float keep = 1 - a;
                d[0] = p.color.r * a + d[0] * keep;
                d[1] = p.color.g * a + d[1] * keep;
                d[2] = p.color.b * a + d[2] * keep;
                d[3] = a + d[3] * keep;
            }
        }
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(W) * H * 4);
    for (size_t i = 0; i < static_cast<size_t>(W) * H; ++i) {
        // Dividing by alpha undoes the premultiplication: a stored 0.25 at alpha 0.5 is colour
        // 0.5, written as 128. Pixels with zero alpha skip the division and stay 0.
        const float a = acc[i * 4 + 3];
        auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        rgba[i * 4 + 3] = byte(a);
        if (a > 0)
            for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = byte(acc[i * 4 + c] / a);
    }
    m_image = Texture::FromPixels(W, H, rgba.data(), "text", /*keepPixels=*/false);
    // Uses the rounded-up pixel size and not the bounds, so one texel covers exactly one target
    // pixel at this scale. A width of 10.2 at scale 2 becomes 22 pixels, or 11 units; left and top
    // edges stay in place.
    m_imageRect = {bounds.x, top - static_cast<float>(H) / pixelScale, static_cast<float>(W) / pixelScale,
                   static_cast<float>(H) / pixelScale};
    return true;
}

// Brings the layout up to date, decides whether the stored picture still serves, and draws it as
// one rectangle.
void Text::Draw(DrawContext& ctx) {
    Layout();
    const float pixelScale = Screen::scaleFactor() * ctx.matrix().ScaleY();
    if (pixelScale <= 1e-4f) return;
    const Color base = drawColor();
    // Alpha is fixed at 1 here, so fading the label leaves the key unchanged. The scale is left
    // out too and judged separately below.
    std::string key = m_layoutKey + ColorKey({base.r, base.g, base.b, 1}) + ColorKey(shadowColor) + ColorKey(outlineColor) +
                      std::to_string(outlineWidth) + "," + std::to_string(shadowOffset.x) + "," +
                      std::to_string(shadowOffset.y);
    m_steadyDraws = std::fabs(pixelScale - m_lastScale) < 1e-4f ? m_steadyDraws + 1 : 0;
    m_lastScale = pixelScale;
    // A new device generation also forces a render, because the texture was made for an earlier
    // one.
    bool render = key != m_imageKey || m_imageGeneration != Texture::DeviceGeneration();
    if (!render && m_imageScale > 0) {
        // Going from scale 1 to 1.3 renders at once; 1.1 stretches the old picture until eight
        // further draws have kept that scale.
        const float ratio = pixelScale / m_imageScale;
        // A big change of size re-renders at once; a small one once the size holds still (not every frame of an
        // animation), so the glyphs end up at their exact pixel size.
        render = ratio > 1.25f || ratio < 0.8f || (std::fabs(ratio - 1) > 1e-3f && m_steadyDraws >= 8);
    }
    if (render && !RenderImage(pixelScale, key)) return;
    if (!m_image) return;
    // The colours are already in the texture, so the tint is white and carries just the label's
    // alpha.
    ctx.Rectangle(m_image.get(), m_imageRect, {0, 0, 1, 1}, {1, 1, 1, base.a});
}

} // namespace eng

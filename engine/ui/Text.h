#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

/// A text label drawn with the DejaVu fonts. Rich-text tags: <size=N>, <color=#RRGGBB[AA]>, <b>.
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    /// Font file name without extension, looked up among the shipped fonts ("DejaVuSans", "DejaVuSans-Bold").
    std::string font = "DejaVuSans-Bold";
    float fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Wraps at word boundaries to the rectangle width; otherwise lines run on.
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    /// Shrinks the font (down to minSize) until the text fits the rectangle.
    bool bestFit = false;
    float minSize = 10;
    /// Optional outline drawn behind the letters.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;
    /// Optional drop shadow.
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{3, -3};

    void SetText(std::string text);
    [[nodiscard]] const std::string& text() const { return m_text; }
    /// The text with rich-text tags removed.
    [[nodiscard]] std::string plainText() const;

    /// One laid-out character, in the text's rectangle space.
    struct CharInfo {
        char32_t ch = 0;
        Vec2 center;
        Rect rect;
        float size = 0;
        Color color;
        bool bold = false;
        /// Drawn in the label's own colour (not inside a colour tag).
        bool baseColor = true;
    };
    /// Every character of the plain text, in order (spaces included; line breaks excluded).
    [[nodiscard]] const std::vector<CharInfo>& Characters();
    /// Width and height the text needs without wrapping limits beyond the current width.
    [[nodiscard]] Vec2 PreferredSize();

    void Draw(DrawContext& ctx) override;

private:
    void Layout();
    // Renders shadow, outline and letters into one picture at a pixel scale; false when nothing is visible.
    bool RenderImage(float pixelScale, const std::string& key);
    std::string m_text;
    std::vector<CharInfo> m_chars;
    Vec2 m_used;
    // What the cached layout was made for.
    std::string m_layoutKey;
    // The text as one picture: what it was made for, where it goes (own rectangle space) and at which scale.
    std::shared_ptr<Texture> m_image;
    std::string m_imageKey;
    Rect m_imageRect;
    float m_imageScale = 0;
    int m_imageGeneration = -1;
    // Draws in a row at the same pixel scale (a scale that holds still earns a sharp re-render).
    float m_lastScale = 0;
    int m_steadyDraws = 0;
};

/// Font access for text layout and drawing; implemented over SDL_ttf.
class Fonts final {
public:
    /// Horizontal advance of a code point at a size.
    [[nodiscard]] static float Advance(const std::string& font, float size, bool bold, char32_t ch);
    [[nodiscard]] static float LineHeight(const std::string& font, float size, bool bold);
    /// Coverage (one byte per pixel, rows top to bottom) of a glyph at `pixelSize`; null for whitespace or when the
    /// font is missing. Valid until the next call: the glyph cache is bounded and drops the least recently used.
    [[nodiscard]] static const uint8_t* Glyph(const std::string& font, int pixelSize, bool bold, char32_t ch, int* w, int* h);
    /// Folders searched for font files (first match wins).
    static void AddFontFolder(const std::string& folder);
    /// Closes every opened font and empties the glyph cache (at shutdown).
    static void CloseAll();
    /// Glyphs the cache holds at most.
    static constexpr size_t kMaxGlyphs = 1024;
    /// Glyphs cached now (for tests).
    [[nodiscard]] static size_t CachedGlyphs();
};

} // namespace eng

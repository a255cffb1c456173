#include "core/TextCalPositionUtil.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {
// UTF-8 to code points, so indices count characters as the text field does.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        for (int k = 1; k < len && i + static_cast<size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3f);
        out += cp;
        i += static_cast<size_t>(len);
    }
    return out;
}
} // namespace

Vec2 TextCalPositionUtil::GetPosAtText(const Canvas* /*canvas*/, Text& text, int charIndex) {
    const Affine toLayout = text.transform().LocalToLayout();
    const Vec2 origin = Screen::LayoutToWorld(toLayout.Apply({0, 0}));
    const std::u32string plain = Decode(text.plainText());
    if (charIndex <= 0 || charIndex > static_cast<int>(plain.size())) return origin;

    int lines = 1;
    for (int i = 0; i < charIndex; ++i)
        if (plain[static_cast<size_t>(i)] == U'\n') ++lines;
    // One quad per character with line feeds taking a slot of their own; the slot wanted is charIndex + lines - 2.
    const int slot = charIndex + lines - 2;
    if (slot < 0 || slot >= static_cast<int>(plain.size()) || plain[static_cast<size_t>(slot)] == U'\n') return origin;
    int laidOut = 0;
    for (int i = 0; i < slot; ++i)
        if (plain[static_cast<size_t>(i)] != U'\n') ++laidOut;
    const auto& chars = text.Characters();
    if (laidOut >= static_cast<int>(chars.size())) return origin;
    // Characters are already in layout units, so there is no canvas scale to divide out.
    return Screen::LayoutToWorld(toLayout.Apply(chars[static_cast<size_t>(laidOut)].center));
}

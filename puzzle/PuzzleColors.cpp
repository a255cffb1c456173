/*
 * Turns HTML colour text from a scenery into a colour, with a fixed fallback for text that cannot
 * be read.
 */
#include "puzzle/PuzzleColors.h"

#include <cctype>

bool PuzzleColors::TryParseHtml(const std::string& text, eng::Color& out) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    // Checking every digit first keeps std::stoi below from throwing; an empty text passes here
    // and fails on its length.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto byte = [&](size_t at, size_t len) {
        int v = std::stoi(hex.substr(at, len), nullptr, 16);
        // Multiplying by 17 doubles a single digit: "#3a0" reads as 33, aa, 00, which is 51, 170,
        // 0.
        return len == 1 ? v * 17 : v;
    };
    if (hex.size() == 3) {
        out = eng::Color::FromBytes(byte(0, 1), byte(1, 1), byte(2, 1));
        return true;
    }
    if (hex.size() == 6 || hex.size() == 8) {
        out = eng::Color::FromBytes(byte(0, 2), byte(2, 2), byte(4, 2), hex.size() == 8 ? byte(6, 2) : 255);
        return true;
    }
    return false;
}

eng::Color PuzzleColors::BgColor(const std::string& text) {
    eng::Color c;
    return TryParseHtml(text, c) ? c : kFallbackBgColor;
}

// The colour-safe scheme is checked the way a dichromat sees it: every colour goes through the Machado, Oliveira
// and Fernandes (2009) full-severity simulation matrices (linear RGB), then pairs are compared by WCAG contrast.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/Palette.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

struct Vision {
    const char* name;
    Matrix m;
};
constexpr Vision kVisions[] = {{"normal", kNormal}, {"protanopia", kProtanopia}, {"deuteranopia", kDeuteranopia}};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

/// Relative luminance of the colour as the given vision sees it.
double Luminance(eng::Color c, const Matrix& m) {
    const double rgb[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    return 0.2126 * out[0] + 0.7152 * out[1] + 0.0722 * out[2];
}

double Contrast(eng::Color a, eng::Color b, const Matrix& m) {
    const double la = Luminance(a, m), lb = Luminance(b, m);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

eng::Color Hex(const std::string& hex) {
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)); };
    return eng::Color::FromBytes(byte(1), byte(3), byte(5));
}

std::string Asset(const std::string& path) {
    std::ifstream in(std::string(WT_SOURCE_DIR) + "/assets/" + path + ".svg");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Describe(eng::Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return buf;
}

namespace Safe = Palette::ColourSafe;
// The light theme's empty cell and the calendar's day paper, as their art draws them.
const eng::Color kCellFill = Hex("#F2F5FA");
const eng::Color kDayPaper = Palette::DayBgNormal;

struct Pair {
    const char* what;
    eng::Color a, b;
    double minimum;
};

// Text needs AA body contrast (4.5:1); the shapes that carry a state need the 3:1 of a UI component against
// what surrounds them; the state colours need to stay apart from each other (2:1) even before their shapes.
const Pair kPairs[] = {
    {"found letter on found fill", Safe::FoundText, Safe::FoundFill, 4.5},
    {"open letter on the light cell", Safe::CellText, kCellFill, 4.5},
    {"star number on an earned star", Safe::StarText, Safe::StarEarned, 4.5},
    {"star number on an open star", Safe::StarText, Safe::StarOpenFill, 4.5},
    {"selected day number", Palette::DayFontSelected, Safe::DaySelectedBg, 4.5},
    {"future day number on the paper", Safe::DayFutureText, kDayPaper, 4.5},
    {"past day number on the paper", Palette::DayFontNormal, kDayPaper, 4.5},
    {"body ink on the paper", Palette::Ink, kDayPaper, 4.5},
    {"found fill against the light cell", Safe::FoundFill, kCellFill, 3.0},
    {"selection outline against the light cell", Safe::SelectOutline, kCellFill, 3.0},
    {"open star outline against its fill", Safe::StarOpen, Safe::StarOpenFill, 3.0},
    {"found fill against the hint mark", Safe::FoundFill, Safe::HintMark, 2.0},
    {"found fill against the selection outline", Safe::FoundFill, Safe::SelectOutline, 2.0},
    {"hint mark against the selection outline", Safe::HintMark, Safe::SelectOutline, 2.0},
    {"earned star against an open star", Safe::StarEarned, Safe::StarOpenFill, 2.0},
    {"earned star against the open outline", Safe::StarEarned, Safe::StarOpen, 2.0},
};

TEST(ColourSafePalette, PairsStayApartUnderProtanopiaAndDeuteranopia) {
    for (const Vision& vision : kVisions)
        for (const Pair& pair : kPairs)
            EXPECT_GE(Contrast(pair.a, pair.b, vision.m), pair.minimum)
                << pair.what << " (" << Describe(pair.a) << " / " << Describe(pair.b) << ") for " << vision.name;
}

TEST(ColourSafePalette, FoundLettersReadOnEverySceneryOfTheCatalogue) {
    // Found cells take the scenery's colour in the usual look and the scheme's fill in the colour-safe one;
    // white letters must reach AA on each, for every vision.
    std::ifstream in(std::string(WT_SOURCE_DIR) + "/assets/CrossGameLevel/game_data_english.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string catalogue = text.str();
    const std::regex colour("\"bgColor\"\\s*:\\s*\"(#[0-9A-Fa-f]{6})\"");
    std::set<std::string> fills;
    for (auto it = std::sregex_iterator(catalogue.begin(), catalogue.end(), colour); it != std::sregex_iterator(); ++it)
        fills.insert((*it)[1]);
    ASSERT_GE(fills.size(), 12u) << "every scenery names its colour";
    for (const std::string& fill : fills)
        EXPECT_GE(Contrast(eng::Color::White(), Hex(fill), kNormal), 4.5) << fill;
    for (const Vision& vision : kVisions)
        EXPECT_GE(Contrast(Safe::FoundText, Safe::FoundFill, vision.m), 4.5) << vision.name;
}

TEST(ColourSafePalette, TheOldStateColoursWouldFailTheCheck) {
    // The check has teeth: the default calendar's white number on the orange selected day and its pale future
    // numbers fall short, which is why the colour-safe scheme replaces them.
    EXPECT_LT(Contrast(Palette::DayFontSelected, Palette::DayBgSelected, kNormal), 4.5);
    EXPECT_LT(Contrast(Palette::DayFontFuture, kDayPaper, kNormal), 4.5);
}

TEST(ColourSafePalette, ArtDrawsThePaletteColours) {
    struct Use {
        const char* asset;
        eng::Color colour;
    };
    const Use uses[] = {
        {"Textures/icons/star_safe_full", Safe::StarEarned},   {"Textures/icons/star_safe_full", Safe::SelectOutline},
        {"Textures/icons/star_safe_open", Safe::StarOpen},     {"Textures/icons/star_safe_open", Safe::StarOpenFill},
        {"Textures/icons/star_safe_next", Safe::StarOpen},     {"Textures/board/cell_hint_mark", Safe::HintMark},
        {"Textures/board/cell_select_outline", Safe::SelectOutline},
    };
    for (const Use& use : uses) {
        const std::string svg = Asset(use.asset);
        ASSERT_FALSE(svg.empty()) << use.asset;
        EXPECT_NE(svg.find(Describe(use.colour)), std::string::npos) << use.asset << " draws " << Describe(use.colour);
    }
}

TEST(ColourSafePalette, SimulationShowsTheKnownDichromatShifts) {
    // Red looks much darker to a protanope, white stays white for every vision: the matrices are wired right.
    const eng::Color red{1, 0, 0, 1};
    EXPECT_LT(Luminance(red, kProtanopia), 0.6 * Luminance(red, kNormal));
    for (const Vision& vision : kVisions) EXPECT_NEAR(Luminance(eng::Color{1, 1, 1, 1}, vision.m), 1.0, 0.01) << vision.name;
}

} // namespace

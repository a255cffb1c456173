// Loads every SVG/PNG under the given folders the way the game does (IMG_Load at the
// file's own size) and writes a numbered contact sheet, so the art can be eyeballed and
// broken files are caught before the game ever tries to draw them.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// There is no destructor, so copying an Entry copies only the pointer. main frees every kept
// surface itself, after the sheet is saved.
struct Entry final {
    std::string path;
    SDL_Surface* surface = nullptr;  // ARGB8888, owned
};

/// 3x5 digit glyphs, one row per 3 bits, top row first.
constexpr std::uint16_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// The colour must already be packed for this surface's format, which is why callers get it from
// SDL_MapRGB. SDL writes it without blending and clips the rectangle to the surface.
void fillRect(SDL_Surface* s, int x, int y, int w, int h, Uint32 c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, c);
}

// Each digit takes 4 * px across, 3 columns and a gap, and one more px forms the left margin. With
// n = 12 and px = 2 the plate is 2 * 4 * 2 + 2 = 18 wide and 7 * 2 = 14 high. n must not be
// negative, since a minus sign would index outside kDigits.
void drawNumber(SDL_Surface* s, int x, int y, int n, int px) {
    const std::string text = std::to_string(n);
    const int w = static_cast<int>(text.size()) * 4 * px + px;
    fillRect(s, x, y, w, 7 * px, SDL_MapRGB(s->format, 20, 20, 30));
    const Uint32 fg = SDL_MapRGB(s->format, 255, 230, 80);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int d = text[i] - '0';
        // The highest of the 3 bits is the left column, so 4 >> col picks 4, 2, 1 from left to
        // right. A row of 6 lights the left and middle cells.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (kDigits[d][row] & (4 >> col))
                    fillRect(s, x + px + static_cast<int>(i) * 4 * px + col * px, y + px + row * px, px, px, fg);
    }
}

// Needs a 32-bit surface with alpha in the top byte, which main ensures by converting to ARGB8888
// first. One pixel with alpha above 0 is enough, and the flag then ends both loops.
bool hasVisiblePixel(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool any = false;
    for (int y = 0; y < s->h && !any; ++y) {
        // Rows are stepped by pitch in bytes, not by width, because SDL may pad the end of a row.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0) { any = true; break; }
    }
    SDL_UnlockSurface(s);
    return any;
}

/// Area-averaged downscale of src into a w x h box at (dx, dy), alpha-blended over dst.
void blendScaled(SDL_Surface* src, SDL_Surface* dst, int dx, int dy, int w, int h) {
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    const double sx = static_cast<double>(src->w) / w;
    const double sy = static_cast<double>(src->h) / h;
    for (int y = 0; y < h; ++y) {
        const int y0 = static_cast<int>(y * sy);
        // Each target row averages the source rows y0 up to but not including y1. At a scale of
        // 2.5, row 0 covers 0 and 1, and row 1 covers 2 to 4. The max keeps at least one source
        // row in the range when the scale is below 1.
        const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
        for (int x = 0; x < w; ++x) {
            const int x0 = static_cast<int>(x * sx);
            const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            double a = 0, r = 0, g = 0, b = 0;
            int n = 0;
            for (int yy = y0; yy < y1 && yy < src->h; ++yy) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + yy * src->pitch);
                for (int xx = x0; xx < x1 && xx < src->w; ++xx) {
                    const Uint32 p = row[xx];
                    // Colours are weighted by their alpha, so the hidden colour of a transparent
                    // pixel does not bleed into the edges of the art.
                    const double pa = (p >> 24) / 255.0;
                    a += pa;
                    r += pa * ((p >> 16) & 255);
                    g += pa * ((p >> 8) & 255);
                    b += pa * (p & 255);
                    ++n;
                }
            }
            // A fully transparent block leaves the background as it is, and the test also prevents
            // a division by zero below.
            if (n == 0 || a <= 0) continue;
            // Coverage is divided by the pixel count, but colour by the summed alpha. One opaque
            // red pixel among three clear ones gives alpha 0.25 and red 255, not a darkened red.
            const double alpha = a / n;
            r /= a; g /= a; b /= a;
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (dy + y) * dst->pitch) + dx + x;
            const Uint32 d = *out;
            // Over a background red of 40, that example gives 255 * 0.25 + 40 * 0.75 = 93.75, and
            // the added 0.5 rounds it to 94.
            const auto mix = [alpha](double s, Uint32 dc) { return static_cast<Uint32>(s * alpha + dc * (1 - alpha) + 0.5); };
            *out = 0xFF000000u | (mix(r, (d >> 16) & 255) << 16) | (mix(g, (d >> 8) & 255) << 8) | mix(b, d & 255);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
}

void checker(SDL_Surface* s, int x, int y, int w, int h, bool dark) {
    const Uint32 c0 = dark ? SDL_MapRGB(s->format, 60, 60, 70) : SDL_MapRGB(s->format, 235, 235, 240);
    const Uint32 c1 = dark ? SDL_MapRGB(s->format, 80, 80, 92) : SDL_MapRGB(s->format, 205, 205, 215);
    constexpr int kTile = 12;
    // Tiles at the right and bottom edges are cut to fit. In a 220-pixel cell the last tile starts
    // at 216 and is 4 wide, so nothing spills into the padding.
    for (int ty = 0; ty < h; ty += kTile)
        for (int tx = 0; tx < w; tx += kTile)
            fillRect(s, x + tx, y + ty, std::min(kTile, w - tx), std::min(kTile, h - ty),
                     ((tx / kTile + ty / kTile) & 1) ? c1 : c0);
}

void collect(const fs::path& p, std::vector<std::string>& out) {
    // The extension is compared in lower case, so .PNG matches too. The unsigned char parameter
    // matters because std::tolower is undefined for negative values other than EOF.
    const auto isArt = [](const fs::path& f) {
        auto ext = f.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return ext == ".svg" || ext == ".png";
    };
    if (fs::is_directory(p)) {
        for (const auto& e : fs::recursive_directory_iterator(p))
            if (e.is_regular_file() && isArt(e.path())) out.push_back(e.path().string());
    } else if (fs::is_regular_file(p)) {
        // A file named directly is taken whatever its extension; the filter applies only to files
        // found in folders.
        out.push_back(p.string());
    } else {
        std::fprintf(stderr, "artsheet: no such file or folder: %s\n", p.string().c_str());
    }
}

// Returns the exit status, so main can print the help and leave in one statement.
int usage() {
    std::fprintf(stderr,
                 "usage: artsheet [--cell N] [--cols N] [--dark] [--quiet] OUTPUT.png INPUT...\n"
                 "  INPUT: SVG/PNG files or folders (searched recursively)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int cell = 220;
    // Zero means the column count is chosen later from the number of loaded pictures.
    int cols = 0;
    bool dark = false;
    bool quiet = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without its value fails the i + 1 test, falls through to the "--"
        // prefix check and ends in the usage text. Text that atoi reads as 0 is raised to the
        // minimum.
        if (a == "--cell" && i + 1 < argc) cell = std::max(32, std::atoi(argv[++i]));
        else if (a == "--cols" && i + 1 < argc) cols = std::max(1, std::atoi(argv[++i]));
        else if (a == "--dark") dark = true;
        else if (a == "--quiet") quiet = true;
        else if (a.rfind("--", 0) == 0) return usage();
        else args.push_back(a);
    }
    // The first plain argument is the output file and the rest are inputs, so two are needed.
    if (args.size() < 2) return usage();

    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) collect(args[i], files);
    // Folder iteration has no fixed order; sorting makes the numbers repeatable for the same set
    // of files.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "artsheet: nothing to load\n");
        return 1;
    }

    // No SDL subsystem is needed, as all drawing happens on surfaces in memory.
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    int failures = 0;
    std::vector<Entry> entries;
    for (const auto& f : files) {
        SDL_Surface* raw = IMG_Load(f.c_str());
        if (!raw) {
            std::fprintf(stderr, "FAIL load %s: %s\n", f.c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        // The conversion makes a new surface, so the loaded one can be freed at once. The pixel
        // code reads ARGB8888 directly and depends on this format.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (!s || !hasVisiblePixel(s)) {
            std::fprintf(stderr, "FAIL empty %s (rasterises fully transparent)\n", f.c_str());
            ++failures;
            if (s) SDL_FreeSurface(s);
            continue;
        }
        entries.push_back({f, s});
    }

    const int n = static_cast<int>(entries.size());
    if (cols == 0) cols = std::max(1, std::min(n, 8));
    // Rounds up: 9 pictures in 8 columns give (9 + 7) / 8 = 2 rows. With no picture loaded, one
    // column and one row remain, so a sheet can still be made.
    const int rows = std::max(1, (n + cols - 1) / cols);
    constexpr int kPad = 6;
    const int pitch = cell + kPad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * pitch + kPad, rows * pitch + kPad, 32, SDL_PIXELFORMAT_ARGB8888);
    fillRect(sheet, 0, 0, sheet->w, sheet->h, SDL_MapRGB(sheet->format, 40, 44, 56));
    for (int i = 0; i < n; ++i) {
        const int cx = kPad + (i % cols) * pitch;
        const int cy = kPad + (i / cols) * pitch;
        checker(sheet, cx, cy, cell, cell, dark);
        SDL_Surface* s = entries[static_cast<std::size_t>(i)].surface;
        // Pictures shrink to fit but are never enlarged. A 440x110 picture in a 220 cell gets k =
        // 0.5 and becomes 220x55, drawn 82 pixels below the cell's top.
        const double k = std::min({1.0, static_cast<double>(cell) / s->w, static_cast<double>(cell) / s->h});
        // A very thin picture could round down to 0, which blendScaled would divide by.
        const int w = std::max(1, static_cast<int>(s->w * k));
        const int h = std::max(1, static_cast<int>(s->h * k));
        blendScaled(s, sheet, cx + (cell - w) / 2, cy + (cell - h) / 2, w, h);
        // Drawn after the picture so that the number stays on top. The same index is printed in
        // the list, which links a cell to its path.
        drawNumber(sheet, cx, cy, i, 2);
        if (!quiet) std::printf("%3d  %4dx%-4d  %s\n", i, s->w, s->h, entries[static_cast<std::size_t>(i)].path.c_str());
    }
    if (IMG_SavePNG(sheet, args[0].c_str()) != 0) {
        std::fprintf(stderr, "artsheet: cannot write %s: %s\n", args[0].c_str(), IMG_GetError());
        ++failures;
    }
    SDL_FreeSurface(sheet);
    for (auto& e : entries) SDL_FreeSurface(e.surface);
    IMG_Quit();
    SDL_Quit();
    std::printf("%d loaded, %d failed\n", n, failures);
    return failures == 0 ? 0 : 1;
}

// imgdiff A.png B.png [DIFF.png]: compares two pictures of the same size pixel by pixel and prints how far apart
// they are: the mean absolute channel difference, the largest one, and the share of pixels off by more than 24
// (resampling noise stays below that; a missing or moved element does not). Exit 1 when the sizes differ.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
SDL_Surface* Load(const char* path) {
    SDL_Surface* s = IMG_Load(path);
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: imgdiff A.png B.png [DIFF.png]\n");
        return 2;
    }
    SDL_Surface* a = Load(argv[1]);
    SDL_Surface* b = Load(argv[2]);
    if (!a || !b) {
        std::fprintf(stderr, "cannot read %s\n", !a ? argv[1] : argv[2]);
        return 2;
    }
    if (a->w != b->w || a->h != b->h) {
        std::printf("size differs: %dx%d vs %dx%d\n", a->w, a->h, b->w, b->h);
        return 1;
    }
    SDL_Surface* d = argc > 3 ? SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    double sum = 0;
    int maxDiff = 0;
    long far = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* pa = static_cast<Uint8*>(a->pixels) + y * a->pitch;
        auto* pb = static_cast<Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            int m = 0;
            for (int c = 0; c < 3; ++c) m = std::max(m, std::abs(pa[x * 4 + c] - pb[x * 4 + c]));
            sum += m;
            maxDiff = std::max(maxDiff, m);
            if (m > 24) ++far;
            if (d) {
                auto* pd = static_cast<Uint8*>(d->pixels) + y * d->pitch + x * 4;
                Uint8 v = static_cast<Uint8>(std::min(255, m * 4));
                pd[0] = v; pd[1] = v; pd[2] = v; pd[3] = 255;
            }
        }
    }
    const double n = static_cast<double>(a->w) * a->h;
    std::printf("mean %.3f  max %d  far %.3f%%\n", sum / n, maxDiff, 100.0 * static_cast<double>(far) / n);
    if (d) IMG_SavePNG(d, argv[3]);
    return 0;
}

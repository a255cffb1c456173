/*
 * Turns the command line into an Options value, stopping at the first argument it cannot accept.
 * Options that were not given keep their defaults, which later code reads as "not set". A false
 * result with an empty error means that help was asked for, and the caller tells the two cases
 * apart by that text.
 */
#include "app/runner/Options.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

const char* UsageText() {
    return "usage: wordtamsel [--headless] [--data-dir DIR] [--assets DIR] [--settings FILE]\n"
           "                  [--now YYYY-MM-DDTHH:MM:SSZ] [--seed N] [--size WxH] [--script FILE] [--scene NAME]\n";
}

bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // Exactly three conversions must succeed: "540x960" gives 3, "540x960p" fills the fourth and
    // gives 4, and "540" gives 1. The outputs are written only after the range test, so a caller
    // can keep a default in them.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return false;
    if (w < eng::Engine::kMinScreenSide || h < eng::Engine::kMinScreenSide || w > eng::Engine::kMaxScreenSide ||
        h > eng::Engine::kMaxScreenSide)
        return false;
    width = w;
    height = h;
    return true;
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. The value is not inspected: "--scene --headless" names a scene
        // "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return false;
        } else if (a == "--script") {
            if (!value(o.scriptFile)) return false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--now") {
            if (!value(v)) return false;
            int64_t t = 0;
            if (!eng::Clock::ParseIso(v, t)) {
                error = "--now wants YYYY-MM-DDTHH:MM:SSZ, got " + v;
                return false;
            }
            o.now = t;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            unsigned long n = std::strtoul(v.c_str(), &end, 10);
            // strtoul stops at the first character it cannot use, so "12a" leaves end on "a".
            // Empty text leaves end on the terminator and needs its own test.
            if (v.empty() || *end) {
                error = "--seed wants a number, got " + v;
                return false;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size wants WxH (64 to 8192 a side), got " + v;
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            error = "";
            return false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

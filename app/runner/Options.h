#pragma once
#include <cstdint>
#include <optional>
#include <string>

/// Command-line options of the game executable.
struct Options {
    bool headless = false;
    std::string dataDir;
    std::string assetsDir;
    std::string settingsFile;
    std::optional<int64_t> now;
    std::optional<uint32_t> seed;
    int width = 0;
    int height = 0;
    std::string scriptFile;
    /// Starts this scene instead of the game's first one (the widget gallery, say).
    std::string scene;
};

/// Parses "WxH" (64 to 8192 pixels a side, nothing after it); false leaves width and height untouched.
bool ParseSize(const std::string& text, int& width, int& height);
/// Parses argv; false with `error` set on a usage error.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
[[nodiscard]] const char* UsageText();

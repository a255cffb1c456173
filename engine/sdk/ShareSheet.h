#pragma once
#include <string>

namespace eng {

/// The desktop share sheet: puts the shared text on the clipboard (headless runs only record it).
class ShareSheet final {
public:
    ShareSheet() = delete;
    /// Shares `text` under `title`; true when the text reached the clipboard (or was recorded headless).
    static bool ShareText(const std::string& text, const std::string& title);
    /// The last text shared in this run ("" before any).
    [[nodiscard]] static const std::string& LastSharedText();
};

/// Opens web pages in the system browser (headless runs only record and log the address).
class WebPage final {
public:
    WebPage() = delete;
    /// Opens `url`; false for an empty address or when the platform refused.
    static bool Open(const std::string& url);
    /// The last address asked for in this run ("" before any).
    [[nodiscard]] static const std::string& LastOpenedUrl();
};

} // namespace eng

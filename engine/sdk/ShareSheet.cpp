/*
 * Hands text to the clipboard and addresses to the system browser through SDL, keeping the last of
 * each in file statics that the two getters return by reference. Headless runs skip the SDL call
 * and still report success.
 */
#include "engine/sdk/ShareSheet.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/util/Log.h"

namespace eng {

namespace {
std::string s_lastShared;
std::string s_lastUrl;
} // namespace

bool ShareSheet::ShareText(const std::string& text, const std::string& title) {
    // Recorded before the clipboard call, so LastSharedText gives this text even when SDL refuses
    // it.
    s_lastShared = text;
    if (!Application::isHeadless() && SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("share failed: ") + SDL_GetError());
        return false;
    }
    Log::Info(title + ": copied to clipboard");
    return true;
}

const std::string& ShareSheet::LastSharedText() { return s_lastShared; }

bool WebPage::Open(const std::string& url) {
    if (url.empty()) {
        Log::Warning("no web page address to open");
        return false;
    }
    s_lastUrl = url;
    if (Application::isHeadless()) {
        Log::Info("open web page " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    Log::Info("opened web page " + url);
    return true;
}

const std::string& WebPage::LastOpenedUrl() { return s_lastUrl; }

} // namespace eng

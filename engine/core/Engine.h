#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class RenderDevice;

struct EngineConfig {
    bool headless = false;
    int width = 1080;
    int height = 1920;
    std::string title = "Word Tamsel";
    /// Starts audio output in windowed runs.
    bool audio = true;
};

/// The frame loop: input, Update hooks, routines, tweens, flush, layout, drawing.
class Engine final {
public:
    static Engine& Get();

    /// Opens the window (or the off-screen surface) and the audio device; false with `error` set when it can't.
    bool Init(const EngineConfig& config, std::string* error);
    void Shutdown();

    /// Runs one frame; headless frames are 1/60 s of game time.
    void RunFrame();
    /// Windowed: reads window events into the input queue; false once the window was closed.
    bool PumpEvents();
    /// The player's loop: frames until quit.
    void RunUntilQuit();

    /// Draws the current frame and writes it as PNG.
    bool Screenshot(const std::string& path, std::string* error);
    /// Resizes the screen: the window, or the off-screen surface of a headless run; the UI re-fits on the next
    /// frame. False with `error` set when the size is refused or the surface cannot be made.
    bool Resize(int width, int height, std::string* error);
    /// Called whenever the screen changed size, with the window's new size (in window coordinates).
    void AddResizeHook(std::function<void(int, int)> hook) { m_resizeHooks.push_back(std::move(hook)); }
    /// The app loses or regains focus (pauses / resumes), as when a phone goes to the background.
    void SetFocus(bool focused);
    [[nodiscard]] bool focused() const { return m_focused; }

    void RequestQuit() { m_quit = true; }
    [[nodiscard]] bool quitRequested() const { return m_quit; }
    [[nodiscard]] bool headless() const { return m_config.headless; }
    [[nodiscard]] RenderDevice* device() const { return m_device.get(); }

    /// Target frames per second of the windowed loop.
    int targetFrameRate = 60;
    static constexpr float kHeadlessStep = 1.f / 60.f;
    /// The smallest and largest screen side accepted, in pixels.
    static constexpr int kMinScreenSide = 64;
    static constexpr int kMaxScreenSide = 8192;

    /// Called once per frame before the Update hooks (services that poll, such as HTTP).
    void AddFrameHook(std::function<void()> hook) { m_frameHooks.push_back(std::move(hook)); }

private:
    Engine() = default;
    void ScreenResized(int windowWidth, int windowHeight);
    EngineConfig m_config;
    std::unique_ptr<RenderDevice> m_device;
    std::vector<std::function<void()>> m_frameHooks;
    std::vector<std::function<void(int, int)>> m_resizeHooks;
    bool m_focused = true;
    bool m_quit = false;
    bool m_initialised = false;
    unsigned long long m_lastTicks = 0;
};

/// What game code asks of the running application.
class Application final {
public:
    static void Quit() { Engine::Get().RequestQuit(); }
    [[nodiscard]] static bool isFocused() { return Engine::Get().focused(); }
    [[nodiscard]] static bool isHeadless() { return Engine::Get().headless(); }
    static void SetTargetFrameRate(int fps) { Engine::Get().targetFrameRate = fps; }
    [[nodiscard]] static int targetFrameRate() { return Engine::Get().targetFrameRate; }
};

} // namespace eng

/*
 * Drives the game one frame at a time around a single shared Engine. Init picks a window or an
 * off-screen surface, RunUntilQuit alternates PumpEvents and RunFrame, and Shutdown takes things
 * down in order. PumpEvents queues pointer, key and text input; RunFrame hands the queue to the
 * event system before the Update hooks run. Storage is committed at the end of each frame, on
 * losing focus and at shutdown. Init must succeed before PumpEvents or ScreenResized, since both
 * use m_device directly.
 */
#include "engine/core/Engine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/render/RenderDevice.h"
#include "engine/storage/Database.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"

namespace eng {

namespace {
// The frame's writes reach the disk together. Databases go first: a process killed between the two commits
// may then have marked a reward as given without paying it, but never pays it twice.
void CommitStorage() {
    Database::FlushAll();
    Prefs::Get().Flush();
}
} // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

bool Engine::Init(const EngineConfig& config, std::string* error) {
    m_config = config;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("fonts unavailable: ") + TTF_GetError();
        return false;
    }
    if (config.headless) {
        m_device = RenderDevice::CreateOffscreen(config.width, config.height, error);
    } else {
        m_device = RenderDevice::CreateWindow(config.title, config.width, config.height, error);
    }
    if (!m_device) return false;
    Screen::SetPixelSize(m_device->width(), m_device->height());
    if (!config.headless && config.audio) AudioDevice::Open();
    // The clock starts after the slow set-up, so the first windowed frame is not charged for
    // opening the window and audio.
    m_lastTicks = SDL_GetTicks64();
    m_initialised = true;
    return true;
}

// Does nothing before a successful Init or on a second call. Quit hooks and the world's teardown
// come before the commit, so that what they write is still stored.
void Engine::Shutdown() {
    if (!m_initialised) return;
    World::Get().BroadcastQuit();
    World::Get().Shutdown();
    CommitStorage();
    Tweens::Clear();
    AudioDevice::Close();
    m_device.reset();
    Fonts::CloseAll();
    m_initialised = false;
}

void Engine::RunFrame() {
    float dt = kHeadlessStep;
    if (!m_config.headless) {
        unsigned long long now = SDL_GetTicks64();
        // Milliseconds become seconds within 0.001 to 0.1: a 16 ms frame gives 0.016, a 250 ms
        // stall counts as only 0.1, and two frames within one tick still give 0.001, so the step
        // is never zero.
        dt = std::clamp(static_cast<float>(now - m_lastTicks) / 1000.f, 0.001f, 0.1f);
        m_lastTicks = now;
    }
    Time::Advance(dt);
    World::Get().CompleteLoads();
    for (auto& hook : m_frameHooks) hook();
    HttpClient::Get().Poll();
    // Events queued by PumpEvents before this frame are handled here, ahead of the Update hooks,
    // so those hooks see the result of a click in the same frame.
    EventSystem::Get().Process(Input::BeginFrame());
    World::Get().UpdateObjects();
    RoutineScheduler::Get().Step();
    Tweens::Step(Time::deltaTime(), Time::unscaledDeltaTime());
    World::Get().Flush();
    // Layout follows updates, routines and tweens, so what is drawn has the values they left. It
    // also runs headless, where only drawing and presenting are skipped.
    UiSystem::Get().Rebuild();
    if (!m_config.headless && m_device) {
        UiSystem::Get().Draw(*m_device);
        m_device->Present();
        // Start-up benchmarks wait for this line.
        if (static bool s_firstShown = false; !std::exchange(s_firstShown, true)) Log::Info("first frame drawn");
    }
    RoutineScheduler::Get().StepEndOfFrame();
    // Last, so that writes from end-of-frame routines are stored with this frame rather than the
    // next.
    CommitStorage();
}

bool Engine::Screenshot(const std::string& path, std::string* error) {
    if (!m_device) {
        if (error) *error = "no render device";
        return false;
    }
    // Headless frames are not drawn by RunFrame, so the picture is made here; the rebuild picks up
    // changes made since the last frame.
    UiSystem::Get().Rebuild();
    UiSystem::Get().Draw(*m_device);
    return m_device->SavePng(path, error);
}

bool Engine::Resize(int width, int height, std::string* error) {
    if (!m_device) {
        if (error) *error = "no render device";
        return false;
    }
    if (width < kMinScreenSide || height < kMinScreenSide || width > kMaxScreenSide || height > kMaxScreenSide) {
        if (error) *error = "size must be 64 to 8192 pixels a side";
        return false;
    }
    if (m_device->windowed()) {
        // The window manager answers with a size event; the screen follows it there.
        if (SDL_Window* win = SDL_GetWindowFromID(1)) SDL_SetWindowSize(win, width, height);
        // True is returned before the screen has changed; Screen keeps the old size until
        // PumpEvents handles the event.
        return true;
    }
    // The new surface is made before the old one goes, so a failure leaves the screen as it was.
    std::unique_ptr<RenderDevice> device = RenderDevice::CreateOffscreen(width, height, error);
    if (!device) return false;
    m_device = std::move(device);
    ScreenResized(width, height);
    return true;
}

void Engine::ScreenResized(int windowWidth, int windowHeight) {
    // Screen takes its size in renderer pixels before the hooks run, so they can already use the
    // new one; the hooks themselves get window coordinates.
    Screen::SetPixelSize(m_device->width(), m_device->height());
    for (auto& hook : m_resizeHooks) hook(windowWidth, windowHeight);
}

void Engine::SetFocus(bool focused) {
    // Minimising a window may report both a lost focus and a minimise; the second is dropped here,
    // so hooks get one call per change.
    if (focused == m_focused) return;
    m_focused = focused;
    if (!focused) {
        World::Get().BroadcastFocus(false);
        World::Get().BroadcastPause(true);
        // The app may be killed any time once in the background.
        CommitStorage();
    } else {
        World::Get().BroadcastPause(false);
        World::Get().BroadcastFocus(true);
    }
}

bool Engine::PumpEvents() {
    SDL_Event ev;
    auto toLayout = [&](float px, float py) {
        // Window coordinates may differ from renderer pixels on high-density screens.
        int ww = 1, wh = 1;
        SDL_Window* win = SDL_GetWindowFromID(1);
        if (win) SDL_GetWindowSize(win, &ww, &wh);
        // With a 540-wide window over a 1080-wide renderer sx is 2, so a click at x = 100 becomes
        // pixel 200. The max keeps a zero-sized window from dividing by zero.
        float sx = static_cast<float>(m_device->width()) / static_cast<float>(std::max(1, ww));
        float sy = static_cast<float>(m_device->height()) / static_cast<float>(std::max(1, wh));
        return Screen::PixelToLayout({px * sx, py * sy});
    };
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: m_quit = true; break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also turns touches into mouse events marked SDL_TOUCH_MOUSEID; they are
                // dropped because the finger cases below already queue the touch.
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointer(Input::PointerAction::Down, toLayout(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointer(Input::PointerAction::Up, toLayout(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointer(Input::PointerAction::Move, toLayout(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // SDL gives finger positions as fractions from 0 to 1, so they scale straight to
                // renderer pixels and skip toLayout: 0.5 on a 1080-wide device is 540.
                Vec2 px{ev.tfinger.x * static_cast<float>(m_device->width()), ev.tfinger.y * static_cast<float>(m_device->height())};
                auto action = ev.type == SDL_FINGERDOWN ? Input::PointerAction::Down
                              : ev.type == SDL_FINGERUP ? Input::PointerAction::Up
                                                        : Input::PointerAction::Move;
                Input::QueuePointer(action, Screen::PixelToLayout(px), static_cast<int>(ev.tfinger.fingerId));
                break;
            }
            case SDL_KEYDOWN: {
                const SDL_Keycode sym = ev.key.keysym.sym;
                if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) Input::QueueKey(KeyCode::Escape);
                else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) Input::QueueKey(KeyCode::Return);
                else if (sym == SDLK_BACKSPACE) Input::QueueKey(KeyCode::Backspace);
                // Where text input is off (a device with a screen keyboard that is not showing), a hardware
                // keyboard's letters still arrive as key presses only.
                else if (sym >= SDLK_a && sym <= SDLK_z && !SDL_IsTextInputActive() &&
                         (ev.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0)
                    Input::QueueText(std::string(1, static_cast<char>(sym)));
                break;
            }
            case SDL_TEXTINPUT: Input::QueueText(ev.text.text); break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED) SetFocus(false);
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED) SetFocus(true);
                else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && m_device->RefreshSize())
                    ScreenResized(ev.window.data1, ev.window.data2);
                break;
            case SDL_APP_WILLENTERBACKGROUND: SetFocus(false); break;
            case SDL_APP_DIDENTERFOREGROUND: SetFocus(true); break;
            default: break;
        }
    }
    return !m_quit;
}

void Engine::RunUntilQuit() {
    while (!m_quit) {
        unsigned long long start = SDL_GetTicks64();
        if (!PumpEvents()) break;
        RunFrame();
        unsigned long long spent = SDL_GetTicks64() - start;
        // Whole milliseconds: 60 frames a second give 1000 / 60 = 16, so a frame that took 5 ms
        // waits 11. A target of zero or less gives no budget, and the loop adds no wait of its
        // own.
        unsigned long long budget = targetFrameRate > 0 ? 1000ull / static_cast<unsigned>(targetFrameRate) : 0;
        if (spent < budget) SDL_Delay(static_cast<Uint32>(budget - spent));
    }
}

} // namespace eng

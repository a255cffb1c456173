/*
 * Takes the options through start-up, the main loop and shutdown, and plays a script when one is
 * given. Run parses the script before Start touches the engine, so a bad script costs no start-up.
 * Execute turns a command into queued input, a bridge call or an engine call, and mostly runs a
 * frame afterwards so that the game can react before the next command. The state dump joins the
 * bridge's answers with the engine's own records, and the UI draw list serves both its visible
 * texts and buttons and the search for a click target.
 */
#include "app/runner/Runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "ads/LocalAdNetwork.h"
#include "app/runner/GameBridge.h"
#include "online/NetJournal.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/resources/AssetRoots.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SqliteFile.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/DataDir.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

using namespace eng;

// The player's window size, "WxH" in window coordinates.
static constexpr const char* kWindowSizeKey = "WindowSize";

// The default way out is an engine quit; the body sits here so that the bridge's header needs no
// engine include.
void GameBridge::Quit() { Application::Quit(); }

// The order matters: logs, settings.json and prefs.db live in the data folder, the settings
// defaults are found through the asset roots, the window size comes from the preferences, and the
// bridge loads scenes into a running engine.
bool Runner::Start(std::string& error) {
    if (!DataDir::Init(m_options.dataDir, &error)) {
        error = "cannot use the data folder: " + error;
        return false;
    }
    Log::Init(DataDir::LogsDir());
    std::vector<std::string> roots = DefaultAssetRoots();
    // The given folder goes ahead of the default roots and does not replace them.
    if (!m_options.assetsDir.empty()) roots.insert(roots.begin(), m_options.assetsDir);
    Resources::SetRoots(roots);
    std::string defaults = Resources::Locate("settings", {".json"});
    Settings::Get().LoadLayers(defaults, DataDir::File("settings.json"), m_options.settingsFile);
    if (m_options.now) Clock::Fix(static_cast<double>(*m_options.now));
    // Random and Tweens are seeded separately, so a repeatable run needs both.
    if (m_options.seed) {
        Random::Seed(*m_options.seed);
        Tweens::SetSeed(*m_options.seed);
    }
    Prefs::Get().Open(DataDir::File("prefs.db"));

    EngineConfig config;
    config.headless = m_options.headless;
    // A side of 0 means no --size was given. Headless runs then use 1080x1920, and a window starts
    // from 540x960.
    config.width = m_options.width ? m_options.width : (m_options.headless ? 1080 : 540);
    config.height = m_options.height ? m_options.height : (m_options.headless ? 1920 : 960);
    // A player's window opens at the size it was left at; --size still wins. A damaged value is ignored.
    if (!m_options.headless && !m_options.width)
        ParseSize(Prefs::Get().GetString(kWindowSizeKey), config.width, config.height);
    std::string engineError;
    if (!Engine::Get().Init(config, &engineError)) {
        error = m_options.headless ? "cannot start the renderer: " + engineError
                                   : "cannot open a window: " + engineError + "; use --headless to run without one";
        return false;
    }
    if (!m_options.headless) {
        Engine::Get().AddResizeHook([](int width, int height) {
            // Smaller sizes are not stored because ParseSize would refuse them at the next start,
            // and the last usable size would be lost.
            if (width >= Engine::kMinScreenSide && height >= Engine::kMinScreenSide)
                Prefs::Get().SetString(kWindowSizeKey, std::to_string(width) + "x" + std::to_string(height));
        });
    }
    return m_bridge.Boot(m_options.scene, &error);
}

// Exit statuses show how far the run came: 2 for a script that cannot be read or parsed, 1 for a
// failed start, 3 for a failed command, otherwise 0.
int Runner::Run() {
    std::vector<ScriptCommand> commands;
    if (!m_options.scriptFile.empty()) {
        std::ifstream in(m_options.scriptFile);
        if (!in) {
            std::cerr << "wordtamsel: cannot read script " << m_options.scriptFile << "\n";
            return kExitUsage;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        if (!ParseScript(ss.str(), commands, error)) {
            std::cerr << "wordtamsel: " << error << "\n";
            return kExitUsage;
        }
    }
    std::string error;
    if (!Start(error)) {
        std::cerr << "wordtamsel: " << error << "\n";
        // Start can fail before the engine was initialised, so Shutdown has to accept an engine
        // that never ran.
        Engine::Get().Shutdown();
        return kExitStartFailed;
    }
    int status = kExitOk;
    if (m_options.scriptFile.empty()) {
        if (m_options.headless) {
            while (!Engine::Get().quitRequested()) Engine::Get().RunFrame();
        } else {
            Engine::Get().RunUntilQuit();
        }
    } else {
        status = RunScript(commands);
    }
    Engine::Get().Shutdown();
    // Closed after the engine, so the store is still open while Shutdown runs.
    Prefs::Get().Close();
    // Crash tests (which set the fault hook's variable, empty for a clean run) read how many commit points a run has.
    if (std::getenv("WT_ABORT_AFTER_COMMIT"))
        Log::Info("storage commits: " + std::to_string(sqlite_file::CommitCount()));
    return status;
}

int Runner::RunScript(const std::vector<ScriptCommand>& commands) {
    for (auto& cmd : commands) {
        // A quit ends the script as a success, even with commands left over.
        if (Engine::Get().quitRequested()) return kExitOk;
        std::string error;
        if (!Execute(cmd, error)) {
            std::cerr << "wordtamsel: script line " << cmd.line << ": " << cmd.name << " failed: " << error << "\n";
            Log::Error("script line " + std::to_string(cmd.line) + " failed: " + error);
            return kExitCommandFailed;
        }
    }
    return kExitOk;
}

void Runner::Frames(int n) {
    // Tests for a quit before each frame, so a long wait ends early. Window events are pumped only
    // when there is a window.
    for (int i = 0; i < n && !Engine::Get().quitRequested(); ++i) {
        if (!Engine::Get().headless()) Engine::Get().PumpEvents();
        Engine::Get().RunFrame();
    }
}

static Vec2 ReferencePoint(const ScriptCommand& cmd) {
    // Needs two numeric arguments, since std::stof throws on other text.
    return Screen::ReferenceToLayout({std::stof(cmd.args[0]), std::stof(cmd.args[1])});
}

// Makes the folder an output file goes in; false with `error` set when it cannot be had.
static bool MakeParent(const std::string& path, std::string& error) {
    std::filesystem::path p(path);
    if (!p.has_parent_path()) return true;
    std::error_code ec;
    // Creates every missing level, so "out/a/state.json" makes both "out" and "out/a"; folders
    // that already exist are not an error.
    std::filesystem::create_directories(p.parent_path(), ec);
    if (ec) {
        error = "cannot make the folder " + p.parent_path().string() + ": " + ec.message();
        return false;
    }
    return true;
}

static bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    if (path == "-") {
        std::cout << text << std::endl;
        return true;
    }
    if (!MakeParent(path, error)) return false;
    std::ofstream out(path);
    out << text << "\n";
    // Closing before the test flushes the buffer, so the one check below covers a failed open, a
    // failed write and a disk that filled up at the end.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Finds the object, then presses and releases at its centre through the normal input queue. The
// event carries a position, not the object, so true means that the click was sent, not that the
// target reacted.
bool Runner::ClickObject(const std::string& name, std::string& error) {
    // "ROW/NAME" picks the NAME inside the object named ROW, for controls that repeat in every row.
    const size_t slash = name.rfind('/');
    // "Row3/Buy" gives leaf "Buy" and owner "Row3". The split is at the last slash, so "A/B/C"
    // looks for an ancestor whose own name is "A/B".
    const std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::string owner = slash == std::string::npos ? std::string() : name.substr(0, slash);
    auto within = [&](GameObject* o) {
        if (owner.empty()) return true;
        // Any ancestor counts, not just the direct parent, so controls may be nested deeper inside
        // a row.
        for (GameObject* p = o ? o->parent() : nullptr; p; p = p->parent())
            if (p->name() == owner) return true;
        return false;
    };
    auto matches = [&](GameObject* o) { return o->name() == leaf && within(o); };
    // Climbs from a drawn graphic to the nearest matching object, so a button is found through its
    // label or icon.
    auto named = [&](GameObject* o) -> GameObject* {
        for (; o; o = o->parent())
            if (matches(o)) return o;
        return nullptr;
    };
    GameObject* target = nullptr;
    // Topmost first: the drawing order reversed, as a finger would find it.
    const auto& items = UiSystem::Get().items();
    // Items whose graphic is gone, disabled or fully transparent are passed over, and the loop
    // stops at the first match.
    for (auto it = items.rbegin(); it != items.rend() && !target; ++it)
        if (Graphic* g = it->graphic.Get(); g && g->isActiveAndEnabled() && it->alpha > 0) target = named(&g->gameObject());
    if (!target) {
        // Fallback for objects that no drawn graphic leads to. It walks the tree depth first,
        // tests a parent before its children and skips inactive branches whole. It is a
        // std::function because a lambda cannot call itself by name.
        std::function<GameObject*(GameObject*)> find = [&](GameObject* o) -> GameObject* {
            if (!o->activeSelf()) return nullptr;
            if (matches(o)) return o;
            for (auto& c : o->children())
                if (auto* f = find(c.get())) return f;
            return nullptr;
        };
        for (GameObject* root : World::Get().Roots())
            if ((target = find(root))) break;
    }
    if (!target || !target->activeInHierarchy()) {
        error = "no active object named " + name;
        return false;
    }
    Rect r = target->transform().rect();
    // The rectangle is in the target's own space, while queued pointer positions are in layout
    // space.
    Vec2 centre = target->transform().LocalToLayout().Apply(r.Center());
    Input::QueuePointer(Input::PointerAction::Down, centre);
    // The press gets a frame of its own, so that it is handled before the release arrives.
    Frames(1);
    Input::QueuePointer(Input::PointerAction::Up, centre);
    Frames(1);
    return true;
}

// Indexes the arguments without testing their count and reads numbers with functions that throw,
// so commands must arrive already checked. Input commands only queue events; the frame that
// follows is what delivers them.
bool Runner::Execute(const ScriptCommand& cmd, std::string& error) {
    const std::string& c = cmd.name;
    const auto& a = cmd.args;
    if (c == "wait") {
        // The 1e-9 of slack absorbs rounding in the summed frame times: waiting until 3.0, a clock
        // at 2.9999999995 counts as there and no extra frame is run.
        double until = Time::unscaledTime() + std::stod(a[0]);
        while (Time::unscaledTime() < until - 1e-9 && !Engine::Get().quitRequested()) Frames(1);
    } else if (c == "frames") {
        Frames(static_cast<int>(std::stod(a[0])));
    } else if (c == "tap") {
        Input::QueuePointer(Input::PointerAction::Down, ReferencePoint(cmd));
        Frames(1);
        Input::QueuePointer(Input::PointerAction::Up, ReferencePoint(cmd));
        Frames(1);
    } else if (c == "down" || c == "move") {
        Input::QueuePointer(c == "down" ? Input::PointerAction::Down : Input::PointerAction::Move, ReferencePoint(cmd));
        Frames(1);
    } else if (c == "up") {
        // The command has no coordinates of its own, so the release happens wherever the pointer
        // is now.
        Input::QueuePointer(Input::PointerAction::Up, Input::pointerPosition());
        Frames(1);
    } else if (c == "swipe") {
        return m_bridge.Swipe(a[0], &error);
    } else if (c == "type") {
        // One letter a frame, as a quick typist would, then Enter.
        for (char letter : a[0]) {
            Input::QueueText(std::string(1, letter));
            Frames(1);
        }
        Input::QueueKey(KeyCode::Return);
        Frames(1);
    } else if (c == "key") {
        const std::optional<ScriptKey> key = ScriptKeyName(a[0]);
        if (!key) {
            error = "unknown key " + a[0];
            return false;
        }
        // Letters are queued as text, the other kinds as key presses.
        switch (key->kind) {
            case ScriptKey::Kind::Backspace: Input::QueueKey(KeyCode::Backspace); break;
            case ScriptKey::Kind::Enter: Input::QueueKey(KeyCode::Return); break;
            case ScriptKey::Kind::Escape: Input::QueueKey(KeyCode::Escape); break;
            case ScriptKey::Kind::Letter: Input::QueueText(std::string(1, key->letter)); break;
        }
        Frames(1);
    } else if (c == "click") {
        return ClickObject(a[0], error);
    } else if (c == "back") {
        Input::QueueKey(KeyCode::Escape);
        Frames(1);
    } else if (c == "home") {
        if (!m_bridge.Home(&error)) return false;
        Frames(1);
    } else if (c == "play") {
        // Any word but "daily" selects the cross mode. "play cross 12" passes level "12", and
        // "play cross" passes an empty level.
        bool ok = a[0] == "daily" ? m_bridge.PlayDaily(&error) : m_bridge.PlayCross(a.size() > 1 ? a[1] : "", &error);
        if (!ok) return false;
        Frames(1);
    } else if (c == "netidle") {
        // Headless frames outrun real time; a script that checks network results waits for the answers.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The limit is measured on the steady clock, so a fixed or skipped game clock cannot
        // stretch or cut it. Frames keep running meanwhile, and the 1 ms sleep leaves the requests
        // real time to finish.
        while (HttpClient::Get().PendingCount() > 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                error = "requests still pending after 10 s";
                return false;
            }
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more frame after the count reaches zero, so the game can act on the last answers
        // before the next command.
        Frames(1);
    } else if (c == "background") {
        Engine::Get().SetFocus(false);
    } else if (c == "foreground") {
        Engine::Get().SetFocus(true);
    } else if (c == "clock") {
        // The first character is a prefix and is dropped: "+90" passes 90 to Clock::Skip.
        Clock::Skip(std::stod(a[0].substr(1)));
    } else if (c == "pref") {
        // "get" prints NAME=VALUE, with nothing after the sign for a missing key. Any other word
        // stores: the arguments are then the key, the type and the value.
        if (a[0] == "get") {
            std::cout << a[1] << "=" << Prefs::Get().GetAsText(a[1]).value_or("") << std::endl;
        } else if (!Prefs::Get().SetFromText(a[1], a[2], a[3])) {
            error = "cannot store '" + a[3] + "' as " + a[2];
            return false;
        }
    } else if (c == "resize") {
        if (!Engine::Get().Resize(std::stoi(a[0]), std::stoi(a[1]), &error)) return false;
        Frames(1);
    } else if (c == "screenshot") {
        // The folder is made first, so a script can name one that does not exist yet.
        if (!MakeParent(a[0], error)) return false;
        return Engine::Get().Screenshot(a[0], &error);
    } else if (c == "state") {
        // Stored values and catalogue texts may hold bytes that are not UTF-8: they become U+FFFD, so the dump
        // is always valid JSON.
        return WriteText(a[0], State().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace), error);
    } else if (c == "quit") {
        m_bridge.Quit();
        Frames(1);
    }
    return true;
}

nlohmann::ordered_json Runner::State() const {
    // The ordered JSON type keeps keys in the order they are added here, which makes dumps easy to
    // compare as text.
    nlohmann::ordered_json j;
    Scene* scene = World::Get().activeScene();
    // Null while no scene is active.
    j["scene"] = scene ? nlohmann::ordered_json(scene->name()) : nlohmann::ordered_json(nullptr);
    // Rounded to milliseconds: 1.23456 becomes 1.235.
    j["time"] = std::round(Time::time() * 1000.0) / 1000.0;
    j["now"] = Clock::FormatIso(Clock::NowSeconds());
    j["panels"] = m_bridge.Panels();
    j["messages"] = Journal::Messages();
    j["sounds"] = Journal::Sounds();
    j["events"] = Journal::Events();
    j["player"] = m_bridge.Player();
    j["board"] = m_bridge.Board();
    j["daily"] = m_bridge.Daily();
    j["ads"] = LocalAdNetwork::DumpState();
    j["texts"] = VisibleTexts();
    j["screen"] = {{"width", Screen::width()}, {"height", Screen::height()}};
    j["buttons"] = VisibleButtons();
    nlohmann::ordered_json net = nlohmann::ordered_json::array();
    for (const NetJournal::Entry& e : NetJournal::Entries())
        net.push_back({{"method", e.method}, {"path", e.path}, {"status", e.status}});
    j["net"] = std::move(net);
    return j;
}

namespace {
// The pixel rectangle (origin top-left, y down) a layout-space rectangle covers on screen, cut to its clip.
std::optional<Rect> OnScreen(const UiSystem::Item& item, Rect local) {
    // The bounds start inside out, so the first corner replaces both. All four corners are mapped
    // because a rotating or flipping matrix can make any of them the extreme one.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 corner : {Vec2{local.x, local.y}, Vec2{local.x + local.w, local.y}, Vec2{local.x, local.y + local.h},
                        Vec2{local.x + local.w, local.y + local.h}}) {
        Vec2 p = item.matrix.Apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (item.clip) {
        lo = {std::max(lo.x, item.clip->x), std::max(lo.y, item.clip->y)};
        hi = {std::min(hi.x, item.clip->x + item.clip->w), std::min(hi.y, item.clip->y + item.clip->h)};
        // Touching edges count as hidden: a rectangle spanning x 0 to 100 under a clip starting at
        // 100 leaves no width.
        if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
    }
    // Layout y grows upwards and pixel y downwards, so the top-left pixel comes from the lowest x
    // and the highest y.
    Vec2 tl = Screen::LayoutToPixel({lo.x, hi.y}), br = Screen::LayoutToPixel({hi.x, lo.y});
    return Rect{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
}

Rect Union(const Rect& a, const Rect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    // Sizes are taken from the far edges: {0, 0, 10, 10} with {20, 5, 10, 10} gives {0, 0, 30,
    // 15}.
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

nlohmann::ordered_json RectJson(const Rect& r) {
    // Keeps one decimal, so 12.34 becomes 12.3.
    auto round = [](float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; };
    return {round(r.x), round(r.y), round(r.w), round(r.h)};
}
} // namespace

nlohmann::ordered_json Runner::VisibleTexts() {
    constexpr size_t kMaxTexts = 300;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const auto& items = UiSystem::Get().items();
    // Items are in drawing order; the dump lists what the player sees first, front to back.
    for (auto it = items.rbegin(); it != items.rend() && list.size() < kMaxTexts; ++it) {
        // The cast gives null both for other graphics and for one that is gone, so the next test
        // skips either.
        auto* text = dynamic_cast<Text*>(it->graphic.Get());
        // The item's alpha and the text's own colour multiply: 0.5 with 0.01 gives 0.005, which
        // counts as invisible.
        if (!text || text->text().empty() || it->alpha * text->color.a <= 0.01f) continue;
        if (it->clip && (it->clip->w <= 0 || it->clip->h <= 0)) continue;
        // The letters' own extent: a label's box is often wider than what it says.
        std::optional<Rect> ink;
        for (const Text::CharInfo& ch : text->Characters()) {
            // Spaces and empty glyph boxes would widen the extent without showing anything.
            if (ch.ch == U' ' || ch.rect.w <= 0 || ch.rect.h <= 0) continue;
            ink = ink ? Union(*ink, ch.rect) : ch.rect;
        }
        // A text of spaces alone has no ink; it stays in the list with a null rect, unlike one
        // that was clipped away.
        std::optional<Rect> shown = ink ? OnScreen(*it, *ink) : std::nullopt;
        if (ink && !shown) continue;  // scrolled out of its viewport
        nlohmann::ordered_json entry{{"name", text->gameObject().name()}, {"text", text->text()}};
        entry["rect"] = shown ? RectJson(*shown) : nlohmann::ordered_json(nullptr);
        list.push_back(std::move(entry));
    }
    return list;
}

nlohmann::ordered_json Runner::VisibleButtons() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const auto& items = UiSystem::Get().items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        // Unlike the texts, buttons also need an item that blocks raycasts, since a pointer would
        // pass through the others.
        if (!g || it->alpha <= 0.01f || !it->blocksRaycasts) continue;
        // Looks only on the graphic's own object, so a label on a child object does not list its
        // button a second time.
        auto* button = g->gameObject().GetComponent<Button>();
        if (!button || !button->isActiveAndEnabled()) continue;
        std::optional<Rect> shown = OnScreen(*it, g->transform().rect());
        if (!shown) continue;
        list.push_back({{"name", g->gameObject().name()}, {"rect", RectJson(*shown)}});
    }
    return list;
}

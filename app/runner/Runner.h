#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/Options.h"
#include "app/runner/Script.h"

class GameBridge;

/// Exit statuses of the executable.
enum ExitStatus { kExitOk = 0, kExitStartFailed = 1, kExitUsage = 2, kExitCommandFailed = 3 };

/// Starts the engine and the game from the options and runs the player's loop or a script.
class Runner final {
public:
    Runner(Options options, GameBridge& bridge) : m_options(std::move(options)), m_bridge(bridge) {}
    int Run();

    /// The state dump of the automation contract.
    [[nodiscard]] nlohmann::ordered_json State() const;
    /// The texts on screen, front to back: {"name", "text", "rect": [x, y, w, h]} with the letters' extent in
    /// screen pixels (origin top-left), cut to any scroll viewport; at most 300.
    [[nodiscard]] static nlohmann::ordered_json VisibleTexts();
    /// The buttons a pointer can reach, front to back: {"name", "rect": [x, y, w, h]} in screen pixels.
    [[nodiscard]] static nlohmann::ordered_json VisibleButtons();

private:
    bool Start(std::string& error);
    int RunScript(const std::vector<ScriptCommand>& commands);
    /// Runs one command; false with `error` set when it failed.
    bool Execute(const ScriptCommand& cmd, std::string& error);
    void Frames(int n);
    bool ClickObject(const std::string& name, std::string& error);

    Options m_options;
    GameBridge& m_bridge;
};

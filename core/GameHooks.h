#pragma once
#include <functional>
#include <string>

/// The calls the application core makes into the game above it (data, boards, scenery, audio). The core
/// sits below them all, so the composition root fills these in at start-up; an empty hook does nothing.
struct GameHooks final {
    /// Starts the data services in their order (settings, player data, daily data, lives, net).
    std::function<void()> initStartupServices;
    /// Parses one level catalogue (the daily one when `daily`), during the loading screen.
    std::function<void(bool daily)> loadCatalogue;
    /// Chooses the cash-reward table, during the loading screen.
    std::function<void()> initCashConfig;
    /// The player's current crossword level, as stored.
    std::function<std::string()> currentLevel;
    /// Plays a sound effect by name.
    std::function<void(const std::string& name)> playEffect;
    /// Re-binds the scenery background after a scene load.
    std::function<void()> sceneChanged;
    /// Closes the local databases at exit.
    std::function<void()> closeDatabases;
    /// Stops the online services at exit (reports still being sent, the embedded server).
    std::function<void()> shutdownOnline;
    /// Hands a level to the crossword board of the scene just loaded.
    std::function<void(const std::string& level)> initCrossBoard;

    /// The process-wide hooks.
    [[nodiscard]] static GameHooks& Get() {
        static GameHooks hooks;
        return hooks;
    }
    /// Calls `hook` with `args` when it is set.
    template <class Hook, class... Args>
    static void Call(const Hook& hook, Args&&... args) {
        if (hook) hook(std::forward<Args>(args)...);
    }
};

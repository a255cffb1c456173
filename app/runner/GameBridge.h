#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// What the automation runner asks of the game. The engine-only build answers with failures and nulls;
/// the game supplies its own bridge.
class GameBridge {
public:
    virtual ~GameBridge() = default;

    /// Registers scenes and templates and loads the first scene (`scene` when given).
    virtual bool Boot(const std::string& scene, std::string* error) = 0;
    virtual bool Home(std::string* error) { return Unavailable("home", error); }
    virtual bool PlayCross(const std::string& level, std::string* error) {
        static_cast<void>(level);
        return Unavailable("play cross", error);
    }
    virtual bool PlayDaily(std::string* error) { return Unavailable("play daily", error); }
    /// Swipes WORD over the wheel; fails when a letter is not on it.
    virtual bool Swipe(const std::string& word, std::string* error) {
        static_cast<void>(word);
        return Unavailable("swipe", error);
    }
    /// Leaves as the player would.
    virtual void Quit();
    /// The panel stack, top first.
    [[nodiscard]] virtual std::vector<std::string> Panels() const { return {}; }
    [[nodiscard]] virtual nlohmann::json Player() const { return nullptr; }
    [[nodiscard]] virtual nlohmann::json Board() const { return nullptr; }
    /// The daily calendar in view, or null.
    [[nodiscard]] virtual nlohmann::json Daily() const { return nullptr; }

protected:
    static bool Unavailable(const std::string& what, std::string* error) {
        if (error) *error = what + ": the game does not provide this yet";
        return false;
    }
};

/// The bridge used when no game is linked in: only engine scenes such as the widget gallery.
class EngineOnlyBridge final : public GameBridge {
public:
    bool Boot(const std::string& scene, std::string* error) override;
};

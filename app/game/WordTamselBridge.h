#pragma once
#include "app/runner/GameBridge.h"

/// The automation bridge of the game: scenes, templates, scene switches and the panel stack.
class WordTamselBridge final : public GameBridge {
public:
    bool Boot(const std::string& scene, std::string* error) override;
    bool Home(std::string* error) override;
    bool PlayCross(const std::string& level, std::string* error) override;
    bool PlayDaily(std::string* error) override;
    void Quit() override;
    [[nodiscard]] std::vector<std::string> Panels() const override;
    [[nodiscard]] nlohmann::json Player() const override;
    bool Swipe(const std::string& word, std::string* error) override;
    [[nodiscard]] nlohmann::json Board() const override;
    [[nodiscard]] nlohmann::json Daily() const override;
};

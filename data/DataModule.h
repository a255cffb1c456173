#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "data/GameData.h"

/// One step of the cash-reward table: the amount paid when the player's balance level reaches `level`.
struct CashStep final {
    int level = 0;
    double amount = 0;
    [[nodiscard]] bool operator==(const CashStep&) const = default;
};

/// The read-only level catalogue, the daily puzzles and the cash-reward table.
class DataModule final : public Singleton<DataModule> {
public:
    /// Resource path of the main catalogue.
    static constexpr const char* kCommonGameDataPath = "CrossGameLevel/game_data_english";
    /// Resource path of the daily puzzles.
    static constexpr const char* kDailyGameDataPath = "DailyGameLevel/game_daily";
    /// Resource path of the cash-reward tables.
    static constexpr const char* kCashConfigPath = "CrossGameLevel/base";

    /// The main catalogue.
    GameData commonGameData;
    /// The daily puzzles: one level per day of the year.
    GameScenery dailyGameData;
    /// The cash-reward table, in file order.
    std::vector<CashStep> cashData;

    /// Parses and stores the main catalogue; a damaged text leaves it empty and logs why.
    void InitCommonGameData(std::string_view text, std::string_view source = kCommonGameDataPath);
    /// Parses and stores the daily puzzles; a damaged text leaves them empty and logs why.
    void InitDailyGameData(std::string_view text, std::string_view source = kDailyGameDataPath);

    /// The first country's sceneries (empty when there is no country).
    [[nodiscard]] const std::vector<GameScenery>& GetSceneryList() const;
    /// The first scenery of the first country whose lastLevel reaches the level number; null if none.
    [[nodiscard]] const GameScenery* GetScenery(std::string_view levelId) const;
    /// The first country's scenery with exactly that id; null for an empty, non-positive or unknown id.
    [[nodiscard]] const GameScenery* GetSceneryUseSceneryID(std::string_view sceneryId) const;
    /// The level record; a number past the catalogue gives its final level; null only when the catalogue is empty.
    [[nodiscard]] const GameLevel* GetGameLevel(std::string_view levelId, const GameScenery* inGameScenery) const;
    /// A main level and its scenery, ready to play.
    struct PlayableLevel {
        const GameScenery* scenery = nullptr;
        const GameLevel* level = nullptr;
        explicit operator bool() const { return scenery && level; }
    };
    /// The level to play for a stored level id: the catalogue's own level, or its final level (with that
    /// level's scenery) for an id past the end, below 1 or not a number; empty only for an empty catalogue.
    [[nodiscard]] PlayableLevel GetPlayableLevel(std::string_view levelId) const;
    /// The daily puzzle of a 1-based day of the year; null outside the list.
    [[nodiscard]] const GameLevel* GetDailyLevel(int level) const;
    /// The parsed grid layout; nullopt when empty or malformed.
    [[nodiscard]] std::optional<AnswerLayout> GetAnswerLayout(std::string_view shortString) const;
    /// The level's bonus words (empty pieces kept; an empty extra gives none).
    [[nodiscard]] std::vector<std::string> GetExtraWords(const GameLevel& gameLevel) const;

    /// First-run choice of the cash table from the resource; returns the version chosen (also passed on).
    int UpdateCashConfig(int version);
    /// Replaces the cash table with the pairs of a "level|amount|level|amount…" text.
    void InitCash(std::string_view cash);
    /// The first step whose level is at least `level`; (20000, 0) when there is none.
    [[nodiscard]] CashStep NextCash(int level) const;
    /// The amount paid exactly at this balance level, else 0.
    [[nodiscard]] double GetLevelCash(int LevelNum) const;
};

#pragma once

#include "tools/levelgen/Grid.h"
#include "tools/levelgen/Lexicon.h"
#include "tools/levelgen/Rng.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace levelgen {

/// What to generate.
struct GeneratorOptions {
    std::uint64_t seed = 1;
    /// Main levels.
    int levels = 3000;
    /// Daily puzzles.
    int dailyLevels = 366;
};

/// One puzzle.
struct GeneratedLevel {
    int level = 0;
    int sceneryId = 0;
    std::string letters;
    std::string aloneAnswer;
    AnswerLayout layout;
    std::vector<std::string> extra;
};

/// A run of levels sharing one background.
struct GeneratedScenery {
    int id = 0;
    std::string name;
    int themeId = 0;
    std::string bgColor;
    std::string enBgIndex;
    std::vector<GeneratedLevel> levels;
};

/// Everything the game ships as level content.
struct Catalogue {
    std::vector<GeneratedScenery> sceneries;
    GeneratedScenery daily;
};

/// The shape one level should have at its place in the difficulty curve.
struct LevelShape {
    int letters = 3;
    int minAnswers = 2;
    int targetAnswers = 2;
    int maxWidth = kMaxGridSize;
    int maxHeight = kMaxGridSize;
    /// Largest SCOWL size an answer other than the full-length word may come from.
    int maxRank = 35;
};

/// The difficulty curve: letters, answers and grid size for a main level number.
LevelShape MainShape(int level, Rng& rng);
/// The medium shape of daily puzzle number day (1-based).
LevelShape DailyShape(int day, Rng& rng);
/// How many levels each scenery holds, for a catalogue of levels levels.
std::vector<int> ScenerySizes(int levels);

/// Builds the catalogue from a lexicon.
class Generator final {
public:
    /// The lexicon must outlive the generator.
    Generator(const Lexicon& lexicon, GeneratorOptions options);

    /// Runs the whole generation; false with a message when the word lists run dry.
    bool Generate(Catalogue* out, std::string* error);

    /// One level from a letter key (sorted letters) and a shape; nothing when no good grid exists.
    [[nodiscard]] std::optional<GeneratedLevel> BuildLevel(const std::string& key, const LevelShape& shape,
                                                           const std::vector<std::string>& forcedAnswers = {});

private:
    struct Pool {
        std::vector<std::string> keys;
        std::size_t next = 0;
    };
    void BuildPools();
    std::optional<GeneratedLevel> TutorialLevel();
    std::optional<GeneratedLevel> NextLevel(const LevelShape& shape);
    [[nodiscard]] bool IsRecentShape(const std::string& shape) const;
    void RememberShape(std::string shape);
    std::optional<AnswerLayout> BuildLayout(const std::vector<std::string>& priority, const LevelShape& shape);

    const Lexicon& m_lexicon;
    GeneratorOptions m_options;
    Rng m_rng;
    std::vector<Pool> m_pools;
    std::set<std::string> m_usedKeys;
    /// Outlines of the last few levels, so consecutive grids look different.
    std::deque<std::string> m_recentShapes;
};

/// The main catalogue as JSON text (one level per line).
std::string MainCatalogueJson(const Catalogue& catalogue);
/// The daily puzzles as JSON text (one level per line).
std::string DailyCatalogueJson(const Catalogue& catalogue);
/// The cash-reward table: two versions separated by "#".
std::string CashTable();
/// Writes CrossGameLevel/game_data_english.json, CrossGameLevel/base.txt and DailyGameLevel/game_daily.json.
bool WriteCatalogue(const Catalogue& catalogue, const std::string& dir, std::string* error);

} // namespace levelgen

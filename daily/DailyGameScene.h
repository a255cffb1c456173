#pragma once

namespace eng {
class Scene;
}
class DailyWordRegion;

/// Builds the "DailyGame" scene: the header (back, coin counter, lives, dictionary, cash), the calendar, and the
/// board group (star bar, grid, preview, wheel and side buttons) with the daily board bound to them.
class DailyGameScene final {
public:
    DailyGameScene() = delete;

    /// The scene builder registered under "DailyGame".
    static void Build(eng::Scene& scene);
    /// Builds the scene's objects in the active scene; returns the board (not started yet).
    static DailyWordRegion* BuildObjects();
    /// Registers the templates the scene's dialogs use.
    static void RegisterPrefabs();
};

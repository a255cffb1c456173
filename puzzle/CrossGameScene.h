#pragma once

namespace eng {
class Scene;
}
class WordRegion;

/// Builds the "CrossGame" scene: header (back, level title, coin counter, lucky spin, dictionary, cash), the grid,
/// the word preview and the wheel, the side buttons at both edges, and the crossword board bound to them.
class CrossGameScene final {
public:
    CrossGameScene() = delete;

    /// The scene builder registered under "CrossGame".
    static void Build(eng::Scene& scene);
    /// Builds the scene's objects in the active scene; returns the board (not started yet).
    static WordRegion* BuildObjects();
};

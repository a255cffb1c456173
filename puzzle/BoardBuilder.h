#pragma once
#include "engine/core/GameObject.h"
#include "puzzle/WordRegionBase.h"

/// Builds the standard scene parts of a board and registers the puzzle's templates.
class BoardBuilder final {
public:
    BoardBuilder() = delete;

    /// Registers "Prefabs/LetterCell", "Prefabs/LineWord", "Prefabs/PanLetter", "Prefabs/FlyLetter",
    /// "Prefabs/FlyExtraLetter" (once; later calls do nothing).
    static void RegisterPrefabs();

    /// Under a full-screen canvas object: the grid walls and container, the wheel with its tracker and
    /// painter, the preview, the flying-letter and effect layers, the shuffle and bonus-word buttons.
    /// Layout in reference units: grid 1000 x 820 centred at (0, 320), preview at (0, -160), wheel of 640
    /// centred at (0, -560), shuffle at the left edge and bonus words at the left edge above it.
    static BoardParts BuildParts(eng::GameObject* canvas);

    /// BuildParts, then a board of type `Board` on an object named "WordRegion", bound to the parts.
    template <class Board>
    static Board* Build(eng::GameObject* canvas) {
        RegisterPrefabs();
        BoardParts parts = BuildParts(canvas);
        eng::GameObject* go = eng::GameObject::Create("WordRegion", canvas);
        go->transform().Stretch();
        Board* board = go->AddComponent<Board>();
        board->BindParts(parts);
        return board;
    }
};

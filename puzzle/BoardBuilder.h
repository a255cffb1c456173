#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "puzzle/WordRegionBase.h"

class ButtonTouchEffect;
namespace eng {
class Text;
}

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

    /// Where the side buttons stand: x of the left and right columns (mirrored) and their size.
    static constexpr float kSideX = 450;
    static constexpr float kSideButton = 150;

    /// The button feedback of an object, adding a button and the feedback when it has none.
    static ButtonTouchEffect* Touch(eng::GameObject* go);
    /// A round button of `sprite` with `icon` on it, anchored at `anchor`.
    static eng::GameObject* RoundButton(const std::string& name, eng::GameObject* parent, const std::string& sprite,
                                        const std::string& icon, eng::Vec2 pos, float size,
                                        eng::Vec2 anchor = {0.5f, 0.5f});
    /// A small tag under a side button: a coin and a price, or a text alone.
    static eng::Text* Tag(eng::GameObject* button, const std::string& text, bool coin);
    /// The side columns every board has: watch-ad, bonus words and shuffle on the left, the three hints with
    /// their prices on the right; the wheel and preview in their places below `gridY` x `gridHeight`.
    static void BuildSideButtons(eng::GameObject* parent, BoardParts& parts, float gridY, float gridHeight);
    /// The chosen-cell hint's mask and cancel button; the grid's raised parent, the flights and effects stay above.
    static void BuildHintMask(eng::GameObject* parent, BoardParts& parts);
    /// Lets the cancel button of the chosen-cell hint cancel it on `board`.
    template <class Board>
    static void BindCancel(Board* board, eng::GameObject* cancel) {
        eng::Ref<Board> target(board);
        BindCancelAction(cancel, [target] {
            if (target) target->CancelCustomHint();
        });
    }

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

private:
    static void BindCancelAction(eng::GameObject* cancel, std::function<void()> action);
};

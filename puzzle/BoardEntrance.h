#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

class WordRegionBase;
namespace eng {
class GameObject;
} // namespace eng

/// The board's entrance and exit: the side buttons slide between their resting places and off screen, the
/// wheel grows or shrinks, and the cells pop in or away column by column.
class BoardEntrance final {
public:
    explicit BoardEntrance(WordRegionBase& board) : m_board(board) {}

    /// Records the side buttons' resting places and moves them (and the coin counter) off screen.
    void ParkButtons();
    /// Side buttons slide in, the wheel grows, the cells pop in by columns; `Callback` ends the entrance.
    eng::Routine Show(bool isFromComplete, std::function<void()> Callback);
    /// Side buttons slide out, the wheel shrinks, the cells pop away by columns; `Callback` at the end.
    eng::Routine Close(bool IsToComplete, std::function<void()> Callback);
    /// Stops a running exit and starts the exit towards the complete screen.
    void RestartExitToComplete(std::function<void()> Callback);

private:
    eng::Routine PopColumns(bool show);

    struct ButtonRest {
        eng::Ref<eng::GameObject> button;
        eng::Vec2 rest;
        eng::Vec2 away;
    };
    WordRegionBase& m_board;
    std::vector<ButtonRest> m_buttonRests;
    eng::RoutineHandle m_exitRoutine;
    eng::SequencePtr m_exitSequence;
};

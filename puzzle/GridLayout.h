#pragma once
#include "data/GameData.h"
#include "engine/core/Math.h"

namespace eng {
class RectTransform;
} // namespace eng

/// The grid's geometry: square cells of one size with a fixed gap, the grid centred in its container and
/// each word placed at its first letter's cell.
class GridLayout final {
public:
    GridLayout() = delete;

    /// Gap between neighbouring cells as a fraction of the cell size.
    static constexpr float SpaceScale = 0.06f;
    /// The cell size never exceeds this.
    static constexpr float kMaxCellSize = 160;

    /// The largest cell size that fits `rows` x `cols` cells into `container` (at most kMaxCellSize).
    [[nodiscard]] static float CellSize(eng::Vec2 container, int rows, int cols);
    /// Anchors `lineWord` at the container's top left, at the cell of the answer's first letter.
    static void PlaceWord(const AnswerInfo& answerInfo, eng::RectTransform& lineWord, eng::Vec2 container, float cellSize,
                          int rows, int cols);
};

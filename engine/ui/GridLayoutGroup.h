#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace eng {

/// Space kept free inside a layout group's rectangle, in layout units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Places the active children in a grid of equal cells, every frame before drawing.
class GridLayoutGroup final : public Component, public ILayoutController {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    /// The direction cells fill first.
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    /// Columns (FixedColumnCount) or rows (FixedRowCount).
    int constraintCount = 2;
    /// Where the block of cells sits when it is smaller than the padded rectangle.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Sizes this rectangle to the cells it holds (scroll contents). With a fixed column or row count both
    /// axes fit; with Flexible only the axis the lines stack along (height for a horizontal start axis).
    bool fitContent = false;

    /// Columns and rows the current children take.
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] int rows() const { return m_rows; }
    /// Places the children now (the layout pass calls it every frame).
    void LayoutChildren() override;

private:
    int m_columns = 0;
    int m_rows = 0;
};

} // namespace eng

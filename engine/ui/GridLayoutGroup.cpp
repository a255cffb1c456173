/*
 * Arranges the active children in a grid of equal cells. One call runs in a fixed order: collect
 * the children, choose column and row counts, optionally resize the own rectangle to them, then
 * write anchors, size and position into each child. The resize comes before placement because
 * alignment depends on the space left over in the final rectangle.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

namespace {

// Rounds up: 7 cells in lines of 3 give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

/// Cells that fit along an axis of `space` free units (at least one).
int Fitting(float space, float cell, float gap) {
    // A pitch of zero or less cannot be divided by, so one cell is assumed.
    if (cell + gap <= 0) return 1;
    // The last cell needs no gap after it, so one gap is added to the space first: 320 units with
    // cell 100 and gap 10 give 330 / 110 = 3 cells. The small extra keeps an exact fit from
    // rounding down to one fewer.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}

}  // namespace

void GridLayoutGroup::LayoutChildren() {
    GameObject& self = gameObject();
    std::vector<GameObject*> items;
    for (auto& child : self.children())
        if (child->activeSelf() && !child->IsDestroying()) items.push_back(child.get());
    int n = static_cast<int>(items.size());
    RectTransform& rt = transform();
    Rect r = rt.rect();
    float padH = padding.left + padding.right, padV = padding.top + padding.bottom;

    int countX = 1, countY = 1;
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            countX = count;
            countY = std::max(1, CeilDiv(n, countX));
            break;
        case Constraint::FixedRowCount:
            countY = count;
            countX = std::max(1, CeilDiv(n, countY));
            break;
        case Constraint::Flexible:
            // The lines run across the rectangle and stack as far as they need to.
            if (startAxis == Axis::Horizontal) {
                countX = Fitting(r.w - padH, cellSize.x, spacing.x);
                countY = std::max(1, CeilDiv(n, countX));
            } else {
                countY = Fitting(r.h - padV, cellSize.y, spacing.y);
                countX = std::max(1, CeilDiv(n, countY));
            }
            break;
    }

    // Wrapping uses the unclamped count, while the actual counts below shrink to the cells in use.
    // Two children with five fixed columns wrap at 5 but form a block 2 wide, which is what gets
    // aligned.
    int perLine = startAxis == Axis::Horizontal ? countX : countY;
    int actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        actualX = std::clamp(countX, 1, std::max(1, n));
        actualY = std::clamp(countY, 1, std::max(1, CeilDiv(n, perLine)));
    } else {
        actualY = std::clamp(countY, 1, std::max(1, n));
        actualX = std::clamp(countX, 1, std::max(1, CeilDiv(n, perLine)));
    }
    m_columns = n > 0 ? actualX : 0;
    m_rows = n > 0 ? actualY : 0;

    if (fitContent) {
        auto extent = [](int cells, float cell, float gap) {
            return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.f;
        };
        // A flexible grid derives its cells per line from this axis, so fitting it would feed the
        // result back into the next pass.
        bool fitW = constraint != Constraint::Flexible || startAxis == Axis::Vertical;
        bool fitH = constraint != Constraint::Flexible || startAxis == Axis::Horizontal;
        Vec2 size = rt.size();
        if (fitW) size.x = padH + extent(m_columns, cellSize.x, spacing.x);
        if (fitH) size.y = padV + extent(m_rows, cellSize.y, spacing.y);
        rt.SetSize(size);
        r = rt.rect();
    }
    // Leaves only after the fit, so an emptied grid still shrinks to its padding.
    if (n == 0) return;

    Vec2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                  static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    int align = static_cast<int>(childAlignment);
    // The anchor value splits into column and row: 5 gives 5 % 3 = 2, so 1.0 (right), and 5 / 3 =
    // 1, so 0.5 (middle).
    float alignX = static_cast<float>(align % 3) * 0.5f, alignY = static_cast<float>(align / 3) * 0.5f;
    // Offsets from the rectangle's top-left corner, y downwards.
    float startX = padding.left + (r.w - padH - required.x) * alignX;
    float startY = padding.top + (r.h - padV - required.y) * alignY;
    int corner = static_cast<int>(startCorner);
    bool flipX = corner % 2 == 1, flipY = corner / 2 == 1;

    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % perLine;
            py = i / perLine;
        } else {
            px = i / perLine;
            py = i % perLine;
        }
        // Mirrors within the cells in use, so a partly filled line starts from the chosen corner:
        // in 3 columns, column 0 becomes 2.
        if (flipX) px = actualX - 1 - px;
        if (flipY) py = actualY - 1 - py;
        RectTransform& c = items[static_cast<size_t>(i)]->transform();
        // Both anchors sit on the parent's top-left corner, which makes sizeDelta the child's full
        // size.
        c.anchorMin = c.anchorMax = {0, 1};
        c.sizeDelta = cellSize;
        float x = startX + (cellSize.x + spacing.x) * static_cast<float>(px);
        float y = startY + (cellSize.y + spacing.y) * static_cast<float>(py);
        // The position is that of the pivot, and y is negated because offsets here grow downwards.
        // A 100 unit cell at offset 0 with a centred pivot lands at (50, -50).
        c.anchoredPosition = {x + cellSize.x * c.pivot.x, -(y + cellSize.y * (1 - c.pivot.y))};
    }
}

} // namespace eng

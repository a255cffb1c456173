/*
 * Checks where a GridLayoutGroup puts its children and how large it makes its own rectangle. The
 * fixture makes a grid with unequal padding on its four sides, so a mixed-up side shows in the
 * numbers. Tests change the grid's fields, run a frame to let the layout happen, and then measure
 * cells from the grid's top-left corner. The expected values are written as sums of padding, cell
 * size and spacing.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {

class GridLayoutGroupTest : public EngineTest {
protected:
    /// A 500 x 400 grid of 100 x 50 cells, 10 apart, padding 5/15/20/25 (left, right, top, bottom).
    void SetUp() override {
        EngineTest::SetUp();
        root = Root("Grid");
        root->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {500, 400});
        grid = root->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->padding = {5, 15, 20, 25};
    }
    // Children are named by index and appended to items, so items[i] is the i-th child in layout
    // order.
    void AddChildren(int n) {
        for (int i = 0; i < n; ++i) items.push_back(GameObject::Create(std::to_string(i), root));
    }
    /// Top-left corner of a child's cell, relative to the grid's top-left corner, y downwards.
    Vec2 Cell(int i) const {
        Rect g = root->transform().LayoutBounds();
        Rect c = items[static_cast<size_t>(i)]->transform().LayoutBounds();
        // Layout y grows upwards and a Rect starts at its lower edge, so the top is y + h;
        // subtracting the child's top from the grid's gives a distance downwards.
        return {c.x - g.x, (g.y + g.h) - (c.y + c.h)};
    }
    GameObject* root = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<GameObject*> items;
};

}  // namespace

TEST_F(GridLayoutGroupTest, ConstraintsPlaceCellsRowByRow) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        int children;
        int columns, rows;
    };
    // Flexible: (500 - 20 + 10) / 110 = 4 columns.
    const Case cases[] = {
        {GridLayoutGroup::Constraint::Flexible, 0, 6, 4, 2},
        {GridLayoutGroup::Constraint::FixedColumnCount, 3, 7, 3, 3},
        {GridLayoutGroup::Constraint::FixedRowCount, 2, 5, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        for (GameObject* o : items) GameObject::Destroy(o);
        items.clear();
        // Runs a frame between destroying the old children and creating the new ones, so that one
        // case's children do not count in the next.
        Frames(1);
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        AddChildren(c.children);
        Frames(1);
        EXPECT_EQ(grid->columns(), c.columns);
        EXPECT_EQ(grid->rows(), c.rows);
        for (int i = 0; i < c.children; ++i) {
            SCOPED_TRACE(i);
            // A column step is 100 + 10 and a row step 50 + 10. In the three-column case child 6
            // has column 6 % 3 = 0 and row 6 / 3 = 2, which gives (5, 140).
            Vec2 want{5 + 110.f * static_cast<float>(i % c.columns), 20 + 60.f * static_cast<float>(i / c.columns)};
            EXPECT_NEAR(Cell(i).x, want.x, 1e-3);
            EXPECT_NEAR(Cell(i).y, want.y, 1e-3);
            EXPECT_EQ(items[static_cast<size_t>(i)]->transform().size(), (Vec2{100, 50}));
        }
    }
}

TEST_F(GridLayoutGroupTest, InactiveChildrenLeaveNoGap) {
    AddChildren(3);
    items[1]->SetActive(false);
    Frames(1);
    // The third child moves up into the second cell, one step of 110 from the left padding.
    EXPECT_NEAR(Cell(2).x, 5 + 110, 1e-3);
}

TEST_F(GridLayoutGroupTest, CornerAxisAndAlignment) {
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    AddChildren(3);
    grid->startCorner = GridLayoutGroup::Corner::LowerRight;
    Frames(1);
    // Two rows: the first child sits at the right of the bottom row.
    EXPECT_NEAR(Cell(0).x, 5 + 110, 1e-3);
    // The bottom row is the second row of the block, 80 below the top, not the lower edge of the
    // 400 high rectangle: the corner changes the filling order while the block stays at the upper
    // left.
    EXPECT_NEAR(Cell(0).y, 20 + 60, 1e-3);
    EXPECT_NEAR(Cell(2).x, 5 + 110, 1e-3);
    EXPECT_NEAR(Cell(2).y, 20, 1e-3);

    grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
    grid->startAxis = GridLayoutGroup::Axis::Vertical;
    // constraintCount is still 2 but now means rows, so child 1 lands below child 0.
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    Frames(1);
    EXPECT_NEAR(Cell(1).x, 5, 1e-3) << "vertical start axis fills columns first";
    EXPECT_NEAR(Cell(1).y, 20 + 60, 1e-3);

    grid->startAxis = GridLayoutGroup::Axis::Horizontal;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->childAlignment = TextAnchor::MiddleCenter;
    Frames(1);
    // Block 210 x 110 centred in the padded 480 x 355 area.
    EXPECT_NEAR(Cell(0).x, 5 + (480 - 210) / 2.f, 1e-3);
    // The free space is split evenly: 5 + 135 = 140 across and 20 + 122.5 = 142.5 down.
    EXPECT_NEAR(Cell(0).y, 20 + (355 - 110) / 2.f, 1e-3);
}

TEST_F(GridLayoutGroupTest, FitContentSizesTheRectangle) {
    // Starts with a height of 10, less than the padding alone, so the height checked below can
    // only come from fitting.
    root->transform().SetAnchoredRect({0.5f, 1}, {0, 0}, {500, 10}, {0.5f, 1});
    grid->fitContent = true;
    AddChildren(9);
    Frames(1);
    // Flexible: width stays, height fits 3 rows of 4, 4, 1.
    EXPECT_FLOAT_EQ(root->transform().size().x, 500);
    EXPECT_FLOAT_EQ(root->transform().size().y, 20 + 25 + 3 * 50 + 2 * 10);
    // The top edge stays put (pivot at the top), so the first cell keeps its place.
    EXPECT_NEAR(Cell(0).y, 20, 1e-3);

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    Frames(1);
    EXPECT_FLOAT_EQ(root->transform().size().x, 5 + 15 + 2 * 100 + 10);
    // Nine children in two columns need five rows, the last one half full: 45 + 250 + 40 = 335.
    EXPECT_FLOAT_EQ(root->transform().size().y, 20 + 25 + 5 * 50 + 4 * 10);

    for (GameObject* o : items) GameObject::Destroy(o);
    Frames(1);
    // With no rows there is no spacing to count either; a plain (rows - 1) * 10 would give 35.
    EXPECT_FLOAT_EQ(root->transform().size().y, 45) << "only the padding is left";
}

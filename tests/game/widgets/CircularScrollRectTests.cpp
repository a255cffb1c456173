/*
 * Tests the recycling lists in a view 1000 units high, using counts instead of pictures. Make
 * builds the view, content and cell template and installs a factory that counts every cell
 * created, while the Init callbacks record which rows get filled. Comparing these with the active
 * and pooled cells shows whether cells are reused while scrolling. The expanding list is also
 * checked for the strip that opens under a cell, and the plain one for entry positions, empty
 * lists and shrinking.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "widgets/CircularScrollRect.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

// Cell and spacing make a step of 110. 1000 / 110 is 9.09, rounded up to 10, so kOnScreen comes to
// 12.
constexpr float kView = 1000.f;
constexpr float kCell = 100.f;
constexpr float kSpacing = 10.f;
/// Cells that fit on the view at once, plus one partly shown at each end.
const int kOnScreen = static_cast<int>(std::ceil(kView / (kCell + kSpacing))) + 2;

/// A 600 x 1000 scroll view with a recycling list of 600 x 100 cells; fills are recorded.
class RecyclingListTest : public ScreensTest {
protected:
    // A template because the plain and the expanding list need the same set-up. Template cell,
    // spacing and factory are all set before the caller runs Init and ShowList.
    template <class List> List* Make() {
        eng::GameObject* root = eng::GameObject::Create("List", m_canvas);
        root->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {600, kView});
        root->AddComponent<eng::Image>()->color = eng::Color::Clear();
        root->AddComponent<eng::RectMask2D>();
        auto* scroll = root->AddComponent<eng::ScrollRect>();
        scroll->horizontal = false;
        eng::GameObject* content = eng::GameObject::Create("Content", root);
        content->transform().SetAnchoredRect({0, 1}, {0, 0}, {600, kView}, {0, 1});
        scroll->content = content;
        eng::GameObject* cell = eng::GameObject::Create("Template", root);
        cell->transform().SetAnchoredRect({0, 1}, {0, 0}, {600, kCell}, {0, 1});
        auto* list = root->AddComponent<List>();
        list->m_CellGameObject = cell;
        list->m_Spacing = kSpacing;
        list->m_CellFactory = [this](eng::GameObject* parent) {
            // Counts real creations only; a cell taken from the pool does not pass through here.
            ++m_created;
            return eng::GameObject::Create("Cell", parent);
        };
        return list;
    }
    int m_created = 0;
    std::vector<int> m_fills;
};

TEST_F(RecyclingListTest, AHundredThousandRowsNeverHoldMoreCellsThanFitOnScreen) {
    auto* list = Make<ExpandCircularScrollRect>();
    list->m_ExpandTipsHeight = 300;
    list->m_TipsSpacing = 10;
    int opened = 0;
    list->Init([&](eng::GameObject* cell, int index, bool needInit, bool isOpen, bool) {
        // A failed ASSERT leaves only this callback, not the test, and needs it to return void.
        ASSERT_NE(cell, nullptr);
        // The callback also reports state changes of cells already filled, so only calls that ask
        // for a fill are recorded.
        if (needInit) m_fills.push_back(index);
        if (isOpen) ++opened;
    });
    constexpr int kRows = 100'000;
    // The last argument is the row barred from opening; -1 bars none.
    list->ShowList(kRows, 0, false, -1);
    // 12 cells plus one gives 13 active at most. With the pooled ones the limit is 15.
    const int margin = kOnScreen + 1; // the open strip keeps one more cell below the view
    int most = list->ActiveCellCount();
    // Open a cell near the top, then scroll to the end in uneven steps.
    list->OnClickCell(3, true);
    EXPECT_TRUE(list->m_IsExpand);
    EXPECT_EQ(list->m_CurOpenIndex, 3);
    EXPECT_GT(opened, 0);
    RunSeconds(0.4);
    // Read after the strip has opened, since the strip adds to the content height.
    const float end = list->m_ContentHeight - kView;
    // 337 is three steps of 110 plus 7, so successive offsets cut the cells at different points.
    // The offsets reach about 11 million, where a float still holds whole numbers exactly.
    for (float offset = 0; offset < end; offset += 337.f) {
        list->SetScrollOffset(offset);
        most = std::max(most, list->ActiveCellCount());
        ASSERT_LE(list->ActiveCellCount() + list->PoolCount(), margin + 2) << "at " << offset;
    }
    // The loop stops short of the end, so the last position is set explicitly.
    list->SetScrollOffset(end);
    EXPECT_LE(most, margin);
    EXPECT_LE(m_created, margin + 2) << "cells are reused, not made per row";
    EXPECT_NE(list->CellOf(kRows - 1), nullptr) << "the last row shows at the end";
    EXPECT_EQ(list->m_MaxIndex, kRows - 1);
    // Every fill was for a row in the list, and the last screenful was filled.
    EXPECT_TRUE(std::all_of(m_fills.begin(), m_fills.end(), [](int i) { return i >= 0 && i < kRows; }));
    // Dividing by ten accepts any of the rows 99990 to 99999, as the fill order within the last
    // screenful is not fixed.
    EXPECT_EQ(m_fills.back() / 10, (kRows - 1) / 10);
}

TEST_F(RecyclingListTest, OpeningPushesTheFollowingCellsDownByTheStrip) {
    auto* list = Make<ExpandCircularScrollRect>();
    list->m_ExpandTipsHeight = 300;
    list->m_TipsSpacing = 20;
    list->Init([](eng::GameObject*, int, bool, bool, bool) {});
    // Row 7 is the barred one, tapped at the end of the test.
    list->ShowList(50, 0, false, 7);
    // Position and height are taken while everything is closed, as the base for the shifts below.
    const float before = list->CulCellPosition(4).y;
    const float height = list->m_ContentHeight;
    list->OnClickCell(2, true);
    RunSeconds(0.4);
    // The strip of 300 with 20 above and below replaces the usual gap of 10, so the cells after it
    // move 330. Down is negative y.
    EXPECT_FLOAT_EQ(list->CellOf(4)->transform().anchoredPosition.y, before - (300 + 2 * 20 - kSpacing));
    EXPECT_FLOAT_EQ(list->CellOf(1)->transform().anchoredPosition.y, list->CulCellPosition(1).y) << "cells above stay";
    // The content grows by 320, the strip plus one spacing, which is not the 330 the cells move.
    EXPECT_FLOAT_EQ(list->m_ContentHeight, height + 320);
    list->OnClickCell(2, false);
    EXPECT_FALSE(list->m_IsExpand) << "tapping the open cell closes it";
    list->OnClickCell(7, true);
    EXPECT_FALSE(list->m_IsExpand) << "the barred cell never opens";
}

TEST_F(RecyclingListTest, EmptyShortAndOutOfRangeListsFollowTheirRules) {
    auto* list = Make<CircularScrollRect>();
    list->Init([&](eng::GameObject*, int index) { m_fills.push_back(index); });
    list->ShowList(300, 120);
    const float offset = list->ScrollOffset();
    EXPECT_FLOAT_EQ(offset, 119 * (kCell + kSpacing)) << "scrolled to the line before the entry";
    const int cells = list->ActiveCellCount();
    list->ShowList(0, 5);
    EXPECT_EQ(list->ActiveCellCount(), cells) << "an empty list changes nothing";
    EXPECT_FLOAT_EQ(list->ScrollOffset(), offset);

    list->ShowList(300, 5000);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), list->m_ContentHeight - kView) << "clamped to the last entry";
    list->ShowList(300, -4);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0.f);

    // Shrinking pools the removed entries; kept cells are not filled again.
    m_fills.clear();
    // The view is at the top, so rows 0 to 2 already have cells and are kept as they are. Clearing
    // the record first makes any refill visible.
    list->ShowList(3, 0);
    EXPECT_EQ(list->ActiveCellCount(), 3);
    EXPECT_TRUE(m_fills.empty());
    EXPECT_FLOAT_EQ(list->m_ContentHeight, kView) << "a short list is as tall as the view";
    // Three rows need only about 330 units, but the content stays at the view's 1000, so the
    // greatest possible offset is 0.
    list->SetScrollOffset(500);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0.f) << "and does not scroll";
}

} // namespace

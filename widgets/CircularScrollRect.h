#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class ScrollRect;
} // namespace eng

/// Scroll direction of a recycling list.
enum class e_Direction { Horizontal = 0, Vertical = 1 };

/// A recycling list on a scroll view: only the cells inside the visible area exist; cells that scroll out go
/// to a pool and come back filled for the entries that scroll in. Per frame it costs O(visible cells): the
/// visible entries are found by searching the (monotone) cell positions, never by walking the list, and it
/// keeps nothing per entry.
class CircularScrollRect : public eng::Component {
public:
    /// Fills a cell for an entry: (cell object, entry index).
    using FillCallback = std::function<void(eng::GameObject*, int)>;
    /// Builds one new cell under the content (the pool asks only when it has no spare cell).
    using CellFactory = std::function<eng::GameObject*(eng::GameObject* content)>;

    // Settings.
    float m_Spacing = 0;
    /// The cell template: measured for the cell size and hidden at Init.
    eng::Ref<eng::GameObject> m_CellGameObject;
    CellFactory m_CellFactory;
    /// Cells per line across the scroll direction.
    int m_Row = 1;
    float Top = 0;
    float Bottom = 0;
    e_Direction m_Direction = e_Direction::Vertical;

    // Measured at Init.
    float m_CellObjectWidth = 0;
    float m_CellObjectHeight = 0;
    float m_PlaneWidth = 0;
    float m_PlaneHeight = 0;
    float m_ContentWidth = 0;
    float m_ContentHeight = 0;
    eng::Ref<eng::GameObject> m_Content;
    eng::Ref<eng::ScrollRect> m_ScrollRect;

    // State.
    bool m_isInited = false;
    bool m_IsInited = false;
    int m_MaxCount = -1;
    int m_MinIndex = -1;
    int m_MaxIndex = -1;
    bool m_IsClearList = false;

    /// Stores the fill callback and measures the view, the content and the template (once).
    void Init(FillCallback callback);
    /// Shows `num` entries scrolled to entry `index` (nothing for num <= 0).
    virtual void ShowList(int num, int index = 0);
    /// Fills every existing cell again (the data changed, the layout did not).
    virtual void UpdateList();
    /// Fills the cell of entry `index` - 1 again, if it exists.
    void UpdateCell(int index);

    /// The anchored position of entry `Index` inside the content (top-left origin, y down negative).
    [[nodiscard]] virtual eng::Vec2 CulCellPosition(int Index) const;
    /// Sets the content size for `num` entries.
    virtual void CulContentSize(int num);
    /// Whether a cell at main-axis anchored coordinate `pos` of entry `index` lies outside the visible range.
    [[nodiscard]] virtual bool IsOutRange(float pos, int index) const;

    /// Number of cell objects that exist for entries now.
    [[nodiscard]] int ActiveCellCount() const { return static_cast<int>(m_Cells.size()); }
    /// Number of spare cells in the pool.
    [[nodiscard]] int PoolCount() const { return static_cast<int>(m_Pool.size()); }
    /// The cell of entry `index`, or null.
    [[nodiscard]] eng::GameObject* CellOf(int index) const;
    /// Scroll offset along the scroll direction (0 at the start, growing as the list scrolls on).
    [[nodiscard]] float ScrollOffset() const;
    /// Moves the content to scroll offset `offset` (clamped to the content) and refreshes the cells.
    void SetScrollOffset(float offset);

    void OnDestroy() override;

protected:
    /// Fills one cell; the base passes (cell, index) to the callback.
    virtual void FuncCallback(int index, eng::GameObject* cell, bool isShowAni, bool needInit);
    /// The scroll view moved.
    virtual void ScrollRectListener(eng::Vec2 value);
    /// Extra distance past the view's ends in which cells are still kept (the expandable list's strip).
    [[nodiscard]] virtual float RangeSlack() const { return 0; }
    /// Main-axis distance of entry `index` from the content start.
    [[nodiscard]] float MainOffset(int index) const;
    /// Cell length along the scroll direction, and view length.
    [[nodiscard]] float CellLength() const;
    [[nodiscard]] float ViewLength() const;
    [[nodiscard]] float LineCount(int num) const;
    /// Main-axis anchored coordinate of a cell position (y for vertical lists, x for horizontal ones).
    [[nodiscard]] float MainOf(eng::Vec2 pos) const;
    /// Content offset along the main axis in the sign the range test uses (content y, or content x).
    [[nodiscard]] float ContentMain() const;
    /// Returns cells out of range to the pool and fills entries that came into range.
    void UpdateCheck();
    /// The candidate entries [first, last] around the view (empty when first > last).
    void VisibleCandidates(int& first, int& last) const;
    eng::GameObject* GetPoolsObj();
    void SetPoolsObj(eng::GameObject* cell);
    /// Places entry `index`'s cell (new from the pool when missing, then filled with needInit).
    void PlaceCell(int index, bool showAni);

    FillCallback m_FunCallback;
    std::vector<eng::Ref<eng::GameObject>> m_Pool;
    /// Entry index -> its cell, for the visible entries only.
    std::map<int, eng::Ref<eng::GameObject>> m_Cells;
    int m_ListenerId = -1;
};

/// A recycling list in which one cell can open a strip below it, pushing the following cells down.
class ExpandCircularScrollRect final : public CircularScrollRect {
public:
    /// Fills a cell: (cell, index, needInit, isOpen, isShowAni).
    using ExpandCallback = std::function<void(eng::GameObject*, int, bool, bool, bool)>;
    static constexpr float kMoveSeconds = 0.3f;

    float m_ExpandTipsHeight = 0;
    float m_TipsSpacing = 0;
    bool m_IsExpand = false;
    int m_CurOpenIndex = -1;
    int m_IndexNotCanOpen = -1;

    /// Stores the fill callback and initialises (one cell per line).
    void Init(ExpandCallback callback);
    /// Shows `num` entries scrolled to `index`, opening it when `isOpen` (never `IndexNotCanOpen`).
    void ShowList(int num, int index, bool isOpen, int IndexNotCanOpen);
    void ShowList(int num, int index = 0) override;
    /// A tap on entry `Index`: opens, moves or closes the strip and slides the cells to their places.
    void OnClickCell(int Index, bool isExpand);

    [[nodiscard]] eng::Vec2 CulCellPosition(int Index) const override;
    void CulContentSize(int num) override;
    [[nodiscard]] bool IsOutRange(float pos, int index) const override;

protected:
    void FuncCallback(int index, eng::GameObject* cell, bool isShowAni, bool needInit) override;
    [[nodiscard]] float RangeSlack() const override { return m_ExpandTipsHeight + m_TipsSpacing; }

private:
    ExpandCallback m_ExpandCallback;
};

/*
 * Shows a long list with just enough cells for the visible part. Init measures the template cell,
 * the view and the content; ShowList sizes the content, sets the scroll position and fills the
 * view; each scroll event then runs UpdateCheck, which returns cells that left to a pool and
 * places those that entered. Live cells are kept in a map by index, and positions are computed
 * from the index alone. The expanding variant overrides the position, content size and range
 * calculations to make room for one open strip, so these three must agree with each other.
 */
#include "widgets/CircularScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TweenShortcuts.h"

using namespace eng;

// ---- CircularScrollRect ----

void CircularScrollRect::Init(FillCallback callback) {
    // A repeated Init replaces the callback and leaves the measured sizes and the scroll listener
    // as they are.
    m_FunCallback = std::move(callback);
    if (m_isInited) return;
    ScrollRect* scroll = gameObject().GetComponent<ScrollRect>();
    m_ScrollRect = scroll;
    if (scroll) m_Content = scroll->content;
    if (GameObject* cell = m_CellGameObject.Get()) {
        // The template stays hidden and serves for measuring; the cells shown come from the pool
        // or the factory.
        cell->SetActive(false);
        RectTransform& rt = cell->transform();
        // The size is read before the anchors move and then written back, so re-anchoring does not
        // change it. With anchors and pivot at the top left, cells further down have a negative y.
        const Vec2 size = rt.size();
        rt.pivot = {0, 1};
        rt.anchorMin = {0, 1};
        rt.anchorMax = {0, 1};
        rt.sizeDelta = size;
        rt.anchoredPosition = {0, 0};
        m_CellObjectWidth = size.x;
        m_CellObjectHeight = size.y;
    }
    if (scroll) {
        const Vec2 view = scroll->viewRect().size();
        m_PlaneWidth = view.x;
        m_PlaneHeight = view.y;
    }
    if (GameObject* content = m_Content.Get()) {
        RectTransform& rt = content->transform();
        const Vec2 size = rt.size();
        rt.anchorMin = {0, 1};
        rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        rt.sizeDelta = size;
        rt.anchoredPosition = {0, 0};
        m_ContentWidth = size.x;
        m_ContentHeight = size.y;
    }
    if (scroll) {
        // This also drops listeners that others added to the scroll rect, so theirs must be added
        // after Init.
        scroll->onValueChanged.RemoveAllListeners();
        // The handle lets the listener do nothing once this component is gone.
        Ref<CircularScrollRect> self = this;
        m_ListenerId = scroll->onValueChanged.AddListener([self](Vec2 value) {
            if (CircularScrollRect* list = self.Get()) list->ScrollRectListener(value);
        });
    }
    m_isInited = true;
}

void CircularScrollRect::OnDestroy() {
    if (ScrollRect* scroll = m_ScrollRect.Get(); scroll && m_ListenerId >= 0) scroll->onValueChanged.RemoveListener(m_ListenerId);
    m_ListenerId = -1;
}

float CircularScrollRect::CellLength() const {
    return m_Direction == e_Direction::Vertical ? m_CellObjectHeight : m_CellObjectWidth;
}

float CircularScrollRect::ViewLength() const {
    return m_Direction == e_Direction::Vertical ? m_PlaneHeight : m_PlaneWidth;
}

float CircularScrollRect::LineCount(int num) const {
    // A row of zero or less counts as one. The division rounds up: 7 cells in rows of 3 need (7 +
    // 2) / 3 = 3 lines.
    const int row = std::max(1, m_Row);
    return static_cast<float>((num + row - 1) / row);
}

Vec2 CircularScrollRect::CulCellPosition(int Index) const {
    const int row = std::max(1, m_Row);
    const float line = static_cast<float>(Index / row);
    const float column = static_cast<float>(Index % row);
    if (m_Direction == e_Direction::Vertical)
        return {column * (m_CellObjectWidth + m_Spacing), -(Top + line * (m_CellObjectHeight + m_Spacing))};
    return {Top + line * (m_CellObjectWidth + m_Spacing), -column * (m_CellObjectHeight + m_Spacing)};
}

float CircularScrollRect::MainOf(Vec2 pos) const { return m_Direction == e_Direction::Vertical ? pos.y : pos.x; }

// Distance from the start of the content, positive in both directions. It must not shrink as the
// index grows, because VisibleCandidates bisects over it.
float CircularScrollRect::MainOffset(int index) const {
    const float main = MainOf(CulCellPosition(index));
    return m_Direction == e_Direction::Vertical ? -main : main;
}

void CircularScrollRect::CulContentSize(int num) {
    GameObject* content = m_Content.Get();
    // The content is at least as long as the view, even for a few cells.
    const float length = std::max(Top + Bottom + LineCount(num) * (CellLength() + m_Spacing), ViewLength());
    if (m_Direction == e_Direction::Vertical) m_ContentHeight = length;
    else m_ContentWidth = length;
    if (content) content->transform().sizeDelta = {m_ContentWidth, m_ContentHeight};
}

float CircularScrollRect::ContentMain() const {
    const GameObject* content = m_Content.Get();
    if (!content) return 0;
    return MainOf(content->transform().anchoredPosition);
}

// Vertical content moves up to a positive y and horizontal content moves left to a negative x;
// both become a distance scrolled from the start.
float CircularScrollRect::ScrollOffset() const {
    return m_Direction == e_Direction::Vertical ? ContentMain() : -ContentMain();
}

void CircularScrollRect::SetScrollOffset(float offset) {
    GameObject* content = m_Content.Get();
    if (!content) return;
    const float contentLength = m_Direction == e_Direction::Vertical ? m_ContentHeight : m_ContentWidth;
    offset = std::clamp(offset, 0.f, std::max(0.f, contentLength - ViewLength()));
    // Movement left over from a drag would otherwise carry the content away from the new offset.
    if (ScrollRect* scroll = m_ScrollRect.Get()) scroll->StopMovement();
    Vec2& at = content->transform().anchoredPosition;
    if (m_Direction == e_Direction::Vertical) at.y = offset;
    else at.x = -offset;
    // The position was written directly, so the cells are updated here without waiting for a
    // scroll event.
    UpdateCheck();
}

// The sum is the cell's leading edge seen from the view. A vertical list scrolled by 200 puts a
// cell at -140 at 60 above the top edge; with a height of 50 it is out. A cell that just touches
// an edge still counts as in range.
bool CircularScrollRect::IsOutRange(float pos, int /*index*/) const {
    const float c = ContentMain();
    if (m_Direction == e_Direction::Vertical) return c + pos > m_CellObjectHeight || c + pos < -m_PlaneHeight;
    return c + pos < -m_CellObjectWidth || c + pos > m_PlaneWidth;
}

// Finds an inclusive index range that may hold visible cells. An empty list gives 0 to -1, so a
// loop over it does not run. The range can be wider than the view, so callers still test each
// index with IsOutRange.
void CircularScrollRect::VisibleCandidates(int& first, int& last) const {
    first = 0;
    last = -1;
    if (m_MaxCount <= 0) return;
    const float s = ScrollOffset();
    const float slack = RangeSlack();
    const float lo = s - CellLength() - slack;
    const float hi = s + ViewLength() + slack;
    // Positions grow with the index, so both ends are found by bisection.
    int a = 0, b = m_MaxCount;
    // Ends at the first index whose offset is not below `lo`.
    while (a < b) {
        const int m = a + (b - a) / 2;
        if (MainOffset(m) < lo) a = m + 1;
        else b = m;
    }
    first = a;
    a = first;
    b = m_MaxCount;
    // Ends one past the last index whose offset is still within `hi`, hence the minus one below.
    while (a < b) {
        const int m = a + (b - a) / 2;
        if (MainOffset(m) <= hi) a = m + 1;
        else b = m;
    }
    last = a - 1;
}

GameObject* CircularScrollRect::CellOf(int index) const {
    auto it = m_Cells.find(index);
    return it == m_Cells.end() ? nullptr : it->second.Get();
}

GameObject* CircularScrollRect::GetPoolsObj() {
    GameObject* content = m_Content.Get();
    GameObject* cell = nullptr;
    // Pooled handles can outlive their objects; dead ones are discarded until a live cell turns up
    // or the pool is empty.
    while (!cell && !m_Pool.empty()) {
        cell = m_Pool.back().Get();
        m_Pool.pop_back();
    }
    if (!cell) {
        cell = m_CellFactory ? m_CellFactory(content) : GameObject::Create("Cell", content);
        if (!cell) return nullptr;
        // A factory may have put its cell under another parent, while positions here are relative
        // to the content.
        if (content && cell->parent() != content) cell->SetParent(content);
    }
    // Runs for reused cells too, which may come back with the position or scale of their last use.
    RectTransform& rt = cell->transform();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {0, 1};
    rt.pivot = {0, 1};
    rt.sizeDelta = {m_CellObjectWidth, m_CellObjectHeight};
    rt.localScale = {1, 1, 1};
    rt.anchoredPosition = {0, 0};
    cell->SetActive(true);
    return cell;
}

void CircularScrollRect::SetPoolsObj(GameObject* cell) {
    if (!cell) return;
    // A slide started by OnClickCell would otherwise keep moving the cell after it is handed out
    // for another index.
    DoKill(&cell->transform());
    cell->SetActive(false);
    m_Pool.emplace_back(cell);
}

void CircularScrollRect::FuncCallback(int index, GameObject* cell, bool /*isShowAni*/, bool /*needInit*/) {
    if (m_FunCallback) m_FunCallback(cell, index);
}

// Puts the cell for an index in place, taking one from the pool if none is live. It is registered,
// named and positioned before the fill callback runs. A cell that was already live is just moved,
// not filled again.
void CircularScrollRect::PlaceCell(int index, bool showAni) {
    GameObject* cell = CellOf(index);
    const bool fresh = cell == nullptr;
    if (fresh) {
        cell = GetPoolsObj();
        if (!cell) return;
        m_Cells[index] = cell;
        cell->SetName(std::to_string(index));
    }
    cell->transform().anchoredPosition = CulCellPosition(index);
    if (fresh) FuncCallback(index, cell, showAni, true);
}

void CircularScrollRect::UpdateCheck() {
    // m_IsInited is set by the first ShowList, unlike m_isInited, which Init sets; scroll events
    // before that first list do nothing.
    if (!m_IsInited || m_MaxCount <= 0) return;
    // Cells that left are released first, so the pool can supply them to the indexes that entered.
    for (auto it = m_Cells.begin(); it != m_Cells.end();) {
        GameObject* cell = it->second.Get();
        if (!cell || IsOutRange(MainOf(CulCellPosition(it->first)), it->first)) {
            SetPoolsObj(cell);
            it = m_Cells.erase(it);
        } else {
            ++it;
        }
    }
    int first = 0, last = -1;
    VisibleCandidates(first, last);
    for (int i = first; i <= last; ++i)
        if (!m_Cells.count(i) && !IsOutRange(MainOf(CulCellPosition(i)), i)) PlaceCell(i, false);
    // The map is ordered by index, so its first and last keys are the live range; -1 means no cell
    // is live.
    m_MinIndex = m_Cells.empty() ? -1 : m_Cells.begin()->first;
    m_MaxIndex = m_Cells.empty() ? -1 : m_Cells.rbegin()->first;
}

void CircularScrollRect::ScrollRectListener(Vec2 /*value*/) { UpdateCheck(); }

void CircularScrollRect::ShowList(int num, int index) {
    // A count of zero or less returns at once and leaves the present list as it is.
    if (num <= 0) return;
    m_MinIndex = -1;
    m_MaxIndex = -1;
    CulContentSize(num);
    index = std::clamp(index, 0, num - 1);
    const int row = std::max(1, m_Row);
    // Index 0 keeps the offset at 0, so the Top margin shows. Larger indexes scroll past it,
    // capped at content minus view so that the last page fills the view.
    float offset = 0;
    if (index > 0) {
        if (m_Direction == e_Direction::Vertical) {
            const float line = static_cast<float>((index - 1) / row);
            offset = std::min(line * m_CellObjectHeight + line * m_Spacing + Top, m_ContentHeight - m_PlaneHeight);
        } else {
            const float line = static_cast<float>(index / row);
            offset = std::min(line * m_CellObjectWidth + line * m_Spacing + Top, m_ContentWidth - m_PlaneWidth);
        }
    }
    if (ScrollRect* scroll = m_ScrollRect.Get()) scroll->StopMovement();
    if (GameObject* content = m_Content.Get()) {
        Vec2& at = content->transform().anchoredPosition;
        if (m_Direction == e_Direction::Vertical) at = {at.x, std::max(0.f, offset)};
        else at = {-std::max(0.f, offset), at.y};
    }
    if (m_IsInited) {
        for (auto it = m_Cells.begin(); it != m_Cells.end();) {
            // Without m_IsClearList just the cells beyond the new count are released; the others
            // keep what they show, as they are not filled again.
            if (m_IsClearList || it->first >= num) {
                SetPoolsObj(it->second.Get());
                it = m_Cells.erase(it);
            } else {
                ++it;
            }
        }
    }
    m_MaxCount = num;
    m_IsInited = true;
    // Kept cells move to their places (filled again only when they come from the pool).
    for (auto& [i, cell] : m_Cells)
        if (GameObject* c = cell.Get()) {
            // A running slide would pull the cell back to its former target.
            DoKill(&c->transform());
            c->transform().anchoredPosition = CulCellPosition(i);
        }
    UpdateCheck();
}

// Fills the cells in range again without moving them, for data that changed while the count stayed
// the same.
void CircularScrollRect::UpdateList() {
    for (auto& [i, cell] : m_Cells)
        if (GameObject* c = cell.Get(); c && !IsOutRange(MainOf(CulCellPosition(i)), i)) FuncCallback(i, c, false, false);
}

void CircularScrollRect::UpdateCell(int index) {
    // The parameter counts from one: UpdateCell(1) refreshes the cell of index 0. A cell that is
    // not live is skipped, since it is filled when it scrolls in.
    if (GameObject* cell = CellOf(index - 1)) FuncCallback(index - 1, cell, false, false);
}

// ---- ExpandCircularScrollRect ----

void ExpandCircularScrollRect::Init(ExpandCallback callback) {
    m_ExpandCallback = std::move(callback);
    // Positions here use the index as the line number, so each line holds one cell. The base gets
    // no callback because the FuncCallback override calls m_ExpandCallback.
    m_Row = 1;
    CircularScrollRect::Init(nullptr);
}

void ExpandCircularScrollRect::FuncCallback(int index, GameObject* cell, bool isShowAni, bool needInit) {
    if (m_ExpandCallback) m_ExpandCallback(cell, index, needInit, m_IsExpand && index == m_CurOpenIndex, isShowAni);
}

// Cells after the open one move on to make room for its strip. With height 50, spacing 10, Top 0,
// a strip of 80 and tips spacing 5, opening index 1 puts it at -70, ending at -120. The strip
// takes -125 to -205, and index 2 lands at -(100 + 30 + 80) = -210. The open cell and those before
// it stay put.
Vec2 ExpandCircularScrollRect::CulCellPosition(int Index) const {
    const float line = static_cast<float>(Index);
    const float extra =
        m_IsExpand && m_CurOpenIndex >= 0 && Index > m_CurOpenIndex ? m_ExpandTipsHeight + 2 * m_TipsSpacing - m_Spacing : 0;
    if (m_Direction == e_Direction::Vertical)
        return {0, -(Top + line * m_CellObjectHeight + (line + 1) * m_Spacing + extra)};
    return {Top + line * m_CellObjectWidth + (line + 1) * m_Spacing + extra, 0};
}

void ExpandCircularScrollRect::CulContentSize(int num) {
    float length = Bottom + Top + LineCount(num) * (CellLength() + m_Spacing);
    if (m_IsExpand) length += m_ExpandTipsHeight + m_TipsSpacing;
    length = std::max(length, ViewLength());
    if (m_Direction == e_Direction::Vertical) m_ContentHeight = length;
    else m_ContentWidth = length;
    if (GameObject* content = m_Content.Get()) content->transform().sizeDelta = {m_ContentWidth, m_ContentHeight};
}

bool ExpandCircularScrollRect::IsOutRange(float pos, int index) const {
    const float c = ContentMain();
    // An open cell counts as visible until its strip has scrolled out too. The far edge is widened
    // by the strip for each index.
    const float strip = m_ExpandTipsHeight + m_TipsSpacing;
    const float open = m_IsExpand && index == m_CurOpenIndex ? strip : 0;
    if (m_Direction == e_Direction::Vertical)
        return c + pos > m_CellObjectHeight + open || c + pos < -(m_PlaneHeight + strip);
    return c + pos < -(m_CellObjectWidth + open) || c + pos > m_PlaneWidth + strip;
}

void ExpandCircularScrollRect::ShowList(int num, int index) { CircularScrollRect::ShowList(num, index); }

void ExpandCircularScrollRect::ShowList(int num, int index, bool isOpen, int IndexNotCanOpen) {
    if (num <= 0) return;
    index = std::clamp(index, 0, num - 1);
    m_IndexNotCanOpen = IndexNotCanOpen;
    // For the index that cannot open, the list still scrolls there, but the open state stays as it
    // was. The state is set before the base call because content size and positions depend on it.
    if (index != IndexNotCanOpen) {
        m_IsExpand = isOpen;
        if (isOpen) m_CurOpenIndex = index;
    }
    CircularScrollRect::ShowList(num, index);
    // From the next call on, ShowList releases each live cell and fills it again, so none keeps
    // showing an old open state.
    m_IsClearList = true;
}

void ExpandCircularScrollRect::OnClickCell(int Index, bool isExpand) {
    if (Index == m_IndexNotCanOpen) return;
    // With no index chosen yet the click toggles; with the list closed it opens; on the open cell
    // the caller's `isExpand` decides. A click on another cell while one is open keeps the list
    // expanded and moves the strip there.
    if (m_CurOpenIndex == -1) m_IsExpand = !m_IsExpand;
    else if (!m_IsExpand) m_IsExpand = true;
    else if (Index == m_CurOpenIndex) m_IsExpand = isExpand;
    if (!CellOf(Index)) return;
    const int previous = m_CurOpenIndex;
    // Both the open index and the content size must be updated before the loop, which computes its
    // targets from the new state.
    m_CurOpenIndex = Index;
    CulContentSize(m_MaxCount);
    // Cells that stay slide to their new places; the two whose opening changed are filled again.
    for (auto it = m_Cells.begin(); it != m_Cells.end();) {
        GameObject* cell = it->second.Get();
        const int i = it->first;
        const Vec2 to = CulCellPosition(i);
        // Judged by the destination: a cell that would end outside goes to the pool at once
        // instead of sliding out.
        if (!cell || IsOutRange(MainOf(to), i)) {
            SetPoolsObj(cell);
            it = m_Cells.erase(it);
            continue;
        }
        // The earlier slide is stopped so that a quick second click does not leave two tweens on
        // one cell.
        DoKill(&cell->transform());
        DoAnchorPos(cell->transform(), to, kMoveSeconds);
        if (i == previous || i == Index) FuncCallback(i, cell, true, false);
        ++it;
    }
    int first = 0, last = -1;
    VisibleCandidates(first, last);
    // Indexes that have just come into range appear at their final place without a slide.
    for (int i = first; i <= last; ++i)
        if (!m_Cells.count(i) && !IsOutRange(MainOf(CulCellPosition(i)), i)) PlaceCell(i, i == Index || i == previous);
    m_MinIndex = m_Cells.empty() ? -1 : m_Cells.begin()->first;
    m_MaxIndex = m_Cells.empty() ? -1 : m_Cells.rbegin()->first;
}

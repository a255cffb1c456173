#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "data/DailyData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DayItem;
namespace eng {
class GameObject;
class Text;
} // namespace eng

/// The month grid of the daily calendar: six weeks of day cells under a week header, the month title and
/// arrows that reach only the previous and the current month.
class DailyCalendar final : public eng::Component {
public:
    static constexpr int kWeeks = 6;
    static constexpr float kCellEdge = 126;
    static constexpr float kCellGap = 10;
    /// Names of the previous and next month arrows.
    static constexpr const char* kPrevName = "PrevMonthBtn";
    static constexpr const char* kNextName = "NextMonthBtn";

    /// The selected date and today (UTC dates).
    DateTime m_selectDT, m_InitDT;
    std::map<std::string, DailyData> m_DailyDataDic;
    eng::Ref<eng::Text> m_MonthTitle;

    /// Builds the control of `size` under `parent`.
    static DailyCalendar* Create(eng::GameObject* parent, eng::Vec2 pos);
    /// Builds the grid for the selected date's month.
    void Init();
    /// Redraws the grid.
    void Refresh();
    /// The cell of a "yyyyMMdd" key in the shown grid, or null.
    [[nodiscard]] DayItem* GetDayItem(const std::string& key) const;
    /// Previous (-1) or next (+1) month arrow.
    void MoveMonth(int step);

private:
    void OnDayClick(DayItem* item);
    std::vector<eng::Ref<DayItem>> m_Items;
};

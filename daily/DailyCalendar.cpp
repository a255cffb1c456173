/*
 * Builds the month grid once and from then on only refills its cells. Create sets both dates to
 * today but leaves title and cells blank until Init or Refresh runs, and m_DailyDataDic should be
 * filled before that. Day clicks and arrows change m_selectDT, redraw through Refresh and then
 * raise events, so listeners find the new date in place.
 */
#include "daily/DailyCalendar.h"

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/MessagePanel.h"
#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/UiBuild.h"
#include "core/Util.h"
#include "daily/DayItem.h"
#include "data/AudioModule.h"
#include "data/DailyDataMoudle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {
// Sunday comes first; Refresh relies on DayOfWeek() being 0 for that column.
constexpr const char* kWeekDays[7] = {"S", "M", "T", "W", "T", "F", "S"};

// A running month count, so neighbours differ by 1 across a new year: December 2023 is 24287,
// January 2024 is 24288.
int MonthIndex(const DateTime& d) { return d.Year() * 12 + d.Month() - 1; }
} // namespace

DailyCalendar* DailyCalendar::Create(GameObject* parent, Vec2 pos) {
    const float step = kCellEdge + kCellGap;
    const float width = step * 7;
    GameObject* root = UiBuild::Node("m_Calendar", parent, pos, {width, step * (kWeeks + 2)});
    auto* calendar = root->AddComponent<DailyCalendar>();
    // Positions count from the centre. With a step of 136 the eight rows are 1088 high and top is
    // 544; the two rows beyond the weeks hold the title and the weekday letters.
    const float top = step * (kWeeks + 2) / 2;

    Text* title = UiBuild::Label("MonthTitle", root, "", {0, top - step * 0.5f}, {width - 300, step},
                                 TextStyles::DialogTitle.Sized(64).Colored(Palette::Ink).Outlined(Palette::Clear));
    calendar->m_MonthTitle = title;
    // The listeners hold this Ref and check it, so a click after the calendar is gone does
    // nothing.
    Ref<DailyCalendar> self(calendar);
    auto arrow = [&](const char* name, float x, float flip, int move) {
        auto* b = ButtonTouchEffect::CreatePicture(name, root, "Textures/ui/btn_round_blue", {x, top - step * 0.5f}, {104, 104});
        Image* icon = UiBuild::Picture("Icon", &b->gameObject(), "Textures/icons/back", {0, 0}, {70, 70});
        icon->raycastTarget = false;
        // Both arrows use the same picture; a flip of -1 mirrors it for the next month.
        icon->transform().localScale = {flip, 1, 1};
        b->AddListener([self, move] {
            if (self) self->MoveMonth(move);
        });
    };
    arrow(kPrevName, -width / 2 + 70, 1, -1);
    arrow(kNextName, width / 2 - 70, -1, 1);
    for (int i = 0; i < 7; ++i) {
        Text* t = UiBuild::Label(std::string("Week") + std::to_string(i), root, kWeekDays[i],
                                 {(i - 3) * step, top - step * 1.3f}, {kCellEdge, 60}, 40, Palette::Ink);
        t->wrap = false;
    }
    for (int w = 0; w < kWeeks; ++w)
        for (int d = 0; d < 7; ++d) {
            DayItem* item = DayItem::Create(root, kCellEdge);
            // Column 3 sits at x = 0, and columns 0 and 6 at -408 and 408.
            item->transform().anchoredPosition = {(d - 3) * step, top - step * (2.f + w) - kCellEdge / 2 + 10};
            Ref<DayItem> ref(item);
            item->ClickButton->onClick.AddListener([self, ref] {
                if (self && ref) self->OnDayClick(ref.Get());
            });
            // Added row by row, so the index is w * 7 + d, which Refresh uses as the day offset
            // from the grid's start.
            calendar->m_Items.push_back(item);
        }
    const DateTime today = DailyDataMoudle::Instance().GetCurrentTime();
    calendar->m_selectDT = today;
    calendar->m_InitDT = today;
    return calendar;
}

void DailyCalendar::Init() { Refresh(); }

void DailyCalendar::Refresh() {
    const DateTime first = DateTime::FromParts(m_selectDT.Year(), m_selectDT.Month(), 1);
    // Steps back to the Sunday on or before the 1st: when the 1st is a Wednesday the grid starts
    // three days earlier and the 1st lands in cell 3.
    const DateTime gridStart = first.AddDays(-first.DayOfWeek());
    const DailyDataMoudle& days = DailyDataMoudle::Instance();
    for (size_t i = 0; i < m_Items.size(); ++i) {
        DayItem* item = m_Items[i].Get();
        if (!item) continue;
        const DateTime date = gridStart.AddDays(static_cast<double>(i));
        const std::string key = days.GetDateKey(date);
        auto it = m_DailyDataDic.find(key);
        // A day without an entry in m_DailyDataDic is drawn with null data.
        item->SetDayUI(date, m_selectDT, m_InitDT, it == m_DailyDataDic.end() ? nullptr : &it->second);
        item->gameObject().SetName("DayItem_" + key);
        // The sixth week only when the month reaches it.
        const bool lastWeekUsed = gridStart.AddDays(35).Month() == m_selectDT.Month();
        // Cell 35 opens the sixth row. When the 1st is a Friday, in cell 5, a 31-day month puts
        // its last day in cell 35 and the row shows; with 30 days that cell is already next month
        // and the row hides.
        item->gameObject().SetActive(i < 35 || lastWeekUsed);
    }
    if (Text* title = m_MonthTitle.Get())
        title->SetText(Util::getMonthString(std::to_string(m_selectDT.Month())) + " " + std::to_string(m_selectDT.Year()));
}

// Hidden sixth-row cells still carry dates, so they are skipped. Visible days of the neighbouring
// months can be found.
DayItem* DailyCalendar::GetDayItem(const std::string& key) const {
    for (const auto& item : m_Items)
        if (item && item->gameObject().activeSelf() && DailyDataMoudle::Instance().GetDateKey(item->m_DateTime) == key)
            return item.Get();
    return nullptr;
}

void DailyCalendar::OnDayClick(DayItem* item) {
    AudioModule::Instance().PlayAudioEffect("click");
    // Clicking the selected day again only plays the sound.
    if (!item || item->m_DateTime.Date() == m_selectDT.Date()) return;
    m_selectDT = item->m_DateTime.Date();
    Refresh();
    EventManager::Instance().TriggerEvent(EventName::DAILY_GAME_DATE_REFRESH);
}

// Allows just two months: with today in March, next is refused from March and previous from
// February. A refusal shows a message and raises no event.
void DailyCalendar::MoveMonth(int step) {
    const int shown = MonthIndex(m_selectDT), today = MonthIndex(m_InitDT);
    if (step > 0 && shown >= today) {
        MessagePanel::Show("You can not view the next month");
        return;
    }
    if (step < 0 && shown <= today - 1) {
        MessagePanel::Show("You can not view the previous month");
        return;
    }
    // m_selectDT is both the shown month and the selected day, so an arrow moves the selection
    // too.
    m_selectDT = m_selectDT.AddMonths(step);
    Refresh();
    EventManager::Instance().TriggerEvent(EventName::DAILY_GAME_DATE_REFRESH);
    // Raised only here and not on a day click.
    EventManager::Instance().TriggerEvent(EventName::DAILY_GAME_PROGRESS_REFRESH);
}

/*
 * Builds one calendar cell as a small tree of pictures and a label, then repaints it for a given
 * date. Create only assembles the nodes and stores references to them; the cell shows no day until
 * SetDayUI runs. SetDayUI works out whether the date is selected, in the shown month and already
 * reached, and passes the star count on to ShowStar. The colour-safe setting is read on each
 * repaint, so a change of palette appears once the cell is set again.
 */
#include "daily/DayItem.h"

#include "core/AccessibilitySettings.h"
#include "core/Palette.h"
#include "core/UiBuild.h"
#include "data/DailyData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace eng;

DayItem* DayItem::Create(GameObject* parent, float edge) {
    GameObject* root = UiBuild::Node("DayItem", parent, {0, 0}, {edge, edge});
    auto* item = root->AddComponent<DayItem>();
    item->BgNormalColor = Palette::DayBgNormal;
    item->BgSelectedColor = Palette::DayBgSelected;
    item->BgDisabledColor = Palette::DayBgDisabled;
    item->FontNormalColor = Palette::DayFontNormal;
    item->FontSelectedColor = Palette::DayFontSelected;
    item->FontFutureColor = Palette::DayFontFuture;

    Image* bg = UiBuild::Picture("BgImage", root, "Textures/daily/day_cell", {0, 0}, {edge - 8, edge - 8});
    item->BgImage = bg;
    item->ClickButton = root->AddComponent<Button>();
    Image* ring = UiBuild::Picture("TodayRing", root, "Textures/daily/day_today", {0, 0}, {edge - 2, edge - 2});
    // Decorations take no raycasts, so a tap on them still reaches the button on the root.
    ring->raycastTarget = false;
    item->TodayRing = &ring->gameObject();
    Text* day = UiBuild::Label("DayText", root, "", {0, 12}, {edge, edge * 0.5f}, edge * 0.36f, Palette::DayFontNormal);
    day->wrap = false;
    day->raycastTarget = false;
    item->DayText = day;

    GameObject* stars = UiBuild::Node("StarGroup", root, {0, -edge * 0.27f}, {edge, edge * 0.3f});
    const float s = edge * 0.26f;
    Image* star[3];
    for (int i = 0; i < 3; ++i) {
        // With an edge of 100, s is 26 and the stars sit at x = -24.7, 0 and 24.7, overlapping
        // slightly, with the middle one raised by 4.
        star[i] = UiBuild::Picture("Star" + std::to_string(i + 1), stars, item->StarNormalSprite,
                                   {(i - 1) * s * 0.95f, i == 1 ? 4.f : 0.f}, {s, s});
        star[i]->raycastTarget = false;
    }
    item->StarGroup = stars;
    item->Star1 = star[0];
    item->Star2 = star[1];
    item->Star3 = star[2];
    Image* finish = UiBuild::Picture("FinishImage", root, "Textures/daily/day_finish", {edge * 0.32f, edge * 0.32f},
                                     {edge * 0.32f, edge * 0.32f});
    finish->raycastTarget = false;
    item->FinishImage = finish;
    return item;
}

Image* DayItem::StarAt(int index) const {
    switch (index) {
    case 0: return Star1.Get();
    case 1: return Star2.Get();
    case 2: return Star3.Get();
    default: return nullptr;
    }
}

void DayItem::SetDayUI(const DateTime& dateTime, const DateTime& m_selectDT, const DateTime& m_InitDT,
                       const DailyData* dailyData) {
    m_DateTime = dateTime;
    // The year is compared too, so the same month of another year counts as outside.
    const bool inMonth = dateTime.Year() == m_selectDT.Year() && dateTime.Month() == m_selectDT.Month();
    const bool selected = inMonth && dateTime.Day() == m_selectDT.Day();
    // Signed whole days from today: negative is past, 0 is today, 2 is the day after tomorrow.
    const int d = dateTime.Date().DaysSince(m_InitDT.Date());
    // The colour-safe palette darkens the selected day and the future days' numbers so both read at AA contrast.
    const bool safe = AccessibilitySettings::ColourSafe();
    const Color selectedBg = safe ? Palette::ColourSafe::DaySelectedBg : BgSelectedColor;
    const Color futureFont = safe ? Palette::ColourSafe::DayFutureText : FontFutureColor;
    if (Image* bg = BgImage.Get())
        bg->color = selected ? selectedBg : (inMonth ? BgNormalColor : BgDisabledColor);
    if (Text* text = DayText.Get()) {
        text->SetText(std::to_string(dateTime.Day()));
        text->color = selected ? FontSelectedColor : (d > 0 ? futureFont : FontNormalColor);
        // Days of neighbouring months keep their cell in the disabled colour but lose the number
        // and the click.
        text->gameObject().SetActive(inMonth);
    }
    if (Button* button = ClickButton.Get()) button->interactable = inMonth;
    // Today's ring gives way to the selected background when today is the selected day.
    if (GameObject* ring = TodayRing.Get()) ring->SetActive(inMonth && d == 0 && !selected);
    const bool past = inMonth && d <= 0;
    // Today counts as past here. A reached day without a record shows three empty stars, while a
    // future day hides the group.
    ShowStar(past && dailyData ? dailyData->Star : 0, past);
    if (Image* finish = FinishImage.Get()) finish->gameObject().SetActive(past && dailyData && dailyData->Over == 1);
}

void DayItem::ShowStar(int count, bool showGroup) {
    if (GameObject* group = StarGroup.Get()) group->SetActive(showGroup);
    // Visibility is already applied at this point; a count out of range keeps the sprites from the
    // previous call. A count of 2 fills indexes 0 and 1 and empties 2.
    if (count < 0 || count > 3) return;
    const bool safe = AccessibilitySettings::ColourSafe();
    for (int i = 0; i < 3; ++i)
        if (Image* star = StarAt(i))
            star->SetSpritePath(i < count ? (safe ? SafeStarSelectedSprite : StarSelectedSprite)
                                          : (safe ? SafeStarNormalSprite : StarNormalSprite));
}

// Changes the sprite alone and records no count, so the next ShowStar with a valid count
// overwrites it.
void DayItem::SetStarSelected(Image* star) {
    if (star) star->SetSpritePath(AccessibilitySettings::ColourSafe() ? SafeStarSelectedSprite : StarSelectedSprite);
}

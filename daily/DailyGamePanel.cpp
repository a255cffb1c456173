/*
 * Runs the daily puzzle's calendar screen: it shows the selected day and its month, starts
 * puzzles, records results and pays month gifts. Create builds the tree, and Start loads the
 * records into m_DailyDataDic, passes them to the calendar and refreshes the display. PlayCick
 * sends a day's record to the board; PlayOver takes the result back, saves it and animates new
 * stars before AfterResult leads to the full-star award or a gift. The calendar's m_selectDT
 * decides which day and month are meant. m_Busy spans the star and gift sequences, and
 * RefreshProgressInfo must recount m_PassDay before CheckPassReward reads it.
 */
#include "daily/DailyGamePanel.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/TimeUtil.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "core/Util.h"
#include "core/services/AnalyticsManager.h"
#include "daily/DailyCalendar.h"
#include "daily/DailyFullStarAwardPanel.h"
#include "daily/DailyWordRegion.h"
#include "daily/DayItem.h"
#include "data/AudioModule.h"
#include "data/DBManager.h"
#include "data/DailyDataMoudle.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/resources/Resources.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/hud/MoneyButton.h"
#include "widgets/hud/TaskShowGetReward.h"

using namespace eng;

namespace {

// Used both for the bar's size and for placing the gifts in RefreshProgressInfo, so the gifts stay
// aligned with the fill.
constexpr float kBarWidth = 720;

// Makes a display-only bar: the slider drives a horizontally filled image and ignores input. The
// caller sets the maximum, which is 3 for the day's stars and the number of days for the month.
Slider* Bar(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& fillSprite) {
    Image* back = UiBuild::Picture(name, parent, "Textures/ui/progress_back", pos, size);
    back->raycastTarget = false;
    Image* fill = UiBuild::Picture("Fill", &back->gameObject(), fillSprite, {0, 0}, size);
    fill->transform().Stretch();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    auto* slider = back->gameObject().AddComponent<Slider>();
    slider->fillRect = &fill->gameObject();
    slider->interactable = false;
    return slider;
}

// The gift's lid lifts and the box shakes: the state "tamselbox_open_anim 0" that the trigger "Play" starts.
Animator* GiftAnimator(GameObject* gift) {
    auto* animator = gift->AddComponent<Animator>();
    AnimationClip idle;
    idle.duration = 1;
    animator->AddState("idle", idle);
    AnimationClip open;
    open.duration = DailyGamePanel::kGiftOpenSeconds;
    // Key times are in seconds within the 0.8 s clip, so changing kGiftOpenSeconds without moving
    // these keys would cut the motion short or leave a still tail.
    open.AddTrack(AnimationClip::Property::Scale, {{0, 1}, {0.2f, 1.25f, Ease::OutQuad}, {0.5f, 0.9f}, {0.8f, 1.1f}});
    open.AddTrack(AnimationClip::Property::Rotation, {{0, 0}, {0.1f, 12}, {0.2f, -12}, {0.3f, 8}, {0.4f, -8}, {0.5f, 0}});
    animator->AddState("tamselbox_open_anim 0", open);
    animator->AddTransition("idle", "Play", "tamselbox_open_anim 0");
    // The animator stays off until OpenGift enables it and fires the trigger.
    animator->SetEnabled(false);
    return animator;
}

// Gives the day of the year, not of the month: 1 February becomes "32". It is used only in
// analytics values.
std::string MonthKeyDay(const DateTime& d) { return std::to_string(d.DayOfYear()); }

} // namespace

DailyGamePanel* DailyGamePanel::Create(GameObject* parent) {
    GameObject* root = UiBuild::Fill("m_DailyGamePanel", parent);
    auto* panel = root->AddComponent<DailyGamePanel>();
    // Fade animates this group's alpha and switches its raycasts, which affects the whole screen
    // at once.
    root->AddComponent<CanvasGroup>();

    // Taps outside the gift tips close them.
    Image* empty = UiBuild::Fill("EmptyBtn", root)->AddComponent<Image>();
    // The image is invisible but still gives the button an area to be tapped. It is created before
    // the other controls so that it lies behind them.
    empty->color = Palette::Clear;
    empty->gameObject().AddComponent<Button>();
    empty->gameObject().AddComponent<ButtonTouchEffect>();
    panel->EmptyBtn = &empty->gameObject();

    Image* frame = UiBuild::Picture("CalendarFrame", root, "Textures/ui/dialog_frame", {0, 200}, {980, 1060});
    frame->raycastTarget = false;
    panel->m_Calendar = DailyCalendar::Create(root, {0, 196});

    // The month's progress with its three gifts.
    GameObject* progress = UiBuild::Node("Progress", root, {-40, -410}, {kBarWidth, 60});
    Slider* month = Bar("MonthlyProgress", progress, {0, 0}, {kBarWidth, 50}, "Textures/ui/progress_fill_green");
    panel->MonthlyProgress = month;
    Text* progressText = UiBuild::Label("ProgressText", &month->gameObject(), "0/30", {0, 2}, {300, 50},
                                        TextStyles::Amount.Sized(40).Outlined(Palette::TitleOutline));
    panel->ProgressText = progressText;
    Image* calendarIcon = UiBuild::Picture("MonthIcon", progress, "Textures/icons/daily", {-kBarWidth / 2 - 40, 0}, {96, 96});
    calendarIcon->raycastTarget = false;

    // The listeners below share this Ref and test it before use, so they do not touch a destroyed
    // panel.
    Ref<DailyGamePanel> self(panel);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The x position here is provisional; RefreshProgressInfo moves each gift to its place
        // along the bar.
        auto* gift = ButtonTouchEffect::CreatePicture("Gift" + n + "Button", progress, "Textures/icons/gift_" + n,
                                                      {0, 12}, {112, 112});
        Image* light = UiBuild::Picture("Gift" + n + "Light", &gift->gameObject(), "Textures/ui/light_rays", {0, 0}, {220, 220});
        light->raycastTarget = false;
        // Drawn first among the gift's children, so the rays stay behind the tip and the day
        // label.
        light->gameObject().SetAsFirstSibling();
        light->gameObject().SetActive(false);
        auto* burst = UiBuild::Node("m_OpenParticle" + n, &gift->gameObject(), {0, 0}, {10, 10})->AddComponent<ParticleBurst>();
        burst->sprite = Resources::LoadSprite("Textures/fx/sparkle_gold");
        burst->count = 24;
        burst->gravity = {0, -300};
        burst->startSize = 50;
        panel->GiftAnimators[static_cast<size_t>(i)] = GiftAnimator(&gift->gameObject());
        Image* tip = UiBuild::Picture("GiftCoinTip" + n + "Obj", &gift->gameObject(), "Textures/daily/coin_tip", {0, 120}, {240, 130});
        tip->raycastTarget = false;
        Image* coin = UiBuild::Picture("Coin", &tip->gameObject(), "Textures/icons/coin", {-62, 8}, {64, 64});
        coin->raycastTarget = false;
        Text* coins = UiBuild::Label("Coins", &tip->gameObject(), std::to_string(kGiftCoins[static_cast<size_t>(i)]),
                                     {30, 8}, {130, 60}, TextStyles::Amount.Sized(44));
        coins->raycastTarget = false;
        // Only the last gift carries a day count, since its target is the length of the month.
        // "30" is a placeholder that RefreshProgressInfo overwrites.
        if (i == 2) {
            Text* days = UiBuild::Label("Gift3Text", &gift->gameObject(), "30", {0, -58}, {120, 44},
                                        TextStyles::Amount.Sized(34).Outlined(Palette::TitleOutline));
            days->raycastTarget = false;
            panel->Gift3Text = days;
        }
        gift->AddListener([self, i] {
            if (self) self->GiftClick(i);
        });
        // The same index i links a gift's button, tip, light, animator and particles, as well as
        // its entries in kGiftDays and kGiftCoins.
        panel->GiftButtons[static_cast<size_t>(i)] = gift;
        panel->GiftCoinTips[static_cast<size_t>(i)] = &tip->gameObject();
        panel->GiftLights[static_cast<size_t>(i)] = &light->gameObject();
        panel->m_OpenParticles[static_cast<size_t>(i)] = burst;
    }

    // The selected day: its date card, its stars and the play button.
    Image* card = UiBuild::Picture("DateCard", root, "Textures/daily/day_cell", {-330, -610}, {170, 170});
    card->raycastTarget = false;
    card->color = Palette::DayBgNormal;
    Text* monthText = UiBuild::Label("MonthText", &card->gameObject(), "", {0, 44}, {160, 50},
                                     TextStyles::Body.Sized(40).Colored(Palette::DayBgSelected));
    Text* dayText = UiBuild::Label("DayText", &card->gameObject(), "", {0, -18}, {160, 90}, TextStyles::Body.Sized(76));
    monthText->wrap = dayText->wrap = false;
    panel->MonthText = monthText;
    panel->DayText = dayText;
    // The stars stand at x = -150, -40 and 70, with the middle one raised by 16.
    for (int i = 0; i < 3; ++i) {
        Image* star = UiBuild::Picture("Star" + std::to_string(i + 1), root, panel->StarNormalSprite,
                                       {-150.f + i * 110.f, i == 1 ? -580.f : -596.f}, {104, 104});
        star->raycastTarget = false;
        panel->Stars[static_cast<size_t>(i)] = star;
    }
    Slider* pass = Bar("PassProgress", root, {-40, -676}, {330, 26}, "Textures/ui/progress_fill_gold");
    // With a maximum of 3, the bar's value is simply the star count.
    pass->SetMaxValue(3);
    panel->PassProgress = pass;
    auto* play = ButtonTouchEffect::CreateLabeled("PlayButton", root, "Textures/ui/btn_green", {290, -620}, {330, 150},
                                                  "PLAY", TextStyles::ButtonLabel.Sized(64));
    play->AddListener([self] {
        if (self) self->PlayCick();
    });
    panel->PlayButton = play;

    // The flying star and the blocker while stars land.
    Image* fly = UiBuild::Picture("FlyStarObj", root, panel->StarSelectedSprite, {0, 0}, {104, 104});
    fly->raycastTarget = false;
    fly->gameObject().SetActive(false);
    panel->FlyStarObj = &fly->gameObject();
    Image* blocker = UiBuild::Fill("ScreenButton", root)->AddComponent<Image>();
    blocker->color = Palette::Clear;
    blocker->gameObject().AddComponent<Button>();
    // PlayOver switches the blocker on and PlayPassGameAnim switches it off again, so taps are
    // swallowed only during the star flight.
    blocker->gameObject().SetActive(false);
    panel->ScreenButton = &blocker->gameObject();
    panel->m_TaskShowGetReward = TaskShowGetReward::Create(root);
    return panel;
}

void DailyGamePanel::Awake() { s_Instance = this; }

void DailyGamePanel::OnDestroy() {
    // Clears the shared reference only if it still points here, so destroying an old panel does
    // not drop a newer one that has already registered.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void DailyGamePanel::Start() {
    EventManager& bus = EventManager::Instance();
    // The cast picks the overload that takes an EventInfo; without it the name RefreshUI would be
    // ambiguous.
    bus.RegisterEvent(EventName::DAILY_GAME_DATE_REFRESH,
                      EventDelegateCallback(this, static_cast<void (DailyGamePanel::*)(const EventInfo&)>(&DailyGamePanel::RefreshUI)));
    bus.RegisterEvent(EventName::DAILY_GAME_PROGRESS_REFRESH,
                      EventDelegateCallback(this, static_cast<void (DailyGamePanel::*)(const EventInfo&)>(
                                                      &DailyGamePanel::RefreshProgressInfo)));
    if (GameObject* empty = EmptyBtn.Get()) {
        Ref<DailyGamePanel> self(this);
        if (auto* touch = empty->GetComponent<ButtonTouchEffect>())
            touch->AddListener([self] {
                if (self) self->EmptyBtnClick();
            });
    }
    // Tips are hidden by scale rather than by deactivation, because ShowTip animates the scale and
    // GiftClick reads it to tell whether a tip is open.
    for (auto& tip : GiftCoinTips)
        if (tip) tip->transform().localScale = {0, 0, 1};
    // m_Started is still false here, so the records load even though the call is not forced. The
    // calendar is given them before its Init, and the two refreshes come last because they need
    // both.
    GetDailyDataDic(false);
    if (DailyCalendar* calendar = m_Calendar.Get()) {
        calendar->m_DailyDataDic = m_DailyDataDic;
        calendar->Init();
    }
    m_Started = true;
    RefreshUI();
    RefreshProgressInfo();
}

// Collects the date keys of two months and queries them together. The result replaces the whole
// map, so an entry that the query does not return is gone afterwards.
void DailyGamePanel::GetDailyDataDic(bool IsforceFill) {
    if (m_Started && !IsforceFill) return;
    DailyDataMoudle& days = DailyDataMoudle::Instance();
    m_DateTimeNow = days.GetCurrentTime();
    std::vector<std::string> keys;
    for (int month : {-1, 1})
        for (const DateTime& d : TimeUtil::AllDatesInAMonth(m_DateTimeNow, month)) keys.push_back(days.GetDateKey(d));
    m_DailyDataDic = DBManager::Instance().QueryDailyData(keys);
}

// --- Fading -------------------------------------------------------------------------------------------

void DailyGamePanel::Fade(bool show, std::function<void()> action) {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject().AddComponent<CanvasGroup>();
    // Stops a fade still in progress, so that two tweens do not pull the same alpha in opposite
    // directions.
    DoKill(group);
    Ref<GameObject> self(&gameObject());
    if (show) {
        gameObject().SetActive(true);
        group->alpha = 0;
        DoFade(*group, 1.f, 0.4f)->SetLink(gameObject().Life())->OnComplete([action] {
            if (action) action();
        });
    } else {
        // Input is cut off as soon as hiding begins, so a tap on the fading screen cannot start
        // anything.
        group->blocksRaycasts = false;
        // The action runs while the object is still active, and self is checked afterwards because
        // the action may destroy the panel. The raw group pointer is touched only if the panel
        // survived.
        DoFade(*group, 0.f, 0.4f)->SetEase(Ease::InBack)->SetLink(gameObject().Life())->OnComplete([self, action, group] {
            if (action) action();
            if (self) {
                group->blocksRaycasts = true;
                self->SetActive(false);
            }
        });
    }
}

// --- Selected day and month -----------------------------------------------------------------------------

void DailyGamePanel::RefreshUI(const EventInfo&) { RefreshUI(); }

void DailyGamePanel::RefreshUI() {
    DailyCalendar* calendar = m_Calendar.Get();
    if (!calendar) return;
    // The calendar owns the selection; m_CurrentDate is a copy that PlayCick and the analytics use
    // later, so it has to be refreshed when the selection changes.
    m_CurrentDate = calendar->m_selectDT;
    const std::string key = DailyDataMoudle::Instance().GetDateKey(m_CurrentDate);
    auto it = m_DailyDataDic.find(key);
    // Positive for a future day: with today the 10th and the 12th selected, d is 2, so the play
    // button is hidden and no stars are shown. Today and past days give 0 or less and can be
    // played.
    const int d = m_CurrentDate.Date().DaysSince(DailyDataMoudle::Instance().GetCurrentTime());
    if (ButtonTouchEffect* play = PlayButton.Get()) play->gameObject().SetActive(d <= 0);
    if (Text* t = MonthText.Get()) t->SetText(Util::getMonthString(std::to_string(m_CurrentDate.Month())));
    if (Text* t = DayText.Get()) t->SetText(std::to_string(m_CurrentDate.Day()));
    // A day without a record counts as 0 stars, and the clamp keeps a stored value within the
    // three star images.
    const int stars = d <= 0 && it != m_DailyDataDic.end() ? std::clamp(it->second.Star, 0, 3) : 0;
    if (Slider* pass = PassProgress.Get()) pass->SetValueWithoutNotify(static_cast<float>(stars));
    for (int i = 0; i < 3; ++i)
        if (Image* star = Stars[static_cast<size_t>(i)].Get()) star->SetSpritePath(i < stars ? StarSelectedSprite : StarNormalSprite);
    // Closes the tips, since they may belong to a month that is no longer selected.
    for (int i = 0; i < 3; ++i) ShowTip(i, false);
}

void DailyGamePanel::RefreshProgressInfo(const EventInfo&) { RefreshProgressInfo(); }

// Counts the solved records of the selected month into m_PassDay, then updates the bar, the labels
// and the gifts. The map can hold several months, so year and month are both compared.
void DailyGamePanel::RefreshProgressInfo() {
    DailyCalendar* calendar = m_Calendar.Get();
    const DateTime selected = calendar ? calendar->m_selectDT : m_CurrentDate;
    m_PassDay = 0;
    for (const auto& [key, record] : m_DailyDataDic) {
        const DateTime date = DailyDataMoudle::Instance().FormatDateTime(key);
        if (date.Year() == selected.Year() && date.Month() == selected.Month() && record.Over == 1) ++m_PassDay;
    }
    // The month's real length, 28 to 31, is the bar's maximum and the target of the last gift.
    const int n = DateTime::DaysInMonth(selected.Year(), selected.Month());
    if (Text* t = ProgressText.Get()) t->SetText(std::to_string(m_PassDay) + "/" + std::to_string(n));
    if (Text* t = Gift3Text.Get()) t->SetText(std::to_string(n));
    if (Slider* bar = MonthlyProgress.Get()) {
        bar->SetMaxValue(static_cast<float>(n));
        bar->SetValueWithoutNotify(static_cast<float>(m_PassDay));
    }
    for (int i = 0; i < 3; ++i) {
        ButtonTouchEffect* gift = GiftButtons[static_cast<size_t>(i)].Get();
        if (!gift) continue;
        const int need = kGiftDays[static_cast<size_t>(i)] > 0 ? kGiftDays[static_cast<size_t>(i)] : n;
        // Places the gift at its share of the bar, measured from the centre. In a 30-day month the
        // 10-day gift lands at 720 * (10/30 - 0.5) = -120, the 20-day gift at 120 and the
        // full-month gift at 360, the right end. The cast to float prevents an integer division
        // that would give 0.
        gift->transform().anchoredPosition = {kBarWidth * (static_cast<float>(need) / n - 0.5f), 12};
        // A paid gift disappears, and it comes back when a month is selected in which it is
        // unpaid. Stored gift numbers start at 1, hence i + 1.
        gift->gameObject().SetActive(!DailyDataMoudle::Instance().GetMonthReward(selected, i + 1));
    }
}

bool DailyGamePanel::GiftClaimed(int index) const {
    const DailyCalendar* calendar = m_Calendar.Get();
    return DailyDataMoudle::Instance().GetMonthReward(calendar ? calendar->m_selectDT : m_CurrentDate, index + 1);
}

void DailyGamePanel::ShowTip(int index, bool show) {
    GameObject* tip = GiftCoinTips[static_cast<size_t>(index)].Get();
    if (!tip) return;
    // Ends the previous scaling first, so a quick open and close does not leave two tweens
    // competing.
    DoKill(&tip->transform());
    DoScale(tip->transform(), show ? 1.f : 0.f, 0.2f)->SetLink(tip->Life());
}

void DailyGamePanel::GiftClick(int index) {
    GameObject* tip = GiftCoinTips[static_cast<size_t>(index)].Get();
    // Judges by the current animated scale, so a tip tapped again while still below half size
    // counts as closed and goes on opening. Tapping an open tip closes it, and the other tips
    // always close.
    const bool open = tip && tip->transform().localScale.x > 0.5f;
    for (int i = 0; i < 3; ++i) ShowTip(i, i == index && !open);
}

void DailyGamePanel::EmptyBtnClick() {
    for (int i = 0; i < 3; ++i) ShowTip(i, false);
}

// --- Play and result ------------------------------------------------------------------------------------

void DailyGamePanel::PlayCick() {
    // A star or gift sequence is still running and will refresh or pay for the selected day, so a
    // new puzzle has to wait.
    if (m_Busy) return;
    const std::string key = DailyDataMoudle::Instance().GetDateKey(m_CurrentDate);
    auto it = m_DailyDataDic.find(key);
    // Works on a copy, or on a blank record for a day not yet played. Clearing State therefore
    // leaves the map untouched; the map changes only when a result is saved.
    DailyData record = it != m_DailyDataDic.end() ? it->second : DailyData(key, 0, 0, 0);
    record.State = 0;
    AnalyticsManager::Instance().SendEvent("Daily_Play_Click");
    EmptyBtnClick();
    if (DailyWordRegion* board = DailyWordRegion::Instance()) board->LoadLevel(record);
}

// Updates the map, the database and the calendar's data together so that they agree. It does not
// redraw the calendar: callers do that when the result should become visible.
void DailyGamePanel::SaveDailyData(const std::string& Key, int Star, int Rewarded, int Over) {
    DailyData record(Key, Star, Rewarded, Over);
    m_DailyDataDic[Key] = record;
    DBManager::Instance().SaveDailyDate(record, 0);
    if (DailyCalendar* calendar = m_Calendar.Get()) calendar->m_DailyDataDic = m_DailyDataDic;
}

void DailyGamePanel::PlayOver(DailyData Data) {
    // Only a finished puzzle counts; an unfinished one is neither reported nor stored.
    if (Data.Over != 1) return;
    auto it = m_DailyDataDic.find(Data.Key);
    const bool stored = it != m_DailyDataDic.end();
    // Read before SaveDailyData overwrites the entry, because the animation needs to know which
    // stars are new.
    const int oldStar = stored ? it->second.Star : 0;
    const bool rewarded = stored && it->second.Rewarded != 0;
    const DateTime date = DailyDataMoudle::Instance().FormatDateTime(Data.Key);
    AnalyticsManager::Instance().SendEvent("Daily_Play_Over", MonthKeyDay(date) + "_" + std::to_string(Data.Star));
    // Only an improvement goes further. With 2 stars stored, a result of 1 or 2 ends here and a 3
    // continues. A result of 0 over a stored 0 also continues, so a day solved without stars is
    // still marked as over. The event above is sent in either case.
    if (rewarded || Data.Star < oldStar || (Data.Star == oldStar && Data.Star != 0)) return;
    // The result is stored in the call that earns it; the stars then land on the day for show.
    SaveDailyData(Data.Key, Data.Star, 0, 1);
    // No star has to fly, so the screen is refreshed at once and only the gift check waits for the
    // calendar to fade in.
    if (Data.Star == 0) {
        if (DailyCalendar* calendar = m_Calendar.Get()) calendar->Refresh();
        RefreshUI();
        RefreshProgressInfo();
        m_Busy = true;
        StartRoutine(CheckPassRewardShown());
        return;
    }
    if (GameObject* blocker = ScreenButton.Get()) blocker->SetActive(true);
    m_Busy = true;
    StartRoutine(PlayPassGameAnim(Data.Key, oldStar, Data.Star));
}

// Lands the new stars one by one on the panel and on the day's cell, then passes on to
// AfterResult. The key is taken by value because the routine outlives the call that started it.
// Star must not exceed 3, as k - 1 indexes Stars.
Routine DailyGamePanel::PlayPassGameAnim(std::string key, int oldStar, int Star) {
    // The board hands over while the calendar fades back in.
    co_await Seconds{0.4f};
    DailyCalendar* calendar = m_Calendar.Get();
    // Starts after the stars already earned: going from 1 to 3 animates only stars 2 and 3.
    for (int k = oldStar + 1; k <= Star; ++k) {
        if (Slider* pass = PassProgress.Get()) {
            AudioModule::Instance().PlayAudioEffect("complete_progress_up");
            DoValue(*pass, static_cast<float>(k), PROGRESS_DURATION)->SetLink(pass->gameObject().Life());
        }
        co_await Seconds{PROGRESS_DURATION};
        AudioModule::Instance().PlayAudioEffect("click");
        Image* panelStar = Stars[static_cast<size_t>(k - 1)].Get();
        if (panelStar) panelStar->SetSpritePath(StarSelectedSprite);
        // The cell can be missing, for instance without a calendar. The panel's star is then lit
        // all the same, but nothing flies.
        DayItem* cell = calendar ? calendar->GetDayItem(key) : nullptr;
        Image* cellStar = cell ? cell->StarAt(k - 1) : nullptr;
        GameObject* templ = FlyStarObj.Get();
        if (templ && panelStar && cellStar) {
            Image* star = UiBuild::Picture("FlyStar", &gameObject(), StarSelectedSprite, {0, 0}, templ->transform().sizeDelta);
            star->raycastTarget = false;
            GameObject* fly = &star->gameObject();
            // The cell's star group is switched on first, so that the star has a visible target.
            if (cell && cell->StarGroup) cell->StarGroup->SetActive(true);
            RectTransform& rt = fly->transform();
            rt.SetPosition(panelStar->transform().position());
            const Vec2 end = cellStar->transform().position();
            // The tween callbacks run up to 0.9 s later, when the flying star or the cell may no
            // longer exist, so they hold Refs instead of pointers.
            Ref<GameObject> flyRef(fly);
            Ref<DayItem> cellRef(cell);
            Ref<Image> cellStarRef(cellStar);
            SequencePtr seq = Tweens::Sequence();
            seq->SetLink(fly->Life());
            seq->Append(Tweens::Jump([flyRef] { return flyRef ? Vec3(flyRef->transform().position()) : Vec3{}; },
                                     [flyRef](Vec3 v) {
                                         if (flyRef) flyRef->transform().SetPosition(v.xy());
                                     },
                                     Vec3(end), 1.f, 1, STAR_JUMP_DURATION));
            seq->Append(DoScale(rt, 0.5f, 0.3f));
            // Runs after the jump (0.6 s) and the shrink (0.3 s): the cell's star lights up at the
            // moment the flying copy vanishes.
            seq->AppendCallback([flyRef, cellRef, cellStarRef] {
                if (cellRef && cellStarRef) cellRef->SetStarSelected(cellStarRef.Get());
                if (flyRef) GameObject::Destroy(flyRef.Get());
            });
        }
        // Spaces out consecutive stars; the last one is covered by the longer wait after the loop.
        if (k < Star) co_await Seconds{STAR_JUMP_DURATION};
    }
    // 0.6 + 0.3 s matches the last star's jump and shrink, so the blocker lifts only when it has
    // landed. m_Busy holds for another 0.5 s, keeping PlayCick closed until the follow-up.
    co_await Seconds{STAR_JUMP_DURATION + 0.3f};
    if (GameObject* blocker = ScreenButton.Get()) blocker->SetActive(false);
    co_await Seconds{0.5f};
    // Cleared before AfterResult, which may open a gift and set the flag again; clearing it
    // afterwards would undo that.
    m_Busy = false;
    AfterResult(Star);
}

void DailyGamePanel::AfterResult(int star) {
    if (DailyCalendar* calendar = m_Calendar.Get()) calendar->Refresh();
    RefreshUI();
    // Recounts m_PassDay with the new result, which the gift check below relies on.
    RefreshProgressInfo();
    if (star >= 3) {
        Ref<DailyGamePanel> self(this);
        // With three stars the month gift waits until the award has closed, so the two rewards do
        // not overlap.
        UIManager::Instance().ShowUIAndResiterCallback(DailyFullStarAwardPanel::kPath, {[self] {
                                                           if (self) self->DailyFullStarAwardClose();
                                                       }});
    } else {
        CheckPassReward();
    }
}

void DailyGamePanel::DailyFullStarAwardClose() {
    AnalyticsManager::Instance().SendEvent("Daily_Day_Reward", MonthKeyDay(m_CurrentDate));
    CheckPassReward();
}

// --- Month gifts ----------------------------------------------------------------------------------------

Routine DailyGamePanel::CheckPassRewardShown() {
    // A gift opens once the calendar is back in view.
    co_await Seconds{0.4f};
    // Released first, because CheckPassReward sets it again if a gift is due.
    m_Busy = false;
    CheckPassReward();
}

void DailyGamePanel::CheckPassReward() {
    const DailyCalendar* calendar = m_Calendar.Get();
    const DateTime selected = calendar ? calendar->m_selectDT : m_CurrentDate;
    const int n = DateTime::DaysInMonth(selected.Year(), selected.Month());
    // Goes from the largest gift down and stops at the first one due. With 20 days solved in a
    // 30-day month and nothing paid yet, the 2000-coin gift opens now and the 1000-coin gift waits
    // for a later call.
    for (int i = 2; i >= 0; --i) {
        const int need = kGiftDays[static_cast<size_t>(i)] > 0 ? kGiftDays[static_cast<size_t>(i)] : n;
        if (GiftClaimed(i) || m_PassDay < need) continue;
        m_Busy = true;
        StartRoutine(OpenGift(i));
        return;
    }
}

Routine DailyGamePanel::OpenGift(int index) {
    const size_t i = static_cast<size_t>(index);
    // Fixed at the start, so the claim is booked to this month even if another one is selected
    // before the payment.
    const DateTime month = m_Calendar ? m_Calendar->m_selectDT : m_CurrentDate;
    AudioModule::Instance().PlayAudioEffect("daily_rewardbox_reward_show");
    if (Animator* animator = GiftAnimators[i].Get()) {
        // The animator was created disabled, so it has to be enabled before the trigger can start
        // the clip.
        animator->SetEnabled(true);
        animator->SetTrigger("Play");
    }
    if (GameObject* light = GiftLights[i].Get()) light->SetActive(true);
    if (ParticleBurst* burst = m_OpenParticles[i].Get()) burst->Play();
    ShowTip(index, true);
    co_await Seconds{kGiftOpenSeconds};
    ShowTip(index, false);
    if (Animator* animator = GiftAnimators[i].Get()) {
        // Rewinds to the clip's first keys, scale 1 and rotation 0, before switching off, since
        // the same button is shown again for other months.
        animator->Play("tamselbox_open_anim 0", 0);
        animator->SetEnabled(false);
    }
    ButtonTouchEffect* gift = GiftButtons[i].Get();
    // Takes the position before the button is hidden; the pop-up receives it as the gift's place
    // on screen.
    const Vec2 from = gift ? gift->transform().position() : Vec2{0, 0};
    if (GameObject* light = GiftLights[i].Get()) light->SetActive(false);
    if (ParticleBurst* burst = m_OpenParticles[i].Get()) burst->Stop();
    if (gift) gift->gameObject().SetActive(false);
    const int coins = kGiftCoins[i];
    Ref<DailyGamePanel> self(this);
    // Credit and claim mark in one call, so the gift is paid exactly once.
    auto pay = [self, month, index, coins] {
        MoneyButton::PayCoins({0, 0, 0}, coins);
        DailyDataMoudle::Instance().SetMonthReward(month, index + 1);
        AnalyticsManager::Instance().SendEvent("Daily_Month_Reward", std::to_string(month.Year()) + "_" +
                                                                         std::to_string(month.Month()) + "_" +
                                                                         std::to_string(coins));
        if (self) self->m_Busy = false;
    };
    TaskShowGetReward* popup = m_TaskShowGetReward.Get();
    // Without a pop-up the gift is paid directly, so neither the coins nor the release of m_Busy
    // depend on it.
    if (!popup) {
        pay();
        co_return;
    }
    TaskRewardInfo info;
    info.RewardType = TaskRewardType::Coin;
    info.RewardNum = coins;
    // Payment is handed over as the pop-up's callback, and m_Busy stays set until that callback
    // runs.
    popup->ShowGetReward(info, {from.x, from.y, 0}, pay);
}

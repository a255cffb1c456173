#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>

#include "core/DateTime.h"
#include "data/DailyData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ButtonTouchEffect;
class DailyCalendar;
class DayItem;
class TaskShowGetReward;
struct EventInfo;
namespace eng {
class Animator;
class GameObject;
class Image;
class ParticleBurst;
class Slider;
class Text;
} // namespace eng

/// The daily puzzle's calendar screen: the month of days with their stars, the selected day, the month's
/// progress with three gifts, and the play button that hands the day to the daily board.
class DailyGamePanel final : public eng::Component {
public:
    static constexpr float STAR_JUMP_DURATION = 0.6f;
    static constexpr float PROGRESS_DURATION = 0.3f;
    /// Solved days of a month each gift needs (0: every day of the month) and the coins it pays.
    static constexpr std::array<int, 3> kGiftDays = {10, 20, 0};
    static constexpr std::array<int, 3> kGiftCoins = {1000, 2000, 3000};
    /// Seconds the gift's opening plays before it pays.
    static constexpr float kGiftOpenSeconds = 0.8f;

    /// The calendar of the current scene, or null.
    [[nodiscard]] static DailyGamePanel* Instance() { return s_Instance.Get(); }
    /// Builds the calendar screen under `parent`.
    static DailyGamePanel* Create(eng::GameObject* parent);

    DateTime m_CurrentDate;
    int m_PassDay = 0;
    std::map<std::string, DailyData> m_DailyDataDic;
    DateTime m_DateTimeNow;

    eng::Ref<eng::GameObject> ScreenButton, EmptyBtn, FlyStarObj;
    eng::Ref<DailyCalendar> m_Calendar;
    eng::Ref<ButtonTouchEffect> PlayButton;
    eng::Ref<eng::Text> ProgressText, MonthText, DayText, Gift3Text;
    eng::Ref<eng::Slider> MonthlyProgress, PassProgress;
    std::array<eng::Ref<eng::Image>, 3> Stars;
    std::string StarNormalSprite = "Textures/icons/star_empty";
    std::string StarSelectedSprite = "Textures/icons/star_full";
    std::array<eng::Ref<ButtonTouchEffect>, 3> GiftButtons;
    std::array<eng::Ref<eng::GameObject>, 3> GiftCoinTips, GiftLights;
    std::array<eng::Ref<eng::Animator>, 3> GiftAnimators;
    std::array<eng::Ref<eng::ParticleBurst>, 3> m_OpenParticles;
    /// The reward pop-up a month gift shows.
    eng::Ref<TaskShowGetReward> m_TaskShowGetReward;

    /// Shows (alpha 0 → 1 in 0.4) or hides (→ 0 in 0.4, then inactive) the calendar; `action` after the fade.
    void Fade(bool show, std::function<void()> action);
    /// A day was solved: store it, animate its new stars, then the full-star award or a month gift.
    void PlayOver(DailyData Data);
    /// Reloads the records of the previous and the current month (when forced or not loaded yet).
    void GetDailyDataDic(bool IsforceFill);
    /// The selected day: play button, date texts and stars.
    void RefreshUI(const EventInfo& info);
    void RefreshUI();
    /// Solved days of the selected month and its gifts.
    void RefreshProgressInfo(const EventInfo& info);
    void RefreshProgressInfo();
    /// Plays the selected day.
    void PlayCick();
    void GiftClick(int index);
    void EmptyBtnClick();
    /// Pays the first due month gift of the selected month (at most one per call).
    void CheckPassReward();
    /// The full-star award has closed.
    void DailyFullStarAwardClose();
    /// Replaces a record in the map and the database.
    void SaveDailyData(const std::string& Key, int Star, int Rewarded, int Over);
    /// Whether gift `index` (0..2) of the selected month was paid.
    [[nodiscard]] bool GiftClaimed(int index) const;
    /// Whether a star or gift animation is running.
    [[nodiscard]] bool IsBusy() const { return m_Busy; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowTip(int index, bool show);
    eng::Routine PlayPassGameAnim(std::string key, int oldStar, int Star);
    eng::Routine OpenGift(int index);
    eng::Routine CheckPassRewardShown();
    void AfterResult(int star);
    bool m_Started = false;
    bool m_Busy = false;
    static inline eng::Ref<DailyGamePanel> s_Instance;
};

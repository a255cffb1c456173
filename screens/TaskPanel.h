#pragma once
#include <array>
#include <functional>
#include <string>

#include "core/UIBase.h"
#include "core/DateTime.h"
#include "data/TaskBean.h"
#include "data/TaskReward.h"
#include "data/TaskType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class ParticleBurst;
class ScrollRect;
class Slider;
class Text;
} // namespace eng
class ButtonTouchEffect;
class TaskShowGetReward;
class TaskShowReward;
struct EventInfo;

/// One task row of the task list: its text, progress and a GO or COLLECT button, or the rewarded mark.
class Task final : public eng::Component {
public:
    eng::Ref<eng::Text> m_Text;
    eng::Ref<eng::Slider> Progress;
    eng::Ref<eng::Text> m_ProgressText;
    eng::Ref<eng::GameObject> m_RewardedMark;
    eng::Ref<ButtonTouchEffect> CompleteButton;
    eng::Ref<eng::Image> m_BtnImage;
    eng::Ref<eng::Text> m_BtnText;
    std::string m_CollectSprite = "Textures/ui/btn_green";
    std::string m_GoSprite = "Textures/ui/btn_orange";
    TaskType m_Type = TaskType::DailyTaskLevel;
    TaskBean m_TaskBean;

    /// Shows the task of `type` as the model has it now.
    void InitTaskUI(TaskType type);
    /// TASK_DATE_REFRESH: moves the slider when this row's task advanced.
    void OnUIRefresh(const EventInfo& info);
    /// COLLECT pays the task; GO leads to where the task is done.
    void OnButtonClick();

    void Awake() override;
};

/// One gift box on the task progress bar.
class TaskReward final : public eng::Component {
public:
    static constexpr float StartPosX = -380.f;
    static constexpr float AllLengthX = 768.f;
    /// Wait between opening and calling back with the box's position, and before going idle again.
    static constexpr float kOpenSeconds = 0.8f;
    static constexpr float kIdleSeconds = 1.0f;

    eng::Ref<ButtonTouchEffect> m_Btn;
    eng::Ref<eng::Text> m_TargetText;
    eng::Ref<eng::GameObject> m_GiftRect;
    eng::Ref<eng::Animator> m_OpenAni;
    eng::Ref<eng::GameObject> m_Light;
    eng::Ref<eng::ParticleBurst> m_OpenParticle;
    eng::Ref<eng::ParticleBurst> m_FullParticle;

    /// Places the box at `target` of `total` and sets its click handler (replacing any earlier one).
    void Init(int target, int total, bool isUnlocked, std::function<void()> action);
    /// Opens the box; `action` receives its world position 0.8 s later.
    void Show(std::function<void(eng::Vec3)> action);

    void Start() override;

private:
    eng::Routine ShowRoutine(std::function<void(eng::Vec3)> action);
    std::function<void()> m_Action;
};

/// The bar of collected tasks with its three gift boxes; a gift pays the moment the count reaches it.
class TaskProgress final : public eng::Component {
public:
    eng::Ref<eng::Slider> m_Progress;
    eng::Ref<TaskReward> m_RewardBtn1;
    eng::Ref<TaskReward> m_RewardBtn2;
    eng::Ref<TaskReward> m_RewardBtn3;
    eng::Ref<TaskShowReward> m_ShowReward;
    eng::Ref<TaskShowGetReward> m_ShowGetReward;
    TaskRewardInfo m_TaskRewardInfo;
    bool m_IsDailyPanel = true;
    /// The gift whose preview is open (0: none).
    int m_ShowRewardIndex = 0;
    int m_FirstValue = 4;
    int m_SecondValue = 7;
    int m_MaxValue = 10;
    int m_Value = 0;

    /// The thresholds of a tab: gift 1, gift 2, gift 3 (= the bar's maximum).
    [[nodiscard]] static std::array<int, 3> Thresholds(bool isDaily);

    /// Shows the bar of the daily or weekly tab.
    void UpdateProgress(bool isDaily);
    /// TASK_PROGRESS_REFRESH: a task was collected.
    void UpdateProgress(const EventInfo& info);
    /// TASK_HIDE_SHOWREWARD.
    void HideShowReward(const EventInfo& info);
    void OnClickReward1Btn();
    void OnClickReward2Btn();
    void OnClickReward3Btn();
    /// Pays the gift whose threshold the count has just reached, if any.
    void CheckCanReward();
    /// Credits one gift reward.
    static void GiveReward(const TaskRewardInfo& info);
    /// Pops up the last drawn reward from world position `pos`.
    void ShowReward(eng::Vec3 pos);

    void Awake() override;

private:
    void OnClickReward(int index);
    [[nodiscard]] TaskReward* Gift(int index) const;
};

/// The task list "Prefabs/TaskListPanel": daily and weekly tabs, ten task rows, the gift bar and the time left.
class TaskPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/TaskListPanel";
    static constexpr eng::Color CheckedColor{0.8784314f, 0.9607843f, 1, 1};
    static constexpr eng::Color UnCheckedColor{0.011764706f, 0.59607846f, 0.8039216f, 1};
    /// How far left the close button hides.
    static constexpr float kCloseHideOffset = 150.f;

    eng::Ref<TaskProgress> m_Progress;
    eng::Ref<eng::Text> m_RemainTime;
    eng::Ref<eng::GameObject> m_SelectRect;
    eng::Ref<ButtonTouchEffect> m_DailyTabBtn;
    eng::Ref<ButtonTouchEffect> m_WeeklyTabBtn;
    eng::Ref<eng::Text> m_DailyText;
    eng::Ref<eng::Text> m_WeeklyText;
    eng::Ref<eng::GameObject> m_ScrollContent;
    eng::Ref<eng::ScrollRect> m_Scroll;
    eng::Ref<ButtonTouchEffect> CloseButton;
    eng::Ref<ButtonTouchEffect> m_BgBtn;
    eng::Ref<Task> m_LevelTask;
    eng::Ref<Task> m_DailyLevelTask;
    eng::Ref<Task> m_HintTask;
    eng::Ref<Task> m_BullseyesTask;
    eng::Ref<Task> m_RocketTask;
    eng::Ref<Task> m_LiveTask;
    eng::Ref<Task> m_BonusTask;
    eng::Ref<Task> m_LuckySpinTask;
    eng::Ref<Task> m_WordTask;
    eng::Ref<Task> m_PiggyBankTask;
    bool m_IsDailyPanel = true;
    DateTime m_EndTime;
    eng::Vec2 m_CloseShownPos;
    eng::Vec2 m_CloseHiddenPos;

    /// Registers the "Prefabs/TaskListPanel" template (once).
    static void RegisterPrefab();

    /// When the tasks of a tab renew after `now`: the next UTC midnight, or the coming Sunday 00:00 UTC.
    [[nodiscard]] static DateTime GetEndTime(bool isDaily, const DateTime& now);
    /// "1 DAY 02:03:04" / "05:00:00" for a remaining span of seconds (negative shows as zero).
    [[nodiscard]] static std::string FormatRemain(int64_t seconds);

    void OnShow(const ParamList& Parm) override;
    void OnShowOver() override;
    void OnCloseOver() override;
    void OnCloseButtonClick();
    void OnClickDailyTabBtn();
    void OnClickWeekTabBtn();
    void HideShowReward();

    void Start() override;

private:
    void UpdateState();
    void ShowRemainTime();
    eng::Routine Countdown();
    bool m_Closing = false;
};

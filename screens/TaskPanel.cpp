/*
 * Builds the task list dialog in code and drives it while it is open. Two tabs share one set of
 * rows, a gift bar and a countdown; Start binds the buttons, and UpdateState refills everything
 * from PlayerDataModule for the chosen tab. A collect runs from Task::OnButtonClick into
 * CollectTask, whose TASK_PROGRESS_REFRESH event makes TaskProgress reread the count and, on a
 * threshold, credit the gift first and animate it afterwards. TASK_HIDE_SHOWREWARD is the shared
 * signal that closes an open gift preview, sent by rows, tabs, background and close button alike.
 */
#include "screens/TaskPanel.h"

#include <cstdio>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameDefine.h"
#include "core/GameManager.h"
#include "core/Palette.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "data/AudioModule.h"
#include "data/PlayerDataModule.h"
#include "data/PropType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/resources/Resources.h"
#include "puzzle/PropController.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/hud/AddLifePanel.h"
#include "widgets/hud/TaskShowGetReward.h"
#include "widgets/hud/TaskShowReward.h"

using namespace eng;

namespace {

constexpr Vec2 kDialogSize{980, 1640};
// Rows are stacked at a pitch of kRowHeight + kRowGap, 184 units, by UpdateState.
constexpr float kRowHeight = 170.f;
constexpr float kRowGap = 14.f;
constexpr float kListWidth = 900.f;
// Height of the viewport and also the least height of the scroll content, so a short list still
// fills the view.
constexpr float kListHeight = 1000.f;
// Has to agree with TaskReward::AllLengthX, which spreads the gifts over the same 768 units.
constexpr float kBarWidth = 768.f;

/// Row objects by field, and the task each shows on the daily and weekly tab (-1: hidden on that tab).
struct RowDef {
    const char* name;
    // Pointer to member, so BuildPanel can fill the panel's field and Start and UpdateState can
    // read it in one loop over kRows.
    eng::Ref<Task> TaskPanel::*field;
    int daily;
    int weekly;
};
// The order here is the order on screen, top to bottom. The numbers are cast straight to TaskType
// in UpdateState, so they must follow that enum whenever it is renumbered. They are not all
// ascending: on the weekly tab the m_LiveTask row shows 15 and the m_BonusTask row below it 14.
constexpr RowDef kRows[] = {
    {"m_LevelTask", &TaskPanel::m_LevelTask, 0, 10},
    {"m_DailyLevelTask", &TaskPanel::m_DailyLevelTask, 1, -1},
    {"m_HintTask", &TaskPanel::m_HintTask, 2, 11},
    {"m_BullseyesTask", &TaskPanel::m_BullseyesTask, 3, 12},
    {"m_RocketTask", &TaskPanel::m_RocketTask, 4, 13},
    {"m_LiveTask", &TaskPanel::m_LiveTask, 5, 15},
    {"m_BonusTask", &TaskPanel::m_BonusTask, 6, 14},
    {"m_LuckySpinTask", &TaskPanel::m_LuckySpinTask, 7, 17},
    {"m_WordTask", &TaskPanel::m_WordTask, 8, 16},
    {"m_PiggyBankTask", &TaskPanel::m_PiggyBankTask, 9, 18},
};

// Makes a display-only progress bar: the slider drives the horizontally filled image through
// fillRect, and interactable is off so the player can't drag it. Callers set the maximum and the
// value later.
Slider* MakeBar(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const char* fillSprite) {
    GameObject* bar = UiBuild::Node(name, parent, pos, size);
    UiBuild::Picture("Background", bar, "Textures/ui/progress_back", {0, 0}, size)->transform().Stretch();
    Image* fill = UiBuild::Picture("Fill", bar, fillSprite, {0, 0}, size);
    fill->transform().Stretch();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = &fill->gameObject();
    slider->interactable = false;
    return slider;
}

// Builds one row and wires its parts into the Task component. The row holds no task yet:
// InitTaskUI supplies text, numbers and button state, and UpdateState sets the final position.
Task* MakeRow(const char* name, GameObject* parent, float y) {
    Image* back = UiBuild::Picture(name, parent, "Textures/ui/panel_row", {0, y}, {kListWidth - 20, kRowHeight},
                                   {0.5f, 1});
    GameObject* row = &back->gameObject();
    // With anchor and pivot both at the top edge, a row's y is the distance of its top from the
    // top of the list, which is what the stacking in UpdateState counts on.
    row->transform().pivot = {0.5f, 1};
    auto* task = row->AddComponent<Task>();
    Text* text = UiBuild::Label("m_Text", row, "", {-130, 34}, {560, 64}, TextStyles::Body.Sized(46));
    text->alignment = TextAnchor::MiddleLeft;
    text->wrap = false;
    text->bestFit = true;
    text->minSize = 28;
    Slider* slider = MakeBar("Progress", row, {-130, -34}, {560, 48}, "Textures/ui/progress_fill_blue");
    Text* progress = UiBuild::Label("m_ProgressText", &slider->gameObject(), "0/0", {0, 2}, {560, 48},
                                    TextStyles::ButtonLabel.Sized(34));
    progress->transform().Stretch();

    ButtonTouchEffect* button =
        ButtonTouchEffect::CreatePicture("CompleteButton", row, "Textures/ui/btn_orange", {312, 0}, {230, 110});
    Text* label = UiBuild::Label("m_BtnText", &button->gameObject(), "GO", {0, 4}, {200, 80},
                                 TextStyles::ButtonLabel.Sized(46));
    label->raycastTarget = false;
    // Sits on the same spot as the button; InitTaskUI shows exactly one of the two, so the mark
    // starts hidden.
    Image* mark = UiBuild::Picture("m_RewardedMark", row, "Textures/icons/check", {312, 0}, {110, 110});
    mark->raycastTarget = false;
    mark->gameObject().SetActive(false);

    task->m_Text = text;
    task->Progress = slider;
    task->m_ProgressText = progress;
    task->m_RewardedMark = &mark->gameObject();
    task->CompleteButton = button;
    task->m_BtnImage = button->gameObject().GetComponent<Image>();
    task->m_BtnText = label;
    return task;
}

// Defines the gift's two states: a looping 1.6 s sway and a 0.8 s opening that squeezes, pops and
// shakes the box. TaskReward fires the triggers "Play" and "BackIdle" by name, so the strings must
// match on both sides.
void AddGiftStates(Animator& animator) {
    AnimationClip idle;
    idle.duration = 1.6f;
    idle.loop = true;
    idle.AddTrack(AnimationClip::Property::Rotation,
                  {{0, 0}, {0.4f, 4, Ease::InOutSine}, {1.2f, -4, Ease::InOutSine}, {1.6f, 0, Ease::InOutSine}});
    animator.AddState("BackIdle", std::move(idle));
    AnimationClip open;
    // Equal to TaskReward::kOpenSeconds, so the reward popup is called for as the opening motion
    // ends.
    open.duration = 0.8f;
    open.AddTrack(AnimationClip::Property::Scale,
                  {{0, 1}, {0.25f, 0.85f, Ease::InQuad}, {0.5f, 1.3f, Ease::OutBack}, {0.8f, 1.1f, Ease::OutQuad}});
    open.AddTrack(AnimationClip::Property::Rotation, {{0, 0}, {0.1f, -12}, {0.2f, 12}, {0.3f, -8}, {0.4f, 0}});
    animator.AddState("Open", std::move(open));
    // Both triggers are accepted from both states, so Init may send "BackIdle" whether the box is
    // swaying or open.
    for (const char* from : {"BackIdle", "Open"}) {
        animator.AddTransition(from, "Play", "Open");
        animator.AddTransition(from, "BackIdle", "BackIdle");
    }
}

// Only configures the burst; TaskReward::ShowRoutine plays it.
ParticleBurst* MakeBurst(const std::string& name, GameObject* parent, int count) {
    auto* burst = UiBuild::Node(name, parent, {0, 0}, {10, 10})->AddComponent<ParticleBurst>();
    burst->sprite = Resources::LoadSprite("Textures/fx/sparkle_gold");
    burst->count = count;
    burst->speedMin = 200;
    burst->speedMax = 520;
    burst->gravity = {0, -500};
    burst->startSize = 44;
    burst->endSize = 6;
    burst->lifetimeMin = 0.5f;
    burst->lifetimeMax = 0.9f;
    return burst;
}

// Builds gift 1, 2 or 3; the index picks the object name and the icon. The box is created at the
// bar's centre and moved to its threshold by TaskReward::Init.
TaskReward* MakeGift(int index, GameObject* bar) {
    GameObject* gift = UiBuild::Node("m_RewardBtn" + std::to_string(index), bar, {0, 0}, {150, 150});
    auto* reward = gift->AddComponent<TaskReward>();
    Image* light = UiBuild::Picture("m_Light", gift, "Textures/ui/sun_glow", {0, 10}, {240, 240});
    light->raycastTarget = false;
    light->gameObject().SetActive(false);
    // The animator lives on this inner node, so swaying and scaling the box leaves the number tag
    // and the glow still, and the outer node keeps the position that Init sets.
    GameObject* box = UiBuild::Node("m_GiftRect", gift, {0, 10}, {130, 130});
    Image* hit = box->AddComponent<Image>();
    hit->SetSpritePath("Textures/icons/gift_" + std::to_string(index));
    box->AddComponent<Button>();
    auto* touch = box->AddComponent<ButtonTouchEffect>();
    auto* animator = box->AddComponent<Animator>();
    AddGiftStates(*animator);
    Image* tag = UiBuild::Picture("Tag", gift, "Textures/ui/badge_red", {0, -62}, {64, 52});
    tag->raycastTarget = false;
    Text* target = UiBuild::Label("m_TargetText", &tag->gameObject(), "0", {0, 2}, {64, 52},
                                  TextStyles::ButtonLabel.Sized(34));
    target->raycastTarget = false;
    reward->m_Btn = touch;
    reward->m_TargetText = target;
    reward->m_GiftRect = box;
    reward->m_OpenAni = animator;
    reward->m_Light = &light->gameObject();
    reward->m_OpenParticle = MakeBurst("m_OpenParticle", gift, 26);
    reward->m_FullParticle = MakeBurst("m_FullParticle", gift, 12);
    return reward;
}

// Template builder handed to Prefabs::Register. It creates the object tree and fills the
// references of TaskPanel, TaskProgress, the rows and the gifts; it adds no click listeners and
// loads no task data, which is left to the Start methods and UpdateState.
GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("TaskListPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<TaskPanel>();
    panel->UiType = UIType::Panel;
    panel->ShowType = PanelShowType::Largen;

    UiBuild::DialogParts dialog =
        UiBuild::Dialog(root, {0, -30}, kDialogSize, "Textures/ui/ribbon_blue", "TASKS", Palette::TitleOutline);
    GameObject* content = dialog.content;

    // Taps on the paper between controls close an open preview.
    GameObject* bgObj = UiBuild::Fill("m_BgBtn", content);
    // A fully clear image gives the button an area to hit without drawing anything over the paper.
    bgObj->AddComponent<Image>()->color = Palette::Clear;
    bgObj->AddComponent<Button>();
    auto* bgBtn = bgObj->AddComponent<ButtonTouchEffect>();

    // Tabs: the marker covers the left tab and mirrors onto the right one.
    GameObject* tabs = UiBuild::Node("Tabs", content, {0, 650}, {900, 130});
    GameObject* select = UiBuild::Node("m_SelectRect", tabs, {0, 0}, {900, 130});
    UiBuild::Picture("Marker", select, "Textures/ui/tab_select", {-225, 0}, {440, 120})->raycastTarget = false;
    ButtonTouchEffect* daily = ButtonTouchEffect::CreatePicture("m_DailyTabBtn", tabs, "Textures/ui/tab_normal", {-225, 0},
                                                                {440, 120});
    // The tab buttons are invisible hit areas, so the marker behind them is what shows the chosen
    // tab; their labels stay visible as separate children.
    daily->gameObject().GetComponent<Image>()->color = Palette::Clear;
    ButtonTouchEffect* weekly = ButtonTouchEffect::CreatePicture("m_WeeklyTabBtn", tabs, "Textures/ui/tab_normal",
                                                                 {225, 0}, {440, 120});
    weekly->gameObject().GetComponent<Image>()->color = Palette::Clear;
    const TextStyle tabStyle = TextStyles::ButtonLabel.Sized(54);
    Text* dailyText = UiBuild::Label("m_DailyText", &daily->gameObject(), "DAILY", {0, 4}, {400, 90}, tabStyle);
    Text* weeklyText = UiBuild::Label("m_WeeklyText", &weekly->gameObject(), "WEEKLY", {0, 4}, {400, 90}, tabStyle);

    Text* endsIn = UiBuild::Label("EndsIn", content, "Renews in", {-170, 548}, {300, 60}, TextStyles::Body.Sized(40));
    endsIn->alignment = TextAnchor::MiddleRight;
    Text* remain = UiBuild::Label("m_RemainTime", content, "", {190, 548}, {380, 60}, TextStyles::Body.Sized(44));
    remain->alignment = TextAnchor::MiddleLeft;
    remain->wrap = false;

    // The gift bar.
    GameObject* progressObj = UiBuild::Node("m_Progress", content, {0, 430}, {kBarWidth, 40});
    auto* progress = progressObj->AddComponent<TaskProgress>();
    progress->m_Progress = MakeBar("Bar", progressObj, {0, 0}, {kBarWidth, 40}, "Textures/ui/progress_fill_gold");
    progress->m_RewardBtn1 = MakeGift(1, progressObj);
    progress->m_RewardBtn2 = MakeGift(2, progressObj);
    progress->m_RewardBtn3 = MakeGift(3, progressObj);

    // The list of rows.
    GameObject* view = UiBuild::Node("Viewport", content, {0, -250}, {kListWidth, kListHeight});
    view->AddComponent<Image>()->color = Palette::Clear;
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* list = UiBuild::Node("m_ScrollContent", view, {0, 0}, {kListWidth, kListHeight});
    // Pins the list to the top of the viewport so that it grows downwards as UpdateState makes it
    // taller. Position and size are set again below because both are measured against the anchors
    // changed here.
    list->transform().anchorMin = {0, 1};
    list->transform().anchorMax = {1, 1};
    list->transform().pivot = {0.5f, 1};
    list->transform().anchoredPosition = {0, 0};
    list->transform().SetSize({kListWidth, kListHeight});
    scroll->content = list;
    scroll->viewport = view;
    // All rows start at y 0 and overlap until UpdateState lays them out.
    for (const RowDef& def : kRows) (panel->*def.field) = MakeRow(def.name, list, 0);

    // Above the list so its bubble is never covered by rows.
    progress->m_ShowReward = TaskShowReward::Create(progressObj);
    progress->m_ShowGetReward = TaskShowGetReward::Create(root);

    ButtonTouchEffect* close = ButtonTouchEffect::CreateCloseButton("CloseButton", content, kDialogSize);

    panel->m_Content = content;
    panel->m_Progress = progress;
    panel->m_RemainTime = remain;
    panel->m_SelectRect = select;
    panel->m_DailyTabBtn = daily;
    panel->m_WeeklyTabBtn = weekly;
    panel->m_DailyText = dailyText;
    panel->m_WeeklyText = weeklyText;
    panel->m_ScrollContent = list;
    panel->m_Scroll = scroll;
    panel->CloseButton = close;
    panel->m_BgBtn = bgBtn;
    return root;
}

} // namespace

// ---- Task ----

void Task::Awake() {
    EventManager::Instance().RegisterEvent(EventName::TASK_DATE_REFRESH, EventDelegateCallback(this, &Task::OnUIRefresh));
}

// Rebuilds the row from the model. It runs on each tab change, so it must set or hide whatever the
// previous task left behind.
void Task::InitTaskUI(TaskType type) {
    m_Type = type;
    PlayerDataModule& player = PlayerDataModule::Instance();
    // The row keeps its own copy of the bean. A type the model doesn't know gets zeros, so the
    // code below needs no null checks.
    if (const TaskBean* bean = player.GetTaskBean(type)) m_TaskBean = *bean;
    else m_TaskBean = TaskBean{type, 0, 0, false};
    const char* message = player.GetTaskShowMessage(type);
    if (Text* text = m_Text.Get()) text->SetText(message ? message : "");
    if (Slider* slider = Progress.Get()) {
        // The maximum goes first so the value is set against this task's range and not the last
        // one's. It is at least 1, which keeps the range from being empty when Limit is 0.
        slider->SetMaxValue(static_cast<float>(std::max(1, m_TaskBean.Limit)));
        slider->SetValueWithoutNotify(static_cast<float>(m_TaskBean.Progress));
    }
    if (Text* text = m_ProgressText.Get())
        text->SetText(std::to_string(m_TaskBean.Progress) + "/" + std::to_string(m_TaskBean.Limit));
    const bool rewarded = m_TaskBean.IsRewarded;
    if (GameObject* mark = m_RewardedMark.Get()) mark->SetActive(rewarded);
    if (ButtonTouchEffect* button = CompleteButton.Get()) button->gameObject().SetActive(!rewarded);
    // The button is hidden now, so its picture and label needn't be set.
    if (rewarded) return;
    // Reaching the limit counts as done: 3/3 shows COLLECT, 2/3 shows GO.
    const bool done = m_TaskBean.Progress >= m_TaskBean.Limit;
    if (Image* image = m_BtnImage.Get()) image->SetSpritePath(done ? m_CollectSprite : m_GoSprite);
    if (Text* text = m_BtnText.Get()) text->SetText(done ? "COLLECT" : "GO");
}

void Task::OnUIRefresh(const EventInfo& info) {
    // The pointer form of any_cast yields null for a payload of another type instead of throwing,
    // so such events are simply ignored.
    const auto* type = std::any_cast<TaskType>(&info.Value);
    if (!type || *type != m_Type) return;
    if (const TaskBean* bean = PlayerDataModule::Instance().GetTaskBean(m_Type)) {
        m_TaskBean = *bean;
        if (Slider* slider = Progress.Get()) slider->SetValueWithoutNotify(static_cast<float>(bean->Progress));
    }
}

// Decides from the model's current bean, not from what the button says. An already rewarded or
// unknown task does nothing beyond closing the preview, so a repeated tap can't collect twice.
void Task::OnButtonClick() {
    EventManager::Instance().TriggerEvent(EventName::TASK_HIDE_SHOWREWARD);
    PlayerDataModule& player = PlayerDataModule::Instance();
    const TaskBean* bean = player.GetTaskBean(m_Type);
    if (!bean) return;
    m_TaskBean = *bean;
    if (bean->IsRewarded) return;
    if (bean->Progress >= bean->Limit) {
        // The row switches to its rewarded look before CollectTask, whose events run other
        // handlers inside that call.
        if (GameObject* mark = m_RewardedMark.Get()) mark->SetActive(true);
        if (ButtonTouchEffect* button = CompleteButton.Get()) button->gameObject().SetActive(false);
        // Marks the task and, through TASK_PROGRESS_REFRESH, pays a gift the count reaches: one call.
        player.CollectTask(m_Type);
        // Read once more, so the row's copy holds the state after the collect.
        if (const TaskBean* now = player.GetTaskBean(m_Type)) m_TaskBean = *now;
        return;
    }
    // GO navigates: the daily challenge task opens its own mode, the two energy tasks open the
    // life panel, and the rest lead to the normal levels. Only the game modes need the manager, so
    // the life panel opens even when it is null.
    GameManager* root = GameManager::Instance();
    if (m_Type == TaskType::DailyTaskDailyChallenge) {
        if (root) root->DirectToGame(GameType::DailyMode, "");
    } else if (m_Type == TaskType::DailyTaskEnergy || m_Type == TaskType::WeekTaskEnergy) {
        UIManager::Instance().ShowUI(AddLifePanel::kPath, ParamList{});
    } else if (root) {
        root->DirectToGame(GameType::CrossMode, "");
    }
}

// ---- TaskReward ----

void TaskReward::Start() {
    if (ButtonTouchEffect* btn = m_Btn.Get()) {
        Ref<TaskReward> self = this;
        btn->AddListener([self] {
            if (TaskReward* r = self.Get(); r && r->m_Action) r->m_Action();
        });
    }
}

// Places the gift in proportion to its threshold and puts it back to idle. On the daily tab, 4 of
// 10 gives -380 + 768 * 0.4 = -72.8, and 10 of 10 gives 388. A total of 0 puts it at the left end
// instead of dividing by zero.
void TaskReward::Init(int target, int total, bool /*isUnlocked*/, std::function<void()> action) {
    const float t = total > 0 ? static_cast<float>(target) / static_cast<float>(total) : 0.f;
    transform().anchoredPosition = {StartPosX + AllLengthX * t, 0};
    if (Text* text = m_TargetText.Get()) text->SetText(std::to_string(target));
    if (GameObject* light = m_Light.Get()) light->SetActive(false);
    for (ParticleBurst* burst : {m_OpenParticle.Get(), m_FullParticle.Get()})
        if (burst) burst->Stop();
    if (Animator* animator = m_OpenAni.Get()) animator->SetTrigger("BackIdle");
    m_Action = std::move(action);
}

void TaskReward::Show(std::function<void(Vec3)> action) { StartRoutine(ShowRoutine(std::move(action))); }

// Takes the callback by value, so it lives in the coroutine's frame across the waits. The sequence
// is glow, bursts and opening, then after 0.8 s the callback, then after another 1.0 s the return
// to the idle sway.
Routine TaskReward::ShowRoutine(std::function<void(Vec3)> action) {
    if (GameObject* light = m_Light.Get()) light->SetActive(true);
    for (ParticleBurst* burst : {m_OpenParticle.Get(), m_FullParticle.Get()})
        if (burst) burst->Play();
    if (Animator* animator = m_OpenAni.Get()) animator->SetTrigger("Play");
    co_await Seconds{kOpenSeconds};
    // Read after the wait, so the popup starts from where the box is at that moment.
    const Vec2 at = transform().position();
    if (action) action({at.x, at.y, 0});
    if (GameObject* light = m_Light.Get()) light->SetActive(false);
    if (ParticleBurst* burst = m_FullParticle.Get()) burst->Stop();
    co_await Seconds{kIdleSeconds};
    if (Animator* animator = m_OpenAni.Get()) animator->SetTrigger("BackIdle");
}

// ---- TaskProgress ----

std::array<int, 3> TaskProgress::Thresholds(bool isDaily) {
    return isDaily ? std::array<int, 3>{4, 7, 10} : std::array<int, 3>{3, 6, 9};
}

void TaskProgress::Awake() {
    EventManager& bus = EventManager::Instance();
    // UpdateProgress is overloaded, so the cast is needed to pick the version that takes an
    // EventInfo.
    bus.RegisterEvent(EventName::TASK_PROGRESS_REFRESH,
                      EventDelegateCallback(this, static_cast<void (TaskProgress::*)(const EventInfo&)>(
                                                      &TaskProgress::UpdateProgress)));
    bus.RegisterEvent(EventName::TASK_HIDE_SHOWREWARD, EventDelegateCallback(this, &TaskProgress::HideShowReward));
}

// Gifts are numbered from 1. Any index other than 1 or 2 yields the third, so callers must keep to
// 1 to 3.
TaskReward* TaskProgress::Gift(int index) const {
    switch (index) {
    case 1: return m_RewardBtn1.Get();
    case 2: return m_RewardBtn2.Get();
    default: return m_RewardBtn3.Get();
    }
}

// Loads a tab's thresholds and count and sets the bar without animation. It never pays: showing a
// tab whose count already stands on a threshold must not grant that gift, so CheckCanReward is
// left to the event overload.
void TaskProgress::UpdateProgress(bool isDaily) {
    m_IsDailyPanel = isDaily;
    const auto thresholds = Thresholds(isDaily);
    m_FirstValue = thresholds[0];
    m_SecondValue = thresholds[1];
    m_MaxValue = thresholds[2];
    m_Value = PlayerDataModule::Instance().GetRewardTaskProgress(isDaily);
    if (Slider* slider = m_Progress.Get()) {
        slider->SetMaxValue(static_cast<float>(m_MaxValue));
        slider->SetValueWithoutNotify(static_cast<float>(m_Value));
    }
    Ref<TaskProgress> self = this;
    const int targets[] = {m_FirstValue, m_SecondValue, m_MaxValue};
    for (int i = 1; i <= 3; ++i)
        if (TaskReward* gift = Gift(i))
            gift->Init(targets[i - 1], m_MaxValue, m_Value >= targets[i - 1], [self, i] {
                if (TaskProgress* p = self.Get()) p->OnClickReward(i);
            });
    if (TaskShowReward* preview = m_ShowReward.Get()) {
        // Gives the preview a gift's place as a fraction of the bar, for example {7, 10} for daily
        // gift 2. The values are read when it is called, so they match the tab shown then; {0, 1}
        // stands in if this component is gone.
        preview->Placement = [self](int index, bool) {
            TaskProgress* p = self.Get();
            if (!p) return std::pair<int, int>{0, 1};
            const int target = index == 1 ? p->m_FirstValue : index == 2 ? p->m_SecondValue : p->m_MaxValue;
            return std::pair<int, int>{target, p->m_MaxValue};
        };
    }
}

// m_Value takes the new count at once while the slider glides there in 0.1 s, so the reward check
// doesn't depend on the animation.
void TaskProgress::UpdateProgress(const EventInfo& /*info*/) {
    m_Value = PlayerDataModule::Instance().GetRewardTaskProgress(m_IsDailyPanel);
    if (Slider* slider = m_Progress.Get()) DoValue(*slider, static_cast<float>(m_Value), 0.1f);
    CheckCanReward();
}

// Compares for equality, not "at least", so a gift pays on the collect that lands on its number
// and not on later ones: on the daily tab 7 pays gift 2, while 8 matches nothing. This relies on
// the count stopping at each threshold.
void TaskProgress::CheckCanReward() {
    int index = 0;
    if (m_Value == m_FirstValue) index = 1;
    else if (m_Value == m_SecondValue) index = 2;
    else if (m_Value == m_MaxValue) index = 3;
    if (index == 0) return;
    // Kept in a member because the popup needs it 0.8 s later, when ShowReward runs from the
    // gift's callback. It must not be drawn a second time there, or the popup could differ from
    // what was paid.
    m_TaskRewardInfo = PlayerDataModule::Instance().GetTaskReward(index, m_IsDailyPanel);
    // Paid in the same call as the collect that reached the threshold.
    GiveReward(m_TaskRewardInfo);
    if (TaskReward* gift = Gift(index)) {
        Ref<TaskProgress> self = this;
        gift->Show([self](Vec3 pos) {
            if (TaskProgress* p = self.Get()) p->ShowReward(pos);
        });
    }
}

// RewardNum is the amount for every kind but Money, which credits a fixed 0.5.
void TaskProgress::GiveReward(const TaskRewardInfo& info) {
    PlayerDataModule& player = PlayerDataModule::Instance();
    switch (info.RewardType) {
    case TaskRewardType::Coin: player.UpdateMoney(info.RewardNum, true); break;
    case TaskRewardType::Hint: PropController::Instance().AddProp(PropType::RandomHint, info.RewardNum, true); break;
    case TaskRewardType::Bullseye: PropController::Instance().AddProp(PropType::CustomHint, info.RewardNum, true); break;
    case TaskRewardType::Rocket: PropController::Instance().AddProp(PropType::RocketHint, info.RewardNum, true); break;
    case TaskRewardType::LuckySpin: player.AddLuckyPlateNum(info.RewardNum); break;
    case TaskRewardType::Money: player.UpdateBalance(0.5); break;
    }
}

void TaskProgress::ShowReward(Vec3 pos) {
    if (TaskShowGetReward* popup = m_ShowGetReward.Get()) popup->ShowGetReward(m_TaskRewardInfo, pos, nullptr);
}

// Clearing the index belongs with hiding: if it stayed set, the next tap on that gift would be
// taken as a request to close.
void TaskProgress::HideShowReward(const EventInfo& /*info*/) {
    if (TaskShowReward* preview = m_ShowReward.Get()) preview->Hide();
    m_ShowRewardIndex = 0;
}

// Toggles the preview: tapping the gift that is open closes it, tapping another shows that one
// instead. Taps during the preview's own animation are dropped.
void TaskProgress::OnClickReward(int index) {
    TaskShowReward* preview = m_ShowReward.Get();
    if (!preview || preview->m_IsPlayAni) return;
    if (m_ShowRewardIndex == index) {
        preview->Hide();
        m_ShowRewardIndex = 0;
        return;
    }
    // The index is stored only when Show reports success, so m_ShowRewardIndex names a preview
    // that did open.
    if (preview->Show(index, m_IsDailyPanel)) m_ShowRewardIndex = index;
}

void TaskProgress::OnClickReward1Btn() { OnClickReward(1); }
void TaskProgress::OnClickReward2Btn() { OnClickReward(2); }
void TaskProgress::OnClickReward3Btn() { OnClickReward(3); }

// ---- TaskPanel ----

void TaskPanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

// Steps forward by whole days and cuts off the time. For the weekly tab a Wednesday (3) adds 4
// days; a Sunday (0) adds 7, so on the day of renewal the end is the following Sunday and not the
// one already begun.
DateTime TaskPanel::GetEndTime(bool isDaily, const DateTime& now) {
    if (isDaily) return now.AddDays(1).Date();
    return now.AddDays(7 - now.DayOfWeek()).Date();
}

// The day part appears only from one full day on, and hours are what is left below a day. 200000
// seconds is 2 days, 7 hours, 33 minutes and 20 seconds, giving "2 DAY 07:33:20".
std::string TaskPanel::FormatRemain(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const int64_t days = seconds / 86400;
    const int64_t hours = seconds % 86400 / 3600;
    const int64_t minutes = seconds % 3600 / 60;
    const int64_t secs = seconds % 60;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(secs));
    return (days > 0 ? std::to_string(days) + " DAY " : std::string()) + buffer;
}

// Records where the close button belongs and moves it out to the left. OnShowOver and
// OnCloseButtonClick both slide to the positions saved here, so this has to run before them.
void TaskPanel::OnShow(const ParamList& /*Parm*/) {
    if (ButtonTouchEffect* close = CloseButton.Get()) {
        m_CloseShownPos = close->transform().anchoredPosition;
        m_CloseHiddenPos = m_CloseShownPos - Vec2{kCloseHideOffset, 0};
        close->transform().anchoredPosition = m_CloseHiddenPos;
    }
}

// Binds the panel's buttons and the rows; the gifts bind themselves in TaskReward::Start. The
// listeners hold a Ref and check it on each tap, so a tap after the target is gone does nothing.
void TaskPanel::Start() {
    Ref<TaskPanel> self = this;
    auto bind = [self](ButtonTouchEffect* button, void (TaskPanel::*method)()) {
        if (button)
            button->AddListener([self, method] {
                if (TaskPanel* p = self.Get()) (p->*method)();
            });
    };
    bind(CloseButton.Get(), &TaskPanel::OnCloseButtonClick);
    bind(m_DailyTabBtn.Get(), &TaskPanel::OnClickDailyTabBtn);
    bind(m_WeeklyTabBtn.Get(), &TaskPanel::OnClickWeekTabBtn);
    bind(m_BgBtn.Get(), &TaskPanel::HideShowReward);
    for (const RowDef& def : kRows)
        if (Task* row = (this->*def.field).Get())
            if (ButtonTouchEffect* button = row->CompleteButton.Get()) {
                Ref<Task> rowRef = row;
                button->AddListener([rowRef] {
                    if (Task* t = rowRef.Get()) t->OnButtonClick();
                });
            }
    m_IsDailyPanel = true;
    // Must come before the countdown starts, since it sets the m_EndTime that Countdown compares
    // with.
    UpdateState();
    StartRoutine(Countdown());
}

void TaskPanel::OnShowOver() {
    if (ButtonTouchEffect* close = CloseButton.Get())
        DoAnchorPos(close->transform(), m_CloseShownPos, 0.3f)->SetEase(Ease::OutBack);
}

// Brings the whole panel in line with m_IsDailyPanel, so callers set that flag first.
void TaskPanel::UpdateState() {
    if (ScrollRect* scroll = m_Scroll.Get()) {
        // Ends any leftover scroll motion, which would otherwise carry the new tab's list away
        // from the top.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1);
    }
    if (GameObject* list = m_ScrollContent.Get()) list->transform().anchoredPosition = {0, 0};
    if (Text* t = m_DailyText.Get()) t->color = m_IsDailyPanel ? CheckedColor : UnCheckedColor;
    if (Text* t = m_WeeklyText.Get()) t->color = m_IsDailyPanel ? UnCheckedColor : CheckedColor;
    // The marker lies 225 left of this node's centre, so an x scale of -1 mirrors it to 225 right,
    // onto the weekly tab.
    if (GameObject* marker = m_SelectRect.Get()) marker->transform().localScale = {m_IsDailyPanel ? 1.f : -1.f, 1, 1};
    if (TaskProgress* progress = m_Progress.Get()) progress->UpdateProgress(m_IsDailyPanel);
    m_EndTime = GetEndTime(m_IsDailyPanel, DateTime::UtcNow());
    ShowRemainTime();
    // Lay the shown rows out top-down; the daily-challenge row exists on the daily tab only.
    float y = -kRowGap / 2;
    for (const RowDef& def : kRows) {
        Task* row = (this->*def.field).Get();
        if (!row) continue;
        const int type = m_IsDailyPanel ? def.daily : def.weekly;
        row->gameObject().SetActive(type >= 0);
        if (type < 0) continue;
        row->transform().anchoredPosition = {0, y};
        y -= kRowHeight + kRowGap;
        row->InitTaskUI(static_cast<TaskType>(type));
    }
    // -y is the height the rows took, 1847 or 1663 here, and it becomes the scrollable length,
    // never less than the viewport's.
    if (GameObject* list = m_ScrollContent.Get()) list->transform().SetSize({kListWidth, std::max(kListHeight, -y)});
}

// The division drops fractions of a second, so 1.9 s left shows as 1.
void TaskPanel::ShowRemainTime() {
    const int64_t ticks = m_EndTime.Ticks - DateTime::UtcNow().Ticks;
    if (Text* text = m_RemainTime.Get()) text->SetText(FormatRemain(ticks / DateTime::kTicksPerSecond));
}

// Ticks once a second for whichever tab is shown, since UpdateState replaces m_EndTime on a
// switch. Once the end has passed, the next one is worked out, so the display starts over instead
// of staying at zero.
Routine TaskPanel::Countdown() {
    while (true) {
        co_await Seconds{1.0f};
        const DateTime now = DateTime::UtcNow();
        if (now > m_EndTime) m_EndTime = GetEndTime(m_IsDailyPanel, now);
        ShowRemainTime();
    }
}

// The preview closes even when this tab is already chosen; only the rebuild is skipped then, which
// also keeps the scroll position.
void TaskPanel::OnClickDailyTabBtn() {
    HideShowReward();
    if (m_IsDailyPanel) return;
    m_IsDailyPanel = true;
    UpdateState();
}

void TaskPanel::OnClickWeekTabBtn() {
    HideShowReward();
    if (!m_IsDailyPanel) return;
    m_IsDailyPanel = false;
    UpdateState();
}

void TaskPanel::HideShowReward() { EventManager::Instance().TriggerEvent(EventName::TASK_HIDE_SHOWREWARD); }

// Slides the button out first and closes the panel when that ends. m_Closing makes further taps
// during those 0.3 s do nothing, so the close is requested once.
void TaskPanel::OnCloseButtonClick() {
    if (m_Closing) return;
    m_Closing = true;
    HideShowReward();
    if (ButtonTouchEffect* close = CloseButton.Get()) {
        // Stops the slide-in from OnShowOver if it is still running; otherwise two tweens would
        // move the button at the same time.
        DoKill(&close->transform());
        DoAnchorPos(close->transform(), m_CloseHiddenPos, 0.3f)->SetEase(Ease::InBack)->OnComplete([] {
            UIManager::Instance().CloseUI(kPath);
        });
    } else {
        // Without a button there is no tween whose completion could close the panel, so it closes
        // directly.
        UIManager::Instance().CloseUI(kPath);
    }
}

// Tells the home screen's listeners to play their animation once the panel has closed.
void TaskPanel::OnCloseOver() { EventManager::Instance().TriggerEvent(EventName::UI_EVENT_PLAY_HOME_ANI); }

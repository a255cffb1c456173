/*
 * Builds and runs the home screen: the level button, the daily puzzle, the side columns and the
 * header counters. Create lays out the widgets and fills the Refs, and Start loads the player's
 * state, moves the side buttons off their places and plays the entrance. Most ways out go through
 * PlayExitAni, which disables the buttons, plays the transition and only then runs the follow-up
 * that opens a panel or starts a game. PlayHomeAni brings everything back, either from Start or on
 * a bus event. Both transitions share m_Sides and the two stored sequences, so each begins by
 * stopping whatever is running.
 */
#include "screens/HomePanel.h"

#include <charconv>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameManager.h"
#include "core/MessagePanel.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "core/Util.h"
#include "data/AudioModule.h"
#include "data/DailyDataMoudle.h"
#include "data/PlayerDataModule.h"
#include "daily/DailyRewardPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/MotionGate.h"
#include "widgets/hud/AddLifePanel.h"
#include "widgets/hud/LifeNumButton.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "widgets/hud/MoneyButton.h"
#include "widgets/AmbientParticles.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/EffectLayerManager.h"

using namespace eng;

namespace {

constexpr const char* kLifeRedSprite = "Textures/icons/heart_red";
constexpr const char* kLifeHollowSprite = "Textures/icons/heart_hollow";
constexpr const char* kHomeMusic = "home_bg_music";

/// Side buttons: a coloured disc with an icon and a caption under it.
constexpr float kIconButtonSize = 150.f;

// Reads the whole text as a decimal int, or gives 0. "12" gives 12; "12a", " 12", an empty text
// and a number too large for int all give 0, because from_chars skips no spaces and end must reach
// the last character.
int ParseLevel(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

void Outline(Text* text, Color color, float width) {
    text->outlineColor = color;
    text->outlineWidth = width;
}

// Button is added first, so it is already on the object when ButtonTouchEffect arrives.
ButtonTouchEffect* MakeButton(GameObject* object) {
    object->AddComponent<Button>();
    return object->AddComponent<ButtonTouchEffect>();
}

// The disc itself is the button; icon and caption are its children and so move and scale with it.
// An empty icon or caption leaves that part out.
ButtonTouchEffect* IconButton(const std::string& name, GameObject* parent, const std::string& disc,
                              const std::string& icon, const std::string& caption, Vec2 pos, Vec2 anchor) {
    Image* bg = UiBuild::Picture(name, parent, disc, pos, {kIconButtonSize, kIconButtonSize}, anchor);
    auto* touch = MakeButton(&bg->gameObject());
    if (!icon.empty()) {
        Image* glyph = UiBuild::Picture("Icon", &bg->gameObject(), icon, {0, 4}, {104, 104});
        glyph->raycastTarget = false;
        glyph->preserveAspect = true;
    }
    if (!caption.empty()) {
        Text* label = UiBuild::Label("Caption", &bg->gameObject(), caption, {0, -98}, {240, 52}, 36);
        label->wrap = false;
        label->bestFit = true;
        label->minSize = 24;
        Outline(label, Color::FromBytes(40, 50, 110), 4);
        label->shadowColor = Color{0, 0, 0, 0.3f};
    }
    return touch;
}

/// The sun's glow of twinkling stars (its own particles) and the sparkles that rise around the level button.
void AddSunParticles(GameObject* sun) {
    // This node has to be created before the sparkles: SetSunParticlesActive takes the first
    // system it finds under the sun for the glow and leaves it on.
    GameObject* glowNode = UiBuild::Fill("SunGlowParticles", sun);
    auto* glow = glowNode->AddComponent<AmbientParticles>();
    glow->sprite = Resources::LoadSprite("Textures/fx/sparkle");
    glow->rate = 3;
    glow->maxParticles = 14;
    glow->spawnArea = {0.15f, 0.15f, 0.7f, 0.7f};
    glow->velocityMin = {-6, -6};
    glow->velocityMax = {6, 6};
    glow->lifetimeMin = 1.6f;
    glow->lifetimeMax = 3.0f;
    glow->sizeMin = 26;
    glow->sizeMax = 48;
    glow->twinkleFrequency = 1.2f;
    glow->colorA = Color::FromBytes(255, 250, 220);
    glow->colorB = Color::FromBytes(255, 230, 150);
    glow->prewarmSeconds = 2;
    glow->SetSeed(511);

    // Being the second system under the sun, this one is switched off by PlayExitAni and back on
    // by PlayHomeAni.
    GameObject* sparkNode = UiBuild::Fill("SunSparkles", sun);
    auto* spark = sparkNode->AddComponent<AmbientParticles>();
    spark->sprite = Resources::LoadSprite("Textures/fx/sparkle_gold");
    spark->rate = 2.5f;
    spark->maxParticles = 12;
    spark->spawnArea = {0.1f, 0.2f, 0.8f, 0.3f};
    spark->velocityMin = {-20, 40};
    spark->velocityMax = {20, 90};
    spark->lifetimeMin = 2.0f;
    spark->lifetimeMax = 3.2f;
    spark->sizeMin = 20;
    spark->sizeMax = 36;
    spark->swayAmplitude = 14;
    spark->endSizeFactor = 0.4f;
    spark->prewarmSeconds = 2;
    spark->SetSeed(733);
}

} // namespace

HomePanel* HomePanel::Create(GameObject* parent) {
    GameObject* root = UiBuild::Fill("HomePanel", parent);
    // Written with eng:: because the plain name means the HomePanel field CanvasGroup here. This
    // group fades the whole screen in both transitions.
    auto* group = root->AddComponent<eng::CanvasGroup>();

    // Title emblem; the ribbon of the picture carries the name.
    Image* logo = UiBuild::Picture("Logo", root, "Textures/loading/logo", {0, 540}, {608, 400});
    logo->raycastTarget = false;
    Text* title = UiBuild::Label("Title", &logo->gameObject(), "WORD TAMSEL", {0, -114}, {500, 84}, 56);
    title->wrap = false;
    title->bestFit = true;
    Outline(title, Color::FromBytes(150, 60, 20), 4);
    title->shadowColor = Color{0, 0, 0, 0.35f};

    // The word total.
    Image* mileage = UiBuild::Picture("Mileage", root, "Textures/ui/counter_bar", {0, 250}, {330, 84});
    mileage->raycastTarget = false;
    Image* book = UiBuild::Picture("MileageIcon", &mileage->gameObject(), "Textures/icons/dictionary", {-150, 4},
                                   {104, 104});
    book->raycastTarget = false;
    Text* mileageText = UiBuild::Label("MileageText", &mileage->gameObject(), "0", {22, 0}, {230, 70}, 46);
    mileageText->wrap = false;
    mileageText->bestFit = true;
    mileageText->minSize = 26;
    Outline(mileageText, Color::FromBytes(90, 50, 10), 3);

    // The sun, then the level button in front of it.
    const Vec2 levelPos{0, -130};
    Image* sun = UiBuild::Picture("Sun", root, "Textures/ui/sun_glow", levelPos + Vec2{0, 30}, {820, 820});
    sun->raycastTarget = false;
    AddSunParticles(&sun->gameObject());
    // A slow turn keeps the rays alive; the screen's animations only scale the sun.
    // Decorative, so reduced motion holds it.
    sun->gameObject().AddComponent<MotionGate>()->Hold(
        DoLocalRotate(sun->transform(), -360.f, 60.f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Incremental));

    Image* level = UiBuild::Picture("LevelBtn", root, "Textures/ui/btn_green", levelPos, {640, 220});
    ButtonTouchEffect* levelBtn = MakeButton(&level->gameObject());
    // PlayHomeAni looks up this group to brighten the button separately from the rest of the
    // screen; the daily button has one for the same reason.
    level->gameObject().AddComponent<eng::CanvasGroup>();
    Image* lifeIcon = UiBuild::Picture("m_LifeIcon", &level->gameObject(), kLifeRedSprite, {-218, 10}, {128, 128});
    lifeIcon->raycastTarget = false;
    Text* levelText = UiBuild::Label("LevelText", &level->gameObject(), "LEVEL 1", {62, 10}, {420, 130}, 84);
    levelText->wrap = false;
    levelText->bestFit = true;
    levelText->minSize = 40;
    Outline(levelText, Color::FromBytes(20, 100, 40), 5);
    levelText->shadowColor = Color{0, 0, 0, 0.3f};

    // The daily puzzle: a calendar page with the date, and the name.
    Image* daily = UiBuild::Picture("DailyGameBtn", root, "Textures/ui/btn_orange", {0, -430}, {540, 170});
    ButtonTouchEffect* dailyBtn = MakeButton(&daily->gameObject());
    daily->gameObject().AddComponent<eng::CanvasGroup>();
    Image* calendar = UiBuild::Picture("Calendar", &daily->gameObject(), "Textures/daily/day_cell", {-176, 8}, {124, 124});
    calendar->raycastTarget = false;
    Text* month = UiBuild::Label("DailyMonthText", &calendar->gameObject(), "", {0, 34}, {110, 40}, 30,
                                 Color::FromBytes(220, 60, 60));
    month->wrap = false;
    month->bestFit = true;
    month->minSize = 16;
    Text* day = UiBuild::Label("DailyDayText", &calendar->gameObject(), "", {0, -14}, {110, 70}, 60,
                               Color::FromBytes(60, 50, 80));
    day->wrap = false;
    Text* dailyName = UiBuild::Label("DailyName", &daily->gameObject(), "DAILY\nPUZZLE", {70, 8}, {300, 140}, 50);
    dailyName->lineSpacing = 0.9f;
    Outline(dailyName, Color::FromBytes(150, 70, 10), 4);
    dailyName->shadowColor = Color{0, 0, 0, 0.3f};

    // Header: lives on the left, coins (the shop) on the right, cash under the coins, settings under the lives.
    // The coin counter sits as far right as lets its 380-unit slide carry its coin icon fully off screen.
    LifeNumButton* lives = LifeNumButton::Create(root, {224, -100}, {0, 1});
    MoneyButton* shop = MoneyButton::Create(root, {-184, -100}, {1, 1});
    shop->gameObject().SetName("ShopBtn");
    Image* setting = UiBuild::Picture("SettingBtn", root, "Textures/ui/btn_round_settings", {84, -240}, {120, 120}, {0, 1});
    ButtonTouchEffect* settingBtn = MakeButton(&setting->gameObject());
    ::MakeMoneyButton* cash = ::MakeMoneyButton::Create(root, {-124, -250}, {1, 1});

    // Side columns.
    ButtonTouchEffect* userBtn = IconButton("UserBtn", root, "Textures/ui/btn_round_purple", "Textures/icons/user",
                                            "PROFILE", {124, -470}, {0, 1});
    ButtonTouchEffect* taskBtn = IconButton("m_TaskBtn", root, "Textures/ui/btn_round_orange", "Textures/icons/tasks",
                                            "TASKS", {124, -680}, {0, 1});
    ButtonTouchEffect* rankBtn = IconButton("RankListBtn", root, "Textures/ui/btn_round_blue", "Textures/icons/rank",
                                            "RANK", {-124, -470}, {1, 1});
    ButtonTouchEffect* exploreBtn = IconButton("m_ExploreBtn", root, "Textures/ui/btn_round_green",
                                               "Textures/icons/map", "MAP", {-124, -680}, {1, 1});

    Image* badge = UiBuild::Picture("m_TaskDoneContent", &taskBtn->gameObject(), "Textures/ui/badge_red", {54, 54},
                                    {60, 60});
    badge->raycastTarget = false;
    Text* badgeNum = UiBuild::Label("m_TaskDoneNum", &badge->gameObject(), "0", {0, 1}, {56, 46}, 34);
    badgeNum->wrap = false;
    badgeNum->bestFit = true;
    badgeNum->minSize = 18;
    // Hidden until RefreshTaskBadge finds a finished task to collect.
    badge->gameObject().SetActive(false);

    // The component is added after the whole tree is built, and Start reads the Refs filled in
    // below. Later code checks each Ref for null before using it.
    auto* home = root->AddComponent<HomePanel>();
    home->CanvasGroup = group;
    home->SettingBtn = settingBtn;
    home->m_ExploreBtn = exploreBtn;
    home->LevelBtn = levelBtn;
    home->m_TaskBtn = taskBtn;
    home->m_TaskDoneContent = &badge->gameObject();
    home->m_TaskDoneNum = badgeNum;
    home->UserBtn = userBtn;
    home->RankListBtn = rankBtn;
    home->DailyGameBtn = dailyBtn;
    home->ShopBtn = shop;
    home->Sun = &sun->gameObject();
    home->LevelText = levelText;
    home->MileageText = mileageText;
    home->MakeMoneyButton = cash;
    home->DailyMonthText = month;
    home->DailyDayText = day;
    home->m_LifeIcon = lifeIcon;
    home->m_LifeRed = Resources::LoadSprite(kLifeRedSprite);
    home->m_LifeHollow = Resources::LoadSprite(kLifeHollowSprite);
    home->m_LifeNumButton = lives;
    return home;
}

void HomePanel::Start() {
    // A second run would register the bus events and add the button listeners again.
    if (m_Started) return;
    m_Started = true;
    AnalyticsManager::Instance().SendEvent("Home_Scene_Show");

    GameManager* root = GameManager::Instance();
    if (root && root->IsFirstOpen) {
        // Consent is looked up on the first run only; the lookup passes later changes on to the ad service.
        Services::Consent().Lookup(nullptr);
    }

    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::UI_EVENT_PLAY_HOME_ANI, EventDelegateCallback(this, &HomePanel::OnPlayHomeAni));
    bus.RegisterEvent(EventName::NET_LOGIN_SUCCESS, EventDelegateCallback(this, &HomePanel::OnNetLoginSuccess));
    bus.RegisterEvent(EventName::LIFE_USE_ANI_OVER, EventDelegateCallback(this, &HomePanel::OnLifeUseAniOver));
    bus.RegisterEvent(EventName::TASK_DONE_REFRESH, EventDelegateCallback(this, &HomePanel::OnTaskDoneRefresh));
    m_Registered = true;
    BindButtons();

    // Fixed for the life of this screen: it records whether the cash button had its slot at the
    // start or the task button took it over. SetUpSideButtons and OnNetLoginSuccess rely on it.
    m_ShowMoney = PlayerDataModule::IsCashAvailable();
    if (::MakeMoneyButton* cash = MakeMoneyButton.Get()) {
        cash->gameObject().SetActive(m_ShowMoney);
        if (!m_ShowMoney)
            if (ButtonTouchEffect* task = m_TaskBtn.Get()) {
                RectTransform& from = cash->transform();
                RectTransform& to = task->transform();
                // The position is measured from the anchors, so they are copied along with it. The
                // task button goes from {124, -680} at the top left to the cash button's {-124,
                // -250} at the top right.
                to.anchorMin = from.anchorMin;
                to.anchorMax = from.anchorMax;
                to.anchoredPosition = from.anchoredPosition;
            }
    }

    PlayerDataModule& player = PlayerDataModule::Instance();
    // Both levels are kept as text. When they are equal, the current level has already been paid
    // for with a life, which decides the heart icon below and the branch taken in OnLevelClick.
    m_CurrentLevel = player.CurrentLevel();
    m_UnlockedLevel = player.UnlockedLevel();
    RefreshTaskBadge();
    RefreshLevelTexts();
    RefreshDailyDate();

    AudioModule::Instance().PlayBackgroundMusic(kHomeMusic);

    // Must come after the task button's possible move, because it records where each button rests.
    SetUpSideButtons();
    for (const SideButton& side : m_Sides)
        if (GameObject* o = side.object.Get()) {
            // Parks each side button off its place, so that the entrance has a distance to slide.
            // A button with homeX 200 and offset 380 waits at 580 and comes back to 200.
            Vec2 p = o->transform().localPosition();
            o->transform().SetLocalPosition({side.homeX + side.offset, p.y});
        }
    PlayHomeAni();

    EffectLayerManager::Instance().LoadMonthdEffectLayer();
    CheckDailyReward();
    if (root) root->ShowBanner(false);

    // Red means the level can be started without paying; hollow means that a tap will spend a life
    // first.
    if (Image* icon = m_LifeIcon.Get()) icon->sprite = m_CurrentLevel == m_UnlockedLevel ? m_LifeRed : m_LifeHollow;
    if (ButtonTouchEffect* daily = DailyGameBtn.Get())
        daily->gameObject().SetActive(ParseLevel(m_CurrentLevel) >= kDailyGameLevel);
}

void HomePanel::OnDestroy() {
    // Stops the transitions before the objects they move go away.
    KillSequences();
    // Removal runs only if Start got as far as registering and the bus still exists. Each pair of
    // event and method must match the one registered in Start, so add or drop them in both places.
    if (m_Registered && EventManager::CheckInstance()) {
        EventManager& bus = EventManager::Instance();
        bus.RemoveEvent(EventName::UI_EVENT_PLAY_HOME_ANI, EventDelegateCallback(this, &HomePanel::OnPlayHomeAni));
        bus.RemoveEvent(EventName::NET_LOGIN_SUCCESS, EventDelegateCallback(this, &HomePanel::OnNetLoginSuccess));
        bus.RemoveEvent(EventName::LIFE_USE_ANI_OVER, EventDelegateCallback(this, &HomePanel::OnLifeUseAniOver));
        bus.RemoveEvent(EventName::TASK_DONE_REFRESH, EventDelegateCallback(this, &HomePanel::OnTaskDoneRefresh));
    }
    m_Registered = false;
}

void HomePanel::BindButtons() {
    Ref<HomePanel> self = this;
    // Skips a missing button and wraps the action so that it runs only while the screen still
    // exists. The action gets the screen as a reference and needs no null check of its own.
    auto on = [self](ButtonTouchEffect* button, std::function<void(HomePanel&)> action) {
        if (!button) return;
        button->AddListener([self, action = std::move(action)] {
            if (HomePanel* home = self.Get()) action(*home);
        });
    };
    on(SettingBtn.Get(), [](HomePanel& h) {
        AnalyticsManager::Instance().SendEvent("Click_Home_Setting");
        (void)h;
        UIManager::Instance().ShowUI(kSettingPanel, ParamList{});
    });
    // The level map, profile and task list are part of the game: they open after the exit transition.
    auto openAfterExit = [](const char* path) {
        // Captures the bare pointer, not a copy of the text, so the path has to be a constant that
        // outlives the transition.
        return [path](HomePanel& h) { h.PlayExitAni([path] { UIManager::Instance().ShowUI(path, ParamList{}); }); };
    };
    on(m_ExploreBtn.Get(), openAfterExit(kExplorePanel));
    on(UserBtn.Get(), [open = openAfterExit(kPlayerInfoPanel)](HomePanel& h) {
        AnalyticsManager::Instance().SendEvent("Click_Home_User");
        open(h);
    });
    on(LevelBtn.Get(), [](HomePanel& h) { h.OnLevelClick(); });
    on(m_TaskBtn.Get(), openAfterExit(kTaskListPanel));
    on(RankListBtn.Get(), [open = openAfterExit(kRankListPanel)](HomePanel& h) {
        AnalyticsManager::Instance().SendEvent("Click_Home_RankList");
        open(h);
    });
    on(DailyGameBtn.Get(), [](HomePanel& h) {
        AnalyticsManager::Instance().SendEvent("Click_Home_DailyGame");
        // The game is started from the follow-up, after the transition has ended, and GameManager
        // is looked up at that moment.
        h.PlayExitAni([] {
            if (GameManager* root = GameManager::Instance()) root->DirectToGame(GameType::DailyMode, "");
        });
    });
    if (::MoneyButton* shop = ShopBtn.Get())
        shop->AddListener([self] {
            // The shop opens over the home screen without the exit transition, as the settings and
            // cash panels do.
            AnalyticsManager::Instance().SendEvent("Click_ShopCart_Home");
            UIManager::Instance().ShowUI(kFreeCoinsPanel, ParamList{});
        });
    if (::MakeMoneyButton* cash = MakeMoneyButton.Get())
        cash->AddListener([self] {
            AnalyticsManager::Instance().SendEvent("Click_Home_Balance");
            // MakeMoneyShowType.Common is 0.
            if (self.Get()) UIManager::Instance().ShowUI(kMakeMoneyPanel, ParamList{std::any(0)});
        });
}

void HomePanel::SetUpSideButtons() {
    // The task button slides in from the side it stands on: the left column, or the cash button's slot.
    const float taskOffset = m_ShowMoney ? kTaskOffset : -kTaskOffset;
    auto side = [](GameObject* o, float offset) {
        return SideButton{o, offset, o ? o->transform().localPosition().x : 0.f};
    };
    // Reads each button's present x as its resting place, so call it only while the buttons stand
    // at rest, before Start parks them. A missing button gets an entry with a null object, which
    // the loops over m_Sides skip.
    m_Sides.clear();
    m_Sides.push_back(side(SettingBtn ? &SettingBtn->gameObject() : nullptr, kSettingOffset));
    m_Sides.push_back(side(ShopBtn ? &ShopBtn->gameObject() : nullptr, kShopOffset));
    m_Sides.push_back(side(UserBtn ? &UserBtn->gameObject() : nullptr, kUserOffset));
    m_Sides.push_back(side(m_TaskBtn ? &m_TaskBtn->gameObject() : nullptr, taskOffset));
    m_Sides.push_back(side(MakeMoneyButton ? &MakeMoneyButton->gameObject() : nullptr, kMakeMoneyOffset));
}

// Entrance and exit move the same transforms, so neither may run on while the other starts. The
// pointers are cleared as well, which makes repeated calls harmless.
void HomePanel::KillSequences() {
    if (m_EnterSequence) m_EnterSequence->Kill();
    if (m_ExitSequence) m_ExitSequence->Kill();
    m_EnterSequence.reset();
    m_ExitSequence.reset();
}

void HomePanel::SetButtonsEnabled(bool enabled) {
    m_ButtonsEnabled = enabled;
    // A new button that leaves this screen belongs in this list; otherwise it stays active during
    // the exit and can start a second one.
    for (ButtonTouchEffect* b : {SettingBtn.Get(), m_ExploreBtn.Get(), LevelBtn.Get(), m_TaskBtn.Get(), UserBtn.Get(),
                                 RankListBtn.Get(), DailyGameBtn.Get()})
        if (b) b->ControllerBtnEnable(enabled);
    if (::MoneyButton* shop = ShopBtn.Get()) shop->ControllerBtnEnable(enabled);
    if (::MakeMoneyButton* cash = MakeMoneyButton.Get()) cash->ControllerBtnEnable(enabled);
}

void HomePanel::SetSunParticlesActive(bool active) {
    GameObject* sun = Sun.Get();
    if (!sun) return;
    // The true argument takes in inactive children. Without them the sparkles switched off by the
    // exit would not be found when the entrance wants them back.
    std::vector<AmbientParticles*> systems = sun->GetComponentsInChildren<AmbientParticles>(true);
    // The first one is the sun's own glow and always stays on.
    for (size_t i = 1; i < systems.size(); ++i) systems[i]->gameObject().SetActive(active);
}

void HomePanel::PlayHomeAni() {
    // Anything still moving is stopped before start values are set below, or it would overwrite
    // them.
    KillSequences();
    SetButtonsEnabled(true);
    // The exit transition put the sun's sparkles out; the screen is back, so are they.
    SetSunParticlesActive(true);

    eng::CanvasGroup* group = CanvasGroup.Get();
    if (group) {
        // The screen as a whole fades in from 0 over 0.3 s in a tween of its own, beside the
        // sequence.
        group->alpha = 0;
        DoFade(*group, 1.f, 0.3f);
    }
    // These grow from nothing. Their scale is set to 0 before the tweens below are made, so that
    // each has its full way to go.
    for (GameObject* o : {LevelBtn ? &LevelBtn->gameObject() : nullptr,
                          DailyGameBtn ? &DailyGameBtn->gameObject() : nullptr,
                          RankListBtn ? &RankListBtn->gameObject() : nullptr,
                          m_ExploreBtn ? &m_ExploreBtn->gameObject() : nullptr, Sun.Get()})
        if (o) o->transform().localScale = {0, 0, 1};

    SequencePtr seq = Tweens::Sequence()->SetLink(Life());
    if (GameObject* sun = Sun.Get()) {
        // The sun swells to 1.1 from 0 to 0.3 s and settles to 1 by 0.4 s. Inserted tweens overlap
        // this; appended ones wait for the end of the sequence so far.
        seq->Append(DoScale(sun->transform(), 1.1f, 0.3f));
        seq->Append(DoScale(sun->transform(), 1.f, 0.1f));
    }
    // The level and daily buttons grow and brighten, then settle after everything before them.
    auto grow = [&seq](ButtonTouchEffect* button, float at) {
        if (!button) return;
        RectTransform& rt = button->transform();
        // Traced in time, the level button grows from 0.2 to 0.5 s and settles from 0.5 to 0.6 s.
        // The daily button grows from 0.25 to 0.55 s but settles from 0.6 to 0.7 s, behind the
        // level button. Swapping the two calls would swap the settling order.
        seq->Insert(at, DoScale(rt, 1.1f, 0.3f));
        if (auto* own = button->gameObject().GetComponent<eng::CanvasGroup>()) {
            own->alpha = 0.3f;
            seq->Insert(at, DoFade(*own, 1.f, 0.2f));
        }
        seq->Append(DoScale(rt, 1.f, 0.1f));
    };
    grow(LevelBtn.Get(), 0.2f);
    grow(DailyGameBtn.Get(), 0.25f);

    for (const SideButton& side : m_Sides)
        if (GameObject* o = side.object.Get())
            seq->Insert(0.3f, DoLocalMoveX(o->transform(), side.homeX, 0.3f)->SetEase(Ease::OutBack));
    for (ButtonTouchEffect* b : {m_ExploreBtn.Get(), RankListBtn.Get()})
        if (b) seq->Insert(0.3f, DoScale(b->transform(), 1.f, 0.3f));

    Ref<HomePanel> self = this;
    // Runs once the last button has settled, about 0.7 s in, so the cash button's effect doesn't
    // compete with the slide.
    seq->OnComplete([self] {
        HomePanel* home = self.Get();
        if (!home) return;
        home->m_EnterSequence.reset();
        if (::MakeMoneyButton* cash = home->MakeMoneyButton.Get()) cash->PlayEffect();
    });
    m_EnterSequence = seq;
}

// Plays the exit and then runs followUp. The side buttons slide out and the round ones shrink by
// 0.3 s, the sun is gone by 0.45 s, and the fade from 0.2 s lasts until 0.65 s, which is when
// followUp runs. The level and daily buttons have no tween of their own here and go with the fade.
void HomePanel::PlayExitAni(std::function<void()> followUp) {
    KillSequences();
    // Disabled for the whole transition, so that a second tap can't replace this exit and its
    // follow-up. PlayHomeAni enables them again.
    SetButtonsEnabled(false);

    SequencePtr seq = Tweens::Sequence()->SetLink(Life());
    if (eng::CanvasGroup* group = CanvasGroup.Get()) seq->Insert(0.2f, DoFade(*group, 0.f, 0.45f)->SetEase(Ease::OutQuad));
    for (const SideButton& side : m_Sides)
        if (GameObject* o = side.object.Get())
            seq->Insert(0.f, DoLocalMoveX(o->transform(), side.homeX + side.offset, 0.3f)->SetEase(Ease::InBack));
    for (ButtonTouchEffect* b : {m_ExploreBtn.Get(), RankListBtn.Get()})
        if (b) seq->Insert(0.f, DoScale(b->transform(), 0.f, 0.3f));
    if (GameObject* sun = Sun.Get()) seq->Insert(0.15f, DoScale(sun->transform(), 0.f, 0.3f)->SetEase(Ease::OutQuad));
    Ref<HomePanel> self = this;
    // The sparkles go out at the very start of the exit, ahead of the sun's shrinking at 0.15 s.
    seq->InsertCallback(0.f, [self] {
        if (HomePanel* home = self.Get()) home->SetSunParticlesActive(false);
    });
    seq->OnComplete([self, followUp = std::move(followUp)] {
        // The finished sequence is dropped before followUp runs, so a follow-up that leads back to
        // this screen finds nothing left to kill. followUp itself doesn't depend on the screen
        // still existing.
        if (HomePanel* home = self.Get()) home->m_ExitSequence.reset();
        if (followUp) followUp();
    });
    m_ExitSequence = seq;
}

void HomePanel::OnLevelClick() {
    AnalyticsManager::Instance().SendEvent("Click_Home_Level");
    // A life already on its way pays for this level; a second tap must not start it twice.
    if (m_WaitingForLife) return;
    // Already paid for, so no life is spent. With current level "7" and unlocked level "6", the
    // first start costs a life and sets the unlocked level to "7"; coming back to level 7 later
    // takes this branch.
    if (m_CurrentLevel == m_UnlockedLevel) {
        PlayExitAni(StartCrossGame);
        return;
    }
    PlayerDataModule& player = PlayerDataModule::Instance();
    if (player.LifeNum() > 0) {
        player.UseLifeNum();
        // The field and the stored value change together, so the payment holds on this screen and
        // the next time it is built.
        m_UnlockedLevel = m_CurrentLevel;
        player.SetUnlockedLevel(m_CurrentLevel);
        // Set before the event goes out, so that an answer sent back at once is still taken as
        // ours by OnLifeUseAniOver.
        m_WaitingForLife = true;
        // Hands over the heart on the button as the event's payload, or an empty Ref if there is
        // no icon.
        Ref<GameObject> icon = m_LifeIcon ? &m_LifeIcon->gameObject() : nullptr;
        EventManager::Instance().TriggerEvent(EventName::LIFE_USE_ANI, icon);
        return;
    }
    // No life left, so the dialog for getting more opens instead. Its template is registered just
    // before, so that ShowUI can find the path.
    AddLifePanel::RegisterPrefab();
    UIManager::Instance().ShowUI(AddLifePanel::kPath, ParamList{});
}

void HomePanel::OnLifeUseAniOver(const EventInfo& /*info*/) {
    // Other screens fly lives too; only the one this screen spent starts the level.
    if (!m_WaitingForLife) return;
    // Cleared before the exit starts, so that one spent life leads to one start.
    m_WaitingForLife = false;
    if (Image* icon = m_LifeIcon.Get()) icon->sprite = m_LifeRed;
    PlayExitAni(StartCrossGame);
}

// Called without a HomePanel object, so it can serve directly as the follow-up of PlayExitAni.
void HomePanel::StartCrossGame() {
    if (GameManager* root = GameManager::Instance()) root->DirectToGame(GameType::CrossMode, "");
}

void HomePanel::OnPlayHomeAni(const EventInfo& /*info*/) { PlayHomeAni(); }

void HomePanel::OnTaskDoneRefresh(const EventInfo& /*info*/) { RefreshTaskBadge(); }

void HomePanel::OnNetLoginSuccess(const EventInfo& /*info*/) {
    // The login may have brought another level, so the field is renewed before RefreshLevelTexts
    // prints it.
    m_CurrentLevel = PlayerDataModule::Instance().CurrentLevel();
    RefreshLevelTexts();
    const bool cash = PlayerDataModule::IsCashAvailable();
    if (::MakeMoneyButton* button = MakeMoneyButton.Get()) button->gameObject().SetActive(cash);
    // Only a task button standing in the cash button's slot gives way to it; in its own column it stays.
    if (ButtonTouchEffect* task = m_TaskBtn.Get()) task->gameObject().SetActive(m_ShowMoney || !cash);
}

void HomePanel::RefreshLevelTexts() {
    // Takes the total from the player data, while the level text comes from m_CurrentLevel, which
    // the caller must have updated.
    if (Text* text = MileageText.Get()) text->SetText(std::to_string(PlayerDataModule::Instance().IntelligenceNum()));
    if (Text* text = LevelText.Get()) text->SetText("LEVEL " + m_CurrentLevel);
}

void HomePanel::RefreshDailyDate() {
    const DateTime today = DailyDataMoudle::Instance().GetCurrentTime();
    // getMonthString expects the month number as text.
    if (Text* text = DailyMonthText.Get()) text->SetText(Util::getMonthString(std::to_string(today.Month())));
    // The daily puzzle's day is the UTC one, as its month.
    if (Text* text = DailyDayText.Get()) text->SetText(std::to_string(today.Day()));
}

void HomePanel::RefreshTaskBadge() {
    const int done = PlayerDataModule::Instance().GetDoneNoCollectTaskNum();
    if (Text* text = m_TaskDoneNum.Get()) text->SetText(std::to_string(done));
    // With nothing to collect the badge disappears instead of showing 0. Start calls this once,
    // and TASK_DONE_REFRESH calls it after that.
    if (GameObject* badge = m_TaskDoneContent.Get()) badge->SetActive(done > 0);
}

bool HomePanel::CheckDailyReward() {
    // The dialog owns the rule (due by RewardUtil, never over the coin shop) and the sound of its opening.
    DailyRewardPanel::RegisterPrefab();
    // Hands over the coin counter, which may be null. The result says whether the dialog opened;
    // Start ignores it.
    return DailyRewardPanel::TryShowDailyReward(ShopBtn.Get());
}

void HomePanel::OpenFullPanel(const std::string& path) {
    // Checked before the transition starts: for a path with no template the home screen stays as
    // it is and only the message appears.
    if (!Prefabs::Has(path)) {
        ShowComingSoon();
        return;
    }
    // The path is copied into the closure, because the caller's string may be gone by the time the
    // transition ends.
    PlayExitAni([path] { UIManager::Instance().ShowUI(path, ParamList{}); });
}

void HomePanel::OpenDialog(const std::string& path, const std::vector<std::any>& params) {
    if (!Prefabs::Has(path)) {
        ShowComingSoon();
        return;
    }
    // Opens over the home screen, which stays in place with its buttons enabled, unlike
    // OpenFullPanel.
    UIManager::Instance().ShowUI(path, ParamList(params));
}

void HomePanel::ShowComingSoon() {
    // Wrapped in std::string so that the parameter holds that type and not a character pointer;
    // any_cast finds only the exact type.
    UIManager::Instance().ShowUI(MessagePanel::kPath, ParamList{std::string(kComingSoon)});
}

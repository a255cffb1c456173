/*
 * Exercises the panel manager through real prefabs, animations and frames, then the GameManager
 * object that handles the back key, ads and scene switches. Prefabs registered here create
 * TestPanel objects whose hooks count into one global record, while the PanelStack fixture counts
 * the manager's change events and keeps the last effect layer state. Tests open and close panels
 * by path or pointer, advance simulated time and compare these counters with the panel tree.
 * RootTest adds a live GameManager on top of that setup. Checks made without running a frame are
 * deliberate: they show what takes effect inside the call itself.
 */
#include "tests/game/core/CoreFixture.h"

#include "core/AccessibilitySettings.h"
#include "core/EventName.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

using namespace eng;

namespace {

// Kept outside the panels so that the counts can still be read after a panel has been destroyed.
struct Record {
    int shows = 0, showOvers = 0, closeOvers = 0, callbacks = 0;
    bool sawParm = false;
    size_t parmCount = 0;
};

// Each hook only counts. `record` is used unchecked, so the prefab factory sets it as soon as the
// component is added.
class TestPanel final : public UIBase {
public:
    Record* record = nullptr;
    void OnShow(const ParamList& Parm) override {
        record->sawParm = true;
        record->parmCount = Parm.size();
        ++record->shows;
    }
    void OnShowOver() override { ++record->showOvers; }
    void OnCloseOver() override { ++record->closeOvers; }
    // Adds the number of callbacks received, not the number of calls: one call with two callbacks
    // counts 2.
    void OnResiterCallback(const CallbackList& Callbacks) override { record->callbacks += static_cast<int>(Callbacks.size()); }
};

// Global because the prefab factories are registered once per process and keep its address across
// tests. SetUp assigns a fresh value to it, and the address stays good.
Record g_record;

// The factory runs later, whenever the panel is shown, so it captures its settings by value.
void RegisterTestPanel(const std::string& path, UIType type, PanelShowType show, WindowEscapeType escape,
                       bool withContent) {
    Prefabs::Register(path, [=](GameObject* parent) {
        // Skips the eight characters of "Prefabs/", so "Prefabs/PlainDialog" creates an object
        // named "PlainDialog". A path shorter than eight characters would make substr throw.
        GameObject* root = GameObject::Create(path.substr(8), parent);
        root->transform().Stretch();
        auto* panel = root->AddComponent<TestPanel>();
        panel->record = &g_record;
        panel->UiType = type;
        panel->ShowType = show;
        panel->EscapeType = escape;
        // Without this child m_Content is not set, and the panel opens and closes without an
        // animation.
        if (withContent) {
            GameObject* content = GameObject::Create("m_Content", root);
            content->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {600, 600});
            panel->m_Content = content;
        }
        return root;
    });
}

// Base for the panel tests. Its two event handlers capture the fixture; the base TearDown resets
// the bus before the fixture is destroyed.
class PanelStack : public CoreTest {
protected:
    void SetUp() override {
        // Must come first: it resets the EventManager, which would drop the two handlers
        // registered below.
        CoreTest::SetUp();
        g_record = {};
        // A function-local static runs this once per process, so the five prefabs are not
        // registered again for each test.
        static bool registered = [] {
            RegisterTestPanel("Prefabs/PlainDialog", UIType::Dailog, PanelShowType::None, WindowEscapeType::Close, false);
            RegisterTestPanel("Prefabs/LargenDialog", UIType::Dailog, PanelShowType::Largen, WindowEscapeType::Close, true);
            RegisterTestPanel("Prefabs/SlideDialog", UIType::Dailog, PanelShowType::InOutBack, WindowEscapeType::Close, true);
            RegisterTestPanel("Prefabs/StuckDialog", UIType::Dailog, PanelShowType::Fade, WindowEscapeType::None, true);
            RegisterTestPanel("Prefabs/FullPanel", UIType::Panel, PanelShowType::Spread, WindowEscapeType::Close, true);
            return true;
        }();
        static_cast<void>(registered);
        EventManager::Instance().RegisterEvent(EventName::UI_UIMANAGER_UI_CHANGE,
                                               EventDelegateCallback(this, "count", [this](const EventInfo&) { ++changes; }));
        EventManager::Instance().RegisterEvent(EventName::UI_EVENT_EFFECTLAYER_STATE,
                                               EventDelegateCallback(this, "layer", [this](const EventInfo& e) {
                                                   // The cast throws std::bad_any_cast if the event
                                                   // carries anything but a bool.
                                                   effectLayer = std::any_cast<bool>(e.Value);
                                               }));
    }
    UIManager& ui() { return UIManager::Instance(); }
    int changes = 0;
    bool effectLayer = false;
};

} // namespace

// A second message leaves one toast and one path on the stack, whereas a dialog shown twice stacks
// its path twice. The journal still receives both texts.
TEST_F(PanelStack, TwoMessagesLeaveOneToastWithTheSecondText) {
    ui().ShowUI(MessagePanel::kPath, ParamList{std::string("first")});
    Frames(3);
    ui().ShowUI(MessagePanel::kPath, ParamList{std::string("second")});
    Frames(1);
    EXPECT_EQ(ui().OpenPaths(), (std::vector<std::string>{MessagePanel::kPath}));
    auto toasts = UIManager::Instance().gameObject().GetComponentsInChildren<MessagePanel>();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->m_ContentText->text(), "second");
    EXPECT_EQ(Journal::Messages(), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(ui().IsOpenDailogOrPanel()) << "a message is neither dialog nor panel";
}

// The checks fall at 0.25, 1.45, 1.85 and 1.95 s. The toast is in by 0.2 s, starts out at 1.5 s,
// is hidden by 1.8 s and closes at 1.9 s, so every check lies between two steps.
TEST_F(PanelStack, TheToastSlidesInWaitsSlidesOutAndCloses) {
    MessagePanel* toast = static_cast<MessagePanel*>(ui().ShowUI(MessagePanel::kPath, ParamList{42}));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->m_ContentText->text(), "42");
    RectTransform& content = toast->m_Content->transform();
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, MessagePanel::kHiddenY);
    Seconds(0.25);
    EXPECT_NEAR(content.anchoredPosition.y, MessagePanel::kShownY, 0.01f) << "in within 0.2 s";
    // Vertical positions count downwards as negative, so resting below the header means a smaller
    // y than minus its lower edge.
    EXPECT_LT(content.anchoredPosition.y, -MessagePanel::kHeaderBottom) << "rests below the header row";
    Seconds(1.2);
    EXPECT_NEAR(content.anchoredPosition.y, MessagePanel::kShownY, 0.01f) << "waits";
    Seconds(0.4);
    EXPECT_NEAR(content.anchoredPosition.y, MessagePanel::kHiddenY, 0.01f) << "out again 0.3 s after 1.5 s";
    EXPECT_EQ(ui().GetUI(MessagePanel::kPath), toast);
    Seconds(0.1);
    EXPECT_EQ(ui().GetUI(MessagePanel::kPath), nullptr) << "closed 1.9 s after it opened";
    EXPECT_TRUE(ui().OpenPaths().empty());
}

// Showing an open path returns the existing panel and skips OnShow but adds another stack entry.
// One CloseUI removes the panel and a single entry, so a path can remain for which GetUI and
// GetLastOpenUI return null.
TEST_F(PanelStack, ShowingAnOpenDialogAgainOnlyStacksItsPath) {
    UIBase* first = ui().ShowUI("Prefabs/PlainDialog");
    UIBase* second = ui().ShowUI("Prefabs/PlainDialog", ParamList{});
    EXPECT_EQ(first, second);
    EXPECT_EQ(g_record.shows, 0) << "OnShow only with parameters, and only for a new panel";
    EXPECT_EQ(ui().OpenPaths().size(), 2u);
    ui().CloseUI("Prefabs/PlainDialog");
    EXPECT_EQ(ui().GetUI("Prefabs/PlainDialog"), nullptr);
    EXPECT_EQ(ui().OpenPaths(), (std::vector<std::string>{"Prefabs/PlainDialog"}));
    EXPECT_EQ(ui().GetLastOpenUI(), nullptr) << "the entry left on top has no live panel";
}

// No frame is run in this test: with no content to animate, OnShowOver and OnCloseOver happen
// inside ShowUI and CloseUI. Each real opening or closing raises one change event.
TEST_F(PanelStack, APanelWithoutContentShowsAndClosesAtOnce) {
    ui().ShowUI("Prefabs/PlainDialog", ParamList{1, 2});
    EXPECT_TRUE(g_record.sawParm);
    EXPECT_EQ(g_record.parmCount, 2u);
    EXPECT_EQ(g_record.showOvers, 1);
    EXPECT_EQ(changes, 1);
    ui().CloseUI("Prefabs/PlainDialog");
    EXPECT_EQ(g_record.closeOvers, 1);
    EXPECT_EQ(changes, 2);
    ui().CloseUI("Prefabs/PlainDialog");
    ui().CloseUI("Prefabs/NeverOpened");
    EXPECT_EQ(changes, 2) << "closing what is not open raises nothing";
}

// Closing has two stages. The dialog stops counting as open inside CloseUI, while its object lives
// on for the animation: at 0.15 s it is still opaque, at 0.25 s it is shrinking and fading, and by
// 0.4 s OnCloseOver has run.
TEST_F(PanelStack, ALargenDialogStopsCountingAsOpenWhenItStartsClosing) {
    UIBase* dialog = ui().ShowUI("Prefabs/LargenDialog");
    EXPECT_EQ(g_record.showOvers, 0);
    EXPECT_TRUE(ui().IsOpenDailogOrPanel());
    Seconds(0.35);
    EXPECT_EQ(g_record.showOvers, 1);
    EXPECT_FLOAT_EQ(dialog->m_Content->transform().localScale.x, 1);
    ui().CloseUI(dialog);
    EXPECT_FALSE(ui().IsOpenDailogOrPanel());
    CanvasGroup* group = dialog->gameObject().GetComponent<CanvasGroup>();
    Seconds(0.15);
    EXPECT_EQ(g_record.closeOvers, 0) << "still animating out";
    EXPECT_FLOAT_EQ(group->alpha, 1) << "the fade starts at 0.2 s";
    Seconds(0.1);
    EXPECT_LT(dialog->m_Content->transform().localScale.x, 0.8f);
    EXPECT_LT(group->alpha, 1);
    Seconds(0.15);
    EXPECT_EQ(g_record.closeOvers, 1);
    // The hook runs before the object is gone; the tree is checked only after one more frame.
    Frames(1);
    EXPECT_TRUE(UIManager::Instance().gameObject().GetComponentsInChildren<TestPanel>(true).empty());
}

TEST_F(PanelStack, StockAnimationsStartWhereTheTableSays) {
    UIBase* slide = ui().ShowUI("Prefabs/SlideDialog");
    // Read straight after ShowUI, before any frame, so these are the starting values: the slide
    // begins at y 2000, the fade at alpha 0 and the spread at scale 0.
    EXPECT_FLOAT_EQ(slide->m_Content->transform().localPosition().y, 2000);
    UIBase* stuck = ui().ShowUI("Prefabs/StuckDialog");
    EXPECT_FLOAT_EQ(stuck->gameObject().GetComponent<CanvasGroup>()->alpha, 0);
    UIBase* full = ui().ShowUI("Prefabs/FullPanel");
    EXPECT_FLOAT_EQ(full->m_Content->transform().localScale.x, 0);
    Seconds(1.05);
    EXPECT_NEAR(slide->m_Content->transform().localPosition().y, 0, 0.01f);
    EXPECT_FLOAT_EQ(stuck->gameObject().GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(full->m_Content->transform().localScale.x, 1);
    // All three panels count into the same record, one OnShowOver each.
    EXPECT_EQ(g_record.showOvers, 3);
    EXPECT_EQ(ui().GetLastOpenUI(), full);
    EXPECT_GT(full->gameObject().GetSiblingIndex(), slide->gameObject().GetSiblingIndex()) << "later panels draw above";
}

// A dialog leaves the effect layer off and a panel of type Panel turns it on. On closing, the
// event arrives inside CloseUI, without waiting for the closing animation.
TEST_F(PanelStack, TheEffectLayerFollowsFullScreenPanels) {
    ui().ShowUI("Prefabs/PlainDialog");
    EXPECT_FALSE(effectLayer);
    ui().ShowUI("Prefabs/FullPanel");
    Seconds(0.35);
    EXPECT_TRUE(effectLayer);
    ui().CloseUI("Prefabs/FullPanel");
    EXPECT_FALSE(effectLayer) << "a closing panel no longer counts";
}

TEST_F(PanelStack, ASceneChangeDestroysEveryPanelWithoutCloseHooks) {
    ui().ShowUI("Prefabs/PlainDialog");
    ui().ShowUI("Prefabs/LargenDialog");
    ui().ShowUI("Prefabs/SlideDialog");
    Frames(2);
    // The stack is empty at once, but the objects are checked a frame later. OnCloseOver does not
    // run on this path, so cleanup that must happen on a scene change cannot rely on it.
    ui().SceneChanged();
    EXPECT_TRUE(ui().OpenPaths().empty());
    EXPECT_EQ(ui().GetLastOpenUI(), nullptr);
    Frames(1);
    EXPECT_EQ(g_record.closeOvers, 0);
    EXPECT_TRUE(UIManager::Instance().gameObject().GetComponentsInChildren<TestPanel>(true).empty());
}

// The second call finds the panel open and passes nothing on, so the count stays at 2 instead of
// reaching 4.
TEST_F(PanelStack, CallbacksReachANewPanelOnly) {
    CallbackList callbacks{[] {}, [] {}};
    ui().ShowUIAndResiterCallback("Prefabs/PlainDialog", callbacks);
    ui().ShowUIAndResiterCallback("Prefabs/PlainDialog", callbacks);
    EXPECT_EQ(g_record.callbacks, 2);
}

TEST_F(PanelStack, TheManagerCanvasSortsOnTheDialogLayer) {
    Canvas* canvas = UIManager::Instance().gameObject().GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingLayer, SortingLayer::Dailog);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 0);
}

TEST_F(PanelStack, TheLoadingSpinnerTurnsAndClosesItself) {
    auto* panel = static_cast<LoadingPanel*>(ui().ShowUI(LoadingPanel::kPath));
    ASSERT_NE(panel, nullptr);
    Seconds(0.75 + 0.5);
    // 360 degrees in 1.5 s is 240 per second: 180 after 0.75 s and 120 more after 0.5 s. One frame
    // turns the spinner by 4 degrees, more than the tolerance of 1.5, so being a single frame off
    // would fail.
    EXPECT_NEAR(panel->loading->transform().localRotation, -180 - 120, 1.5f) << "-360 degrees every 1.5 s";
    panel->CloseButton->onClick.Invoke();
    EXPECT_EQ(ui().GetUI(LoadingPanel::kPath), nullptr);
}

namespace {

// Adds the GameManager on its own object. The base SetUp has to run first because it loads the
// empty scene, and one frame passes before the test body uses the component.
class RootTest : public PanelStack {
protected:
    void SetUp() override {
        PanelStack::SetUp();
        root = GameObject::Create("GameManager")->AddComponent<GameManager>();
        Frames(1);
    }
    GameManager* root = nullptr;
};

} // namespace

// Only the top dialog is asked. While the one with escape type None is on top, the key is
// swallowed and not passed to the closable dialog beneath it. The scene name is set by hand, so no
// load is involved.
TEST_F(RootTest, TheBackKeyClosesOnlyTheTopDialogWhenItsEscapeTypeAllows) {
    GameSceneManager::Instance().currentSceneName = "Home";
    ui().ShowUI("Prefabs/PlainDialog");
    ui().ShowUI("Prefabs/StuckDialog");
    Input::QueueKey(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(ui().OpenPaths().size(), 2u) << "escape type None ignores the key";
    ui().CloseUI("Prefabs/StuckDialog");
    ui().ShowUI("Prefabs/SlideDialog");
    Input::QueueKey(KeyCode::Escape);
    Frames(1);
    // One key press closes one dialog, and its path leaves the stack within that frame.
    EXPECT_EQ(ui().OpenPaths(), (std::vector<std::string>{"Prefabs/PlainDialog"}));
    EXPECT_FALSE(Engine::Get().quitRequested());
}

// With no dialog open in this scene, the key neither closes anything nor quits; it becomes a
// single event that the game can handle itself.
TEST_F(RootTest, TheBackKeyInAGameSceneRaisesBackEscape) {
    GameSceneManager::Instance().currentSceneName = "CrossGame";
    int escapes = 0;
    EventManager::Instance().RegisterEvent(EventName::UI_EVENT_BACK_ESCAPE,
                                           EventDelegateCallback(this, "esc", [&](const EventInfo&) { ++escapes; }));
    Input::QueueKey(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(escapes, 1);
    EXPECT_FALSE(Engine::Get().quitRequested());
}

TEST_F(RootTest, TheButtonLockAnnouncesChangesOnly) {
    std::vector<bool> seen;
    EventManager::Instance().RegisterEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON,
                                           EventDelegateCallback(this, "lock", [&](const EventInfo& e) {
                                               seen.push_back(std::any_cast<bool>(e.Value));
                                           }));
    // No event follows this call because buttons start out enabled. Of the five calls only the
    // second and the fourth change the state, which gives false, then true.
    root->ControllerBtnState(true);
    root->ControllerBtnState(false);
    root->ControllerBtnState(false);
    root->ControllerBtnState(true);
    root->ControllerBtnState(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(RootTest, VideosWithoutAnAdServicePayNothingAndBannersObeyTheLevelLimit) {
    bool paid = false;
    // The reward callback stays uncalled when no ad can be shown, so callers cannot count on it to
    // continue their flow.
    root->ShowVideo([&] { paid = true; }, "Game_Screen");
    Seconds(1);
    EXPECT_FALSE(paid);
    // Clears earlier entries so that the match below can come only from the ShowBanner call.
    Log::ClearRecent();
    root->ShowBanner(true);
    EXPECT_TRUE(Log::RecentContains("Banner Limit"));
    Prefs::Get().SetInt("BannerLimitLevel", 1);
    root->ShowBanner(false);
    EXPECT_TRUE(Log::RecentContains("Banner Visible"));
}

TEST_F(RootTest, SceneSwitchesRunOneAtATime) {
    // Scenes must be registered under the names that the switches use; empty builders are enough
    // here.
    World::Get().RegisterScene("Home", [](Scene&) {});
    World::Get().RegisterScene("DailyGame", [](Scene&) {});
    ui().ShowUI("Prefabs/PlainDialog");
    int loaded = 0;
    root->DirecToHome([&] {
        ++loaded;
        EXPECT_TRUE(ui().OpenPaths().empty()) << "panels are closed before the callback";
    });
    // The current name changes as soon as the request is accepted, while the active scene follows
    // only after frames have run.
    EXPECT_EQ(GameSceneManager::Instance().GetCurrentSceneName(), "Home") << "set before the load";
    EXPECT_TRUE(GameSceneManager::Instance().IsLoadScene);
    root->DirecToHome([&] { ++loaded; });
    Frames(3);
    EXPECT_EQ(loaded, 1) << "a second request for the scene being loaded is a double tap: dropped";
    EXPECT_EQ(World::Get().activeScene()->name(), "Home");
    // Integer division: 1920 / 50 gives 38.
    EXPECT_EQ(EventSystem::Get().pixelDragThreshold, 1920 / 50);

    // Asked for within 0.5 s of the load: it waits for the switch instead of being lost.
    Seconds(0.3);
    // About 0.35 s have passed since the request, so the earlier switch still holds the lock. The
    // request is kept and carried out once 0.5 s are over, unlike the repeated request for "Home",
    // which was dropped.
    root->DirectToGame(GameType::DailyMode, "");
    EXPECT_EQ(GameSceneManager::Instance().GetCurrentSceneName(), "Home") << "not while the switch runs";
    Seconds(0.3);
    EXPECT_EQ(GameSceneManager::Instance().GetCurrentSceneName(), "DailyGame");
    Frames(3);
    EXPECT_EQ(World::Get().activeScene()->name(), "DailyGame");
    // Outlasts the 0.5 s for which the second switch keeps IsLoadScene set.
    Seconds(0.6);
    EXPECT_FALSE(GameSceneManager::Instance().IsLoadScene);
    EXPECT_EQ(GameManager::Instance(), root) << "the root survives the loads";
}

TEST_F(RootTest, AGoHomeAskedForInsideALoadCallbackWaitsForTheSwitch) {
    World::Get().RegisterScene("Home", [](Scene&) {});
    World::Get().RegisterScene("DailyGame", [](Scene&) {});
    bool homeLoaded = false;
    GameSceneManager::Instance().LoadScene("DailyGame", [&] {
        // Runs while the switch to "DailyGame" is still in progress, so the request has to be
        // remembered. One second leaves room for the 0.5 s hold and the second load.
        root->DirecToHome([&] { homeLoaded = true; });
    });
    Seconds(1.0);
    EXPECT_TRUE(homeLoaded);
    EXPECT_EQ(World::Get().activeScene()->name(), "Home");
}

// The four paths cover the InOutBack, Largen, Spread and Fade types. Under reduced motion each
// starts at its final position and scale, and only alpha moves, from 0 to 1.
TEST_F(PanelStack, ReducedMotionTurnsEveryStockAnimationIntoAShortFadeInPlace) {
    AccessibilitySettings::SetReducedMotion(true);
    const char* paths[] = {"Prefabs/SlideDialog", "Prefabs/LargenDialog", "Prefabs/FullPanel", "Prefabs/StuckDialog"};
    for (const char* path : paths) {
        // Reset for every path, so each pass expects exactly one OnShowOver and one OnCloseOver.
        g_record = {};
        UIBase* panel = ui().ShowUI(path);
        ASSERT_NE(panel, nullptr) << path;
        RectTransform& content = panel->m_Content->transform();
        CanvasGroup* group = panel->gameObject().GetComponent<CanvasGroup>();
        EXPECT_FLOAT_EQ(content.localPosition().y, 0) << path << ": no slide";
        EXPECT_FLOAT_EQ(content.localScale.x, 1) << path << ": no swell or spread";
        EXPECT_FLOAT_EQ(group->alpha, 0) << path;
        // The extra 0.05 s is three frames, enough for the fade to finish despite frame rounding.
        Seconds(AccessibilitySettings::kShortFadeSeconds + 0.05);
        EXPECT_EQ(g_record.showOvers, 1) << path;
        EXPECT_FLOAT_EQ(group->alpha, 1) << path;
        ui().CloseUI(panel);
        Seconds(AccessibilitySettings::kShortFadeSeconds + 0.05);
        EXPECT_EQ(g_record.closeOvers, 1) << path << ": closed by the fade";
        EXPECT_FLOAT_EQ(content.localScale.x, 1) << path;
        Frames(1);
    }
    // Restores full animations, on which the timings in the other panel tests depend.
    AccessibilitySettings::SetReducedMotion(false);
}

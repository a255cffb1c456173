/*
 * Runs the application's root object: it survives scene loads, starts the services, keeps
 * first-open and play-day records, and handles Escape, pause and shutdown. Awake claims
 * s_Instance, and Start, OnDestroy and the session reports act only for the object that holds it.
 * Work belonging to the game above the core goes through GameHooks, so those hooks must be filled
 * in before Start runs. The remaining methods are entry points for changing scenes and showing
 * ads.
 */
#include "core/GameManager.h"

#include <charconv>

#include "core/ParseNumber.h"
#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameDefine.h"
#include "core/GameSceneManager.h"
#include "core/PlayerPrefsUtil.h"
#include "core/GameHooks.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "core/TimeUtil.h"
#include "core/Timer.h"
#include "core/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/util/Log.h"

using namespace eng;

namespace {
// Falls back to level "1" while no hook is set.
std::string CurrentLevel() {
    const auto& hook = GameHooks::Get().currentLevel;
    return hook ? hook() : std::string("1");
}
} // namespace

void GameManager::Awake() {
    if (s_Instance && s_Instance.Get() != this) {
        // One root per process: a second "Loading" scene must not start the services again.
        GameObject::Destroy(&gameObject());
        return;
    }
    s_Instance = this;
    Application::SetTargetFrameRate(60);
    GameObject::DontDestroyOnLoad(&gameObject());
}

void GameManager::Start() {
    // A duplicate turned away in Awake must not start the services or count the day again.
    if (s_Instance.Get() != this) return;
    if (!PlayerPrefsUtil::Exists(GameDefine::FristLoginTimeKey))
        PlayerPrefsUtil::SetString(GameDefine::FristLoginTimeKey, std::to_string(TimeUtil::GetCurrTime()));
    // The services come up before anything below records data or reports a session.
    GameHooks::Call(GameHooks::Get().initStartupServices);
    CountPlayDays();
    RecordFirstOpen();
    Services::Reporting().SessionStart();
}

void GameManager::CountPlayDays() {
    DateTime now = DateTime::UtcNow();
    // Without a stored time the default is now, so the first start compares equal and leaves the
    // count at 0.
    DateTime last = PlayerPrefsUtil::GetDateTime(StoredKeys::LastGameTime, now);
    TotalGameDay = PlayerPrefsUtil::GetInt(StoredKeys::TotalGameDay, 0);
    // Only the day of the year counts, not the year.
    if (now.DayOfYear() != last.DayOfYear()) ++TotalGameDay;
    // Written every start so that the count is on record from the first one.
    PlayerPrefsUtil::SetInt(StoredKeys::TotalGameDay, TotalGameDay);
    PlayerPrefsUtil::SetDateTime(StoredKeys::LastGameTime, now);
}

void GameManager::RecordFirstOpen() {
    // The stored text doubles as the marker of the first open, so everything below runs once per
    // installation's saved data.
    if (!PlayerPrefsUtil::GetString(StoredKeys::AppFirstOpen, "").empty()) return;
    IsFirstOpen = true;
    IsCanAnalyticsFirstRunTime = true;
    // Stored in packed form; OnApplicationPause has to undo it with UnpackTicks before doing
    // arithmetic.
    PlayerPrefsUtil::SetString(StoredKeys::AppFirstOpen, std::to_string(PackUtc(DateTime::UtcNow().Ticks)));
    PlayerPrefsUtil::SetString(StoredKeys::AppFirstInstallVersion, GameDefine::AppVersion);
    StartRoutine(FrameRateProbe());
}

Routine GameManager::FrameRateProbe() {
    // Lets the start-up load settle before frames are counted.
    co_await Seconds{3.f};
    float time = 0;
    int count = 0;
    while (time < 10.f) {
        co_await EndOfFrame{};
        time += Time::deltaTime();
        ++count;
    }
    // Integer division gives whole frames per second over the ten-second window: 597 frames are
    // reported as 59.
    AnalyticsManager::Instance().SendEvent("Game_Run_Frame", {{Services::Device().DeviceModel(), std::to_string(count / 10)}});
}

void GameManager::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // Played before the decision below, so the click is heard even when the top window ignores
    // Escape.
    GameHooks::Call(GameHooks::Get().playEffect, "click");
    UIManager& ui = UIManager::Instance();
    UIBase* top = ui.GetLastOpenUI();
    if (!top) {
        const std::string& scene = GameSceneManager::Instance().GetCurrentSceneName();
        if (scene == "Loading" || scene == "Home") Application::Quit();
        else EventManager::Instance().TriggerEvent(EventName::UI_EVENT_BACK_ESCAPE);
        return;
    }
    // A window with any other EscapeType stays open and also keeps the key from reaching the
    // scene.
    if (top->EscapeType == WindowEscapeType::Close) ui.CloseUI(top);
}

void GameManager::OnApplicationPause(bool paused) {
    if (s_Instance.Get() == this) {
        if (paused) Services::Reporting().SessionEnd();
        else Services::Reporting().SessionStart();
    }
    if (!paused || !IsCanAnalyticsFirstRunTime) return;
    // Cleared before the text is parsed, so the duration is attempted only at the first pause,
    // even if parsing fails.
    IsCanAnalyticsFirstRunTime = false;
    std::string text = PlayerPrefsUtil::GetString(StoredKeys::AppFirstOpen, "");
    const std::optional<int64_t> packed = ParseNumber<int64_t>(text);
    if (!packed) return;
    DateTime first{UnpackTicks(*packed)};
    // Whole minutes, rounded down: 90 seconds gives 1.
    int64_t minutes = (DateTime::UtcNow().Ticks - first.Ticks) / (60 * DateTime::kTicksPerSecond);
    AnalyticsManager::Instance().SendEvent("Duration_First_Run_Game", std::to_string(minutes));
}

void GameManager::OnDestroy() {
    // Destroying a duplicate must not shut down the services of the live root.
    if (s_Instance.Get() != this) return;
    // Online work stops first, while the databases are still open.
    GameHooks::Call(GameHooks::Get().shutdownOnline);
    GameHooks::Call(GameHooks::Get().closeDatabases);
    s_Instance.Reset();
}

void GameManager::DirecToHome(std::function<void()> Callback) {
    GameSceneManager::Instance().LoadScene("Home", std::move(Callback));
}

void GameManager::DirectToGame(GameType SelectGameType, const std::string& Level) {
    if (SelectGameType == GameType::DailyMode) {
        GameSceneManager::Instance().LoadScene("DailyGame");
    } else if (SelectGameType == GameType::CrossMode) {
        // The level is settled now and copied into the callback, which may run after the caller's
        // string is gone.
        std::string level = Level.empty() ? CurrentLevel() : Level;
        GameSceneManager::Instance().LoadScene("CrossGame", [level] { GameHooks::Call(GameHooks::Get().initCrossBoard, level); });
    }
}

void GameManager::ControllerBtnState(bool State) {
    // Repeated calls with the same state raise no event.
    if (State == IsEffectBtnCanTouch) return;
    IsEffectBtnCanTouch = State;
    EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON, State);
}

void GameManager::ShowBanner(bool State) {
    // Text that is not a number counts as level 0.
    const int level = ParseNumberOr(CurrentLevel(), 0);
    if (!Services::RemoteSettings().IsBannerVisible(level)) {
        Log::Info("Banner Limit");
        return;
    }
    Log::Info("Banner Visible");
    if (Services::Ads().IsAvailable()) Services::Ads().ShowBanner(State);
}

void GameManager::ShowVideo(std::function<void()> CloseHandler, const std::string& Placement) {
    // The ad may finish after this manager is destroyed; the callback checks the reference before
    // using it.
    Ref<GameManager> self(this);
    Services::Ads().ShowVideo(
        Placement,
        [self, CloseHandler](bool rewarded) {
            // Without a reward CloseHandler is not called at all.
            if (!rewarded || !self) return;
            self->StartRoutine(DelayToInvoke::DelayToInvokeDo(CloseHandler, 0.5f));
        });
}

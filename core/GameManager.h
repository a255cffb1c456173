#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

/// Which kind of game a scene switch opens.
enum class GameType { CrossMode = 0, DailyMode = 1 };

/// The application root: lives from the first frame to the last, starts the services, counts play days,
/// records the first open, switches scenes and handles the back key.
class GameManager final : public eng::Component {
public:
    /// The one root, or null before it exists.
    [[nodiscard]] static GameManager* Instance() { return s_Instance.Get(); }

    /// True in the run that found no first-open record.
    bool IsFirstOpen = false;
    /// True from a first open until its first trip to the background was reported.
    bool IsCanAnalyticsFirstRunTime = false;
    /// Distinct play days, mirrored in "TotalGameDay".
    int TotalGameDay = 0;
    /// Whether the board's effect buttons accept touches.
    bool IsEffectBtnCanTouch = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    /// Switches to "Home"; `Callback` runs right after it loaded.
    void DirecToHome(std::function<void()> Callback = nullptr);
    /// Daily: "DailyGame". Cross: "CrossGame" at `Level` (the current level when empty).
    void DirectToGame(GameType SelectGameType, const std::string& Level);
    /// Stores the button lock and announces a change with GAME_PLAY_CAN_CLICK_BUTTON.
    void ControllerBtnState(bool State);
    /// Shows or hides the banner, only at levels the remote banner level allows.
    void ShowBanner(bool State);
    /// Asks for a rewarded video; `CloseHandler` runs 0.5 s after one that earned its reward, never otherwise.
    void ShowVideo(std::function<void()> CloseHandler, const std::string& Placement);

    /// The packed 64-bit form of a UTC date-time: 2^62 plus its ticks.
    [[nodiscard]] static int64_t PackUtc(int64_t ticks) { return (int64_t{1} << 62) | ticks; }
    /// Ticks of a packed date-time.
    [[nodiscard]] static int64_t UnpackTicks(int64_t packed) { return packed & ((int64_t{1} << 62) - 1); }

private:
    void CountPlayDays();
    void RecordFirstOpen();
    eng::Routine FrameRateProbe();

    static inline eng::Ref<GameManager> s_Instance;
};

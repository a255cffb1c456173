#pragma once
#include <string>

#include "core/DateTime.h"
#include "core/ObjectSingleton.h"
#include "engine/core/Routine.h"

struct EventInfo;

/// Regenerates one life every 300 s below 10 lives, also across time spent away, and publishes the countdown.
class LifeNumGrower final : public ObjectSingleton<LifeNumGrower> {
public:
    /// Seconds per regenerated life.
    static constexpr int kLifeGrowSeconds = 300;
    /// Regeneration stops at this count.
    static constexpr int kFullLifeNum = 10;
    /// The countdown text while nothing regenerates.
    static constexpr const char* kFullText = "FULL";

    /// Registers the start/stop handlers and brings the lives up to date.
    void OnInit() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    /// "mm:ss" of the remaining seconds while regenerating, else "FULL".
    [[nodiscard]] std::string GetCDString() const;
    /// "mm:ss" of `remain` seconds (300 → "05:00").
    [[nodiscard]] static std::string GetCDString(int remain);

    /// Starts a 300 s countdown unless one runs.
    void StartLifeGrow();
    /// Ends the countdown; no further tick runs.
    void StopLifeGrow();
    /// Stores now and the remaining seconds.
    void SaveLifeGrow();
    /// Credits the lives earned since the last save and continues or ends the countdown.
    void RecoverLifeGrow();
    /// Lives earned since `dateTime` with `remainTime` seconds then left; updates `remainTime`.
    [[nodiscard]] static int GetNeedAddLife(const DateTime& dateTime, int& remainTime);

    /// A countdown runs (it is only suspended while the game is in the background).
    [[nodiscard]] bool IsGrowing() const { return m_IsGrowing; }
    /// Seconds to the next life (0 when idle).
    [[nodiscard]] int LifeGrowRemain() const { return m_LifeGrowRemain; }
    /// Whether the countdown routine is stepping now.
    [[nodiscard]] bool IsTicking() const { return m_Routine.IsRunning(); }

private:
    void OnBeginGrow(const EventInfo& info);
    void OnStopGrow(const EventInfo& info);
    void StartRoutineIfIdle();
    void HaltRoutine();
    static void RaiseCD(const std::string& text);
    eng::Routine GrowRoutine(int generation);

    bool m_IsGrowing = false;
    int m_LifeGrowRemain = 0;
    DateTime m_LastExitGameTime;
    // Bumped on every stop or suspend, so a routine that outlived its countdown never ticks again.
    int m_Generation = 0;
    eng::RoutineHandle m_Routine;
    bool m_Registered = false;
};

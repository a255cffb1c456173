#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/TaskType.h"
#include "engine/core/Math.h"

/// The puzzle's calls into services of other subsystems (player data and tasks, audio, coin counter,
/// analytics, the root's button flag and banner), in one place. Services not in the tree yet (the coin
/// counter) answer as they do while absent.
/// The `Recorded…` lists keep what was asked, so tests can see it whatever the services do with it.
class PuzzleServices final {
public:
    PuzzleServices() = delete;

    /// AudioModule.PlayAudioEffect.
    static void PlayAudioEffect(const std::string& name);
    /// PlayerDataModule.UpdateTask.
    static void UpdateTask(TaskType taskType);
    /// PlayerDataModule.UpdateMoney.
    static void UpdateMoney(int processMoney, bool isDirectRefreshMoney);
    /// The coin flight when the board has no coin counter (nothing to animate then).
    static void StartCoinAnimation(eng::Vec2 worldStart, float size, float flyTime);
    /// AnalyticsManager.SendEvent without parameters.
    static void SendEvent(const std::string& name);
    /// GameManager.ControllerBtnState, when the root exists.
    static void ControllerBtnState(bool state);
    /// GameManager.ShowBanner, when the root exists.
    static void ShowBanner(bool state);
    /// The message toast ("Prefabs/MessagePanel").
    static void ShowMessage(const std::string& text);
    /// Opens a panel by path with the given values (UIManager.ShowUI).
    static void ShowDictionary(const std::vector<std::string>& foundWords, const std::string& answer);

    /// Effects asked for, oldest first (at most 500).
    [[nodiscard]] static const std::vector<std::string>& RecordedSounds() { return s_sounds; }
    /// Task counts asked for, by kind.
    [[nodiscard]] static const std::map<TaskType, int>& RecordedTasks() { return s_tasks; }
    /// Coins credited through UpdateMoney.
    [[nodiscard]] static int RecordedMoney() { return s_money; }
    /// Analytics events asked for.
    [[nodiscard]] static const std::vector<std::string>& RecordedEvents() { return s_events; }
    static void ClearRecords();

private:
    static inline std::vector<std::string> s_sounds;
    static inline std::map<TaskType, int> s_tasks;
    static inline std::vector<std::string> s_events;
    static inline int s_money = 0;
};

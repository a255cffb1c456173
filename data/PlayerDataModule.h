#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/DBTables.h"
#include "data/PropType.h"
#include "data/TaskBean.h"
#include "data/TaskReward.h"

/// The player's persistent state outside the boards: coins, cash, hints, lives, spins, levels, profile, score
/// and the daily and weekly tasks. Every change is written to the preferences at once.
class PlayerDataModule final : public Singleton<PlayerDataModule> {
public:
    /// Lives regenerate up to this count; a full refill sets it.
    static constexpr int kMaxGrowLifeNum = 10;
    /// Most lucky spins held at once.
    static constexpr int kMaxLuckyPlateNum = 3;
    /// The line logged when a coin or cash total would go below zero.
    static constexpr const char* kMoneyErrorLine = "金币出错了!!";

    /// Tasks of one set in the order they were created or read back.
    using TaskDic = std::vector<TaskBean>;

    /// Loads the in-memory values, the login time and the tasks, and names a new player.
    void OnInit() override;

    // Values kept in memory (loaded once, written through).
    [[nodiscard]] int Money() const { return m_Money; }
    /// The cash balance.
    [[nodiscard]] double Balance() const { return m_Balance; }
    /// The balance in its stored text form ("0", "0.5", "12.25").
    [[nodiscard]] std::string BalanceText() const;
    [[nodiscard]] int LifeNum() const { return m_LifeNum; }
    [[nodiscard]] int LuckyPlateNum() const { return m_LuckyPlateNum; }
    /// Seconds since 1970 UTC: the start of this run, or the server's login time after a login.
    [[nodiscard]] int64_t LoginTime() const { return m_LoginTime; }
    void SetLoginTime(int64_t value) { m_LoginTime = value; }

    // Values read from and written to the store on every access.
    [[nodiscard]] std::string PID() const;
    void SetPID(const std::string& value);
    /// The server's user id; -1 before the first login.
    [[nodiscard]] int UID() const;
    void SetUID(int value);
    [[nodiscard]] std::string Name() const;
    void SetName(const std::string& value);
    [[nodiscard]] std::string HeadUrl() const;
    void SetHeadUrl(const std::string& value);
    /// The next main level to play, decimal text.
    [[nodiscard]] std::string CurrentLevel() const;
    void SetCurrentLevel(const std::string& value);
    /// The level for which a life has already been paid.
    [[nodiscard]] std::string UnlockedLevel() const;
    void SetUnlockedLevel(const std::string& value);
    /// The total score.
    [[nodiscard]] int IntelligenceNum() const;
    void SetIntelligenceNum(int value);
    /// The score earned today (UTC), kept in the date-score table; a write marks the day as not yet uploaded.
    [[nodiscard]] int DateAddIntelligenceNum() const;
    void SetDateAddIntelligenceNum(int value);
    [[nodiscard]] int BalanceLevel() const;
    void SetBalanceLevel(int value);
    [[nodiscard]] int BalanceConfig() const;
    void SetBalanceConfig(int value);
    [[nodiscard]] int RandomHintPropNum() const;
    void SetRandomHintPropNum(int value);
    [[nodiscard]] int CustomHintPropNum() const;
    void SetCustomHintPropNum(int value);
    [[nodiscard]] int RocketHintPropNum() const;
    void SetRocketHintPropNum(int value);

    /// Money ≥ SubMoney.
    [[nodiscard]] bool IsMoneyEnough(int SubMoney) const { return m_Money >= SubMoney; }
    /// Adds coins (negative spends), clamped at 0; stores a change; raises UI_EVENT_REFRESH_MONEY_NUM when asked.
    void UpdateMoney(int ProcessMoney, bool IsDirectRefreshMoney);
    /// Adds to the cash balance, clamped at 0; stores a change. Raises nothing.
    void UpdateBalance(double ProcessMoney);
    /// Units of one hint kind; 0 for an unknown kind.
    [[nodiscard]] int GetPropNum(PropType Name) const;
    /// Stores the units of one hint kind; nothing for an unknown kind.
    void SetPropNum(PropType Name, int Value);
    /// Takes one life (false, nothing changed, when none is left); starts regeneration at 9 or fewer.
    bool UseLifeNum();
    /// Adds lives (nothing for num ≤ 0); stops regeneration above 9; refreshes the display when asked.
    void AddLifeNum(int num, bool isDirectRefresh);
    /// Sets the lives to 10.
    void MakeLifeNumFull();
    /// Adds spins up to 3 while fewer than 3 are held.
    void AddLuckyPlateNum(int num);
    /// Takes one spin when any is held.
    void UseLuckyPlate();
    /// Whether a main level carries a lucky-spin cell.
    [[nodiscard]] static bool CheckNeedLuckyPlate(int level);
    /// Whether cash rewards and the balance are shown to this player.
    [[nodiscard]] static bool IsCashAvailable();
    /// Takes the role id, user id and login time of a server login; nothing for null.
    void SetPlayerData(const DBPlayerData* PlayerData);

    // Tasks.
    /// Loads both task sets, or makes new ones where they expired.
    void InitTask();
    /// Counts one action of a task (resetting the sets first when the UTC day changed).
    void UpdateTask(TaskType type);
    /// Marks a finished, uncollected task as collected.
    void CollectTask(TaskType type);
    /// The task's state; null for a type missing from its set.
    [[nodiscard]] const TaskBean* GetTaskBean(TaskType type) const;
    /// The task's text; null for a type without one.
    [[nodiscard]] const char* GetTaskShowMessage(TaskType type) const;
    /// Finished and uncollected tasks of both sets.
    [[nodiscard]] int GetDoneNoCollectTaskNum() const;
    /// Collected tasks of one set.
    [[nodiscard]] int GetRewardTaskProgress(bool isDaily) const;
    /// The TaskRewardType bits chest `index` (1, 2, anything else 3) can give.
    [[nodiscard]] int GetTaskRewardList(int index, bool isDaily) const;
    /// Draws a reward for chest `index`.
    [[nodiscard]] TaskRewardInfo GetTaskReward(int index, bool isDaily);
    /// The reward of chest `index` for the draw r in [0, 60); the weekly cash reward is marked as given.
    [[nodiscard]] TaskRewardInfo GetTaskReward(int index, bool isDaily, int r);

    /// Creates and stores a new daily set expiring the day after `today`.
    void InitDailyTask(int today);
    /// Creates and stores a new weekly set expiring on the coming Sunday.
    void InitWeeklyTask(int today);

    /// The daily set (read only).
    [[nodiscard]] const TaskDic& DailyTasks() const { return m_DailyTaskDic; }
    /// The weekly set (read only).
    [[nodiscard]] const TaskDic& WeeklyTasks() const { return m_WeeklyTaskDic; }
    [[nodiscard]] int DailyEndDay() const { return m_DailyEndDay; }
    [[nodiscard]] int WeeklyEndDay() const { return m_WeeklyEndDay; }

    /// The text of a whole set: short strings joined by "|".
    [[nodiscard]] static std::string ToSetString(const TaskDic& tasks);
    /// Reads a set string; false (and `out` untouched) when any piece is damaged.
    static bool FromSetString(const std::string& text, TaskDic& out);

private:
    void SaveDailyTask() const;
    void SaveWeeklyTask() const;
    [[nodiscard]] TaskBean* FindTask(TaskType type);
    [[nodiscard]] static bool WeeklySetStillValid(int weeklyEndDay, int today);
    bool LoadSet(const char* key, bool isDaily, TaskDic& out) const;

    int m_Money = 200;
    double m_Balance = 0;
    int m_LifeNum = 30;
    int m_LuckyPlateNum = 0;
    int64_t m_LoginTime = 0;

    TaskDic m_DailyTaskDic;
    TaskDic m_WeeklyTaskDic;
    int m_DailyEndDay = 0;
    int m_WeeklyEndDay = 0;
    int m_Today = 0;
    std::map<TaskType, std::string> m_TaskMessageDic;
};

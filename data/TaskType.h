#pragma once

/// Every task of the two sets; the names beginning with "Daily" are daily tasks, the rest weekly ones.
enum class TaskType {
    DailyTaskLevel = 0,
    DailyTaskDailyChallenge = 1,
    DailyTaskHint = 2,
    DailyTaskBullseye = 3,
    DailyTaskRocket = 4,
    DailyTaskEnergy = 5,
    DailyTaskBonusWord = 6,
    DailyTaskLuckyPanel = 7,
    DailyTaskWord = 8,
    DailyTaskPiggyBank = 9,
    WeekTaskLevel = 10,
    WeekTaskHint = 11,
    WeekTaskBullseye = 12,
    WeekTaskRocket = 13,
    WeekTaskBonusWord = 14,
    WeekTaskEnergy = 15,
    WeekTaskWord = 16,
    WeekTaskLuckyPanel = 17,
    WeekTaskPiggyBank = 18,
};

/// True for the daily tasks (values 0 to 9).
[[nodiscard]] constexpr bool IsDailyTask(TaskType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 9;
}

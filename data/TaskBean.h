#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "data/TaskType.h"

/// The state of one task: how far it has counted and whether it was collected.
struct TaskBean final {
    TaskType Type = TaskType::DailyTaskLevel;
    /// The count that finishes the task.
    int Limit = 0;
    /// Counts from 0 and goes on past Limit.
    int Progress = 0;
    /// The finished task has been collected.
    bool IsRewarded = false;

    /// Finished and not collected yet.
    [[nodiscard]] bool IsDoneNotCollected() const { return Progress >= Limit && !IsRewarded; }
    /// "Type,Limit,Progress,flag" with the flag "1" or "0".
    [[nodiscard]] std::string ToShortingString() const;
    /// Reads the short string back; nullopt unless it has four pieces and three whole numbers.
    [[nodiscard]] static std::optional<TaskBean> FromShortingString(std::string_view text);

    [[nodiscard]] bool operator==(const TaskBean&) const = default;
};

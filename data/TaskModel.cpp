// The daily and weekly task sets of PlayerDataModule.
#include <array>
#include <utility>

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/MessagePanel.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/UIManager.h"
#include "data/PlayerDataModule.h"
#include "engine/core/Random.h"
#include "engine/util/Log.h"

namespace {

struct TaskRow {
    TaskType type;
    int limit;
    const char* text;
};

// The row index must equal the numeric TaskType, because NewSet looks rows up by number. A new
// task needs its row at that position, an entry in one creation order, and wider bounds in LoadSet
// and TaskBean.
constexpr std::array<TaskRow, 19> kTaskTable{{
    {TaskType::DailyTaskLevel, 12, "Pass 12 levels"},
    {TaskType::DailyTaskDailyChallenge, 1, "Pass Daily Puzzle"},
    {TaskType::DailyTaskHint, 2, "Use 2 Hints"},
    {TaskType::DailyTaskBullseye, 2, "Use 2 Bullseyes"},
    {TaskType::DailyTaskRocket, 2, "Use 2 Rockets"},
    {TaskType::DailyTaskEnergy, 2, "Get 2 extra lives"},
    {TaskType::DailyTaskBonusWord, 30, "Find 30 bonus words"},
    {TaskType::DailyTaskLuckyPanel, 5, "Play Lucky Spin 5 times"},
    {TaskType::DailyTaskWord, 120, "Find 120 words"},
    {TaskType::DailyTaskPiggyBank, 3, "Get 3 Piggy Bank rewards"},
    {TaskType::WeekTaskLevel, 90, "Pass 90 levels"},
    {TaskType::WeekTaskHint, 15, "Use 15 Hints"},
    {TaskType::WeekTaskBullseye, 15, "Use 15 Bullseyes"},
    {TaskType::WeekTaskRocket, 7, "Use 7 Rockets"},
    {TaskType::WeekTaskBonusWord, 300, "Find 300 bonus words"},
    {TaskType::WeekTaskEnergy, 10, "Get 10 extra lives"},
    {TaskType::WeekTaskWord, 1000, "Find 1000 words"},
    {TaskType::WeekTaskLuckyPanel, 40, "Play Lucky Spin 40 times"},
    {TaskType::WeekTaskPiggyBank, 25, "Get 25 Piggy Bank rewards"},
}};

// Creation orders of new sets.
constexpr std::array<int, 10> kDailyOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
// Differs from the enum order: 15 comes before 14 and 17 before 16. The order decides how a new
// set is laid out and stored; lookups go by type.
constexpr std::array<int, 9> kWeeklyOrder{10, 11, 12, 13, 15, 14, 17, 16, 18};

int Today() { return DateTime::UtcNow().DayOfYear(); }

// Builds a set with zero progress, taking the limits from the table.
template <size_t N>
PlayerDataModule::TaskDic NewSet(const std::array<int, N>& order) {
    PlayerDataModule::TaskDic set;
    for (int t : order) set.push_back(TaskBean{kTaskTable[static_cast<size_t>(t)].type, kTaskTable[static_cast<size_t>(t)].limit, 0, false});
    return set;
}

} // namespace

std::string PlayerDataModule::ToSetString(const TaskDic& tasks) {
    std::string out;
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (i) out += "|";
        out += tasks[i].ToShortingString();
    }
    return out;
}

// Fails as a whole on the first bad task, and then leaves out unchanged. Empty text fails too,
// since it yields one empty piece that is no task.
bool PlayerDataModule::FromSetString(const std::string& text, TaskDic& out) {
    TaskDic read;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        auto bean = TaskBean::FromShortingString(
            std::string_view(text).substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (!bean) return false;
        read.push_back(*bean);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    out = std::move(read);
    return true;
}

// The end day is the first day the set no longer covers. With end day 104, day 103 leaves 0 and
// day 97 leaves 6, both valid; day 104 leaves -1 and day 96 leaves 7, both refused.
bool PlayerDataModule::WeeklySetStillValid(int weeklyEndDay, int today) {
    int left = weeklyEndDay - today - 1;
    return left >= 0 && left <= 6;
}

bool PlayerDataModule::LoadSet(const char* key, bool isDaily, TaskDic& out) const {
    TaskDic read;
    if (!FromSetString(PlayerPrefsUtil::GetString(key, ""), read)) return false;
    // Every task of the set must be there exactly once, or the counting calls would find nothing to count.
    const size_t expected = isDaily ? kDailyOrder.size() : kWeeklyOrder.size();
    if (read.size() != expected) return false;
    // The right size, the right kind and no duplicates together prove that the set is complete.
    // The index stays in range because FromShortingString refuses types outside 0 to 18.
    std::array<bool, 19> seen{};
    for (const TaskBean& b : read) {
        size_t t = static_cast<size_t>(b.Type);
        if (IsDailyTask(b.Type) != isDaily || seen[t]) return false;
        seen[t] = true;
    }
    out = std::move(read);
    return true;
}

// Restores both sets or starts new ones, and must run before tasks are counted or their messages
// looked up. A set is replaced when its end day does not fit today or its stored text fails
// LoadSet; the error is logged just in the second case, as an expired set is normal.
void PlayerDataModule::InitTask() {
    m_Today = Today();
    m_DailyEndDay = PlayerPrefsUtil::GetInt(StoredKeys::TaskDailyEndDateNew, 0);
    // The date is tested first, so an expired set is never loaded. A daily set made on day 100 has
    // end day 101 and fits on day 100 alone.
    if (m_DailyEndDay != m_Today + 1 || !LoadSet(StoredKeys::TaskDailyState, true, m_DailyTaskDic)) {
        if (m_DailyEndDay == m_Today + 1) eng::Log::Error("PlayerDataModule: stored daily tasks are damaged; starting a new set");
        InitDailyTask(m_Today);
    }
    m_WeeklyEndDay = PlayerPrefsUtil::GetInt(StoredKeys::TaskWeeklyEndDateNew, 0);
    bool weeklyValid = WeeklySetStillValid(m_WeeklyEndDay, m_Today);
    if (!weeklyValid || !LoadSet(StoredKeys::TaskWeeklyState, false, m_WeeklyTaskDic)) {
        if (weeklyValid) eng::Log::Error("PlayerDataModule: stored weekly tasks are damaged; starting a new set");
        InitWeeklyTask(m_Today);
    }
    m_TaskMessageDic.clear();
    for (const TaskRow& row : kTaskTable) m_TaskMessageDic[row.type] = row.text;
}

void PlayerDataModule::InitDailyTask(int today) {
    m_DailyTaskDic = NewSet(kDailyOrder);
    m_DailyEndDay = today + 1;
    SaveDailyTask();
    PlayerPrefsUtil::SetInt(StoredKeys::TaskDailyEndDateNew, m_DailyEndDay);
}

void PlayerDataModule::InitWeeklyTask(int today) {
    m_WeeklyTaskDic = NewSet(kWeeklyOrder);
    // Ties the end to the calendar week instead of counting seven days from now: on day 100 with
    // DayOfWeek 3 the end day is 104, with DayOfWeek 0 it is 107.
    m_WeeklyEndDay = today - DateTime::UtcNow().DayOfWeek() + 7;
    SaveWeeklyTask();
    PlayerPrefsUtil::SetInt(StoredKeys::TaskWeeklyEndDateNew, m_WeeklyEndDay);
}

void PlayerDataModule::SaveDailyTask() const {
    PlayerPrefsUtil::SetString(StoredKeys::TaskDailyState, ToSetString(m_DailyTaskDic));
}

void PlayerDataModule::SaveWeeklyTask() const {
    PlayerPrefsUtil::SetString(StoredKeys::TaskWeeklyState, ToSetString(m_WeeklyTaskDic));
}

// The pointer leads into the live set, so do not keep it across a call that can start a new set,
// such as UpdateTask.
TaskBean* PlayerDataModule::FindTask(TaskType type) {
    for (TaskDic* set : {&m_DailyTaskDic, &m_WeeklyTaskDic})
        for (TaskBean& b : *set)
            if (b.Type == type) return &b;
    return nullptr;
}

const TaskBean* PlayerDataModule::GetTaskBean(TaskType type) const {
    return const_cast<PlayerDataModule*>(this)->FindTask(type);
}

// Counts one step for a task. A change of day is handled here first, so a game left running over
// midnight UTC counts into the new set; the old daily set is dropped along with rewards not
// collected from it.
void PlayerDataModule::UpdateTask(TaskType type) {
    int today = Today();
    if (today != m_Today) {
        m_Today = today;
        InitDailyTask(today);
        if (!WeeklySetStillValid(m_WeeklyEndDay, today)) InitWeeklyTask(today);
    }
    const bool isDaily = IsDailyTask(type);
    TaskDic& set = isDaily ? m_DailyTaskDic : m_WeeklyTaskDic;
    TaskBean* task = nullptr;
    for (TaskBean& b : set)
        if (b.Type == type) task = &b;
    if (!task) {
        eng::Log::Warning("PlayerDataModule: no task of type " + std::to_string(static_cast<int>(type)));
        return;
    }
    ++task->Progress;
    // Equality, not >=, makes the completion message appear once: with a limit of 2, the third
    // step still counts but announces nothing. The result is taken before the events run, so task
    // is not read after a listener could have changed the sets.
    const bool reached = task->Progress == task->Limit;
    if (isDaily) SaveDailyTask();
    else SaveWeeklyTask();
    EventManager::Instance().TriggerEvent(EventName::TASK_DATE_REFRESH, type);
    if (reached) {
        if (const char* text = GetTaskShowMessage(type)) MessagePanel::Show(std::string(text) + " complete");
        EventManager::Instance().TriggerEvent(EventName::TASK_DONE_REFRESH);
    }
}

// Does nothing for an unknown, unfinished or already collected task, so a repeated call raises no
// second round of events. It just marks the task; no reward is drawn here.
void PlayerDataModule::CollectTask(TaskType type) {
    TaskBean* task = FindTask(type);
    if (!task || task->Progress < task->Limit || task->IsRewarded) return;
    task->IsRewarded = true;
    EventManager::Instance().TriggerEvent(EventName::TASK_DONE_REFRESH);
    EventManager::Instance().TriggerEvent(EventName::TASK_PROGRESS_REFRESH);
    if (IsDailyTask(type)) SaveDailyTask();
    else SaveWeeklyTask();
}

// The text belongs to the message map and is gone once InitTask clears it. Gives nullptr for a
// type without a message.
const char* PlayerDataModule::GetTaskShowMessage(TaskType type) const {
    auto it = m_TaskMessageDic.find(type);
    return it == m_TaskMessageDic.end() ? nullptr : it->second.c_str();
}

int PlayerDataModule::GetDoneNoCollectTaskNum() const {
    int n = 0;
    for (const TaskDic* set : {&m_DailyTaskDic, &m_WeeklyTaskDic})
        for (const TaskBean& b : *set)
            if (b.IsDoneNotCollected()) ++n;
    return n;
}

int PlayerDataModule::GetRewardTaskProgress(bool isDaily) const {
    int n = 0;
    for (const TaskBean& b : isDaily ? m_DailyTaskDic : m_WeeklyTaskDic)
        if (b.IsRewarded) ++n;
    return n;
}

// Combines the kinds a chest can give as bits: daily chest 2 gives Coin | Hint = 3. An index other
// than 1 or 2 counts as the third chest.
int PlayerDataModule::GetTaskRewardList(int index, bool isDaily) const {
    auto bits = [](std::initializer_list<TaskRewardType> kinds) {
        int v = 0;
        for (TaskRewardType k : kinds) v |= static_cast<int>(k);
        return v;
    };
    using R = TaskRewardType;
    if (index == 1) return bits({R::Coin});
    if (isDaily) return index == 2 ? bits({R::Coin, R::Hint}) : bits({R::Rocket, R::LuckySpin});
    if (index == 2) return bits({R::Hint, R::Bullseye});
    return IsCashAvailable() ? bits({R::Rocket, R::LuckySpin, R::Money}) : bits({R::Rocket, R::LuckySpin});
}

TaskRewardInfo PlayerDataModule::GetTaskReward(int index, bool isDaily) {
    return GetTaskReward(index, isDaily, eng::Random::Range(0, 60));
}

// Expects r in [0, 60) and splits it into equal bands by integer division. It is not a pure
// lookup, since the third weekly chest can store a flag.
TaskRewardInfo PlayerDataModule::GetTaskReward(int index, bool isDaily, int r) {
    using R = TaskRewardType;
    if (isDaily) {
        if (index == 1) return {R::Coin, r < 30 ? 50 : 100};
        // Draws 0 to 35 give 2, 3 or 4 hints in bands of 12, so r = 30 gives 4; 36 to 47 give 200
        // coins and the rest 250.
        if (index == 2) return r < 36 ? TaskRewardInfo{R::Hint, r / 12 + 2} : TaskRewardInfo{R::Coin, r < 48 ? 200 : 250};
        return r < 30 ? TaskRewardInfo{R::Rocket, r < 15 ? 1 : 2} : TaskRewardInfo{R::LuckySpin, r < 45 ? 1 : 2};
    }
    if (index == 1) return {R::Coin, (r / 20) * 100 + 300};
    // Bands of 10: hints come as 4, 6 or 8, bullseyes as 2, 3 or 4. For r = 45 it is (45 - 30) /
    // 10 + 2 = 3 bullseyes.
    if (index == 2) return r < 30 ? TaskRewardInfo{R::Hint, (r / 10) * 2 + 4} : TaskRewardInfo{R::Bullseye, (r - 30) / 10 + 2};
    // Money ignores r and is given once while the stored flag stays set; later draws fall through
    // to rockets or spins.
    if (!PlayerPrefsUtil::GetBool(StoredKeys::TaskWeekGetMoney, false) && IsCashAvailable()) {
        PlayerPrefsUtil::SetBool(StoredKeys::TaskWeekGetMoney, true);
        return {R::Money, 5};
    }
    return r >= 40 ? TaskRewardInfo{R::LuckySpin, 3} : TaskRewardInfo{R::Rocket, r / 20 + 2};
}

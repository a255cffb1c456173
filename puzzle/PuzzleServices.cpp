/*
 * Passes the puzzle's requests on to the game's services and records some of them on the way.
 * Sounds, tasks, money and events are noted in static records before the real service is called;
 * the other calls are only forwarded. The records are shared by the whole process and last until
 * ClearRecords.
 */
#include "puzzle/PuzzleServices.h"

#include <any>

#include "core/GameManager.h"
#include "core/MessagePanel.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "core/UIManager.h"
#include "data/AudioModule.h"
#include "data/PlayerDataModule.h"
#include "engine/util/Log.h"


namespace {
template <class T>
void Keep(std::vector<T>& list, T value) {
    list.push_back(std::move(value));
    // The 501st entry pushes out the oldest, so a long session cannot grow the list without limit.
    if (list.size() > 500) list.erase(list.begin());
}
} // namespace

void PuzzleServices::PlayAudioEffect(const std::string& name) {
    if (name.empty()) return;
    Keep(s_sounds, name);
    AudioModule::Instance().PlayAudioEffect(name);
}

void PuzzleServices::UpdateTask(TaskType taskType) {
    ++s_tasks[taskType];
    PlayerDataModule::Instance().UpdateTask(taskType);
}

void PuzzleServices::UpdateMoney(int processMoney, bool isDirectRefreshMoney) {
    // A running sum in which costs count as negative: +50 and then -20 leaves 30.
    s_money += processMoney;
    PlayerDataModule::Instance().UpdateMoney(processMoney, isDirectRefreshMoney);
}

void PuzzleServices::StartCoinAnimation(eng::Vec2 /*worldStart*/, float /*size*/, float /*flyTime*/) {}

void PuzzleServices::SendEvent(const std::string& name) {
    Keep(s_events, name);
    AnalyticsManager::Instance().SendEvent(name);
}

void PuzzleServices::ControllerBtnState(bool state) {
    // Before the root exists the request is dropped, not kept for later.
    if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(state);
}

void PuzzleServices::ShowBanner(bool state) {
    if (GameManager* root = GameManager::Instance()) root->ShowBanner(state);
}

void PuzzleServices::ShowMessage(const std::string& text) {
    MessagePanel::Show(text);
}

void PuzzleServices::ShowDictionary(const std::vector<std::string>& foundWords, const std::string& answer) {
    // The receiver has to take the values in this order and with these exact types, since
    // std::any_cast does not convert.
    UIManager::Instance().ShowUI("Prefabs/DictionaryPanel", ParamList{std::any(foundWords), std::any(answer)});
}

void PuzzleServices::ClearRecords() {
    // Clears the records only; tasks and coins already passed to the player data stay.
    s_sounds.clear();
    s_tasks.clear();
    s_events.clear();
    s_money = 0;
}

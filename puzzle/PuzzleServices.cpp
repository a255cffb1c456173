#include "puzzle/PuzzleServices.h"

#include <any>

#include "core/GameManager.h"
#include "core/MessagePanel.h"
#include "core/ServiceCalls.h"
#include "core/UIManager.h"
#include "engine/core/Journal.h"
#include "engine/util/Log.h"

// Stand-in bodies: the audio module, the player data module (money, tasks) and the coin counter are not in
// the tree yet. Replace PlayAudioEffect, UpdateTask, UpdateMoney and StartCoinAnimation with the real calls
// when data/AudioModule.h, data/PlayerDataModule.h and the coin counter land.

namespace {
template <class T>
void Keep(std::vector<T>& list, T value) {
    list.push_back(std::move(value));
    if (list.size() > 500) list.erase(list.begin());
}
} // namespace

void PuzzleServices::PlayAudioEffect(const std::string& name) {
    if (name.empty()) return;
    Keep(s_sounds, name);
    // Stand-in: the journal is what the audio device records once the audio module plays clips.
    eng::Journal::Sound(name);
    ServiceCalls::PlayAudioEffect(name);
}

void PuzzleServices::UpdateTask(const std::string& taskType) { ++s_tasks[taskType]; }

void PuzzleServices::UpdateMoney(int processMoney, bool /*isDirectRefreshMoney*/) { s_money += processMoney; }

void PuzzleServices::StartCoinAnimation(eng::Vec2 /*worldStart*/, float /*size*/, float /*flyTime*/) {}

void PuzzleServices::SendEvent(const std::string& name) {
    Keep(s_events, name);
    ServiceCalls::SendEvent(name);
}

void PuzzleServices::ControllerBtnState(bool state) {
    if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(state);
}

void PuzzleServices::ShowBanner(bool state) {
    if (GameManager* root = GameManager::Instance()) root->ShowBanner(state);
}

void PuzzleServices::ShowMessage(const std::string& text) {
    UIManager::Instance().ShowUI(MessagePanel::kPath, ParamList{std::any(text)});
}

void PuzzleServices::ShowDictionary(const std::vector<std::string>& foundWords, const std::string& answer) {
    UIManager::Instance().ShowUI("Prefabs/DictionaryPanel", ParamList{std::any(foundWords), std::any(answer)});
}

void PuzzleServices::ClearRecords() {
    s_sounds.clear();
    s_tasks.clear();
    s_events.clear();
    s_money = 0;
}

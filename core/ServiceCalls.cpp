/*
 * Passes requests from the core on to the player data, audio, effect layer, database and board
 * objects, so callers need not include their headers. Login, analytics and ad calls do nothing or
 * return a fixed answer. No state is kept here.
 */
#include "core/ServiceCalls.h"

#include "core/GameDefine.h"
#include "core/PlayerPrefsUtil.h"
#include "data/AudioModule.h"
#include "data/DBManager.h"
#include "data/DailyDataMoudle.h"
#include "data/LifeNumGrower.h"
#include "data/PlayerDataModule.h"
#include "data/SettingModule.h"
#include "engine/util/Log.h"
#include "puzzle/WordRegion.h"
#include "widgets/EffectLayerManager.h"

// Bodies of services not built yet give the "service absent" answer; see the header.

void ServiceCalls::InitStartupServices() {
    // The returned references are dropped; the calls are made to bring the modules up, settings
    // first.
    SettingModule::Instance();
    PlayerDataModule::Instance();
    DailyDataMoudle::Instance();
    LifeNumGrower::Instance();
}

void ServiceCalls::NetLogin() {}

std::string ServiceCalls::CurrentLevel() { return PlayerDataModule::Instance().CurrentLevel(); }

void ServiceCalls::PlayAudioEffect(const std::string& name) { AudioModule::Instance().PlayAudioEffect(name); }

void ServiceCalls::SendEvent(const std::string& /*name*/,
                             const std::vector<std::pair<std::string, std::string>>& /*params*/) {}

std::string ServiceCalls::DeviceModel() { return "Desktop"; }

bool ServiceCalls::IsBannerVisible(int level) {
    // The limit is inclusive: with 20 stored, level 19 has no banner and level 20 has one. With
    // nothing stored the limit is 10000.
    return level >= PlayerPrefsUtil::GetInt(StoredKeys::BannerLimitLevel, 10000);
}

bool ServiceCalls::HasAdService() { return false; }

bool ServiceCalls::IsRewardAdReady() { return false; }

void ServiceCalls::AdsShowBanner(bool /*show*/) {}

bool ServiceCalls::AdsShowVideo(std::function<void(bool)> /*rewardHandler*/, const std::string& /*placement*/) {
    // The handler is dropped uncalled, so a caller must react to this false rather than wait for a
    // callback.
    return false;
}

void ServiceCalls::EffectLayerSceneChanged() {
    // Checking first means a scene change does nothing when there is no effect layer manager.
    if (EffectLayerManager::CheckInstance()) EffectLayerManager::Instance().SceneChanged();
}

void ServiceCalls::CloseAllDatabases() {
    if (DBManager::CheckInstance()) DBManager::Instance().CloseAllDB();
}

void ServiceCalls::InitCrossBoard(const std::string& level) {
    eng::Log::Info("crossword level requested: " + level);
    // The board can be null; the level is then only logged, not remembered for a later board.
    if (WordRegion* board = WordRegion::Instance()) board->Init(level);
    else eng::Log::Error("crossword level requested without a board: " + level);
}

#include "core/ServiceCalls.h"

#include "core/GameDefine.h"
#include "core/PlayerPrefsUtil.h"
#include "engine/util/Log.h"

// Every body here is the "service absent" answer; see the header.

void ServiceCalls::InitStartupServices() {}

void ServiceCalls::NetLogin() {}

std::string ServiceCalls::CurrentLevel() {
    // The player data service writes its level through to this key; read it the same way meanwhile.
    return PlayerPrefsUtil::GetString(GameDefine::CurrentLevel, "1");
}

void ServiceCalls::PlayAudioEffect(const std::string& /*name*/) {}

void ServiceCalls::SendEvent(const std::string& /*name*/,
                             const std::vector<std::pair<std::string, std::string>>& /*params*/) {}

std::string ServiceCalls::DeviceModel() { return "Desktop"; }

bool ServiceCalls::IsBannerVisible(int level) {
    return level >= PlayerPrefsUtil::GetInt(StoredKeys::BannerLimitLevel, 10000);
}

bool ServiceCalls::HasAdService() { return false; }

bool ServiceCalls::IsRewardAdReady() { return false; }

void ServiceCalls::AdsShowBanner(bool /*show*/) {}

bool ServiceCalls::AdsShowVideo(std::function<void(bool)> /*rewardHandler*/, const std::string& /*placement*/) {
    return false;
}

void ServiceCalls::EffectLayerSceneChanged() {}

void ServiceCalls::CloseAllDatabases() {}

void ServiceCalls::InitCrossBoard(const std::string& level) { eng::Log::Info("crossword level requested: " + level); }

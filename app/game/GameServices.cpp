/*
 * Connects the core code to the modules above it by filling the GameHooks table, then installs the
 * services. The hook bodies run only when the core calls them, so filling the table loads no data.
 * The services follow in a fixed order: absent defaults, the online services, the dictionary
 * client and last the ads.
 */
#include "app/game/GameServices.h"

#include "ads/AdsInstall.h"
#include <optional>

#include "core/GameDefine.h"
#include "core/GameHooks.h"
#include "core/PlayerPrefsUtil.h"
#include "core/services/Services.h"
#include "data/AudioModule.h"
#include "data/DBManager.h"
#include "data/DailyDataMoudle.h"
#include "data/DataModule.h"
#include "data/LifeNumGrower.h"
#include "data/PlayerDataModule.h"
#include "data/SettingModule.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "online/DictionaryClient.h"
#include "online/OnlineServices.h"
#include "online/SessionRequest.h"
#include "puzzle/WordRegion.h"
#include "widgets/EffectLayerManager.h"

void InstallGameServices() {
    GameHooks& hooks = GameHooks::Get();
    hooks.initStartupServices = [] {
        // These Instance() calls create the modules up front instead of at their first use
        // somewhere in play.
        SettingModule::Instance();
        PlayerDataModule::Instance();
        DailyDataMoudle::Instance();
        LifeNumGrower::Instance();
        Services::RemoteSettings().Refresh();
    };
    hooks.loadCatalogue = [](bool daily) {
        const char* path = daily ? DataModule::kDailyGameDataPath : DataModule::kCommonGameDataPath;
        std::optional<std::string> text = eng::Resources::LoadText(path);
        // A missing resource is logged and leaves the catalogue as it was.
        if (!text) {
            eng::Log::Error(std::string("level resource missing: ") + path);
            return;
        }
        if (daily) DataModule::Instance().InitDailyGameData(*text);
        else DataModule::Instance().InitCommonGameData(*text);
    };
    hooks.initCashConfig = [] {
        std::string cash = PlayerPrefsUtil::GetString(GameDefine::CashNum, "");
        if (cash.empty()) DataModule::Instance().UpdateCashConfig(-1);
        else DataModule::Instance().InitCash(cash);
    };
    hooks.currentLevel = [] { return PlayerDataModule::Instance().CurrentLevel(); };
    hooks.playEffect = [](const std::string& name) { AudioModule::Instance().PlayAudioEffect(name); };
    hooks.sceneChanged = [] {
        // Instance() would create a manager merely to notify it, so its existence is checked
        // first; closeDatabases does the same.
        if (EffectLayerManager::CheckInstance()) EffectLayerManager::Instance().SceneChanged();
    };
    hooks.closeDatabases = [] {
        if (DBManager::CheckInstance()) DBManager::Instance().CloseAllDB();
    };
    hooks.initCrossBoard = [](const std::string& level) {
        eng::Log::Info("crossword level requested: " + level);
        if (WordRegion* board = WordRegion::Instance()) board->Init(level);
        else eng::Log::Error("crossword level requested without a board: " + level);
    };
    hooks.shutdownOnline = [] {
        // Joined first, so that reports still under way finish before the online services stop.
        SessionRequest::JoinReports();
        OnlineServices::Stop();
    };
    // Has to precede the installs below, which it would otherwise undo.
    Services::ResetToAbsent();
    // The embedded server is up before the loading screen logs in.
    OnlineServices::Start();
    Services::Install(std::make_unique<DictionaryClient>());
    InstallAdServices();
}

#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// The calls the application core makes into services that other parts of the game provide (player data,
/// server client, ads, remote settings, analytics, audio, scenery layers, local database, boards).
/// Each body answers as its service does while that service is absent — nothing played, nothing sent,
/// no video ready, no reachability — and is replaced by the real call when the service lands.
class ServiceCalls final {
public:
    ServiceCalls() = delete;

    /// SettingModule, PlayerDataModule, DailyDataMoudle, LifeNumGrower and NetModule, initialised in that order.
    static void InitStartupServices();
    /// NetModule.Login with no callback.
    static void NetLogin();
    /// PlayerDataModule.CurrentLevel.
    [[nodiscard]] static std::string CurrentLevel();
    /// AudioModule.PlayAudioEffect.
    static void PlayAudioEffect(const std::string& name);
    /// AnalyticsManager.SendEvent with name/value parameters.
    static void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params = {});
    /// A device model string for analytics parameters.
    [[nodiscard]] static std::string DeviceModel();
    /// RemoteSettingProvider.IsBannerVisible(level).
    [[nodiscard]] static bool IsBannerVisible(int level);
    /// Whether the ad service exists.
    [[nodiscard]] static bool HasAdService();
    /// AdsWrapper.IsRewardAdReady.
    [[nodiscard]] static bool IsRewardAdReady();
    /// The ad service's banner call.
    static void AdsShowBanner(bool show);
    /// The ad service's rewarded video; false when there is no ad service (the handler is then never called).
    static bool AdsShowVideo(std::function<void(bool)> rewardHandler, const std::string& placement);
    /// EffectLayerManager.SceneChanged.
    static void EffectLayerSceneChanged();
    /// DBManager.CloseAllDB, if the database service exists.
    static void CloseAllDatabases();
    /// The crossword board's Init with the level number as text.
    static void InitCrossBoard(const std::string& level);
};

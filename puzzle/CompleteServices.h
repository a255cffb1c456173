#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/PropType.h"

class WordRegionBase;

/// The complete screen's calls into services that are not in the tree yet (server client, ad service,
/// remote settings, hint controller, cash panel) and into the board. Absent services answer as they do
/// while absent: no upload, no interstitial, no video ready, the remote default step of 2.
/// The `s_…` hooks replace an answer (tests, and the real services until they are wired here);
/// the `Recorded…` lists keep what was asked.
class CompleteServices final {
public:
    CompleteServices() = delete;

    /// "MakeMoneyShowType" values of the cash panel.
    static constexpr int kMakeMoneyCommon = 0;
    static constexpr int kMakeMoneyAddBalance = 1;
    /// Resource path of the cash panel.
    static constexpr const char* kMakeMoneyPanelPath = "Prefabs/MakeMoneyPanel";

    /// NetModule.UploadScore.
    static void UploadScore();
    /// AdsWrapper.IsRewardAdReady.
    [[nodiscard]] static bool IsRewardAdReady();
    /// GameManager.ShowVideo: `closeHandler` runs only after a video that earned its reward.
    static void ShowVideo(std::function<void()> closeHandler, const std::string& placement);
    /// AdsWrapper.ShowInter without a close handler.
    static void ShowInter(const std::string& placement);
    /// RemoteSettingProvider.InterstitalAdStep (the remote default 2 while remote settings are absent).
    [[nodiscard]] static int InterstitalAdStep();
    /// PropController.AddProp; while the hint controller is absent the units are stored directly.
    static void AddProp(PropType type, int num, bool showAni);
    /// The device's internet reachability.
    [[nodiscard]] static bool NetAvailable();
    /// Opens the cash panel with its show type and, for AddBalance, the amount.
    static void OpenMakeMoneyPanel(int showType, double amount = 0);
    /// The board's LoadLevel(false): builds the level that follows the one just solved.
    static void LoadNextLevel(WordRegionBase& board);

    static inline std::function<bool()> s_IsRewardAdReady;
    static inline std::function<void(std::function<void()>, const std::string&)> s_ShowVideo;
    static inline std::function<int()> s_InterstitalAdStep;

    [[nodiscard]] static int RecordedUploads() { return s_uploads; }
    [[nodiscard]] static const std::vector<std::string>& RecordedInterstitials() { return s_inters; }
    [[nodiscard]] static const std::vector<std::string>& RecordedVideos() { return s_videos; }
    /// Cash panel openings: show type and amount.
    [[nodiscard]] static const std::vector<std::pair<int, double>>& RecordedCashPanels() { return s_cashPanels; }
    /// Clears the records and the hooks.
    static void Reset();

private:
    static inline int s_uploads = 0;
    static inline std::vector<std::string> s_inters;
    static inline std::vector<std::string> s_videos;
    static inline std::vector<std::pair<int, double>> s_cashPanels;
};

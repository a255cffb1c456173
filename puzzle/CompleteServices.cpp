/*
 * Passes requests to the ad, server, settings and panel services and to the board, and keeps a
 * record of several of them in static members. Where a hook is set, it answers in place of the
 * real service. The record is made first, so it holds a request even when nothing carries it out.
 * Reset clears records and hooks together.
 */
#include "puzzle/CompleteServices.h"

#include <any>

#include "core/GameManager.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "core/UIManager.h"
#include "core/Util.h"
#include "data/PlayerDataModule.h"
#include "puzzle/WordRegionBase.h"

namespace {

// LoadLevel is a protected hook of the board; the complete screen is the one outside caller that
// must run it, so it reaches it through a member pointer named in a derived scope.
struct BoardLoader final : WordRegionBase {
    // Naming the member through BoardLoader satisfies the protected access check, while the
    // pointer's type belongs to the class that declares LoadLevel, so it can be applied to a plain
    // board.
    static void LoadNext(WordRegionBase& board) { (board.*(&BoardLoader::LoadLevel))(false); }
};

} // namespace

void CompleteServices::UploadScore() {
    ++s_uploads;
    Services::GameServer().UploadScore();
}

bool CompleteServices::IsRewardAdReady() {
    if (s_IsRewardAdReady) return s_IsRewardAdReady();
    return Services::Ads().IsRewardAdReady();
}

void CompleteServices::ShowVideo(std::function<void()> closeHandler, const std::string& placement) {
    s_videos.push_back(placement);
    if (s_ShowVideo) {
        s_ShowVideo(std::move(closeHandler), placement);
        return;
    }
    // Without a GameManager the handler is dropped and never runs, so no reward follows.
    if (GameManager* root = GameManager::Instance()) root->ShowVideo(std::move(closeHandler), placement);
}

void CompleteServices::ShowInter(const std::string& placement) {
    s_inters.push_back(placement);
    Services::Ads().ShowInter(placement, nullptr);
}

int CompleteServices::InterstitalAdStep() {
    if (s_InterstitalAdStep) return s_InterstitalAdStep();
    return Services::RemoteSettings().InterstitalAdStep();
}

void CompleteServices::AddProp(PropType type, int num, bool /*showAni*/) {
    if (num <= 0) return;
    PlayerDataModule& player = PlayerDataModule::Instance();
    player.SetPropNum(type, player.GetPropNum(type) + num);
}

bool CompleteServices::NetAvailable() { return Util::NetAvailable(); }

void CompleteServices::OpenMakeMoneyPanel(int showType, double amount) {
    s_cashPanels.emplace_back(showType, amount);
    // The amount follows the show type just for the add-balance case, while the record above keeps
    // both.
    ParamList params{std::any(showType)};
    if (showType == kMakeMoneyAddBalance) params.emplace_back(amount);
    if (UIManager::CheckInstance()) UIManager::Instance().ShowUI(kMakeMoneyPanelPath, params);
}

void CompleteServices::LoadNextLevel(WordRegionBase& board) { BoardLoader::LoadNext(board); }

void CompleteServices::Reset() {
    s_uploads = 0;
    s_inters.clear();
    s_videos.clear();
    s_cashPanels.clear();
    s_IsRewardAdReady = nullptr;
    s_ShowVideo = nullptr;
    s_InterstitalAdStep = nullptr;
}

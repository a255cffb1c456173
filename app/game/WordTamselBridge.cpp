/*
 * Lets the automation runner start, steer and inspect the game. Boot installs the services and
 * registers scenes and prefabs before it looks up the first scene; the navigation calls then go
 * through GameManager and fail while it does not exist. The read-only calls turn live objects into
 * JSON and answer null, or an empty list for the panels, when the object they read from is absent,
 * so a caller can poll at any moment. Error pointers may be null and are written only on failure.
 */
#include "app/game/WordTamselBridge.h"

#include "app/gallery/Gallery.h"
#include "app/game/GameScenes.h"
#include "app/game/GameServices.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "core/UIManager.h"
#include "daily/DailyCalendar.h"
#include "daily/DailyGamePanel.h"
#include "daily/DailyWordRegion.h"
#include "widgets/ButtonTouchEffect.h"
#include "data/DailyDataMoudle.h"
#include "data/PlayerDataModule.h"
#include "puzzle/BoardQuery.h"
#include "puzzle/WordRegionBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
// Guards the calls that dereference GameManager::Instance(), which is null until a root has been
// created.
bool NeedRoot(std::string* error) {
    if (GameManager::Instance()) return true;
    if (error) *error = "the game root is not running";
    return false;
}
} // namespace

bool WordTamselBridge::Boot(const std::string& scene, std::string* error) {
    InstallGameServices();
    RegisterGalleryScene();
    RegisterGameScenes();
    RegisterGamePrefabs();
    std::string first = scene.empty() ? "Loading" : scene;
    // The lookup has to follow the registrations above, or even a valid name would be refused.
    if (!World::Get().HasScene(first)) {
        if (error) *error = "no scene named " + first;
        return false;
    }
    // These two scenes load directly, without a GameManager being created here; an empty name ends
    // up on this path as Loading.
    if (first == "Loading" || first == "Gallery") {
        World::Get().LoadSceneAsync(first);
        return true;
    }
    // Started straight into a later scene: the game still needs its root, and the switch goes the usual way.
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameSceneManager::Instance().LoadScene(first);
    return true;
}

bool WordTamselBridge::Home(std::string* error) {
    if (!NeedRoot(error)) return false;
    GameManager::Instance()->DirecToHome(nullptr);
    return true;
}

bool WordTamselBridge::PlayCross(const std::string& level, std::string* error) {
    if (!NeedRoot(error)) return false;
    GameManager::Instance()->DirectToGame(GameType::CrossMode, level);
    return true;
}

bool WordTamselBridge::PlayDaily(std::string* error) {
    if (!NeedRoot(error)) return false;
    GameManager::Instance()->DirectToGame(GameType::DailyMode, "");
    return true;
}

void WordTamselBridge::Quit() { Application::Quit(); }

std::vector<std::string> WordTamselBridge::Panels() const {
    // CheckInstance comes first so that Instance is called only once the manager exists.
    if (!UIManager::CheckInstance()) return {};
    return UIManager::Instance().OpenPaths();
}

nlohmann::json WordTamselBridge::Player() const {
    // Before the loading screen has started the services there is no player yet.
    if (!PlayerDataModule::CheckInstance()) return nullptr;
    const PlayerDataModule& p = PlayerDataModule::Instance();
    nlohmann::json hints = {{"random", p.GetPropNum(PropType::RandomHint)},
                            {"custom", p.GetPropNum(PropType::CustomHint)},
                            {"rocket", p.GetPropNum(PropType::RocketHint)}};
    return {{"coins", p.Money()},
            {"lives", p.LifeNum()},
            {"balance", p.BalanceText()},
            {"current_level", p.CurrentLevel()},
            {"unlocked_level", p.UnlockedLevel()},
            {"intelligence", p.IntelligenceNum()},
            {"spins", p.LuckyPlateNum()},
            {"hints", hints},
            {"tasks",
             {{"done_uncollected", p.GetDoneNoCollectTaskNum()},
              {"daily_collected", p.GetRewardTaskProgress(true)},
              {"weekly_collected", p.GetRewardTaskProgress(false)}}}};
}

bool WordTamselBridge::Swipe(const std::string& word, std::string* error) {
    if (!WordRegionBase::Instance()) {
        if (error) *error = "no board on screen";
        return false;
    }
    // The reason is collected locally because the caller may pass a null error; it is copied out
    // only when the swipe failed, so a success leaves the caller's text alone.
    std::string why;
    bool ok = BoardQuery::SwipeWord(word, &why);
    if (!ok && error) *error = why;
    return ok;
}

nlohmann::json WordTamselBridge::Board() const {
    const DailyWordRegion* daily = DailyWordRegion::Instance();
    // The daily scene's board waits behind the calendar: no level is in play there.
    if (daily && !daily->IsInGame) return nullptr;
    nlohmann::json j = BoardQuery::BoardState();
    // Indexing a null JSON value by key would turn it into an object, so the type test keeps a "no
    // board" answer from becoming a half-filled board.
    if (daily && j.is_object()) {
        j["stars"] = daily->StarCount();
        j["day"] = daily->m_CurDailyData.Key;
    }
    return j;
}

nlohmann::json WordTamselBridge::Daily() const {
    const DailyGamePanel* panel = DailyGamePanel::Instance();
    // A missing panel and a missing calendar both end up as null here, so one test covers the two
    // cases.
    const DailyCalendar* calendar = panel ? panel->m_Calendar.Get() : nullptr;
    if (!calendar) return nullptr;
    const DailyDataMoudle& days = DailyDataMoudle::Instance();
    const DateTime shown = calendar->m_selectDT;
    nlohmann::json list = nlohmann::json::array();
    // Days count from 1 and the last one is included, so a 30-day month gives 30 entries whether
    // or not they were played.
    for (int d = 1; d <= DateTime::DaysInMonth(shown.Year(), shown.Month()); ++d) {
        const std::string key = days.GetDateKey(DateTime::FromParts(shown.Year(), shown.Month(), d));
        auto it = panel->m_DailyDataDic.find(key);
        // A day without a record is still listed, with 0 stars and "over" false; find is used so
        // that reading never adds records to the dictionary.
        const bool has = it != panel->m_DailyDataDic.end();
        list.push_back({{"key", key}, {"stars", has ? it->second.Star : 0}, {"over", has && it->second.Over == 1}});
    }
    return {{"selected", days.GetDateKey(shown)},
            {"month_solved", panel->m_PassDay},
            {"days", list},
            {"gifts", {panel->GiftClaimed(0), panel->GiftClaimed(1), panel->GiftClaimed(2)}},
            {"busy", panel->IsBusy()},
            {"play_button", panel->PlayButton && panel->PlayButton->gameObject().activeInHierarchy()}};
}

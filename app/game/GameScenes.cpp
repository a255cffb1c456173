/*
 * Tells the world how to build each scene and registers the panel templates. The loading scene
 * creates the managers and the load panel; the playing scenes are wrapped by withAds, which adds
 * the ad objects after the scene's own content. Registration only stores the builders, so both
 * functions have to run before a scene is loaded or a panel is created from its template.
 */
#include "app/game/GameScenes.h"
#include "ads/AdLoadingPanel.h"
#include "ads/AdsInstall.h"

#include "core/Palette.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameManager.h"
#include "core/LoadPanel.h"
#include "core/LoadingPanel.h"
#include "core/MessagePanel.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "core/UIManager.h"
#include "data/AudioManager.h"
#include "puzzle/CrossGameScene.h"
#include "daily/DailyFullStarAwardPanel.h"
#include "daily/DailyGameScene.h"
#include "daily/DailyRewardPanel.h"
#include "puzzle/BonusWordPanel.h"
#include "puzzle/EncourageEffect.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/GuideSlidePanLetter.h"
#include "widgets/hud/AddLifePanel.h"
#include "screens/FreeCoinsPanel.h"
#include "screens/HandselCoinsPanel.h"
#include "screens/SettingPanel.h"
#include "screens/ExplorePanel.h"
#include "screens/TaskPanel.h"
#include "screens/MakeMoneyPanel.h"
#include "screens/ModifyPlayerInfoPanel.h"
#include "screens/PlayerInfoPanel.h"
#include "screens/TurnTablePanel.h"
#include "screens/HomePanel.h"
#include "screens/DictionaryPanel.h"
#include "online/GDPRDialog.h"
#include "online/RankListPanel.h"
#include "widgets/EffectLayerManager.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// The scenery behind a screen is the effect layer manager's; the screen itself is transparent.
GameObject* ScreenCanvas(const std::string& name) {
    // The root fills the screen and draws on the UI layer, so content on the Dailog and UpDailog
    // layers appears above it.
    GameObject* root = GameObject::Create(name);
    root->transform().Stretch();
    root->AddComponent<Canvas>()->sortingLayer = SortingLayer::UI;
    return root;
}

void BuildLoading(Scene&) {
    GameObject* root = GameObject::Create("GameManager");
    root->AddComponent<GameManager>();
    GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    // Called for its side effect: the first Instance() brings the effect layer manager into being,
    // so the scenery exists before any screen needs it.
    EffectLayerManager::Instance();
    LoadPanel::Build();
}

void BuildHome(Scene&) { HomePanel::Create(ScreenCanvas("HomeCanvas")); }

} // namespace

void RegisterGameScenes() {
    World::Get().RegisterScene("Loading", BuildLoading);
    // Every playing scene provides the ads facade, the lifecycle hook and the offer wall.
    auto withAds = [](std::function<void(Scene&)> build) {
        return [build](Scene& scene) {
            build(scene);
            AddSceneAdObjects();
        };
    };
    World::Get().RegisterScene("Home", withAds(BuildHome));
    World::Get().RegisterScene("CrossGame", withAds(CrossGameScene::Build));
    World::Get().RegisterScene("DailyGame", withAds(DailyGameScene::Build));
}

// A new panel needs its line here, or its template is not registered with the others.
// DailyGameScene registers its own templates in one call.
void RegisterGamePrefabs() {
    MessagePanel::RegisterPrefab();
    AdLoadingPanel::RegisterPrefab();
    LoadingPanel::RegisterPrefab();
    AddLifePanel::RegisterPrefab();
    SettingPanel::RegisterPrefab();
    TaskPanel::RegisterPrefab();
    MakeMoneyPanel::RegisterPrefab();
    PlayerInfoPanel::RegisterPrefab();
    ModifyPlayerInfoPanel::RegisterPrefab();
    ExplorePanel::RegisterPrefab();
    TurnTablePanel::RegisterPrefab();
    FreeCoinsPanel::RegisterPrefab();
    HandselCoinsPanel::RegisterPrefab();
    DailyRewardPanel::RegisterPrefab();
    DailyFullStarAwardPanel::RegisterPrefab();
    DailyGameScene::RegisterPrefabs();
    BonusWordPanel::RegisterPrefab();
    EncourageEffect::RegisterPrefab();
    GuideSlidePanLetter::RegisterPrefab();
    GDPRDialog::RegisterPrefab();
    DictionaryPanel::RegisterPrefab();
    RankListPanel::RegisterPrefab();
    GameCompletePanel::RegisterPrefab();
}

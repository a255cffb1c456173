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
#include "daily/DailyRewardPanel.h"
#include "puzzle/BonusWordPanel.h"
#include "puzzle/EncourageEffect.h"
#include "puzzle/GuideSlidePanLetter.h"
#include "widgets/hud/AddLifePanel.h"
#include "screens/FreeCoinsPanel.h"
#include "screens/HandselCoinsPanel.h"
#include "screens/SettingPanel.h"
#include "screens/HomePanel.h"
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

/// Stands in for a game scene's board until the boards exist: the back key leads home, as a board's does.
class GameScenePlaceholder final : public Component {
public:
    void Start() override {
        EventManager::Instance().RegisterEvent(EventName::UI_EVENT_BACK_ESCAPE,
                                               EventDelegateCallback(this, &GameScenePlaceholder::OnBack));
    }
    void OnDestroy() override {
        if (EventManager::CheckInstance())
            EventManager::Instance().RemoveEvent(EventName::UI_EVENT_BACK_ESCAPE,
                                                 EventDelegateCallback(this, &GameScenePlaceholder::OnBack));
    }

private:
    void OnBack(const EventInfo&) {
        if (GameManager* root = GameManager::Instance()) root->DirecToHome(nullptr);
    }
};

// The scenery behind a screen is the effect layer manager's; the screen itself is transparent.
GameObject* ScreenCanvas(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    root->transform().Stretch();
    root->AddComponent<Canvas>()->sortingLayer = SortingLayer::UI;
    return root;
}

Text* Title(GameObject* parent, const std::string& text, Vec2 pos, float size) {
    auto* t = UiBuild::Label("Title", parent, text, pos, {1000, 140}, size);
    t->outlineColor = Palette::TitleOutline;
    t->outlineWidth = 5;
    t->shadowColor = Palette::SoftShadow;
    return t;
}

void BuildLoading(Scene&) {
    GameObject* root = GameObject::Create("GameManager");
    root->AddComponent<GameManager>();
    GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    EffectLayerManager::Instance();
    LoadPanel::Build();
}

void BuildHome(Scene&) { HomePanel::Create(ScreenCanvas("HomeCanvas")); }

void BuildGameScene(const std::string& title) {
    GameObject* root = ScreenCanvas("GameCanvas");
    Title(root, title, {0, 700}, 80);
    Image* back = UiBuild::Picture("m_BackBtn", root, "Textures/ui/btn_round_back", {90, -110}, {128, 128}, {0, 1});
    back->gameObject().AddComponent<Button>()->onClick.AddListener([] {
        if (GameManager* gm = GameManager::Instance()) gm->DirecToHome(nullptr);
    });
    // The board's watch-ad button: a video when one is ready, the short notice otherwise.
    Image* watch = UiBuild::Picture("m_WatchADBtn", root, "Textures/ui/btn_round_purple", {90, -300}, {128, 128}, {0, 1});
    UiBuild::Picture("Icon", &watch->gameObject(), "Textures/icons/watch_ad", {0, 0}, {96, 96})->raycastTarget = false;
    watch->gameObject().AddComponent<Button>()->onClick.AddListener([] {
        if (Services::Ads().IsRewardAdReady()) {
            if (GameManager* gm = GameManager::Instance()) gm->ShowVideo(nullptr, "Game_Screen");
        } else {
            UIManager::Instance().ShowUI(MessagePanel::kPath, ParamList{std::string("Oops! The short video is not ready!")});
        }
    });
    root->AddComponent<GameScenePlaceholder>();
}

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
    World::Get().RegisterScene("DailyGame", withAds([](Scene&) { BuildGameScene("DAILY PUZZLE"); }));
}

void RegisterGamePrefabs() {
    MessagePanel::RegisterPrefab();
    AdLoadingPanel::RegisterPrefab();
    LoadingPanel::RegisterPrefab();
    AddLifePanel::RegisterPrefab();
    SettingPanel::RegisterPrefab();
    FreeCoinsPanel::RegisterPrefab();
    HandselCoinsPanel::RegisterPrefab();
    DailyRewardPanel::RegisterPrefab();
    DailyFullStarAwardPanel::RegisterPrefab();
    BonusWordPanel::RegisterPrefab();
    EncourageEffect::RegisterPrefab();
    GuideSlidePanLetter::RegisterPrefab();
}

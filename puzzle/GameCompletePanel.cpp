#include "puzzle/GameCompletePanel.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <cmath>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/MessagePanel.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "data/DataModule.h"
#include "data/PlayerDataModule.h"
#include "data/TaskType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/CompleteServices.h"
#include "data/AudioModule.h"
#include "core/GameManager.h"
#include "puzzle/WordRegionBase.h"
#include "widgets/hud/AddCoinInfo.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {

int ToInt(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && *begin == ' ') ++begin;
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

std::string LevelText(int level) { return "LEVEL " + std::to_string(level); }

/// A graphic scaled to nothing would catch taps all over the screen (its inverse placement is degenerate), so a
/// button that is shrunk away stops taking them until it has grown again.
class ShrunkTapGuard final : public Component {
public:
    void Update() override { Sync(); }
    void Sync() {
        const Vec3 s = transform().localScale;
        if (auto* group = GetComponent<CanvasGroup>()) group->blocksRaycasts = std::fabs(s.x) > 1e-3f && std::fabs(s.y) > 1e-3f;
    }
    static void Add(GameObject* object) {
        if (!object->GetComponent<CanvasGroup>()) object->AddComponent<CanvasGroup>();
        object->AddComponent<ShrunkTapGuard>();
    }
};

void SyncTapGuard(GameObject* object) {
    if (object)
        if (auto* guard = object->GetComponent<ShrunkTapGuard>()) guard->Sync();
}

// ----- Template -------------------------------------------------------------------------------------------

const Color kGold = Color::FromBytes(255, 214, 90);
const Color kDeepPurple = Color::FromBytes(70, 36, 120);

Text* Outlined(Text* t, Color outline, float width) {
    t->wrap = false;
    t->outlineColor = outline;
    t->outlineWidth = width;
    t->shadowColor = Color{0, 0, 0, 0.35f};
    return t;
}

ParticleBurst* Burst(const std::string& name, GameObject* parent, Vec2 pos, const std::string& sprite, int count) {
    GameObject* node = UiBuild::Node(name, parent, pos, {10, 10});
    auto* burst = node->AddComponent<ParticleBurst>();
    burst->sprite = Resources::LoadSprite(sprite);
    burst->count = count;
    return burst;
}

/// Turns an object for ever, one turn per `seconds` (negative degrees: clockwise).
void Spin(GameObject* object, float degrees, float seconds) {
    RectTransform* rt = &object->transform();
    Tweens::To([rt] { return rt->localRotation; }, [rt](float v) { rt->localRotation = v; }, rt->localRotation + degrees,
               seconds)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Restart)
        ->SetLink(object->Life());
}

GameObject* DefaultCoin(GameObject* parent) {
    Image* coin = UiBuild::Picture("Coin", parent, "Textures/icons/coin", {0, 0}, {64, 64});
    coin->raycastTarget = false;
    return &coin->gameObject();
}

AnimationClip GiftIdle() {
    using P = AnimationClip::Property;
    AnimationClip clip;
    clip.duration = 1.6f;
    clip.loop = true;
    clip.AddTrack(P::Scale, {{0, 1}, {0.8f, 1.05f, Ease::InOutSine}, {1.6f, 1, Ease::InOutSine}});
    clip.AddTrack(P::Rotation, {{0, 0}});
    return clip;
}

/// The box shivers, hops (the jump is the screen's), shakes harder and bursts open near 2 s.
AnimationClip GiftOpen(const Ref<Image>& image) {
    using P = AnimationClip::Property;
    AnimationClip clip;
    clip.duration = 2.3f;
    clip.AddTrack(P::Rotation, {{0, 0}, {0.1f, 10}, {0.2f, -10}, {0.3f, 8}, {0.4f, -8}, {0.5f, 0},
                                {1.3f, 0}, {1.4f, 12}, {1.5f, -12}, {1.6f, 14}, {1.7f, -14}, {1.8f, 10}, {1.9f, -6},
                                {2.0f, 0}});
    clip.AddTrack(P::Scale, {{0, 1}, {0.5f, 1.1f, Ease::OutQuad}, {1.2f, 1.0f}, {1.9f, 1.2f, Ease::InQuad},
                             {2.05f, 1.45f, Ease::OutBack}, {2.3f, 1.3f, Ease::OutQuad}});
    clip.AddEvent(1.95f / 2.3f, [image] {
        if (Image* i = image.Get()) i->SetSpritePath("Textures/icons/gift_open");
    });
    return clip;
}

AnimationClip PiggyLight() {
    using P = AnimationClip::Property;
    AnimationClip clip;
    clip.duration = 0.55f;
    clip.AddTrack(P::Scale, {{0, 1}, {0.15f, 1.2f, Ease::OutQuad}, {0.35f, 0.94f, Ease::InOutQuad},
                             {0.55f, 1, Ease::OutQuad}});
    clip.AddTrack(P::Rotation, {{0, 0}, {0.12f, 6}, {0.28f, -6}, {0.45f, 0}});
    return clip;
}

GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("GameCompletePanel", parent);
    // Hidden from the start: its components wake (and subscribe) when the board first shows it.
    root->SetActive(false);
    root->transform().Stretch();
    auto* panelGroup = root->AddComponent<CanvasGroup>();

    // Dims the scenery and keeps taps from the empty board behind.
    auto* dim = UiBuild::Fill("Dim", root)->AddComponent<Image>();
    dim->color = Color{0.05f, 0.02f, 0.12f, 0.55f};

    // Banner and title.
    GameObject* success = UiBuild::Node("m_SuccessObj", root, {0, 640}, {860, 240});
    UiBuild::Picture("Ribbon", success, "Textures/ui/ribbon_gold", {0, 0}, {860, 240})->raycastTarget = false;
    Outlined(UiBuild::Label("Label", success, "SUCCESS", {0, 22}, {600, 120}, 84), Color::FromBytes(150, 80, 10), 6);

    Text* title = Outlined(UiBuild::Label("m_TitleText", root, "", {0, 470}, {1000, 100}, 62), kDeepPurple, 5);
    title->bestFit = true;
    title->minSize = 30;
    auto* titleGroup = title->gameObject().AddComponent<CanvasGroup>();

    // The sun with the score.
    GameObject* sun = UiBuild::Node("m_SunObj", root, {0, 170}, {560, 560});
    Image* rays = UiBuild::Picture("Rays", sun, "Textures/ui/light_rays", {0, 0}, {820, 820});
    rays->raycastTarget = false;
    rays->color = Color{1, 0.93f, 0.6f, 0.7f};
    Image* sunRect = UiBuild::Picture("m_SunRect", sun, "Textures/ui/sun_glow", {0, 0}, {560, 560});
    sunRect->raycastTarget = false;
    ParticleBurst* sunParticle = Burst("m_SunParticle", sun, {0, 0}, "Textures/fx/sparkle_gold", 26);
    sunParticle->speedMin = 260;
    sunParticle->speedMax = 620;
    sunParticle->gravity = {0, -260};
    sunParticle->drag = 0.8f;
    sunParticle->startSize = 54;
    Text* quote = Outlined(UiBuild::Label("m_QuoteText", sun, "0", {0, 0}, {460, 190}, 150), Color::FromBytes(200, 90, 10), 8);
    quote->bestFit = true;
    quote->minSize = 60;

    // Scenery progress with the reward box at its end.
    GameObject* scenery = UiBuild::Node("m_SceneryContainer", root, {0, -170}, {760, 220});
    auto* sceneryGroup = scenery->AddComponent<CanvasGroup>();
    GameObject* sliderObj = UiBuild::Node("m_ScenerySlider", scenery, {-50, 0}, {620, 56});
    auto* sliderGroup = sliderObj->AddComponent<CanvasGroup>();
    Image* back = UiBuild::Picture("Background", sliderObj, "Textures/ui/progress_back", {0, 0}, {620, 56});
    back->transform().Stretch();
    Image* fill = UiBuild::Picture("Fill", sliderObj, "Textures/ui/progress_fill_gold", {0, 0}, {620, 56});
    fill->transform().Stretch();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    auto* slider = sliderObj->AddComponent<Slider>();
    slider->fillRect = &fill->gameObject();
    slider->interactable = false;
    Text* progress = Outlined(UiBuild::Label("m_ProgressText", sliderObj, "0/0", {0, 2}, {300, 56}, 40), kDeepPurple, 4);
    progress->transform().Stretch();

    GameObject* gift = UiBuild::Node("m_GiftObj", scenery, {330, 12}, {170, 170});
    ParticleBurst* giftLight = Burst("m_GiftLightParticle", gift, {0, 0}, "Textures/fx/sparkle_gold", 22);
    giftLight->speedMin = 120;
    giftLight->speedMax = 420;
    giftLight->gravity = {0, 60};
    giftLight->startSize = 70;
    giftLight->lifetimeMin = 0.8f;
    giftLight->lifetimeMax = 1.4f;
    GameObject* giftHolder = UiBuild::Fill("Ani", gift);
    Image* giftImage = UiBuild::Picture("Image", giftHolder, "Textures/icons/gift_closed", {0, 0}, {170, 170});
    giftImage->transform().Stretch();
    giftImage->raycastTarget = false;
    auto* giftAnimator = giftHolder->AddComponent<Animator>();
    giftAnimator->AddState("Idle", GiftIdle());
    giftAnimator->AddState("Open", GiftOpen(giftImage));
    giftAnimator->AddState("Opened", AnimationClip{});
    giftAnimator->AddTransition(Animator::kAnyState, GameCompletePanel::kGiftGoTrigger, "Open");
    giftAnimator->AddTransition("Open", "Opened");
    ParticleBurst* giftParticle = Burst("m_GiftParticle", gift, {0, 0}, "Textures/fx/star_particle", 30);
    giftParticle->speedMin = 380;
    giftParticle->speedMax = 900;
    giftParticle->startSize = 50;

    // Where the reward box opens: the prize and its count. The holder doubles the prize's native size.
    GameObject* rewardHolder = UiBuild::Node("RewardHolder", scenery, {0, 20}, {10, 10});
    rewardHolder->transform().localScale = {2, 2, 1};
    Image* rewardImage = UiBuild::Picture("m_RewardImage", rewardHolder, "Textures/reward/ad_result_jinbi", {0, 0}, {160, 160});
    rewardImage->raycastTarget = false;
    auto* rewardGroup = rewardImage->gameObject().AddComponent<CanvasGroup>();
    Text* rewardNumber = Outlined(UiBuild::Label("m_RewardNumber", scenery, "", {0, -150}, {700, 90}, 60), kDeepPurple, 5);
    rewardNumber->color = kGold;
    rewardNumber->gameObject().AddComponent<CanvasGroup>();
    // The count fades with the prize.
    rewardNumber->gameObject().SetParent(&rewardImage->gameObject());
    rewardNumber->transform().SetAnchoredRect({0.5f, 0.5f}, {0, -110}, {500, 60});
    rewardNumber->fontSize = 36;

    // Bonus words and the piggy bank.
    GameObject* extral = UiBuild::Node("m_ExtralIcon", root, {-300, -440}, {150, 150});
    UiBuild::Picture("Icon", extral, "Textures/icons/bonus_words", {0, 0}, {150, 150})->raycastTarget = false;
    UiBuild::Picture("Badge", extral, "Textures/ui/badge_red", {56, 52}, {76, 76})->raycastTarget = false;
    Text* extralText = Outlined(UiBuild::Label("m_ExtralText", extral, "0", {56, 54}, {76, 60}, 38), Color{0, 0, 0, 0.3f}, 2);
    extralText->bestFit = true;
    extralText->minSize = 20;

    GameObject* piggy = UiBuild::Node("m_PiggyBankBtn", root, {0, -430}, {230, 230});
    GameObject* piggyHolder = UiBuild::Fill("Ani", piggy);
    auto* piggyAni = piggyHolder->AddComponent<Animator>();
    piggyAni->AddState("Idle", AnimationClip{});
    piggyAni->AddState("Light", PiggyLight());
    piggyAni->AddTransition(Animator::kAnyState, GameCompletePanel::kPiggyLightTrigger, "Light");
    piggyAni->AddTransition("Light", "Idle");
    ButtonTouchEffect* piggyTouch = ButtonTouchEffect::CreatePicture("Btn", piggyHolder, "Textures/icons/piggy_bank", {0, 0}, {230, 230});
    UiBuild::Picture("Video", piggyHolder, "Textures/icons/watch_ad", {80, 80}, {80, 80})->raycastTarget = false;
    ParticleBurst* piggyParticle = Burst("m_PiggyParticle", piggy, {0, 10}, "Textures/fx/coin_particle", 16);
    piggyParticle->speedMin = 260;
    piggyParticle->speedMax = 560;
    piggyParticle->startSize = 44;
    Image* piggyTag = UiBuild::Picture("Tag", piggy, "Textures/ui/price_tag", {0, -140}, {200, 64});
    piggyTag->raycastTarget = false;
    Text* piggyText = Outlined(UiBuild::Label("m_PiggyBankText", piggy, "+110", {0, -138}, {190, 60}, 42), Color{0, 0, 0, 0.4f}, 3);
    piggyText->color = Color::FromBytes(150, 70, 10);
    piggyText->outlineColor = Color{1, 1, 1, 0.6f};
    Image* spinner = UiBuild::Picture("m_loadAd", piggy, "Textures/ui/spinner", {0, -140}, {64, 64});
    spinner->raycastTarget = false;

    // The next button.
    GameObject* next = UiBuild::Node("m_NextBtn", root, {0, -725}, {560, 170});
    ParticleBurst* nextParticle = Burst("m_NextParticle", next, {0, 0}, "Textures/fx/sparkle", 18);
    nextParticle->speedMin = 300;
    nextParticle->speedMax = 620;
    nextParticle->gravity = {0, -500};
    nextParticle->startSize = 48;
    ButtonTouchEffect* nextTouch = ButtonTouchEffect::CreatePicture("Btn", next, "Textures/ui/btn_green", {0, 0}, {560, 170});
    nextTouch->transform().Stretch();
    Image* lifeIcon = UiBuild::Picture("m_LifeIcon", &nextTouch->gameObject(), "Textures/icons/heart_hollow", {-190, 6}, {100, 100});
    lifeIcon->raycastTarget = false;
    Text* nextText = Outlined(UiBuild::Label("m_NextBtnText", &nextTouch->gameObject(), "", {40, 8}, {380, 110}, 66),
                              Color::FromBytes(20, 90, 30), 5);
    nextText->bestFit = true;
    nextText->minSize = 30;

    MakeMoneyButton* cash = MakeMoneyButton::Create(root, {310, -440}, {0.5f, 0.5f});
    ShrunkTapGuard::Add(next);
    ShrunkTapGuard::Add(piggy);
    ShrunkTapGuard::Add(&cash->gameObject());

    auto* panel = root->AddComponent<GameCompletePanel>();
    panel->m_PanelGroup = panelGroup;
    panel->m_NextBtn = next;
    panel->m_NextBtnTouch = nextTouch;
    panel->m_NextBtnText = nextText;
    panel->m_LifeIcon = lifeIcon;
    panel->m_MakeMoneyBtn = cash;
    panel->m_TitleText = title;
    panel->m_TitleGroup = titleGroup;
    panel->m_SuccessObj = success;
    panel->m_SunObj = sun;
    panel->m_SunRect = &sunRect->gameObject();
    panel->m_SunParticle = sunParticle;
    panel->m_QuoteText = quote;
    panel->m_SceneryContainer = sceneryGroup;
    panel->m_SliderGroup = sliderGroup;
    panel->m_ScenerySlider = slider;
    panel->m_ProgressText = progress;
    panel->m_GiftObj = gift;
    panel->m_GiftAnimator = giftAnimator;
    panel->m_GiftParticle = giftParticle;
    panel->m_GiftLightParticle = giftLight;
    panel->m_RewardImage = rewardImage;
    panel->m_RewardGroup = rewardGroup;
    panel->m_RewardNumber = rewardNumber;
    panel->m_ExtralIcon = extral;
    panel->m_ExtralText = extralText;
    panel->m_PiggyBankBtn = piggy;
    panel->m_PiggyBankTouch = piggyTouch;
    panel->m_PiggyAni = piggyAni;
    panel->m_PiggyParticle = piggyParticle;
    panel->m_PiggyBankText = piggyText;
    panel->m_CoinObj = DefaultCoin;
    panel->m_loadAd = &spinner->gameObject();
    panel->m_NextParticle = nextParticle;
    return root;
}

} // namespace

// ----- Set-up ---------------------------------------------------------------------------------------------

void GameCompletePanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

GameCompletePanel* GameCompletePanel::Create(GameObject* parent) {
    RegisterPrefab();
    GameObject* object = Prefabs::Instantiate(kPath, parent);
    return object ? object->GetComponent<GameCompletePanel>() : nullptr;
}

void GameCompletePanel::Awake() {
    if (!m_CoinObj) m_CoinObj = DefaultCoin;
    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::ADS_VIDEO_LOAD_READY, EventDelegateCallback(this, &GameCompletePanel::AutoPlayPiggyBankAd));
    bus.RegisterEvent(EventName::LIFE_USE_ANI_OVER, EventDelegateCallback(this, &GameCompletePanel::UpdateLifeState));
    bus.RegisterEvent(EventName::ADS_SHOW_FAIL_RETRY, EventDelegateCallback(this, &GameCompletePanel::OnAdsShowRetry));
    m_Registered = true;

    if (GameObject* spinner = m_loadAd.Get()) Spin(spinner, -360, 1.5f);
    if (GameObject* sun = m_SunObj.Get())
        if (GameObject* rays = sun->Find("Rays")) Spin(rays, -360, 24);

    Ref<GameCompletePanel> self = this;
    auto bind = [&self](ButtonTouchEffect* button, void (GameCompletePanel::*action)()) {
        if (button)
            button->AddListener([self, action] {
                if (GameCompletePanel* p = self.Get()) (p->*action)();
            });
    };
    bind(m_NextBtnTouch.Get(), &GameCompletePanel::OnClickNext);
    bind(m_PiggyBankTouch.Get(), &GameCompletePanel::OnClickPiggyBank);
    if (MakeMoneyButton* cash = m_MakeMoneyBtn.Get())
        cash->AddListener([self] {
            if (GameCompletePanel* p = self.Get()) p->OnClickMakeMoney();
        });
}

void GameCompletePanel::OnDestroy() {
    KillRunning();
    if (!m_Registered || !EventManager::CheckInstance()) return;
    EventManager& bus = EventManager::Instance();
    bus.RemoveEvent(EventName::ADS_VIDEO_LOAD_READY, EventDelegateCallback(this, &GameCompletePanel::AutoPlayPiggyBankAd));
    bus.RemoveEvent(EventName::LIFE_USE_ANI_OVER, EventDelegateCallback(this, &GameCompletePanel::UpdateLifeState));
    bus.RemoveEvent(EventName::ADS_SHOW_FAIL_RETRY, EventDelegateCallback(this, &GameCompletePanel::OnAdsShowRetry));
    m_Registered = false;
}

// ----- Rules ----------------------------------------------------------------------------------------------

int GameCompletePanel::IntelligenceGain(const GameLevel& level, int extraNum) {
    const int words = static_cast<int>(std::count(level.answerLayout.begin(), level.answerLayout.end(), '|')) + 1;
    const int scenery = ToInt(level.sceneryId);
    const int multiplier = scenery >= 8 ? 3 : scenery >= 3 ? 2 : 1;
    return extraNum + std::max(words - 6, 0) + words * multiplier;
}

GameCompletePanel::BoxReward GameCompletePanel::ChooseReward(const std::string& sceneryId) {
    BoxReward reward;
    auto coins = [&reward](const char* label) {
        reward.kind = BoxReward::Kind::Coins;
        reward.count = Random::value() < 0.6f ? 50 : 100;
        reward.label = label;
        reward.picture = "ad_result_jinbi";
    };
    auto hint = [&reward](PropType type, int count, const char* label, const char* picture) {
        reward.kind = BoxReward::Kind::Hint;
        reward.prop = type;
        reward.count = count;
        reward.label = label;
        reward.picture = picture;
    };
    if (sceneryId == "4") {
        hint(PropType::CustomHint, 2, "Bullseyes", "ad_result_bazi");
    } else if (sceneryId == "6") {
        hint(PropType::RocketHint, 2, "Rockets", "ad_result_huojian");
    } else if (ToInt(sceneryId) <= 10) {
        coins("Coins");
    } else {
        const int r = Random::Range(0, 100);
        if (r < 1) hint(PropType::RocketHint, 1, "Rocket", "ad_result_huojian");
        else if (r < 4) hint(PropType::CustomHint, 1, "Bullseye", "ad_result_bazi");
        else if (r < 10) hint(PropType::RandomHint, 1, "Hint", "ad_result_light");
        else coins("Coins");
    }
    return reward;
}

int GameCompletePanel::LevelNumber() const { return ToInt(gameLevel.level); }

// ----- Show -----------------------------------------------------------------------------------------------

void GameCompletePanel::Show(const GameLevel& level, const GameScenery& scenery, bool isOldLevel, int ExtralNum) {
    KillRunning();
    gameLevel = level;
    gameScenery = scenery;
    isPlayOldLevel = isOldLevel;
    extralNum = ExtralNum;
    piggyBankMoney = kPiggyBankStartMoney;
    m_IsLoadingAd = false;
    m_LifeSpent = false;
    m_LifeStateDone = false;
    m_PiggyPaid = false;
    m_Reward = {};

    if (MakeMoneyButton* cash = m_MakeMoneyBtn.Get()) cash->gameObject().SetActive(PlayerDataModule::IsCashAvailable());
    if (GameManager* root = GameManager::Instance()) root->ShowBanner(false);
    gameObject().SetActive(true);
    if (GameObject* spinner = m_loadAd.Get()) spinner->SetActive(false);
    if (Text* t = m_ProgressText.Get()) t->gameObject().SetActive(true);
    if (GameObject* piggy = m_PiggyBankBtn.Get()) piggy->SetActive(false);
    SetButtonsEnabled(true);
    if (MakeMoneyButton* cash = m_MakeMoneyBtn.Get()) {
        cash->transform().localScale = {0, 0, 1};
        cash->StopEffect();
    }
    if (GameObject* icon = m_ExtralIcon.Get()) icon->transform().localScale = {0, 0, 1};
    if (GameObject* piggy = m_PiggyBankBtn.Get()) piggy->transform().localScale = {0, 0, 1};

    SetPiggyText("+" + std::to_string(piggyBankMoney));
    if (Text* t = m_ExtralText.Get()) t->SetText(std::to_string(ExtralNum));

    if (CanvasGroup* group = m_SceneryContainer.Get())
        if (group->transform().localScale.x != 0)
            if (GameObject* gift = m_GiftObj.Get()) m_GiftPos = Vec3(gift->transform().position());

    if (CanvasGroup* group = m_PanelGroup.Get()) group->alpha = 1;
    if (Text* t = m_TitleText.Get()) t->SetText("LEVEL  " + gameLevel.level + "  COMPLETE");
    if (CanvasGroup* group = m_TitleGroup.Get()) group->alpha = 0;

    const auto& levels = gameScenery.levelList;
    const auto found = std::find(levels.begin(), levels.end(), gameLevel);
    const int index = found == levels.end() ? 0 : static_cast<int>(found - levels.begin());
    const int count = static_cast<int>(levels.size());
    if (Text* t = m_ProgressText.Get()) t->SetText(std::to_string(index) + "/" + std::to_string(count));
    if (Slider* slider = m_ScenerySlider.Get()) {
        slider->SetMinValue(0);
        slider->SetMaxValue(static_cast<float>(std::max(count, 1)));
        slider->SetValue(static_cast<float>(index));
    }
    isLastLevel = index == count - 1;

    PlayerDataModule& player = PlayerDataModule::Instance();
    if (Text* t = m_QuoteText.Get()) t->SetText(std::to_string(player.IntelligenceNum()));

    if (!isPlayOldLevel) {
        const int gain = IntelligenceGain(gameLevel, ExtralNum);
        player.SetIntelligenceNum(player.IntelligenceNum() + gain);
        player.SetDateAddIntelligenceNum(player.DateAddIntelligenceNum() + gain);
        CompleteServices::UploadScore();
    }

    SetNextText(LevelNumber());
    if (Image* life = m_LifeIcon.Get()) life->SetSpritePath(m_LifeHollow);
    PlayAni();
}

void GameCompletePanel::PlayAni() {
    if (GameObject* next = m_NextBtn.Get()) next->transform().localScale = {0, 0, 1};
    if (ParticleBurst* p = m_NextParticle.Get()) p->gameObject().SetActive(true);
    if (CanvasGroup* g = m_SceneryContainer.Get()) g->alpha = 0;
    if (CanvasGroup* g = m_RewardGroup.Get()) g->alpha = 0;
    if (GameObject* sun = m_SunObj.Get()) sun->transform().localScale = {0, 0, 1};
    if (CanvasGroup* g = m_SliderGroup.Get()) g->alpha = 1;
    if (Image* reward = m_RewardImage.Get()) reward->transform().localScale = {0.1f, 0.1f, 1};
    if (GameObject* success = m_SuccessObj.Get()) success->transform().localScale = {0, 0, 1};
    SyncTapGuard(m_NextBtn.Get());
    SyncTapGuard(m_PiggyBankBtn.Get());
    if (MakeMoneyButton* cash = m_MakeMoneyBtn.Get()) SyncTapGuard(&cash->gameObject());
    // The box of the previous level may have opened.
    if (Animator* a = m_GiftAnimator.Get()) {
        a->ResetTrigger(kGiftGoTrigger);
        a->Play("Idle");
        if (Image* i = a->gameObject().GetComponentInChildren<Image>(true)) i->SetSpritePath("Textures/icons/gift_closed");
    }
    AudioModule::Instance().PlayAudioEffect("complete_success_show");

    SequencePtr seq = Track(Tweens::Sequence());
    seq->AppendInterval(0.2f);
    if (GameObject* success = m_SuccessObj.Get()) seq->Append(DoScale(success->transform(), 1, 0.3f));
    seq->AppendInterval(0.1f);
    if (CanvasGroup* g = m_TitleGroup.Get()) seq->Append(DoFade(*g, 1, 0.2f)->SetEase(Ease::OutCubic));
    seq->AppendInterval(0.1f);
    if (GameObject* sun = m_SunObj.Get()) seq->Append(DoScale(sun->transform(), 1, 0.3f));
    seq->AppendInterval(0.1f);
    if (isPlayOldLevel) AppendNextButtonPop(seq, 0.1f, false);
    Ref<GameCompletePanel> self = this;
    seq->AppendCallback([self] {
        GameCompletePanel* p = self.Get();
        if (!p || p->isPlayOldLevel) return;
        p->StartRoutine(p->NumberUp(kNumberUpStepSeconds, PlayerDataModule::Instance().IntelligenceNum(),
                                    [self] {
                                        if (GameCompletePanel* q = self.Get()) q->CompleteAction();
                                    }));
    });
}

void GameCompletePanel::AppendNextButtonPop(const SequencePtr& seq, float pause, bool withCashButton) {
    GameObject* next = m_NextBtn.Get();
    if (!next) return;
    RectTransform& rt = next->transform();
    Ref<GameCompletePanel> self = this;
    seq->Append(DoScale(rt, 1.1f, 0.3f)->SetEase(Ease::OutSine));
    seq->Append(DoScale(rt, 1, 0.1f)->SetEase(Ease::InSine));
    seq->AppendInterval(pause);
    seq->AppendCallback([self] {
        GameCompletePanel* p = self.Get();
        if (!p) return;
        AudioModule::Instance().PlayAudioEffect("complete_next_show");
        if (ParticleBurst* burst = p->m_NextParticle.Get()) burst->Play();
    });
    seq->Append(DoScale(rt, 1.1f, 0.17f)->SetEase(Ease::OutSine));
    seq->AppendCallback([self] {
        if (GameCompletePanel* p = self.Get()) p->SetNextText(p->LevelNumber() + 1);
    });
    seq->Append(DoScale(rt, 1, 0.17f)->SetEase(Ease::InSine));
    if (!withCashButton) return;
    if (MakeMoneyButton* cash = m_MakeMoneyBtn.Get()) {
        seq->Append(DoScale(cash->transform(), 1.1f, 0.3f)->SetEase(Ease::OutSine));
        seq->Append(DoScale(cash->transform(), 1, 0.1f)->SetEase(Ease::InSine));
    }
    seq->AppendCallback([self] {
        if (GameCompletePanel* p = self.Get())
            if (MakeMoneyButton* cash = p->m_MakeMoneyBtn.Get()) cash->PlayEffect();
    });
}

void GameCompletePanel::PlayNextButtonSequence(std::function<void()> onStart) {
    SequencePtr seq = Track(Tweens::Sequence());
    if (onStart) seq->AppendCallback(std::move(onStart));
    AppendNextButtonPop(seq, 0.3f, true);
}

// ----- Count-up and progress ------------------------------------------------------------------------------

Routine GameCompletePanel::NumberUp(float duration, int endValue, std::function<void()> complteAction) {
    AudioModule::Instance().PlayAudioEffect("complete_intelligent_effect");
    co_await Seconds{0.3f};

    if (ParticleBurst* p = m_SunParticle.Get()) p->Play();
    int value = m_QuoteText ? ToInt(m_QuoteText->text()) : 0;
    int times = std::min(endValue - value, kMaxNumberUpSteps);
    if (GameObject* sun = m_SunObj.Get()) {
        SequencePtr pulse = Track(Tweens::Sequence());
        pulse->Append(DoScale(sun->transform(), 1.1f, duration * static_cast<float>(std::max(times, 0))));
        pulse->Append(DoScale(sun->transform(), 1, 1.0f));
    }
    while (value < endValue && times > 0) {
        co_await Seconds{duration};
        value += (endValue - value) / times;
        --times;
        if (Text* t = m_QuoteText.Get()) t->SetText(std::to_string(value));
        AudioModule::Instance().PlayAudioEffect("complete_number_up");
    }

    co_await Seconds{0.05f};
    if (CanvasGroup* g = m_SceneryContainer.Get()) Track(Tweens::Sequence())->Append(DoFade(*g, 1, 0.3f));
    co_await Seconds{0.5f};

    AudioModule::Instance().PlayAudioEffect("complete_progress_up");
    if (Slider* slider = m_ScenerySlider.Get()) {
        Ref<GameCompletePanel> self = this;
        SequencePtr fill = Track(Tweens::Sequence());
        fill->Append(DoValue(*slider, slider->value() + 1, 0.5f));
        fill->AppendCallback([self, complteAction] {
            GameCompletePanel* p = self.Get();
            if (!p) return;
            if (Slider* s = p->m_ScenerySlider.Get())
                if (Text* t = p->m_ProgressText.Get())
                    t->SetText(std::to_string(static_cast<int>(std::lround(s->value()))) + "/" +
                               std::to_string(static_cast<int>(std::lround(s->maxValue()))));
            if (p->isLastLevel && complteAction) complteAction();
        });
    } else if (isLastLevel && complteAction) {
        complteAction();
    }
    if (!isLastLevel) {
        co_await Seconds{1.0f};
        if (complteAction) complteAction();
    }
}

void GameCompletePanel::CompleteAction() {
    const double addBalance = DataModule::Instance().GetLevelCash(PlayerDataModule::Instance().BalanceLevel());
    Ref<GameCompletePanel> self = this;
    if (!isLastLevel) {
        FlyExtraRewardAni([self, addBalance] {
            GameCompletePanel* p = self.Get();
            if (!p) return;
            p->BalanceStep(addBalance);
            p->PlayNextButtonSequence(nullptr);
        });
        return;
    }

    AudioModule::Instance().PlayAudioEffect("complete_rewardbox");
    ConfirmReward();
    if (ParticleBurst* p = m_GiftParticle.Get()) p->Play();
    if (Animator* a = m_GiftAnimator.Get()) a->SetTrigger(kGiftGoTrigger);
    if (ParticleBurst* p = m_GiftLightParticle.Get()) p->Play();

    SequencePtr seq = Track(Tweens::Sequence());
    seq->AppendInterval(0.66f);
    GameObject* gift = m_GiftObj.Get();
    Image* reward = m_RewardImage.Get();
    if (gift && reward) {
        RectTransform* rt = &gift->transform();
        const Vec2 target = reward->transform().position();
        seq->Append(Tweens::Jump([rt] { return rt->position(); }, [rt](Vec2 v) { rt->SetPosition(v); }, target, 1.f, 1,
                                 0.5f)
                        ->SetLink(gift->Life()));
    } else {
        seq->AppendInterval(0.5f);
    }
    if (CanvasGroup* g = m_SliderGroup.Get()) seq->Join(DoFade(*g, 0, 0.4f));
    if (CanvasGroup* g = m_RewardGroup.Get()) seq->Insert(2.0f, DoFade(*g, 1, 0.2f));
    if (reward) seq->Insert(2.0f, DoScale(reward->transform(), 0.6f, 0.4f));
    seq->AppendInterval(0.5f);
    seq->AppendCallback([self, addBalance] {
        GameCompletePanel* p = self.Get();
        if (!p) return;
        p->FlyExtraRewardAni([self, addBalance] {
            GameCompletePanel* q = self.Get();
            if (!q) return;
            q->PlayNextButtonSequence([self, addBalance] {
                if (GameCompletePanel* r = self.Get()) r->BalanceStep(addBalance);
            });
        });
    });
}

void GameCompletePanel::ConfirmReward() {
    m_Reward = ChooseReward(gameScenery.sceneryId);
    if (m_Reward.kind == BoxReward::Kind::Hint) {
        CompleteServices::AddProp(m_Reward.prop, m_Reward.count, true);
    } else {
        // Not tied to the screen: the coins are owed even if the player moves on before they fly.
        const Vec3 from = m_RewardImage ? Vec3(m_RewardImage->transform().position()) : Vec3{};
        const int coins = m_Reward.count;
        Tweens::Delay(kRewardCoinDelay, [from, coins] {
            if (!EventManager::CheckInstance()) return;
            EventManager& bus = EventManager::Instance();
            // With no coin counter in the scene nobody would credit the flight.
            if (bus.HasEvent(EventName::UI_EVENT_COIN_ANIMATION))
                bus.TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, AddCoinInfo(from, coins, true));
            else
                PlayerDataModule::Instance().UpdateMoney(coins, true);
        });
    }
    if (Text* t = m_RewardNumber.Get()) t->SetText("+ " + std::to_string(m_Reward.count) + " " + m_Reward.label);
    if (Image* image = m_RewardImage.Get()) {
        image->SetSpritePath("Textures/reward/" + m_Reward.picture);
        image->SetNativeSize();
        if (m_Reward.kind == BoxReward::Kind::Coins) image->transform().SetSize(image->transform().size() * 0.5f);
    }
}

// ----- Bonus words and piggy bank -------------------------------------------------------------------------

void GameCompletePanel::FlyExtraRewardAni(std::function<void()> Callback) {
    if (GameObject* piggy = m_PiggyBankBtn.Get()) {
        // A piggy bank already paid stays away.
        piggy->SetActive(!m_PiggyPaid);
        Track(Tweens::Sequence())->Append(DoScale(piggy->transform(), 1, 0.3f)->SetEase(Ease::OutBack));
    }
    if (extralNum <= 0) {
        if (Callback) Callback();
        return;
    }
    StartRoutine(FlyExtraRoutine(std::move(Callback)));
}

Routine GameCompletePanel::FlyExtraRoutine(std::function<void()> Callback) {
    if (GameObject* icon = m_ExtralIcon.Get())
        Track(Tweens::Sequence())->Append(DoScale(icon->transform(), 1, 0.3f)->SetEase(Ease::OutBack));
    co_await Seconds{0.4f};

    const int count = std::min(extralNum, kMaxFlyCoins);
    const int step = extralNum > kMaxFlyCoins ? extralNum / kMaxFlyCoins : 1;
    // Shared with the landing callbacks, which may run after this routine has moved on.
    auto shown = std::make_shared<int>(piggyBankMoney);
    Ref<GameCompletePanel> self = this;
    for (int i = 0; i < count; ++i) {
        GameObject* icon = m_ExtralIcon.Get();
        GameObject* piggy = m_PiggyBankBtn.Get();
        GameObject* coin = icon && piggy && m_CoinObj ? m_CoinObj(&gameObject()) : nullptr;
        if (Text* t = m_ExtralText.Get()) t->SetText(std::to_string(extralNum - step * i));
        if (coin) {
            RectTransform* rt = &coin->transform();
            rt->localScale = {1.5f, 1.5f, 1};
            rt->SetPosition(icon->transform().position());
            const bool light = i == count / 2;
            Ref<GameObject> coinRef = coin;
            AudioModule::Instance().PlayAudioEffect("coin_collect_start");
            Tweens::Jump([rt] { return rt->position(); }, [rt](Vec2 v) { rt->SetPosition(v); },
                         piggy->transform().position(), 1.f, 1, 0.4f)
                ->SetEase(Ease::Linear)
                ->SetLink(coin->Life())
                ->OnComplete([self, shown, step, light, coinRef] {
                    if (GameCompletePanel* p = self.Get()) {
                        *shown += kPiggyCoinsPerWord * step;
                        p->SetPiggyText("+" + std::to_string(*shown));
                        AudioModule::Instance().PlayAudioEffect("coin_collect");
                        if (light) {
                            if (Animator* a = p->m_PiggyAni.Get()) a->SetTrigger(kPiggyLightTrigger);
                            if (ParticleBurst* b = p->m_PiggyParticle.Get()) b->Play();
                        }
                    }
                    if (GameObject* c = coinRef.Get()) GameObject::Destroy(c);
                });
        }
        co_await Seconds{0.08f};
    }

    if (Text* t = m_ExtralText.Get()) t->SetText("");
    piggyBankMoney += kPiggyCoinsPerWord * extralNum;
    co_await Seconds{0.4f};

    if (GameObject* icon = m_ExtralIcon.Get())
        Track(Tweens::Sequence())->Append(DoScale(icon->transform(), 0, 0.2f)->SetEase(Ease::OutSine));
    SetPiggyText("+" + std::to_string(piggyBankMoney));
    co_await Seconds{0.3f};
    SetPiggyText("+" + std::to_string(piggyBankMoney));
    if (Callback) Callback();
}

void GameCompletePanel::OnClickPiggyBank() {
    if (m_PiggyPaid) return;
    if (CompleteServices::IsRewardAdReady()) {
        m_IsLoadingAd = false;
        Ref<GameCompletePanel> self = this;
        CompleteServices::ShowVideo(
            [self] {
                if (GameCompletePanel* p = self.Get()) p->PiggyBankReward();
            },
            kPiggyPlacement);
        return;
    }
    if (!m_IsLoadingAd) {
        SetPiggyText("");
        if (GameObject* spinner = m_loadAd.Get()) spinner->SetActive(true);
        m_IsLoadingAd = true;
    }
}

void GameCompletePanel::AutoPlayPiggyBankAd(const EventInfo&) {
    if (!gameObject().activeInHierarchy() || !m_IsLoadingAd) return;
    m_IsLoadingAd = false;
    Ref<GameCompletePanel> self = this;
    CompleteServices::ShowVideo(
        [self] {
            if (GameCompletePanel* p = self.Get()) p->PiggyBankReward();
        },
        kPiggyPlacement);
}

void GameCompletePanel::OnAdsShowRetry(const EventInfo&) {
    if (!gameObject().activeInHierarchy()) return;
    MessagePanel::Show(kRetryShowAds);
    OnClickPiggyBank();
}

void GameCompletePanel::PiggyBankReward() {
    // One piggy bank per level, however many videos report a reward.
    if (m_PiggyPaid) return;
    m_PiggyPaid = true;
    const Vec3 from = m_PiggyBankBtn ? Vec3(m_PiggyBankBtn->transform().position()) : Vec3{};
    EventManager& bus = EventManager::Instance();
    if (bus.HasEvent(EventName::UI_EVENT_COIN_ANIMATION))
        bus.TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, AddCoinInfo(from, piggyBankMoney, true));
    else
        PlayerDataModule::Instance().UpdateMoney(piggyBankMoney, true);
    if (GameObject* piggy = m_PiggyBankBtn.Get()) piggy->SetActive(false);
    PlayerDataModule::Instance().UpdateTask(TaskType::DailyTaskPiggyBank);
    PlayerDataModule::Instance().UpdateTask(TaskType::WeekTaskPiggyBank);
}

// ----- Cash -----------------------------------------------------------------------------------------------

void GameCompletePanel::OnClickMakeMoney() { CompleteServices::OpenMakeMoneyPanel(CompleteServices::kMakeMoneyCommon); }

void GameCompletePanel::BalanceStep(double addBalance) {
    const bool reachable = CompleteServices::NetAvailable();
    const bool cash = PlayerDataModule::IsCashAvailable();
    if (addBalance > 0 && reachable && cash) {
        CompleteServices::OpenMakeMoneyPanel(CompleteServices::kMakeMoneyAddBalance, addBalance);
        return;
    }
    if (reachable && cash) {
        PlayerDataModule& player = PlayerDataModule::Instance();
        player.SetBalanceLevel(player.BalanceLevel() + 1);
    }
    const int n = LevelNumber();
    if (n >= 50 || (n > 30 && CompleteServices::InterstitalAdStep() == 1)) CompleteServices::ShowInter(kInterPlacement);
}

// ----- Next level -----------------------------------------------------------------------------------------

void GameCompletePanel::OnClickNext() {
    if (m_LifeSpent) return;
    PlayerDataModule& player = PlayerDataModule::Instance();
    if (!player.UseLifeNum()) {
        UIManager::Instance().ShowUI(kAddLifePanelPath);
        return;
    }
    m_LifeSpent = true;
    SetButtonsEnabled(false);
    player.SetUnlockedLevel(player.CurrentLevel());
    EventManager& bus = EventManager::Instance();
    // Without a lives display nobody would answer the flight, and the screen would wait for ever.
    if (bus.HasEvent(EventName::LIFE_USE_ANI)) {
        bus.TriggerEvent(EventName::LIFE_USE_ANI, Ref<GameObject>(m_LifeIcon ? &m_LifeIcon->gameObject() : nullptr));
    } else {
        UpdateLifeState(EventInfo{EventName::LIFE_USE_ANI_OVER, {}, {}});
    }
}

void GameCompletePanel::UpdateLifeState(const EventInfo&) {
    // Only the flight of this screen's own life moves on, and only once.
    if (!m_LifeSpent || m_LifeStateDone) return;
    m_LifeStateDone = true;
    // Whatever still plays of the show gives way to the fade-out.
    KillRunning();
    if (Image* life = m_LifeIcon.Get()) life->SetSpritePath(m_LifeRed);
    SetButtonsEnabled(false);
    m_IsLoadingAd = false;
    if (MakeMoneyButton* cash = m_MakeMoneyBtn.Get()) cash->StopEffect();
    if (GameObject* piggy = m_PiggyBankBtn.Get()) piggy->SetActive(false);
    if (ParticleBurst* p = m_NextParticle.Get()) p->gameObject().SetActive(false);
    if (!isPlayOldLevel)
        if (GameObject* gift = m_GiftObj.Get()) {
            DoKill(&gift->transform());
            gift->transform().SetPosition(m_GiftPos.xy());
        }

    Ref<GameCompletePanel> self = this;
    SequencePtr seq = Track(Tweens::Sequence());
    if (GameObject* sun = m_SunObj.Get()) seq->Append(DoScale(sun->transform(), 0, 0.2f));
    if (CanvasGroup* g = m_PanelGroup.Get()) seq->Insert(0.1f, DoFade(*g, 0, 0.2f));
    seq->AppendCallback([self] {
        GameCompletePanel* p = self.Get();
        if (!p) return;
        p->gameObject().SetActive(false);
        if (WordRegionBase* board = WordRegionBase::Instance()) CompleteServices::LoadNextLevel(*board);
    });
}

// ----- Helpers --------------------------------------------------------------------------------------------

void GameCompletePanel::SetButtonsEnabled(bool enabled) {
    if (ButtonTouchEffect* b = m_NextBtnTouch.Get()) b->ControllerBtnEnable(enabled);
    if (ButtonTouchEffect* b = m_PiggyBankTouch.Get()) b->ControllerBtnEnable(enabled);
    if (MakeMoneyButton* cash = m_MakeMoneyBtn.Get()) cash->ControllerBtnEnable(enabled);
}

void GameCompletePanel::SetPiggyText(const std::string& text) {
    if (Text* t = m_PiggyBankText.Get()) t->SetText(text);
}

void GameCompletePanel::SetNextText(int level) {
    if (Text* t = m_NextBtnText.Get()) t->SetText(LevelText(level));
}

SequencePtr GameCompletePanel::Track(SequencePtr seq) {
    seq->SetLink(gameObject().Life());
    m_Sequences.erase(std::remove_if(m_Sequences.begin(), m_Sequences.end(),
                                     [](const SequencePtr& s) { return !s || !s->IsActive(); }),
                      m_Sequences.end());
    m_Sequences.push_back(seq);
    return seq;
}

void GameCompletePanel::KillRunning() {
    for (auto& s : m_Sequences)
        if (s) s->Kill();
    m_Sequences.clear();
    StopAllRoutines();
}

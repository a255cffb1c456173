/*
 * Builds the gift dialog as a template in code and runs it one way: draw, pick, reveal, pay.
 * TryShowDailyReward checks that the dialog may open and hands the opener's coin counter to
 * OnShow. Start hides the prize page and draws the prize into m_Info before a box can be touched,
 * so the chosen box changes only the animation and the analytics. OnGiftCick plays the reveal, at
 * whose end the collect button appears, and CollecttButtonClick pays from m_Info. m_Picked and
 * m_Collected let each of these two steps run once per dialog.
 */
#include "daily/DailyRewardPanel.h"

#include <string>

#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "data/AudioModule.h"
#include "data/PlayerDataModule.h"
#include "data/PropType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "core/PanelPaths.h"
#include "widgets/hud/MoneyButton.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/TurningLight.h"

using namespace eng;

namespace {

constexpr float kLightTurnSpeed = 30.f;
constexpr float kGiftSize = 250.f;

/// The idle bob and the opening of a gift box; the opening swaps the box picture halfway through.
void AddGiftStates(Animator& animator, Image& box) {
    // Both idle tracks end on the value they begin with (scale 1, rotation 0), so the 1.4 s loop
    // repeats without a jump. Keep that when changing keys.
    AnimationClip idle;
    idle.duration = 1.4f;
    idle.loop = true;
    idle.AddTrack(AnimationClip::Property::Scale, {{0, 1}, {0.7f, 1.06f, Ease::InOutSine}, {1.4f, 1, Ease::InOutSine}});
    idle.AddTrack(AnimationClip::Property::Rotation,
                  {{0, 0}, {0.35f, 3, Ease::InOutSine}, {1.05f, -3, Ease::InOutSine}, {1.4f, 0, Ease::InOutSine}});
    animator.AddState("idle", std::move(idle));

    AnimationClip open;
    open.duration = 0.7f;
    // The shake dies down from 12 degrees to 0 over the first 0.35 s while the scale track shrinks
    // the box to 0.9; then the box springs up to 1.25 at 0.5 s and settles at 1.1.
    open.AddTrack(AnimationClip::Property::Rotation, {{0, 0},
                                                      {0.07f, -12},
                                                      {0.14f, 12},
                                                      {0.21f, -10},
                                                      {0.28f, 8},
                                                      {0.35f, 0}});
    open.AddTrack(AnimationClip::Property::Scale,
                  {{0, 1}, {0.35f, 0.9f, Ease::InQuad}, {0.5f, 1.25f, Ease::OutBack}, {0.7f, 1.1f, Ease::OutQuad}});
    // The clip keeps its callback for later, so it holds a Ref that can be checked instead of a
    // bare pointer to the picture.
    Ref<Image> target = &box;
    // The picture changes at 0.5 s, on the largest scale key, where the jump hides the swap.
    // ShowBurstLater waits the same 0.5 s, so the two times have to change together.
    open.AddEvent(0.5f, [target] {
        if (Image* image = target.Get()) image->SetSpritePath("Textures/icons/gift_open");
    });
    animator.AddState(DailyRewardPanel::kOpenState, std::move(open));
}

// Returns the button and hands its burst back through `burst`. The children "Box" and "Glow" are
// looked up by these names in OnGiftCick, so renaming them here would silently drop their fade.
ButtonTouchEffect* MakeGift(int index, GameObject* parent, Vec2 pos, ParticleBurst*& burst) {
    GameObject* gift = UiBuild::Node("GiftButton" + std::to_string(index + 1), parent, pos, {kGiftSize, kGiftSize});
    // The hit area; the box inside it is what animates.
    gift->AddComponent<Image>()->color = Color{1, 1, 1, 0};
    gift->AddComponent<Button>();
    auto* effect = gift->AddComponent<ButtonTouchEffect>();

    Image* glow = UiBuild::Picture("Glow", gift, "Textures/ui/sun_glow", {0, 0}, {320, 320});
    glow->raycastTarget = false;
    glow->color = Color{1, 1, 1, 0.55f};
    Image* box = UiBuild::Picture("Box", gift, "Textures/icons/gift_closed", {0, 0}, {kGiftSize - 30, kGiftSize - 30});
    box->raycastTarget = false;
    // The animator sits on the box and not on the gift: OnGiftCick moves the gift's transform
    // while the opening clip turns and scales the box inside it.
    auto* animator = box->gameObject().AddComponent<Animator>();
    AddGiftStates(*animator, *box);

    GameObject* burstObject = UiBuild::Node("ParticleSystem" + std::to_string(index + 1), gift, {0, 0}, {10, 10});
    burst = burstObject->AddComponent<ParticleBurst>();
    burst->sprite = Resources::LoadSprite("Textures/fx/sparkle_gold");
    burst->count = 28;
    burst->speedMin = 350;
    burst->speedMax = 800;
    burst->gravity = {0, -700};
    burst->startSize = 56;
    burst->endSize = 8;
    burst->lifetimeMin = 0.6f;
    burst->lifetimeMax = 1.1f;
    return effect;
}

GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("DailyRewardPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<DailyRewardPanel>();
    panel->UiType = UIType::Dailog;
    panel->ShowType = PanelShowType::Largen;
    // The day's gift is spent when the dialog opens, so it is left only by collecting.
    panel->EscapeType = WindowEscapeType::None;

    UiBuild::DialogParts dialog = UiBuild::Dialog(root, {0, 10}, {860, 1060}, "Textures/ui/ribbon_gold", "DAILY GIFT", Color::FromBytes(140, 80, 10));
    GameObject* content = dialog.content;

    // The prompts fade out once a gift is picked.
    GameObject* prompts = UiBuild::Fill("Prompts", content);
    // One group over both texts lets OnGiftCick fade them with a single tween; it finds this
    // object by the name "Prompts".
    prompts->AddComponent<CanvasGroup>();
    Text* tip = UiBuild::Label("Tip", prompts, "Pick a gift box!", {0, 330}, {720, 90}, 54, Color::FromBytes(92, 62, 140));
    tip->wrap = false;
    Text* footer = UiBuild::Label("Footer", prompts, "A new gift waits for you every day!", {0, -260}, {720, 80}, 40,
                                  Color::FromBytes(140, 110, 170));
    footer->bestFit = true;
    footer->minSize = 24;

    GameObject* gifts = UiBuild::Node("Gifts", content, {0, 30}, {860, 300});
    for (int i = 0; i < 3; ++i) {
        ParticleBurst* burst = nullptr;
        // Centres fall at -265, 0 and 265. With boxes 250 wide that leaves gaps of 15, and the row
        // of 780 fits the 860 of the content.
        panel->GiftButton[i] = MakeGift(i, gifts, {-265.f + 265.f * static_cast<float>(i), 0}, burst);
        panel->ParticleSystem[i] = burst;
    }

    GameObject* result = UiBuild::Fill("ResultPage", content);
    Image* light = UiBuild::Picture("m_LightRect", result, "Textures/ui/light_rays", {0, 130}, {620, 620});
    light->raycastTarget = false;
    Image* reward = UiBuild::Picture("RewardImage", result, "Textures/reward/ad_result_jinbi", {0, 130}, {160, 160});
    reward->raycastTarget = false;

    Text* amount = UiBuild::Label("CoinText", result, "", {0, -150}, {700, 130}, 96);
    amount->wrap = false;
    // The prize text stays on one line, so a long one is made smaller, down to 48, to fit the 700
    // width.
    amount->bestFit = true;
    amount->minSize = 48;
    amount->outlineColor = Color::FromBytes(160, 90, 10);
    amount->outlineWidth = 6;
    amount->shadowColor = Color{0, 0, 0, 0.4f};
    amount->gameObject().AddComponent<CanvasGroup>();

    auto* collect = ButtonTouchEffect::CreatePicture("CollecttButton", result, "Textures/ui/btn_green", {0, -350}, {460, 150});
    Text* label = UiBuild::Label("Label", &collect->gameObject(), "COLLECT", {0, 6}, {400, 100}, 60);
    label->wrap = false;
    label->outlineColor = Color{0, 0, 0, 0.35f};
    label->outlineWidth = 3;

    // Start and the click handlers reach the parts through these fields and skip an empty one
    // without a message, so a part left out here just doesn't show.
    panel->m_Content = content;
    panel->ResultPage = result;
    panel->RewardImage = reward;
    panel->CoinText = amount;
    panel->CollecttButton = collect;
    panel->m_LightRect = &light->gameObject();
    light->gameObject().AddComponent<TurningLight>()->turnSpeed = kLightTurnSpeed;
    return root;
}

} // namespace

void DailyRewardPanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

bool DailyRewardPanel::TryShowDailyReward(MoneyButton* shopButton) {
    // Both refusals come before the sound, so a call that opens nothing for these reasons is
    // silent. Today's gift is not spent by them either, as the marking happens in Start.
    if (!RewardUtil::CanShowDailyRewardDialog()) return false;
    UIManager& ui = UIManager::Instance();
    if (ui.GetUI(PanelPaths::FreeCoins)) return false;
    AudioModule::Instance().PlayAudioEffect(kShowSound);
    // The counter travels as a Ref, one of the two exact types OnShow looks for; std::any does not
    // convert between types.
    return ui.ShowUI(kPath, ParamList{Ref<MoneyButton>(shopButton)}) != nullptr;
}

DailyRewardPanel::Display DailyRewardPanel::DisplayOf(const RewardInfo& info) {
    // Coins are tested first, so Type is not looked at for a coin prize. The labels begin with a
    // space because Start puts the count directly before them.
    if (info.IsCoin) return {" Coins", "ad_result_jinbi", 0.5f};
    switch (info.Type) {
    case RewardType::Type::Bazi1: return {" Bullseye", "ad_result_bazi", 1.5f};
    case RewardType::Type::Rocket1: return {" Rocket", "ad_result_huojian", 1.3f};
    // Every other type is shown as a hint. CollecttButtonClick has the same fallback when paying,
    // so a new prize type needs a case in both places.
    default: return {" Hint", "ad_result_light", 1.2f};
    }
}

void DailyRewardPanel::OnShow(const ParamList& Parm) {
    // Cleared first, so that a call without a usable parameter does not leave an earlier counter
    // in place.
    m_MoneyButton = {};
    if (Parm.empty()) return;
    // The pointer form of any_cast gives null on another type instead of throwing, which lets the
    // two accepted forms be tried in turn.
    if (const auto* ref = std::any_cast<Ref<MoneyButton>>(&Parm[0])) m_MoneyButton = *ref;
    else if (const auto* raw = std::any_cast<MoneyButton*>(&Parm[0])) m_MoneyButton = *raw;
}

void DailyRewardPanel::Start() {
    for (auto& burst : ParticleSystem)
        if (ParticleBurst* b = burst.Get()) b->gameObject().SetActive(false);
    // The page gets a canvas of its own on the UpDailog layer, while canvases inside the gifts are
    // put on Dailog below, so the prize covers the box that flies to it.
    if (GameObject* page = ResultPage.Get()) {
        auto* canvas = page->GetComponent<Canvas>();
        if (!canvas) canvas = page->AddComponent<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingLayer = SortingLayer::UpDailog;
        canvas->sortingOrder = 0;
    }
    // Only x and y go to zero; OnGiftCick later grows the prize, the light and the button to 1.
    if (Image* reward = RewardImage.Get()) reward->transform().localScale = {0, 0, 1};
    if (GameObject* light = m_LightRect.Get()) light->transform().localScale = {0, 0, 1};
    if (ButtonTouchEffect* collect = CollecttButton.Get()) {
        collect->transform().localScale = {0, 0, 1};
        collect->m_LocalScale = {1, 1, 1};
        // Hit tests treat a rectangle scaled to nothing as covering every point: keep it out until it grows.
        collect->gameObject().SetActive(false);
    }
    if (Text* text = CoinText.Get())
        if (auto* group = text->gameObject().GetComponent<CanvasGroup>()) group->alpha = 0;

    Ref<DailyRewardPanel> self = this;
    for (int i = 0; i < 3; ++i) {
        ButtonTouchEffect* gift = GiftButton[i].Get();
        if (!gift) continue;
        for (Canvas* canvas : gift->gameObject().GetComponentsInChildren<Canvas>(true))
            canvas->sortingLayer = SortingLayer::Dailog;
        gift->AddListener([self, i] {
            if (DailyRewardPanel* p = self.Get()) p->OnGiftCick(i);
        });
    }
    if (ButtonTouchEffect* collect = CollecttButton.Get())
        collect->AddListener([self] {
            if (DailyRewardPanel* p = self.Get()) p->CollecttButtonClick();
        });

    RewardUtil::MarkDailyRewardDialogShown();
    // If no prize comes back, a default RewardInfo stands in, so the code below and the payout
    // still have a value to work with.
    m_Info = RewardUtil::GetRewardInfo(RewardType::From::DailyReward).value_or(RewardInfo{});
    const Display display = DisplayOf(m_Info);
    // A coin prize of 50 gives "+", "50" and " Coins", joined to "+50 Coins"; one rocket gives "+1
    // Rocket".
    if (Text* text = CoinText.Get()) text->SetText(std::string(1, '+').append(std::to_string(m_Info.Count)).append(display.label));
    if (Image* reward = RewardImage.Get()) {
        reward->SetSpritePath(std::string("Textures/reward/") + display.picture);
        if (reward->sprite) {
            // SetNativeSize overwrites the size, so the factor has to be applied after it: a coin
            // picture 200 wide ends at 200 * 0.5 = 100. Without a sprite the size from BuildPanel
            // stays.
            reward->SetNativeSize();
            reward->transform().sizeDelta = reward->transform().sizeDelta * display.sizeFactor;
        }
    }
    AnalyticsManager::Instance().SendEvent("Show_DailyReward");
}

void DailyRewardPanel::OnGiftCick(int index) {
    if (m_Picked || index < 0 || index > 2) return;
    ButtonTouchEffect* picked = GiftButton[index].Get();
    if (!picked) return;
    // Set only once the gift is known to exist, so a call for a missing one does not use up the
    // pick.
    m_Picked = true;
    for (int i = 0; i < 3; ++i) {
        ButtonTouchEffect* gift = GiftButton[i].Get();
        if (!gift) continue;
        if (Button* button = gift->GetButton()) button->onClick.RemoveAllListeners();
        if (i != index) gift->gameObject().SetActive(false);
    }
    if (Animator* animator = picked->gameObject().GetComponentInChildren<Animator>()) animator->Play(kOpenState);
    StartRoutine(ShowBurstLater(index));
    if (GameObject* prompts = gameObject().FindDeep("Prompts"))
        if (auto* group = prompts->GetComponent<CanvasGroup>()) DoFade(*group, 0, 0.3f);

    // The gift moves from 0 to 0.8 s; prize and light grow from 0.8 to 1.1 s while box and glow
    // fade; the text follows at 1.1 s and the collect button comes last. The sequence is paused
    // while it is put together.
    auto seq = Tweens::Sequence();
    seq->Pause();
    if (Image* reward = RewardImage.Get()) {
        seq->Append(DoMove(picked->transform(), reward->transform().position(), 0.8f)->SetEase(Ease::OutBack));
        // The sound hangs on the start of this tween, so it is heard when the prize begins to grow
        // and not at the tap.
        seq->Append(DoScale(reward->transform(), 1.f, 0.3f)->OnStart([] {
            AudioModule::Instance().PlayAudioEffect(kRewardSound);
        }));
        if (GameObject* light = m_LightRect.Get()) seq->Join(DoScale(light->transform(), 1.f, 0.3f));
        // The opened box gives way to its prize.
        for (const char* part : {"Box", "Glow"})
            if (GameObject* o = picked->gameObject().FindDeep(part))
                if (auto* image = o->GetComponent<Image>()) seq->Join(DoFade(*image, 0.f, 0.3f));
    }
    // The 1.1 is the 0.8 s move plus the 0.3 s growth. Being a fixed time, it does not follow when
    // those durations change.
    if (Text* text = CoinText.Get())
        if (auto* group = text->gameObject().GetComponent<CanvasGroup>()) seq->Insert(1.1f, DoFade(*group, 1.f, 0.3f));
    if (ButtonTouchEffect* collect = CollecttButton.Get()) {
        Ref<GameObject> button = &collect->gameObject();
        seq->Append(DoScale(collect->transform(), 1.f, 0.3f)->OnStart([button] {
            if (GameObject* b = button.Get()) b->SetActive(true);
        }));
    }
    // Ties the sequence to the dialog's life, so it does not go on with transforms of a destroyed
    // panel.
    seq->SetLink(gameObject().Life());
    seq->Play();
    AnalyticsManager::Instance().SendEvent("Click_DailyReard_Gift", std::to_string(index + 1));
}

Routine DailyRewardPanel::ShowBurstLater(int index) {
    co_await Seconds{0.5f};
    if (ParticleBurst* burst = ParticleSystem[index].Get()) {
        // Start switched the burst object off, so it has to be switched on before it can play.
        burst->gameObject().SetActive(true);
        burst->Play();
    }
}

void DailyRewardPanel::CollecttButtonClick() {
    if (m_Collected) return;
    // Set before anything is paid, so a second tap while the dialog is closing pays nothing.
    m_Collected = true;
    AnalyticsManager::Instance().SendEvent("Click_DailyReard_Collect");
    PlayerDataModule& player = PlayerDataModule::Instance();
    if (m_Info.IsCoin) {
        MoneyButton* counter = m_MoneyButton.Get();
        // Without a counter to fly to, the coins are shown at once wherever they are displayed.
        player.UpdateMoney(m_Info.Count, counter == nullptr);
        // The money is already booked at this point; the flight only shows it and may outlast the
        // dialog. Without a prize picture the coins start from the panel's own position.
        if (counter) {
            const Image* reward = RewardImage.Get();
            const Vec2 from = reward ? reward->transform().position() : transform().position();
            counter->StartCoinAnimationUpDialog({from.x, from.y, 0}, kFlightCoins, kFlightRefreshDelay, nullptr, true);
        }
    } else {
        PropType type = PropType::RandomHint;
        if (m_Info.Type == RewardType::Type::Bazi1) type = PropType::CustomHint;
        else if (m_Info.Type == RewardType::Type::Rocket1) type = PropType::RocketHint;
        player.SetPropNum(type, player.GetPropNum(type) + m_Info.Count);
    }
    UIManager::Instance().CloseUI(kPath);
}

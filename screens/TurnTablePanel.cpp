/*
 * Builds and runs a lucky wheel dialog: BuildPanel makes the object tree and hands its parts to
 * the panel, then Start fills the slots and wires the buttons. StartRotate draws the winning slot
 * first and only then animates the wheel towards it. OnRotateFinish copies that slot into
 * m_ItemData and shows the result page, where a video can double it before it is collected. A
 * filled m_ItemData means a result is waiting, and AddReward is where it is taken out again.
 * CurPlateState marks a turning wheel, so that closing in mid-turn can still settle the drawn
 * slot.
 */
#include "screens/TurnTablePanel.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "core/MessagePanel.h"
#include "core/Palette.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "core/services/Services.h"
#include "data/AudioModule.h"
#include "data/PlayerDataModule.h"
#include "data/PropType.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "data/RewardUtil.h"
#include "puzzle/PropButton.h"
#include "puzzle/PropController.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/hud/AddCoinInfo.h"

using namespace eng;

namespace {

constexpr Vec2 kDialogSize{960, 1420};
// The wheel, hub and result page share this height, and the stand and needle are offset from it,
// so they all move together when it changes.
constexpr float kWheelY = 150.f;
constexpr float kWheelSize = 720.f;
constexpr float kSlotRadius = 245.f;
// Eight slots of 45 degrees fill the circle. The 8 is written out in the loops, arrays and index
// checks, so a different slot count has to change those as well.
constexpr float kSlotDegrees = 45.f;

ButtonTouchEffect* Labeled(const std::string& name, GameObject* parent, const char* sprite, Vec2 pos, Vec2 size,
                           const std::string& text) {
    return ButtonTouchEffect::CreateLabeled(name, parent, sprite, pos, size, text);
}

// Builds one empty slot as a child of the wheel, so it turns with it; TurntableItem::Show fills in
// the picture and label later. The 90 puts slot 0 at the top: slot 2 gets 90 + 90 = 180 degrees
// and so sits at (-245, 0), left of the hub.
TurntableItem* MakeSlot(int index, GameObject* wheel) {
    // Slot i sits at +45*i about the hub, so turning the wheel to -45*i brings it under the needle.
    const float rad = (90.f + kSlotDegrees * static_cast<float>(index)) * 3.14159265f / 180.f;
    GameObject* slot = UiBuild::Node("Item" + std::to_string(index), wheel,
                                     {kSlotRadius * std::cos(rad), kSlotRadius * std::sin(rad)}, {150, 190});
    // Turning the slot by its own angle points its top away from the hub, so the slot stands
    // upright once it is under the needle.
    slot->transform().localRotation = kSlotDegrees * static_cast<float>(index);
    auto* item = slot->AddComponent<TurntableItem>();
    Image* icon = UiBuild::Picture("IconImage", slot, "Textures/reward/ad_result_jinbi", {0, 30}, {110, 110});
    icon->raycastTarget = false;
    Text* count = UiBuild::Label("CountText", slot, "", {0, -58}, {170, 60}, TextStyles::Amount.Sized(44));
    count->raycastTarget = false;
    item->IconImage = icon;
    item->CountText = count;
    return item;
}

// Builds the whole dialog in its resting layout and stores every part the panel's methods use.
// Texts left empty here are filled at run time, and visibility is left to Start.
GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("TurnTablePanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<TurnTablePanel>();
    panel->UiType = UIType::Dailog;
    panel->ShowType = PanelShowType::Largen;

    UiBuild::DialogParts dialog = UiBuild::Dialog(root, {0, -20}, kDialogSize, "Textures/ui/ribbon_red",
                                                  "LUCKY SPIN", Palette::RibbonRedOutline);
    GameObject* content = dialog.content;

    Image* stand = UiBuild::Picture("Stand", content, "Textures/spin/spin_stand", {0, kWheelY - 370}, {460, 180});
    stand->raycastTarget = false;
    Image* wheel = UiBuild::Picture("RotateObj", content, "Textures/spin/spin_wheel", {0, kWheelY},
                                    {kWheelSize, kWheelSize});
    wheel->raycastTarget = false;
    for (int i = 0; i < 8; ++i) panel->m_ItemViews[i] = MakeSlot(i, &wheel->gameObject());
    // The enum value doubles as the array index, here 2, so this lookup must come after the loop
    // that fills m_ItemViews.
    panel->TurntableMoneyItem = panel->m_ItemViews[static_cast<int>(TurntableType::Money)];
    Image* hub = UiBuild::Picture("CenterImage", content, "Textures/spin/spin_hub", {0, kWheelY}, {200, 200});
    hub->raycastTarget = false;
    // The needle sits 30 above the wheel's top edge: 150 + 360 + 30 = 540. It is a child of the
    // content, not of the wheel, so it stays put while the wheel turns.
    Image* needle = UiBuild::Picture("PlateNeedle", content, "Textures/spin/spin_pointer",
                                     {0, kWheelY + kWheelSize / 2 + 30}, {90, 124});
    needle->raycastTarget = false;
    // A pivot near the upper end lets the tip swing when TurntableNeedle::Tick punches the
    // rotation.
    needle->transform().pivot = {0.5f, 0.8f};
    auto* needleComp = needle->gameObject().AddComponent<TurntableNeedle>();

    // The result page over the wheel.
    GameObject* success = UiBuild::Node("SuccessPan", content, {0, kWheelY}, {700, 700});
    Image* light = UiBuild::Picture("Light", success, "Textures/ui/light_rays", {0, 40}, {640, 640});
    light->raycastTarget = false;
    Image* successImage = UiBuild::Picture("SuccessImage", success, "Textures/reward/ad_result_jinbi", {0, 40},
                                           {200, 200});
    successImage->raycastTarget = false;
    Text* successText = UiBuild::Label("SuccessText", success, "", {0, -200}, {600, 130},
                                       TextStyles::Amount.Sized(100).Colored(Palette::PrizeGold));
    // DoubledClick fades the amount out and in through this group, and skips the fades if it is
    // absent.
    successText->gameObject().AddComponent<CanvasGroup>();

    // The four action buttons share one row at -470 and overlap on purpose: SPIN and the
    // spin-again button are both centred, with COLLECT and the video button side by side.
    // SetButton has to keep the groups from showing together.
    ButtonTouchEffect* rotate = Labeled("RotateButton", content, "Textures/ui/btn_green", {0, -470}, {460, 150}, "SPIN");
    ButtonTouchEffect* collect =
        Labeled("ColletTextButton", content, "Textures/ui/btn_green", {-215, -470}, {380, 150}, "COLLECT");
    ButtonTouchEffect* watch =
        Labeled("WatchAdButton", content, "Textures/ui/btn_orange", {215, -470}, {380, 150}, "");
    UiBuild::Picture("VideoIcon", &watch->gameObject(), "Textures/icons/watch_ad", {-110, 4}, {90, 90})->raycastTarget =
        false;
    Text* rate = UiBuild::Label("RateText", &watch->gameObject(), "x2", {40, 6}, {200, 100},
                                TextStyles::ButtonLabel.Sized(64));
    ButtonTouchEffect* again =
        Labeled("SpinAgainButton", content, "Textures/ui/btn_orange", {0, -470}, {560, 150}, "");
    UiBuild::Picture("VideoIcon", &again->gameObject(), "Textures/icons/watch_ad", {-210, 4}, {90, 90})->raycastTarget =
        false;
    Text* againText = UiBuild::Label("SpinAgainText", &again->gameObject(), "", {50, 6}, {420, 100},
                                     TextStyles::ButtonLabel.Sized(50));
    // These two buttons carry a video icon and a text of their own, so the label made by
    // CreateLabeled is switched off.
    if (GameObject* label = again->gameObject().Find("Label")) label->SetActive(false);
    if (GameObject* label = watch->gameObject().Find("Label")) label->SetActive(false);
    ButtonTouchEffect* close = ButtonTouchEffect::CreateCloseButton("CloseButton", content, kDialogSize);

    panel->m_Content = content;
    panel->RotateObj = &wheel->gameObject();
    panel->CenterImage = &hub->gameObject();
    panel->m_Stand = &stand->gameObject();
    panel->PlateNeedle = needleComp;
    panel->SuccessPan = success;
    panel->SuccessImage = successImage;
    panel->SuccessText = successText;
    panel->RateText = rate;
    panel->SpinAgainText = againText;
    panel->RotateButton = rotate;
    panel->ColletTextButton = collect;
    panel->WatchAdButton = watch;
    panel->SpinAgainButton = again;
    panel->CloseButton = close;
    return root;
}

/// The active hint button of a kind in the scene, if any.
PropButton* FindPropButton(PropType type) {
    // Searches every root of the world, so AddReward calls it only when a flight is wanted inside
    // a level. A null result means the prop is credited without a flight.
    for (GameObject* root : World::Get().Roots())
        for (PropButton* button : root->GetComponentsInChildren<PropButton>(false))
            if (button->Name == type && button->gameObject().activeInHierarchy()) return button;
    return nullptr;
}

} // namespace

// ---- TurntableNeedle ----

void TurntableNeedle::Tick() {
    // Ticks can follow each other faster than the 0.12 second punch lasts. The running punch is
    // killed and the rotation set to 0 first; otherwise each new punch would start from a tilted
    // needle and the tilt could stay.
    AudioModule::Instance().PlayAudioEffect(TurnTablePanel::kTickSound);
    DoKill(&transform());
    transform().localRotation = 0;
    DoPunchRotation(transform(), 14.f, 0.12f, 2);
}

// ---- TurntableItem ----

void TurntableItem::Show(const TurntableItemData& data, bool showMoney) {
    // Both arguments are kept because CollectTextClick reads them later to decide whether the slot
    // should pulse again.
    m_TurntableItemData = data;
    m_ShowMoney = showMoney;
    const auto [picture, scale] = TurnTablePanel::PictureOf(data.type);
    if (Image* icon = IconImage.Get()) {
        icon->SetSpritePath(data.type == TurntableType::Money && showMoney ? std::string("Textures/icons/money")
                                                                            : std::string("Textures/reward/") + picture);
        // The scale from PictureOf is held between 0.8 and 1.2 here so that icons fit their slot:
        // 1.5 gives 120 by 120 and 0.5 gives 80 by 80. The result page uses the scale unclamped.
        icon->transform().sizeDelta = Vec2{100, 100} * std::min(1.2f, std::max(0.8f, scale));
    }
    std::string text = "+" + std::to_string(data.count);
    if (data.type == TurntableType::Money) text = showMoney ? "+$" + std::to_string(data.count) : "+500";
    if (Text* t = CountText.Get()) t->SetText(text);
    PlayMoneyAnim(data.type == TurntableType::Money && showMoney);
}

void TurntableItem::PlayMoneyAnim(bool play) {
    m_Playing = play;
    // Update stops touching the scale once m_Playing is false, so without this reset the slot
    // would stay at whatever size the pulse had reached.
    if (!play) transform().localScale = {1, 1, 1};
}

// Pulses the slot's scale between 0.94 and 1.06, about once every 1.26 seconds (2 pi / 5). The
// phase is kept across stops, so a restarted pulse carries on from where it was.
void TurntableItem::Update() {
    if (!m_Playing) return;
    m_Phase += Time::deltaTime();
    const float s = 1.f + 0.06f * std::sin(m_Phase * 5.f);
    transform().localScale = {s, s, 1};
}

// ---- TurnTablePanel ----

std::array<TurntableItemData, 8> TurnTablePanel::DefaultItems() {
    // The order must match the values of TurntableType, because the position in this table is the
    // wheel slot: SelectIndex 4 reads Hint2 from here and turns the wheel to the view with index
    // 4. The last number is the multiplier applied after a video.
    return {{{TurntableType::Rocket1, 1, 2},
             {TurntableType::Coins100, 100, 2},
             {TurntableType::Money, 1, 2},
             {TurntableType::Coins50, 50, 2},
             {TurntableType::Hint2, 2, 2},
             {TurntableType::PhysicalStrength1, 1, 2},
             {TurntableType::Hint1, 1, 2},
             {TurntableType::Bullseye1, 1, 2}}};
}

// Both coin prizes share one picture, as do both hint prizes. The final return only serves a value
// outside the enum.
std::pair<const char*, float> TurnTablePanel::PictureOf(TurntableType type) {
    switch (type) {
    case TurntableType::Rocket1: return {"ad_result_huojian", 1.5f};
    case TurntableType::Coins100:
    case TurntableType::Coins50: return {"ad_result_jinbi", 0.5f};
    case TurntableType::Money: return {"ad_result_jinbi", 1.5f};
    case TurntableType::Hint2:
    case TurntableType::Hint1: return {"ad_result_light", 1.5f};
    case TurntableType::PhysicalStrength1: return {"turntable_xin", 1.2f};
    case TurntableType::Bullseye1: return {"ad_result_bazi", 1.5f};
    }
    return {"ad_result_jinbi", 1.f};
}

void TurnTablePanel::RegisterPrefab() {
    // The check makes repeated calls harmless to the registry: BuildPanel is registered only when
    // the path has no template yet.
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

// Fills the slots from the table, connects the buttons and puts the dialog in its first state,
// with SPIN as the only action button and the result page hidden.
void TurnTablePanel::Start() {
    TurntableList = DefaultItems();
    const bool cash = PlayerDataModule::IsCashAvailable();
    for (int i = 0; i < 8; ++i)
        if (TurntableItem* item = m_ItemViews[i].Get()) item->Show(TurntableList[i], cash);
    // The listeners hold a Ref and look the panel up on each click, so a click that arrives when
    // the panel is gone does nothing.
    Ref<TurnTablePanel> self = this;
    auto bind = [self](const Ref<ButtonTouchEffect>& button, void (TurnTablePanel::*method)()) {
        if (ButtonTouchEffect* b = button.Get())
            b->AddListener([self, method] {
                if (TurnTablePanel* p = self.Get()) (p->*method)();
            });
    };
    bind(RotateButton, &TurnTablePanel::StartRotate);
    bind(WatchAdButton, &TurnTablePanel::DoubledClick);
    bind(ColletTextButton, &TurnTablePanel::CollectTextClick);
    bind(SpinAgainButton, &TurnTablePanel::SpinAgainClick);
    bind(CloseButton, &TurnTablePanel::CloseClick);
    SetButton(WatchAdButton, false);
    SetButton(ColletTextButton, false);
    SetButton(SpinAgainButton, false);
    SetButton(RotateButton, true);
    if (GameObject* success = SuccessPan.Get()) {
        // ShowSuccessUI grows the page to 1, so it has to start from 0 for the opening animation
        // to be seen.
        success->transform().localScale = {0, 0, 1};
        success->SetActive(false);
    }
}

void TurnTablePanel::SetButton(const Ref<ButtonTouchEffect>& button, bool shown) {
    if (ButtonTouchEffect* b = button.Get()) b->gameObject().SetActive(shown);
}

void TurnTablePanel::StopMoneyAnim() {
    if (TurntableItem* money = TurntableMoneyItem.Get()) money->PlayMoneyAnim(false);
}

// Starts one spin, for the first click and for a bought spin alike. It refuses while the wheel
// turns, while a result is still waiting in m_ItemData, or once the dialog is closing.
void TurnTablePanel::StartRotate() {
    if (CurPlateState == PlateState::Rotate || m_ItemData || m_Closing) return;
    StopMoneyAnim();
    if (ButtonTouchEffect* rotate = RotateButton.Get()) rotate->ControllerBtnEnable(false);
    EventManager& bus = EventManager::Instance();
    // The counter still holds its full value only on the first spin. SpinAgainClick lowers it
    // before calling here, so a spin bought with a video costs no token.
    if (m_SpinAgainCount == SpinAgainAllCount) {
        // The lucky plate button spends the token; opened without one on screen, the spin spends it here.
        if (bus.HasEvent(EventName::GAME_TRUNTABLE_SPIN)) bus.TriggerEvent(EventName::GAME_TRUNTABLE_SPIN);
        else PlayerDataModule::Instance().UseLuckyPlate();
    }
    // The prize is fixed here, before anything moves. The animation only leads to it, which is
    // what lets SettlePendingSpin settle a spin that is cut short.
    SelectIndex = RewardUtil::GetTurntableRewardIndex();
    Log::Info("lucky spin slot " + std::to_string(SelectIndex));
    const float centre = -kSlotDegrees * static_cast<float>(SelectIndex);
    // The stop angle varies so that the wheel does not always rest on the slot's centre. A slot
    // reaches 22.5 degrees to each side, so 17.5 leaves 5 degrees to the edge: slot 3 is centred
    // at -135 and stops between -152.5 and -117.5.
    Angle = Random::Range(centre - 17.5f, centre + 17.5f);
    CurPlateState = PlateState::Rotate;
    if (TurntableNeedle* needle = PlateNeedle.Get()) needle->IsCanAudio = true;
    const int turns = Random::Range(4, 8);
    if (GameObject* wheel = RotateObj.Get()) {
        RectTransform& rt = wheel->transform();
        // The targets below are absolute angles, so the whole turns of an earlier spin are dropped
        // first. A wheel left at -1575 becomes -135; otherwise a following spin of 4 turns, to
        // -1440, would begin by running backwards.
        rt.localRotation = std::fmod(rt.localRotation, 360.f);
        // Update compares against this angle, so it must follow the reduction above, or the jump
        // could count as a slot edge and tick.
        m_LastTickAngle = rt.localRotation;
        Ref<TurnTablePanel> self = this;
        auto seq = Tweens::Sequence();
        // The first part gathers speed up to the full turns and the second slows down onto Angle,
        // 3.5 seconds together. The easings meet at their fast ends, so the wheel does not pause
        // between them.
        seq->Append(DoLocalRotate(rt, -360.f * static_cast<float>(turns), kSpeedUpSeconds)->SetEase(Ease::InQuint));
        seq->Append(DoLocalRotate(rt, Angle - 360.f * static_cast<float>(turns), kSlowDownSeconds)
                        ->SetEase(Ease::OutQuint));
        seq->AppendCallback([self] {
            if (TurnTablePanel* p = self.Get()) p->OnRotateFinish();
        });
        seq->SetLink(gameObject().Life());
    } else {
        // Without a wheel there is nothing to animate, so the result shows at once.
        OnRotateFinish();
    }
    PlayerDataModule& player = PlayerDataModule::Instance();
    // Runs for every spin that starts, bought ones included.
    player.UpdateTask(TaskType::DailyTaskLuckyPanel);
    player.UpdateTask(TaskType::WeekTaskLuckyPanel);
}

void TurnTablePanel::Update() {
    TurntableNeedle* needle = PlateNeedle.Get();
    GameObject* wheel = RotateObj.Get();
    // IsCanAudio is set only from StartRotate to OnRotateFinish, so a resting wheel never ticks.
    if (!needle || !wheel || !needle->IsCanAudio) return;
    // One tick per slot edge passing the needle (edges at 22.5 + 45k degrees).
    const float now = wheel->transform().localRotation;
    // Numbers the slot sector under the needle. At -22 degrees it gives 0 and at -23 it gives -1,
    // so passing -22.5 ticks. A frame that crosses several edges still ticks once, as only a
    // change of number is tested.
    auto edge = [](float a) { return static_cast<int>(std::floor((a + 22.5f) / kSlotDegrees)); };
    if (edge(now) != edge(m_LastTickAngle)) needle->Tick();
    m_LastTickAngle = now;
}

void TurnTablePanel::OnRotateFinish() {
    StopMoneyAnim();
    CurPlateState = PlateState::End;
    if (TurntableNeedle* needle = PlateNeedle.Get()) needle->IsCanAudio = false;
    // An index outside the table leaves m_ItemData empty, and ShowSuccessUI then returns without
    // opening the result page.
    if (SelectIndex >= 0 && SelectIndex < 8) m_ItemData = TurntableList[SelectIndex];
    ShowSuccessUI();
}

// Shows the count, multiplied by the rate once m_IsRate is set: 100 coins read +100 and, after the
// video, +200. AddReward computes its amount with the same formula, so the two must change
// together.
void TurnTablePanel::ShowAmount() {
    if (!m_ItemData) return;
    const int amount = m_ItemData->count * (m_IsRate ? m_ItemData->rate : 1);
    if (Text* text = SuccessText.Get()) text->SetText("+" + std::to_string(amount));
}

// Swaps the wheel for the result page: the wheel, hub and stand shrink to 0 while the page is
// switched on and grows. CollectTextClick reverses this when another spin can be bought.
void TurnTablePanel::ShowSuccessUI() {
    if (!m_ItemData) return;
    SetButton(ColletTextButton, true);
    SetButton(WatchAdButton, true);
    SetButton(RotateButton, false);
    if (Text* rate = RateText.Get()) rate->SetText("x" + std::to_string(m_ItemData->rate));
    AudioModule::Instance().PlayAudioEffect(kRewardSound);
    ShowAmount();
    if (Text* text = SuccessText.Get())
        if (auto* group = text->gameObject().GetComponent<CanvasGroup>()) group->alpha = 1;
    if (Image* image = SuccessImage.Get()) {
        const auto [picture, scale] = PictureOf(m_ItemData->type);
        image->SetSpritePath(std::string("Textures/reward/") + picture);
        // The size is set back to the sprite's own before scaling, so the factor is not applied on
        // top of the size left by an earlier spin.
        if (image->sprite) image->SetNativeSize();
        image->transform().sizeDelta = image->transform().sizeDelta * scale;
    }
    for (GameObject* o : {RotateObj.Get(), CenterImage.Get(), m_Stand.Get()})
        if (o) DoScale(o->transform(), 0.f, 0.4f);
    if (GameObject* success = SuccessPan.Get()) {
        success->SetActive(true);
        DoScale(success->transform(), 1.f, 0.4f)->SetEase(Ease::OutBack);
    }
}

// Offers the multiplier once per result; the m_IsRate check ignores further clicks while the
// amount is being animated.
void TurnTablePanel::DoubledClick() {
    if (!m_ItemData || m_IsRate) return;
    if (!Services::Ads().IsRewardAdReady() || !GameManager::Instance()) {
        MessagePanel::Show(kVideoNotReady);
        return;
    }
    Ref<TurnTablePanel> self = this;
    GameManager::Instance()->ShowVideo(
        [self] {
            TurnTablePanel* p = self.Get();
            // The dialog may have closed or the result been collected while the video ran, so
            // everything is checked again before the reward changes.
            if (!p || p->m_Closing || !p->m_ItemData || p->m_IsRate) return;
            // Set before the animation, so that collecting or closing during it already pays the
            // multiplied amount.
            p->m_IsRate = true;
            Text* text = p->SuccessText.Get();
            auto* group = text ? text->gameObject().GetComponent<CanvasGroup>() : nullptr;
            auto seq = Tweens::Sequence();
            if (group) seq->Append(DoFade(*group, 0.f, 0.4f));
            // The text changes while it is faded out. It is then set to double size and shrinks
            // back to 1 as it reappears.
            seq->AppendCallback([self] {
                TurnTablePanel* q = self.Get();
                if (!q) return;
                AudioModule::Instance().PlayAudioEffect(kRewardSound);
                q->ShowAmount();
                if (Text* t = q->SuccessText.Get()) t->transform().localScale = {2, 2, 1};
            });
            if (group) seq->Append(DoFade(*group, 1.f, 0.1f));
            if (text) seq->Append(DoScale(text->transform(), 1.f, 0.4f)->SetEase(Ease::InOutBack));
            seq->AppendInterval(0.8f);
            // Collects without a further click about 1.7 seconds after the video (0.4 + 0.1 + 0.4
            // + 0.8). The player may have pressed COLLECT by then, hence the test of m_ItemData.
            seq->AppendCallback([self] {
                if (TurnTablePanel* q = self.Get(); q && q->m_ItemData) q->CollectTextClick();
            });
            seq->SetLink(p->gameObject().Life());
        },
        kVideoPlacement);
}

// Takes the waiting result out and credits it according to its type. With m_ItemData empty it does
// nothing, so the closing methods can call it without asking whether a result was already
// collected.
void TurnTablePanel::AddReward(bool animate) {
    if (!m_ItemData) return;
    const TurntableItemData item = *m_ItemData;
    // Cleared first: whatever the payment below triggers, this result is never paid again.
    m_ItemData.reset();
    // Must be computed before m_IsRate is cleared for the next spin.
    const int amount = item.count * (m_IsRate ? item.rate : 1);
    m_IsRate = false;
    PlayerDataModule& player = PlayerDataModule::Instance();
    EventManager& bus = EventManager::Instance();
    const bool inLevel = GameSceneManager::Instance().GetCurrentSceneName() == "CrossGame";
    // The flight to the button is an extra: AddProp runs with or without it. No button is looked
    // for outside a level or when animate is false.
    auto hint = [&](PropType type) {
        PropButton* button = animate && inLevel ? FindPropButton(type) : nullptr;
        if (button) button->StartAddAnimation({0, 0, 0}, amount, nullptr, true);
        PropController::Instance().AddProp(type, amount, true);
    };
    switch (item.type) {
    case TurntableType::Coins100:
    case TurntableType::Coins50:
        // With a listener present the amount travels in the event and the money is not touched
        // here. Otherwise, or when animate is false, it is added directly, so the coins do not
        // depend on someone listening.
        if (animate && bus.HasEvent(EventName::UI_EVENT_COIN_ANIMATION)) {
            const Image* image = SuccessImage.Get();
            const Vec2 from = image ? image->transform().position() : Vec2{};
            bus.TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, AddCoinInfo({from.x, from.y, 0}, amount));
        } else {
            player.UpdateMoney(amount, true);
        }
        break;
    case TurntableType::PhysicalStrength1: player.AddLifeNum(amount, true); break;
    case TurntableType::Rocket1: hint(PropType::RocketHint); break;
    case TurntableType::Hint1:
    case TurntableType::Hint2: hint(PropType::RandomHint); break;
    case TurntableType::Bullseye1: hint(PropType::CustomHint); break;
    case TurntableType::Money: break;
    }
}

// Pays the result, then either closes the dialog, when no bought spins remain, or returns to the
// wheel with the spin-again button. The button's text shows the spins left: 2/2 after the first
// spin, 1/2 after the second.
void TurnTablePanel::CollectTextClick() {
    if (!m_ItemData || m_Closing) return;
    AddReward(true);
    if (m_SpinAgainCount <= 0) {
        CloseClick();
        return;
    }
    CurPlateState = PlateState::None;
    SetButton(SpinAgainButton, true);
    if (Text* text = SpinAgainText.Get())
        text->SetText("SPIN AGAIN(" + std::to_string(m_SpinAgainCount) + "/" + std::to_string(SpinAgainAllCount) + ")");
    SetButton(WatchAdButton, false);
    SetButton(ColletTextButton, false);
    SetButton(RotateButton, false);
    for (GameObject* o : {RotateObj.Get(), CenterImage.Get(), m_Stand.Get()})
        if (o) DoScale(o->transform(), 1.f, 0.3f);
    if (GameObject* success = SuccessPan.Get()) {
        Ref<GameObject> pan = success;
        // The page is switched off only after shrinking, since hiding it at once would cut the
        // animation.
        DoScale(success->transform(), 0.f, 0.3f)->OnComplete([pan] {
            if (GameObject* s = pan.Get()) s->SetActive(false);
        });
    }
    // StartRotate and OnRotateFinish stop the pulse, so it is restarted here, and only if the slot
    // shows cash.
    if (TurntableItem* money = TurntableMoneyItem.Get())
        money->PlayMoneyAnim(money->m_TurntableItemData.type == TurntableType::Money && money->m_ShowMoney);
}

// Buys one more spin with a video. The checks run before the video and again in its callback,
// because the state can change while it plays.
void TurnTablePanel::SpinAgainClick() {
    if (m_SpinAgainCount <= 0 || m_ItemData || CurPlateState == PlateState::Rotate) return;
    if (!Services::Ads().IsRewardAdReady() || !GameManager::Instance()) {
        MessagePanel::Show(kVideoNotReady);
        return;
    }
    Ref<TurnTablePanel> self = this;
    GameManager::Instance()->ShowVideo(
        [self] {
            TurnTablePanel* p = self.Get();
            if (!p || p->m_Closing || p->m_ItemData || p->CurPlateState == PlateState::Rotate ||
                p->m_SpinAgainCount <= 0)
                return;
            p->m_IsRate = false;
            // Has to come before StartRotate, which takes a full counter as the sign of a spin
            // that costs a token.
            --p->m_SpinAgainCount;
            p->SetButton(p->SpinAgainButton, false);
            p->StartRotate();
        },
        kVideoPlacement);
}

// Turns a spin in progress into a waiting result by using the slot drawn in StartRotate. Setting
// the state to End makes a second call do nothing, which matters because CloseClick, OnClose and
// OnDestroy each call it.
void TurnTablePanel::SettlePendingSpin() {
    if (CurPlateState == PlateState::Rotate && SelectIndex >= 0 && SelectIndex < 8 && !m_ItemData) {
        m_ItemData = TurntableList[SelectIndex];
        CurPlateState = PlateState::End;
    }
}

void TurnTablePanel::CloseClick() {
    if (m_Closing) return;
    StopMoneyAnim();
    // The order matters: a spin in progress must become a result before AddReward can pay it, and
    // both happen before the dialog is asked to close.
    SettlePendingSpin();
    AddReward(true);
    UIManager::Instance().CloseUI(kPath);
}

void TurnTablePanel::OnClose(const SequencePtr& /*sequence*/) {
    // The back key and scene switches close without CloseClick: the result is still paid.
    m_Closing = true;
    SettlePendingSpin();
    AddReward(true);
}

void TurnTablePanel::OnDestroy() {
    SettlePendingSpin();
    // Catches a panel destroyed with a result still waiting. It pays without flights, and only if
    // CheckInstance confirms the player data.
    if (m_ItemData && PlayerDataModule::CheckInstance()) AddReward(false);
}

void TurnTablePanel::OnCloseOver() { EventManager::Instance().TriggerEvent(EventName::GAME_TRUNTABLE_CLOSE); }

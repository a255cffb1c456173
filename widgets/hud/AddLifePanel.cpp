/*
 * Builds the refill dialog in code and gives lives for coins or a watched video. Both routes
 * switch the buy buttons off before going ahead and end in AddLives, which grants the lives, asks
 * for the heart flight if a display listens, and closes the dialog. A video that is not shown or
 * not rewarded switches the buttons on again. Callbacks hold a Ref to the panel, since a video can
 * outlast it.
 */
#include "widgets/hud/AddLifePanel.h"

#include "core/Palette.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/MessagePanel.h"
#include "core/services/Services.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "data/PlayerDataModule.h"
#include "data/TaskType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/TurningLight.h"

using namespace eng;

namespace {

/// The lives of a refill: the energy tasks count once per life, and the count refreshes only when told to.
void GrantLives(bool refresh) {
    PlayerDataModule& player = PlayerDataModule::Instance();
    // One task step per life, so a refill of 2 makes two daily and two weekly updates.
    for (int i = 0; i < AddLifePanel::kAddLifeNum; ++i) {
        player.UpdateTask(TaskType::DailyTaskEnergy);
        player.UpdateTask(TaskType::WeekTaskEnergy);
    }
    player.AddLifeNum(AddLifePanel::kAddLifeNum, refresh);
}

// Builds the hierarchy and hands its parts to the panel's fields. The life number and cost labels
// stay empty until Start fills them from the constants.
GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("AddLifePanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<AddLifePanel>();
    panel->UiType = UIType::Dailog;
    panel->ShowType = PanelShowType::Largen;
    panel->EscapeType = WindowEscapeType::Close;

    // Dims the screen and takes every tap that misses the dialog.
    UiBuild::DialogParts dialog = UiBuild::Dialog(root, {0, 20}, {860, 1000}, "Textures/ui/ribbon_red", "MORE LIVES", Palette::RibbonRedOutline);
    GameObject* content = dialog.content;

    ButtonTouchEffect* close = ButtonTouchEffect::CreatePicture("m_CloseBtn", content, "Textures/ui/btn_round_close", {392, 446}, {120, 120});

    Image* light = UiBuild::Picture("m_LightRect", content, "Textures/ui/light_rays", {0, 170}, {600, 600});
    // Decoration must not take taps; the same holds for the heart and the icons on the buttons.
    light->raycastTarget = false;
    Image* heart = UiBuild::Picture("m_LifeIconRect", content, "Textures/icons/heart_red", {0, 170}, {260, 260});
    heart->raycastTarget = false;

    Text* add = UiBuild::Label("m_AddLifeNumText", content, "", {150, 70}, {200, 120}, 100);
    add->wrap = false;
    add->outlineColor = Color::FromBytes(150, 20, 40);
    add->outlineWidth = 6;
    add->shadowColor = Palette::DeepShadow;

    Text* tip = UiBuild::Label("Tip", content, "Refill your lives and keep playing!", {0, -140}, {720, 80}, 42,
                               Palette::Ink);
    tip->bestFit = true;
    tip->minSize = 24;

    ButtonTouchEffect* coins = ButtonTouchEffect::CreatePicture("m_UseCoinsBtn", content, "Textures/ui/btn_green", {-190, -320}, {340, 150});
    UiBuild::Picture("Coin", &coins->gameObject(), "Textures/icons/coin", {-92, 6}, {78, 78})->raycastTarget = false;
    Text* cost = UiBuild::Label("m_AddLifeCostText", &coins->gameObject(), "", {34, 6}, {170, 90}, TextStyles::ButtonLabel.Sized(58));

    ButtonTouchEffect* video = ButtonTouchEffect::CreatePicture("m_WatchVideoBtn", content, "Textures/ui/btn_orange", {190, -320}, {340, 150});
    UiBuild::Picture("Video", &video->gameObject(), "Textures/icons/watch_ad", {-92, 6}, {88, 88})->raycastTarget = false;
    UiBuild::Label("Label", &video->gameObject(), "FREE", {34, 6}, {170, 90}, TextStyles::ButtonLabel.Sized(58));

    panel->m_Content = content;
    panel->m_AddLifeNumText = add;
    panel->m_AddLifeCostText = cost;
    panel->m_LifeIconRect = &heart->gameObject();
    panel->m_LightRect = &light->gameObject();
    light->gameObject().AddComponent<TurningLight>()->turnSpeed = AddLifePanel::kLightTurnSpeed;
    panel->m_CloseBtn = close;
    panel->m_UseCoinsBtn = coins;
    panel->m_WatchVideoBtn = video;
    return root;
}

} // namespace

void AddLifePanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

void AddLifePanel::Start() {
    Ref<AddLifePanel> self = this;
    // Wraps a member function in a listener that looks the panel up again at each tap and does
    // nothing once it is gone. A missing button is skipped.
    auto bind = [&self](const Ref<ButtonTouchEffect>& button, void (AddLifePanel::*action)()) {
        if (ButtonTouchEffect* b = button.Get())
            b->AddListener([self, action] {
                if (AddLifePanel* p = self.Get()) (p->*action)();
            });
    };
    bind(m_CloseBtn, &AddLifePanel::OnCloseClick);
    bind(m_UseCoinsBtn, &AddLifePanel::OnUseCoinsClick);
    bind(m_WatchVideoBtn, &AddLifePanel::OnWatchVideoClick);
    if (Text* t = m_AddLifeNumText.Get()) t->SetText(std::string(1, '+').append(std::to_string(kAddLifeNum)));
    if (Text* t = m_AddLifeCostText.Get()) t->SetText(std::to_string(kAddLifeCost));
}

void AddLifePanel::SetBuyButtonsEnabled(bool enabled) {
    if (ButtonTouchEffect* b = m_UseCoinsBtn.Get()) b->ControllerBtnEnable(enabled);
    if (ButtonTouchEffect* b = m_WatchVideoBtn.Get()) b->ControllerBtnEnable(enabled);
}

void AddLifePanel::OnUseCoinsClick() {
    PlayerDataModule& player = PlayerDataModule::Instance();
    if (!player.IsMoneyEnough(kAddLifeCost)) {
        MessagePanel::Show(kNotEnoughGold);
        return;
    }
    SetBuyButtonsEnabled(false);
    // Paid before AddLives, because that call ends by closing the dialog.
    player.UpdateMoney(-kAddLifeCost, true);
    AddLives();
}

void AddLifePanel::OnWatchVideoClick() {
    if (!Services::Ads().IsRewardAdReady()) {
        MessagePanel::Show(kVideoNotReady);
        return;
    }
    // Off before the video is asked for: an answer arriving during ShowVideo may switch them on
    // again, and switching off afterwards would undo that.
    SetBuyButtonsEnabled(false);
    Ref<AddLifePanel> self = this;
    const bool shown = Services::Ads().ShowVideo(
        kVideoPlacement, [self](bool rewarded) {
            if (AddLifePanel* panel = self.Get()) panel->OnVideoResult(rewarded);
            // The dialog went away while the video played (a scene switch): the lives were still earned.
            else if (rewarded) GrantLives(true);
        });
    // No ad service to answer: the handler will never run, so the buttons must not stay off.
    if (!shown) SetBuyButtonsEnabled(true);
}

void AddLifePanel::OnVideoResult(bool rewarded) {
    // An unrewarded video leaves the dialog open for another try or for paying with coins.
    if (rewarded) AddLives();
    else SetBuyButtonsEnabled(true);
}

void AddLifePanel::OnCloseClick() { UIManager::Instance().CloseUI(this); }

void AddLifePanel::AddLives() {
    if (m_LivesAdded) return;
    // Set before anything is granted, so a second reward report, even one arriving during the
    // calls below, adds nothing.
    m_LivesAdded = true;
    EventManager& bus = EventManager::Instance();
    // Without a lives display nothing would refresh the count when the hearts land.
    const bool flies = bus.HasEvent(EventName::LIFE_ADD_ANI);
    // When hearts will fly, the lives are stored now but the count is not refreshed; the display
    // does that when the second heart lands, 0.6 seconds later. A LifeNumButton listens from Awake
    // until it is destroyed, so a hidden one counts as a listener too.
    GrantLives(!flies);
    // Raised before the dialog closes, since the flight starts from the position of the dialog's
    // heart.
    if (flies) bus.TriggerEvent(EventName::LIFE_ADD_ANI, Ref<GameObject>(m_LifeIconRect));
    UIManager::Instance().CloseUI(this);
}

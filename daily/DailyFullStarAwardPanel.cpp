/*
 * Builds the award dialog for a perfect daily puzzle as a prefab and pays its lives and coins on a
 * tap. RegisterPrefab ties BuildPanel to kPath, and BuildPanel fills the panel's references, which
 * have to be set before Start attaches the button listener. A tap leads to ReceiveClick, which
 * credits the rewards and starts CloseLater; once the dialog is gone, OnCloseOver hands control
 * back to whoever opened it. The amounts shown and paid come from the same constants.
 */
#include "daily/DailyFullStarAwardPanel.h"

#include <string>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/hud/MoneyButton.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/TurningLight.h"

using namespace eng;

namespace {

constexpr float kLightTurnSpeed = 30.f;

// Wrapping is off so that an amount such as "+200" stays on one line in its 240-wide box.
Text* Amount(const std::string& name, GameObject* parent, const std::string& text, Vec2 pos, Color outline) {
    Text* t = UiBuild::Label(name, parent, text, pos, {240, 110}, 76);
    t->wrap = false;
    t->outlineColor = outline;
    t->outlineWidth = 5;
    t->shadowColor = Color{0, 0, 0, 0.4f};
    return t;
}

GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("DailyFullStarAwardPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<DailyFullStarAwardPanel>();
    panel->UiType = UIType::Dailog;
    panel->ShowType = PanelShowType::Largen;
    // Receiving is the only way out, so the award cannot be dismissed unpaid.
    panel->EscapeType = WindowEscapeType::None;

    UiBuild::DialogParts dialog = UiBuild::Dialog(root, {0, 10}, {860, 980}, "Textures/ui/ribbon_gold", "PERFECT!", Color::FromBytes(140, 80, 10));
    GameObject* content = dialog.content;

    Image* light = UiBuild::Picture("m_LightRect", content, "Textures/ui/light_rays", {0, 260}, {560, 560});
    light->raycastTarget = false;
    const Vec2 stars[3] = {{-170, 250}, {0, 290}, {170, 250}};
    // The middle star is larger (170 against 140) and sits 40 higher, while the outer two tilt by
    // 12 in opposite directions, forming an arc.
    for (int i = 0; i < 3; ++i) {
        Image* star = UiBuild::Picture("Star" + std::to_string(i + 1), content, "Textures/icons/star_full", stars[i],
                                       i == 1 ? Vec2{170, 170} : Vec2{140, 140});
        star->raycastTarget = false;
        star->transform().localRotation = i == 0 ? 12.f : (i == 2 ? -12.f : 0.f);
    }

    Text* tip = UiBuild::Label("Tip", content, "You solved today's puzzle with 3 stars!", {0, 100}, {720, 80}, 40,
                               Color::FromBytes(92, 62, 140));
    tip->bestFit = true;
    tip->minSize = 24;

    Image* inset = UiBuild::Picture("Rewards", content, "Textures/ui/panel_inset", {0, -80}, {700, 200});
    inset->raycastTarget = false;
    Image* heart = UiBuild::Picture("LifeIcon", &inset->gameObject(), "Textures/icons/heart_red", {-250, 0}, {120, 120});
    heart->raycastTarget = false;
    // Built from kLives, the value ReceiveClick pays, so the label reads "+5" and follows a change
    // of the constant.
    Amount("LifeText", &inset->gameObject(), std::string(1, '+').append(std::to_string(DailyFullStarAwardPanel::kLives)), {-120, 0},
           Color::FromBytes(150, 20, 40));
    Image* coin = UiBuild::Picture("CoinIcon", &inset->gameObject(), "Textures/icons/coin", {50, 0}, {120, 120});
    coin->raycastTarget = false;
    Amount("CoinText", &inset->gameObject(), std::string(1, '+').append(std::to_string(DailyFullStarAwardPanel::kCoins)), {215, 0},
           Color::FromBytes(160, 90, 10));

    auto* receive = ButtonTouchEffect::CreatePicture("ReceiveBtn", content, "Textures/ui/btn_green", {0, -310}, {460, 150});
    Text* label = UiBuild::Label("Label", &receive->gameObject(), "RECEIVE", {0, 6}, {400, 100}, 60);
    label->wrap = false;
    label->outlineColor = Color{0, 0, 0, 0.35f};
    label->outlineWidth = 3;

    // ReceiveClick takes the flight origins from these icons, and Start needs ReceiveBtn to make
    // the dialog respond.
    panel->m_Content = content;
    panel->ReceiveBtn = receive;
    panel->LifeIcon = &heart->gameObject();
    panel->CoinIcon = &coin->gameObject();
    panel->m_LightRect = &light->gameObject();
    light->gameObject().AddComponent<TurningLight>()->turnSpeed = kLightTurnSpeed;
    return root;
}

} // namespace

void DailyFullStarAwardPanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

void DailyFullStarAwardPanel::OnResiterCallback(const CallbackList& Callbacks) {
    // Further callbacks are ignored, and an empty list leaves CloseCallBack as it was.
    if (!Callbacks.empty()) CloseCallBack = Callbacks.front();
}

void DailyFullStarAwardPanel::Start() {
    // The listener holds a Ref and checks it on each tap, so a tap that arrives after the panel is
    // destroyed does nothing.
    Ref<DailyFullStarAwardPanel> self = this;
    if (ButtonTouchEffect* b = ReceiveBtn.Get())
        b->AddListener([self] {
            if (DailyFullStarAwardPanel* p = self.Get()) p->ReceiveClick();
        });
    AnalyticsManager::Instance().SendEvent("Daily_FullStar_Reward");
}

void DailyFullStarAwardPanel::ReceiveClick() {
    // The flag is set before anything is paid, so a second tap during the 0.2 s before closing
    // cannot pay again.
    if (m_Received) return;
    m_Received = true;
    if (ButtonTouchEffect* b = ReceiveBtn.Get()) b->ControllerBtnEnable(false);
    EventManager& bus = EventManager::Instance();
    // Without a lives display nothing would refresh the count when the hearts land.
    const bool flies = bus.HasEvent(EventName::LIFE_ADD_ANI);
    // The second argument is the inverse of flies: with a listener for the animation it is false
    // and the event follows, otherwise it is true and no event is sent.
    PlayerDataModule::Instance().AddLifeNum(kLives, !flies);
    if (flies) bus.TriggerEvent(EventName::LIFE_ADD_ANI, Ref<GameObject>(LifeIcon));
    const GameObject* coin = CoinIcon.Get();
    // If the icon is gone, the coins start from the panel's own position, so payment never depends
    // on the icon.
    const Vec2 from = coin ? coin->transform().position() : transform().position();
    MoneyButton::PayCoins({from.x, from.y, 0}, kCoins);
    StartRoutine(CloseLater());
}

Routine DailyFullStarAwardPanel::CloseLater() {
    co_await Seconds{kCloseDelay};
    // The manager is checked after the wait because it may have been torn down in the meantime.
    if (UIManager::CheckInstance()) UIManager::Instance().CloseUI(kPath);
}

void DailyFullStarAwardPanel::OnCloseOver() {
    // Calling an empty std::function throws, and the dialog may have been opened without a
    // callback.
    if (CloseCallBack) CloseCallBack();
}

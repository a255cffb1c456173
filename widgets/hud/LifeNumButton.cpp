/*
 * Shows the life count and countdown and flies hearts between its icon and other places on screen,
 * driven by four bus events. Create builds the objects, fills the fields and draws once; Awake
 * subscribes and OnDestroy unsubscribes. Flights convert world positions into the coordinates of
 * m_LifeAniParent, tween heart copies there and destroy them on arrival. The last arrival also
 * raises an event: a count refresh for bought lives, LIFE_USE_ANI_OVER for a spent one.
 */
#include "widgets/hud/LifeNumButton.h"

#include "core/Palette.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "data/LifeNumGrower.h"
#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/hud/AddLifePanel.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {
constexpr const char* kHeartSprite = "Textures/icons/heart_red";
constexpr const char* kHollowHeartSprite = "Textures/icons/heart_hollow";
} // namespace

LifeNumButton* LifeNumButton::Create(GameObject* parent, Vec2 pos, Vec2 anchor) {
    GameObject* root = UiBuild::Node("LifeNumButton", parent, pos, {300, 84}, anchor);

    Image* bar = UiBuild::Picture("m_Btn", root, "Textures/ui/counter_bar", {0, 0}, {300, 84});
    bar->transform().Stretch();
    bar->gameObject().AddComponent<Button>();
    auto* touch = bar->gameObject().AddComponent<ButtonTouchEffect>();

    Image* heart = UiBuild::Picture("m_LifeIconRect", &bar->gameObject(), kHeartSprite, {-142, 4}, {112, 112});
    heart->raycastTarget = false;
    // Arriving copies end at this angle and leaving ones start from it, so a copy meets the icon
    // without a visible jump.
    heart->transform().localRotation = kHeartTilt;

    // The count sits upright on the tilted heart.
    Text* count = UiBuild::Label("m_LifeNumText", &bar->gameObject(), "", {-142, 6}, {92, 60}, 44);
    // Up to three characters ("99+") have to fit on the heart, so the text may shrink from 44 down
    // to 22.
    count->bestFit = true;
    count->minSize = 22;
    count->wrap = false;
    count->outlineColor = Color::FromBytes(120, 10, 30);
    count->outlineWidth = 3;

    Text* cd = UiBuild::Label("m_LifeCDText", &bar->gameObject(), "", {10, 0}, {190, 72}, 46);
    cd->bestFit = true;
    cd->minSize = 26;
    cd->wrap = false;
    cd->outlineColor = Palette::BrownOutline;
    cd->outlineWidth = 3;

    Image* plus = UiBuild::Picture("Plus", &bar->gameObject(), "Textures/icons/plus", {142, 0}, {64, 64});
    plus->raycastTarget = false;

    // Hearts fly above dialogs: bought ones start on the refill dialog.
    GameObject* layer = UiBuild::Fill("m_LifeAniParent", root);
    auto* canvas = layer->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayer = SortingLayer::UpDailog;
    canvas->sortingOrder = 10;

    auto* button = root->AddComponent<LifeNumButton>();
    button->m_LifeNumText = count;
    button->m_LifeCDText = cd;
    button->m_Btn = touch;
    button->m_LifeIconRect = &heart->gameObject();
    button->m_LifeAniParent = layer;
    // Has to follow the assignments above: the refresh skips refs that are still empty, so an
    // earlier call would draw nothing.
    button->ShowNow();
    return button;
}

void LifeNumButton::Awake() {
    // Awake runs when the display first becomes active; it then listens until destroyed, so a flight asked for
    // while it is hidden still answers.
    EventManager& bus = EventManager::Instance();
    // Each pair registered here has to be removed in OnDestroy with the same event and method.
    bus.RegisterEvent(EventName::UI_EVENT_REFRESH_LIFE_NUM, EventDelegateCallback(this, &LifeNumButton::RefreshLifeNum));
    bus.RegisterEvent(EventName::LIFE_GROW_REMAIN_CD, EventDelegateCallback(this, &LifeNumButton::RefreshLifeCD));
    bus.RegisterEvent(EventName::LIFE_ADD_ANI, EventDelegateCallback(this, &LifeNumButton::LifeAddAni));
    bus.RegisterEvent(EventName::LIFE_USE_ANI, EventDelegateCallback(this, &LifeNumButton::LifeUseAni));
    m_Registered = true;
}

void LifeNumButton::Start() {
    if (ButtonTouchEffect* button = m_Btn.Get()) {
        Ref<LifeNumButton> self = this;
        button->AddListener([self] {
            if (LifeNumButton* b = self.Get()) b->OnTap();
        });
    }
    ShowNow();
}

void LifeNumButton::OnDestroy() {
    // A display destroyed before its Awake ran has nothing to remove, and the bus itself may
    // already be gone.
    if (m_Registered && EventManager::CheckInstance()) {
        EventManager& bus = EventManager::Instance();
        bus.RemoveEvent(EventName::UI_EVENT_REFRESH_LIFE_NUM, EventDelegateCallback(this, &LifeNumButton::RefreshLifeNum));
        bus.RemoveEvent(EventName::LIFE_GROW_REMAIN_CD, EventDelegateCallback(this, &LifeNumButton::RefreshLifeCD));
        bus.RemoveEvent(EventName::LIFE_ADD_ANI, EventDelegateCallback(this, &LifeNumButton::LifeAddAni));
        bus.RemoveEvent(EventName::LIFE_USE_ANI, EventDelegateCallback(this, &LifeNumButton::LifeUseAni));
    }
    m_Registered = false;
}

void LifeNumButton::OnTap() {
    // ShowUI is given only the path, so the template is registered first; repeated calls do
    // nothing.
    AddLifePanel::RegisterPrefab();
    UIManager::Instance().ShowUI(AddLifePanel::kPath, ParamList{});
}

std::string LifeNumButton::GetLifeNum() {
    const int lives = PlayerDataModule::Instance().LifeNum();
    return lives > kMaxShownLifeNum ? "99+" : std::to_string(lives);
}

void LifeNumButton::ControllerBtnEnable(bool state) {
    if (ButtonTouchEffect* button = m_Btn.Get()) button->ControllerBtnEnable(state);
}

// The refresh methods read the data themselves and ignore the event, so an empty one will do.
void LifeNumButton::ShowNow() { RefreshLifeNum({}); }

void LifeNumButton::RefreshLifeNum(const EventInfo& /*info*/) {
    if (Text* text = m_LifeNumText.Get()) text->SetText(GetLifeNum());
    // A stop of the regeneration raises no countdown tick; without this the last "mm:ss" would stay up.
    RefreshLifeCD({});
    if (GameObject* icon = m_LifeIconRect.Get())
        if (auto* image = icon->GetComponent<Image>())
            image->SetSpritePath(PlayerDataModule::Instance().LifeNum() > 0 ? kHeartSprite : kHollowHeartSprite);
}

void LifeNumButton::RefreshLifeCD(const EventInfo& /*info*/) {
    // The first Instance() sets the regeneration up, which ticks at once and lands back here before the set-up has
    // finished; asking again then would set it up a second time. The outer call shows the text when it returns.
    static bool s_Reading = false;
    if (s_Reading) return;
    s_Reading = true;
    const std::string cd = LifeNumGrower::Instance().GetCDString();
    s_Reading = false;
    if (Text* text = m_LifeCDText.Get()) text->SetText(cd);
}

std::optional<Vec2> LifeNumButton::PayloadWorldPosition(const std::any& value) {
    // The pointer form of any_cast gives null for another type instead of throwing, and it matches
    // the stored type exactly. A Ref<Image> or an empty payload therefore ends at nullopt, as do a
    // dead Ref and a null pointer.
    if (const auto* ref = std::any_cast<Ref<GameObject>>(&value)) {
        if (GameObject* o = ref->Get()) return o->transform().position();
    } else if (const auto* object = std::any_cast<GameObject*>(&value)) {
        if (*object) return (*object)->transform().position();
    } else if (const auto* rect = std::any_cast<RectTransform*>(&value)) {
        if (*rect) return (*rect)->position();
    }
    return std::nullopt;
}

int LifeNumButton::FlyingHeartCount() const {
    GameObject* layer = m_LifeAniParent.Get();
    if (!layer) return 0;
    int n = 0;
    // Hearts marked for destruction can still be listed as children, so they are left out. A
    // second heart waiting out its delay already counts.
    for (auto& child : layer->children())
        if (!child->IsDestroying()) ++n;
    return n;
}

Vec2 LifeNumButton::ToFlightLayer(Vec2 worldPosition) const {
    GameObject* layer = m_LifeAniParent.Get();
    if (!layer) return {};
    // World goes to layout first, then the inverse of the layer's own matrix turns layout into its
    // local coordinates. Both ends of a flight must go through here, because the copies are placed
    // and moved in local positions.
    return layer->transform().LocalToLayout().Inverse().Apply(Screen::WorldToLayout(worldPosition));
}

GameObject* LifeNumButton::MakeHeartCopy(Vec2 worldPosition, float rotation, float scale) {
    GameObject* layer = m_LifeAniParent.Get();
    GameObject* icon = m_LifeIconRect.Get();
    if (!layer || !icon) return nullptr;
    // The copy shows the full heart even while the icon is hollow, as it still is when lives are
    // bought at zero.
    Image* copy = UiBuild::Picture("FlyingHeart", layer, kHeartSprite, {0, 0}, icon->transform().size());
    copy->raycastTarget = false;
    RectTransform& rt = copy->transform();
    rt.SetLocalPosition(ToFlightLayer(worldPosition));
    rt.localRotation = rotation;
    rt.localScale = {scale, scale, 1};
    return &copy->gameObject();
}

void LifeNumButton::LifeAddAni(const EventInfo& info) {
    std::optional<Vec2> from = PayloadWorldPosition(info.Value);
    GameObject* icon = m_LifeIconRect.Get();
    if (!from || !icon) return;
    const Vec2 target = ToFlightLayer(icon->transform().position());

    // Both copies appear at once; the second rests at the start for 0.2 seconds, at twice its
    // size, until its tweens begin.
    GameObject* first = MakeHeartCopy(*from, 0, kArriveStartScale);
    GameObject* second = MakeHeartCopy(*from, 0, kArriveStartScale);
    if (!first || !second) return;

    RectTransform& a = first->transform();
    // The three tweens share 0.4 seconds, so the copy arrives just as it reaches the icon's tilt
    // and shrinks from 2 to 1.
    DoLocalMove(a, target, kFlySeconds);
    DoLocalRotate(a, kHeartTilt, kFlySeconds);
    // A Ref rather than the bare pointer, in case the copy is destroyed along with its screen
    // before the tween ends.
    Ref<GameObject> firstRef = first;
    DoScale(a, 1.f, kFlySeconds)->OnComplete([firstRef] {
        if (GameObject* o = firstRef.Get()) GameObject::Destroy(o);
    });

    RectTransform& b = second->transform();
    DoLocalMove(b, target, kFlySeconds)->SetDelay(kSecondHeartDelay);
    DoLocalRotate(b, kHeartTilt, kFlySeconds)->SetDelay(kSecondHeartDelay);
    Ref<GameObject> secondRef = second;
    // Made last, so its move and turn have ended in the same step.
    DoScale(b, 1.f, kFlySeconds)->SetDelay(kSecondHeartDelay)->OnComplete([secondRef] {
        if (GameObject* o = secondRef.Get()) GameObject::Destroy(o);
        // Sent 0.6 seconds after the request (0.2 delay + 0.4 flight), so the new number appears
        // as the second heart lands.
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_LIFE_NUM);
    });
}

void LifeNumButton::LifeUseAni(const EventInfo& info) {
    std::optional<Vec2> to = PayloadWorldPosition(info.Value);
    GameObject* icon = m_LifeIconRect.Get();
    // Null stands for an unusable payload, a missing icon or a missing layer alike.
    GameObject* copy = to && icon ? MakeHeartCopy(icon->transform().position(), kHeartTilt, 1.f) : nullptr;
    if (!copy) {
        // Nothing to fly; the screen waiting for the heart goes on at once instead of waiting for ever.
        EventManager::Instance().TriggerEvent(EventName::LIFE_USE_ANI_OVER);
        return;
    }
    RectTransform& rt = copy->transform();
    DoLocalMove(rt, ToFlightLayer(*to), kFlySeconds);
    DoLocalRotate(rt, 0.f, kFlySeconds);
    Ref<GameObject> copyRef = copy;
    // Made after the move and turn, as in LifeAddAni, so those have ended when the copy is
    // destroyed.
    DoScale(rt, kLeaveEndScale, kFlySeconds)->OnComplete([copyRef] {
        if (GameObject* o = copyRef.Get()) GameObject::Destroy(o);
        // Raised even if the copy is already gone, because the waiting screen needs the answer
        // either way.
        EventManager::Instance().TriggerEvent(EventName::LIFE_USE_ANI_OVER);
    });
}

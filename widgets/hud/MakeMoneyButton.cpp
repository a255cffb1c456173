/*
 * Builds a cash button that draws attention to itself and receives flying banknotes. The attention
 * effect is a routine that fires a particle burst and an animator trigger together, then sleeps;
 * IsPlayIng and m_EffectLoop are its shared state. Banknotes come by a bus event, subscribed from
 * Awake to OnDestroy, or by a direct call to StartFlyBalanceAnimation. Each note runs on its own
 * tween sequence, independent of the effect loop, and is destroyed at the end of it.
 */
#include "widgets/hud/MakeMoneyButton.h"

#include <any>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/UiBuild.h"
#include "data/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/hud/AddCoinInfo.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {

GameObject* DefaultBanknote(GameObject* parent) {
    Image* note = UiBuild::Picture("Banknote", parent, "Textures/icons/banknote", {0, 0}, {140, 90});
    note->raycastTarget = false;
    // Cash is paid from dialogs: the note flies above them.
    auto* canvas = note->gameObject().AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayer = SortingLayer::UpDailog;
    canvas->sortingOrder = 10;
    return &note->gameObject();
}

// Both tracks start and end at rest (scale 1, rotation 0), so going to or from the empty Idle clip
// causes no jump. The rotation swings 8, -8, then 4 degrees, dying away within 0.6 s.
AnimationClip Wobble() {
    using P = AnimationClip::Property;
    AnimationClip clip;
    clip.duration = 0.6f;
    clip.AddTrack(P::Scale, {{0, 1}, {0.15f, 1.15f, Ease::OutQuad}, {0.35f, 0.95f, Ease::InOutQuad}, {0.6f, 1, Ease::OutQuad}});
    clip.AddTrack(P::Rotation, {{0, 0}, {0.15f, 8}, {0.3f, -8}, {0.45f, 4}, {0.6f, 0}});
    return clip;
}

} // namespace

MakeMoneyButton* MakeMoneyButton::Create(GameObject* parent, Vec2 pos, Vec2 anchor) {
    GameObject* root = UiBuild::Node("MakeMoneyButton", parent, pos, {140, 140}, anchor);
    // The wobble turns the holder, so the touch feedback keeps its own scale on the button.
    GameObject* holder = UiBuild::Fill("Ani", root);
    auto* animator = holder->AddComponent<Animator>();
    animator->AddState("Idle", AnimationClip{});
    animator->AddState("Wobble", Wobble());
    animator->AddTransition(Animator::kAnyState, kPlayTrigger, "Wobble");
    animator->AddTransition("Wobble", "Idle");
    Image* icon = UiBuild::Picture("Btn", holder, "Textures/icons/money", {0, 0}, {140, 140});
    icon->transform().Stretch();
    icon->gameObject().AddComponent<Button>();
    auto* touch = icon->gameObject().AddComponent<ButtonTouchEffect>();

    GameObject* sparkleNode = UiBuild::Node("Particle", root, {0, 0}, {10, 10});
    auto* sparkle = sparkleNode->AddComponent<ParticleBurst>();
    sparkle->sprite = Resources::LoadSprite("Textures/fx/sparkle_gold");
    sparkle->count = 14;
    sparkle->speedMin = 160;
    sparkle->speedMax = 360;
    sparkle->gravity = {0, -300};
    sparkle->startSize = 46;
    sparkle->lifetimeMin = 0.5f;
    sparkle->lifetimeMax = 0.9f;

    auto* button = root->AddComponent<MakeMoneyButton>();
    button->Particle = sparkle;
    button->Btn = touch;
    button->Ani = animator;
    button->m_AnmationObj = DefaultBanknote;
    return button;
}

void MakeMoneyButton::Awake() {
    // Covers a component that was not built by Create and has no builder set; a builder that is
    // already there is kept.
    if (!m_AnmationObj) m_AnmationObj = DefaultBanknote;
    EventManager::Instance().RegisterEvent(EventName::UI_EVENT_BALANCE_ANIMATION,
                                           EventDelegateCallback(this, &MakeMoneyButton::AddBalanceAnimation));
    m_Registered = true;
}

void MakeMoneyButton::OnDestroy() {
    if (m_Registered && EventManager::CheckInstance())
        EventManager::Instance().RemoveEvent(EventName::UI_EVENT_BALANCE_ANIMATION,
                                             EventDelegateCallback(this, &MakeMoneyButton::AddBalanceAnimation));
    m_Registered = false;
}

void MakeMoneyButton::AddListener(std::function<void()> Callback) {
    if (ButtonTouchEffect* b = Btn.Get()) b->AddListener(std::move(Callback));
}

void MakeMoneyButton::ControllerBtnEnable(bool State) {
    if (ButtonTouchEffect* b = Btn.Get()) b->ControllerBtnEnable(State);
}

void MakeMoneyButton::PlayEffect() {
    if (!isActiveAndEnabled()) return;
    // A repeated call restarts the effect instead of running two loops side by side. The flag is
    // set before the routine starts because EffectLoop tests it ahead of its first burst.
    StopEffect();
    IsPlayIng = true;
    m_EffectLoop = StartRoutine(EffectLoop());
}

// Ends the loop and the sparkle but leaves the animator alone, so a wobble already triggered is
// not cut off here.
void MakeMoneyButton::StopEffect() {
    m_EffectLoop.Stop();
    IsPlayIng = false;
    if (ParticleBurst* p = Particle.Get())
        if (p->isPlaying()) p->Stop();
}

Routine MakeMoneyButton::EffectLoop() {
    while (IsPlayIng) {
        if (ParticleBurst* p = Particle.Get()) p->Play();
        if (Animator* a = Ani.Get()) a->SetTrigger(kPlayTrigger);
        co_await Seconds{kEffectInterval};
    }
}

void MakeMoneyButton::AddBalanceAnimation(const EventInfo& info) {
    // The pointer form of any_cast gives null for a value of another type, so such an event is
    // ignored instead of throwing.
    if (const auto* request = std::any_cast<AddBalanceInfo>(&info.Value)) StartFlyBalanceAnimation(request->vector3, nullptr);
}

void MakeMoneyButton::StartFlyBalanceAnimation(std::optional<Vec3> startPosition, std::function<void()> completeCallback) {
    // Without a start position, an active button or a builder there is no note. The callback then
    // runs at once, so a caller waiting on it is not left hanging.
    GameObject* note = startPosition && gameObject().activeInHierarchy() && m_AnmationObj ? m_AnmationObj(&gameObject())
                                                                                          : nullptr;
    if (!note) {
        if (completeCallback) completeCallback();
        return;
    }
    RectTransform& rt = note->transform();
    // One random factor scales both coordinates, so the start shifts along the line through the
    // world origin: (500, 800) with 0.9 becomes (450, 720).
    rt.SetPosition(startPosition->xy() * Random::Range(0.9f, 1.1f));
    const Vec2 p = rt.localPosition();
    const Vec2 moved = p + Vec2{static_cast<float>(Random::Range(-100, 100)), static_cast<float>(Random::Range(-100, 100))};
    // The button's own centre, in the space the banknote moves in.
    const Vec2 b = transform().LocalToLayout().Inverse().Apply(transform().LayoutPosition());
    // The control points make the note leave vertically and arrive horizontally. With p (300,
    // -600) and b (0, 0), c1 is (300, -400) and c2 is (100, 0).
    const Vec2 c1{p.x, p.y + (b.y - p.y) / 3.f};
    const Vec2 c2{b.x - (b.x - p.x) / 3.f, b.y};
    Ref<GameObject> noteRef = note;

    auto seq = Tweens::Sequence();
    seq->Pause();
    seq->AppendInterval(0.05f);
    seq->Append(DoLocalMove(rt, moved, 0.4f));
    seq->Append(DoLocalPath(rt, {b, c1, c2}, 0.5f, PathType::CubicBezier));
    // The steps add up to 0.05 + 0.4 + 0.5 = 0.95 s, so this callback at 0.85 s runs 0.1 s before
    // the note lands. It is inserted at a fixed time and does not lengthen the sequence.
    seq->InsertCallback(0.05f + 0.8f, [completeCallback] {
        if (completeCallback) completeCallback();
    });
    seq->AppendCallback([noteRef] {
        AudioModule::Instance().PlayAudioEffect("coin_collect");
        if (GameObject* n = noteRef.Get()) GameObject::Destroy(n);
    });
    // The tweens move the note's own transform, so the sequence is tied to the note's life and not
    // to the button's.
    seq->SetLink(note->Life());
    seq->Play();
}

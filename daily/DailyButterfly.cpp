/*
 * Builds the butterfly template and moves it about the board. BuildButterfly hands the animator
 * and wing image to the component, whose movement methods pair a flight with an animator state.
 * They share one `sequence` and kill it before starting anything new, so two flights do not drive
 * the transform at once. FlyStarSliderAni ends by destroying the object, so it belongs last in a
 * butterfly's life.
 */
#include "daily/DailyButterfly.h"

#include <cmath>
#include <numbers>

#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/LetterCell.h"

using namespace eng;

namespace {

// Reads "#RRGGBB" two hex digits at a time: "#FF5B98" gives 255, 91, 152. A wrong length or a
// missing '#' gives white, but the digits must be hex, as std::stoul throws when it finds none.
Color FromHex(const std::string& hex) {
    auto byte = [&hex](size_t at) { return static_cast<int>(std::stoul(hex.substr(at, 2), nullptr, 16)); };
    if (hex.size() != 7 || hex[0] != '#') return Color::White();
    return Color::FromBytes(byte(1), byte(3), byte(5));
}

// Wing beats: quick while flying, slow at rest, quickest when leaving.
AnimationClip Flap(float seconds, float low) {
    AnimationClip clip;
    clip.loop = true;
    clip.sample = [low](float t, GameObject& go) {
        // Looked up by name, so it must match the picture name used in BuildButterfly.
        GameObject* wings = go.Find("Wings");
        if (!wings) return;
        // Maps the cosine to the range low..1. For low 0.35 the width is 1 at t = 0, 0.35 at t =
        // 0.5 and 1 again at t = 1, so the loop has no jump.
        const float s = low + (1 - low) * (0.5f + 0.5f * std::cos(t * 2 * std::numbers::pi_v<float>));
        wings->transform().localScale = {s, 1, 1};
    };
    clip.duration = seconds;
    return clip;
}

GameObject* BuildButterfly(GameObject* parent) {
    GameObject* root = UiBuild::Node("DailyButterfly", parent, {0, 0}, {140, 120});
    auto* fly = root->AddComponent<DailyButterfly>();
    Image* wings = UiBuild::Picture("Wings", root, "Textures/daily/butterfly_wings", {0, 0}, {140, 120});
    // Neither picture takes touches, so the butterfly does not block the cells under it.
    wings->raycastTarget = false;
    Image* body = UiBuild::Picture("Body", root, "Textures/daily/butterfly_body", {0, 0}, {140, 120});
    body->raycastTarget = false;
    auto* animator = root->AddComponent<Animator>();
    animator->AddState("fly", Flap(0.25f, 0.35f));
    animator->AddState("stop", Flap(1.2f, 0.8f));
    animator->AddState("flyaway", Flap(0.15f, 0.3f));
    // Trigger and state share a name, and the any-state source lets RefreshState switch from
    // whichever state is playing.
    for (const char* state : {"fly", "stop", "flyaway"}) animator->AddTransition(Animator::kAnyState, state, state);
    // Matches the initial m_State, Stop.
    animator->Play("stop");
    fly->ButterFlyAni = animator;
    fly->ButterColorImage = {Ref<Image>(wings)};
    return root;
}

} // namespace

void DailyButterfly::RegisterPrefab() {
    if (!Prefabs::Has(kPrefabPath)) Prefabs::Register(kPrefabPath, BuildButterfly);
}

void DailyButterfly::RandomColor() {
    const Color c = FromHex(ColorStr[static_cast<size_t>(Random::Range(0, static_cast<int>(ColorStr.size())))]);
    for (auto& image : ButterColorImage)
        if (image) image->color = c;
}

void DailyButterfly::RefreshState(FlyState state) {
    // Recorded before the animator check, so State() is right even without an animator.
    m_State = state;
    Animator* animator = ButterFlyAni.Get();
    if (!animator) return;
    switch (state) {
    case FlyState::Fly: animator->SetTrigger("fly"); break;
    case FlyState::Stop: animator->SetTrigger("stop"); break;
    case FlyState::Leave: animator->SetTrigger("flyaway"); break;
    }
}

void DailyButterfly::KillSequence() {
    if (sequence) sequence->Kill();
    sequence.reset();
}

void DailyButterfly::FaceTowards(Vec2 from, Vec2 to) {
    // atan2 measures from the x axis, while the picture points up at rotation 0, hence the 90
    // degrees: a target straight above gives 0, one to the right gives -90.
    const float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.f / std::numbers::pi_v<float> - 90.f;
    transform().localRotation = degrees;
}

void DailyButterfly::FlyLetterCellAni(LetterCell* cell, Vec3 StartPosition,
                                      std::function<void(DailyButterfly*, LetterCell*)> Callback) {
    // Runs before the null check, so a null cell still stops the current flight; Callback is then
    // not run.
    KillSequence();
    if (!cell) return;
    RefreshState(FlyState::Fly);
    // Set at take-off, so EqualsVector2 already matches the target cell during the flight.
    V2Index = cell->V2Index;
    const Vec2 target = cell->transform().position();
    const Vec2 start{StartPosition.x, StartPosition.y};
    transform().SetPosition(start);
    transform().localScale = {cell->m_Mul, cell->m_Mul, 1};
    FaceTowards(start, target);
    const float distance = std::hypot(target.x - start.x, target.y - start.y);
    // A distance of 4 takes 4 / 2 * 0.5 = 1 second; very short hops still take 0.1.
    const float t = std::max(distance / FlySpeed * 0.5f, 0.1f);
    // Either object may be destroyed during the flight, so the callback holds Refs. Only the
    // butterfly is checked there, so Callback must allow for a cell that is gone.
    Ref<DailyButterfly> self(this);
    Ref<LetterCell> to(cell);
    sequence = Tweens::Sequence();
    sequence->SetLink(gameObject().Life());
    sequence->Insert(0, DoMove(transform(), target, t));
    // Turns upright while flying and ends with the move. The 0.01 floor covers the shortest
    // flight, where t - 0.1 would be zero.
    sequence->Insert(0.1f, DoLocalRotate(transform(), 0.f, std::max(t - 0.1f, 0.01f)));
    sequence->AppendCallback([self, to, Callback] {
        if (!self) return;
        self->RefreshState(FlyState::Stop);
        if (Callback) Callback(self.Get(), to.Get());
    });
}

// Leaves the same index, position, scale and upright rotation as a finished FlyLetterCellAni,
// without a callback.
void DailyButterfly::ChangeLetterCellAni(LetterCell* cell) {
    KillSequence();
    if (!cell) return;
    V2Index = cell->V2Index;
    transform().SetPosition(cell->transform().position());
    transform().localScale = {cell->m_Mul, cell->m_Mul, 1};
    transform().localRotation = 0;
    RefreshState(FlyState::Stop);
}

// The flight time is fixed, so a longer way means a faster flight. V2Index keeps the last cell
// meanwhile; State() tells that the butterfly is leaving.
void DailyButterfly::FlyStarSliderAni(Vec3 EndPos, std::function<void(DailyButterfly*)> Callback) {
    KillSequence();
    RefreshState(FlyState::Leave);
    const Vec2 end{EndPos.x, EndPos.y};
    FaceTowards(transform().position(), end);
    Ref<DailyButterfly> self(this);
    sequence = Tweens::Sequence();
    sequence->SetLink(gameObject().Life());
    sequence->Append(DoMove(transform(), end, kLeaveSeconds));
    sequence->AppendCallback([self, Callback] {
        if (!self) return;
        // Runs before Destroy, so Callback still gets a live butterfly.
        if (Callback) Callback(self.Get());
        GameObject::Destroy(&self->gameObject());
    });
}

void DailyButterfly::OnDestroy() { KillSequence(); }

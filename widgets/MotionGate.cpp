/*
 * Keeps held tweens and animators in step with the reduced-motion setting. Hold collects them,
 * Start applies the setting once, and Update polls it each frame, calling Apply only when it
 * differs from m_paused.
 */
#include "widgets/MotionGate.h"

#include "core/AccessibilitySettings.h"
#include "engine/ui/Animator.h"

using namespace eng;

TweenPtr MotionGate::Hold(TweenPtr tween) {
    if (tween) {
        m_tweens.push_back(tween);
        // A late arrival must be paused here, since Update acts only on a change.
        if (m_paused) tween->Pause();
    }
    return tween;
}

void MotionGate::Hold(Animator* animator) {
    if (!animator) return;
    m_animators.emplace_back(animator);
    if (m_paused) animator->SetEnabled(false);
}

void MotionGate::Start() { Apply(AccessibilitySettings::ReducedMotion()); }

void MotionGate::Update() {
    const bool reduced = AccessibilitySettings::ReducedMotion();
    if (reduced != m_paused) Apply(reduced);
}

void MotionGate::Apply(bool pause) {
    m_paused = pause;
    for (const TweenPtr& tween : m_tweens) {
        if (!tween || !tween->IsActive()) continue;
        if (pause) tween->Pause();
        else tween->Play();
    }
    for (const Ref<Animator>& animator : m_animators)
        if (Animator* a = animator.Get()) a->SetEnabled(!pause);
}

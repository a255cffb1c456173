/*
 * Small helpers for game objects, plus a horizontal shake built as a sequence of ever smaller
 * moves around the starting x.
 */
#include "core/ExtensionMethod.h"

#include <cmath>

#include "core/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"

using namespace eng;

void ExtensionMethod::SafeSetActive(GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

Timer* ExtensionMethod::CreateTimer(GameObject& object) { return object.AddComponent<Timer>(); }

SequencePtr ExtensionMethod::DoShakeLocalPosX(RectTransform& transform, float duration, float range, float weaken,
                                              std::function<void()> onComplete) {
    // The x at the time of the call becomes the rest position, so start a shake only while the
    // transform is at rest.
    const float x0 = transform.localPosition().x;
    // Range 10 with weaken 0.5 gives ceil(3.32) = 4 swings, to offsets -5, 2.5, -1.25 and 0.625.
    // The two half steps and four full ones add up to `duration`.
    double swings = std::ceil(std::log(range) / std::log(1.0 / weaken));
    // A range of 1 or less, or a weaken outside (0, 1), has no full swings; also keeps the loop below finite.
    int a = std::isfinite(swings) && swings > 0 ? static_cast<int>(std::min(swings, 64.0)) : 0;
    const float step = duration / static_cast<float>(a + 1);
    const float half = step / 2;

    SequencePtr seq = Tweens::Sequence();
    // Held until all moves and the callback are attached.
    seq->Pause();
    seq->SetLink(transform.gameObject().Life());
    seq->Append(DoLocalMoveX(transform, x0 + range, half));
    for (int i = 0; i < a; ++i) {
        float next = -range * weaken;
        if (std::fabs(range) <= 1) break;
        seq->Append(DoLocalMoveX(transform, x0 + next, step));
        range = next;
    }
    seq->Append(DoLocalMoveX(transform, x0, half));
    if (onComplete) seq->OnComplete(std::move(onComplete));
    seq->Play();
    return seq;
}

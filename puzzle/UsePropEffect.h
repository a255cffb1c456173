#pragma once
#include "data/PropType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class LineWord;

/// The single-cell hint effect: lands on a cell, reveals its letter after TimeCallBack, goes after TimeDestroy.
class UsePropEffect final : public eng::Component {
public:
    /// Delay until the letter is displayed.
    float TimeCallBack = 0.45f;
    /// Lifetime of the effect.
    float TimeDestroy = 1.0f;

    /// Builds the effect of `kind` (random or chosen-cell hint) under `layer`, inactive.
    static UsePropEffect* Create(eng::GameObject* layer, PropType kind);
    /// Activates the effect over letter `index` of `word`.
    void Play(LineWord* word, int index);

private:
    eng::Routine Run(eng::Ref<LineWord> word, int index);
};

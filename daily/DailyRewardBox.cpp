/*
 * Builds the reward box marker as a registered template and, in Show, places it on a letter cell
 * with a short pop animation.
 */
#include "daily/DailyRewardBox.h"

#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/LetterCell.h"

using namespace eng;

namespace {
GameObject* BuildBox(GameObject* parent) {
    GameObject* root = UiBuild::Node("DailyRewardBox", parent, {0, 0}, {120, 120});
    auto* box = root->AddComponent<DailyRewardBox>();
    // The picture is shifted right and down from the root's centre, towards the cell's corner, and
    // leaves touches alone.
    Image* picture = UiBuild::Picture("m_TurntableRect", root, "Textures/daily/reward_box", {22, -22}, {84, 84});
    picture->raycastTarget = false;
    box->m_TurntableRect = &picture->gameObject();
    return root;
}
} // namespace

void DailyRewardBox::RegisterPrefab() {
    // The check makes repeated registration harmless, as scenes may register their templates
    // again.
    if (!Prefabs::Has(kPrefabPath)) Prefabs::Register(kPrefabPath, BuildBox);
}

// Takes position, size and scale from the cell once, at the call; the box does not follow later
// changes. A null cell leaves it untouched.
void DailyRewardBox::Show(LetterCell* cell) {
    if (!cell) return;
    InV2Index = cell->V2Index;
    const float mul = cell->m_Mul;
    transform().localScale = {0, 0, 1};
    transform().localRotation = 0;
    transform().SetPosition(cell->transform().position());
    // The cell's edge scaled the way the cell is.
    const float edge = cell->transform().size().x;
    transform().SetSize({edge, edge});
    SequencePtr seq = Tweens::Sequence();
    seq->SetLink(gameObject().Life());
    // With a cell scale of 0.5 the box grows from 0 to 1.0, holds, then shrinks to 0.5, a third of
    // a second each.
    seq->Append(DoScale(transform(), m_ShowMul * mul, m_SpeedUpTime));
    seq->AppendInterval(m_SpeedUpTime);
    seq->Append(DoScale(transform(), mul, m_SpeedUpTime));
}

/*
 * Plays a short hint over one cell and reveals its letter partway through. Create builds the
 * frame, icon and particles as an inactive object; Play places it on the cell, activates it and
 * starts Run. Run drives the icon, triggers the sparkle together with the letter and finally
 * destroys the object, so one instance serves one hint.
 */
#include "puzzle/UsePropEffect.h"

#include "core/UiBuild.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/BurstPreset.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"

using namespace eng;

namespace {
// The sparkle over a hinted cell.
constexpr BurstPreset kHintHitsSparkle{
    .sprite = "Textures/fx/sparkle_gold", .count = 16, .gravity = {0, 0},
    .speedMin = 120, .speedMax = 320, .lifetimeMin = 0.3f, .lifetimeMax = 0.6f};
} // namespace

UsePropEffect* UsePropEffect::Create(GameObject* layer, PropType kind) {
    GameObject* root = UiBuild::Node("UsePropEffect", layer, {0, 0}, {180, 180});
    Image* frame = UiBuild::Picture("Frame", root, "Textures/board/cell_select_frame", {0, 0}, {200, 200});
    frame->raycastTarget = false;
    const char* icon = kind == PropType::CustomHint ? "Textures/icons/hint_pointer" : "Textures/icons/hint_light";
    Image* mark = UiBuild::Picture("Icon", root, icon, {0, 0}, {150, 150});
    mark->raycastTarget = false;
    auto* burst = UiBuild::Fill("Sparkle", root)->AddComponent<ParticleBurst>();
    kHintHitsSparkle.ApplyTo(*burst);
    root->SetActive(false);
    return root->AddComponent<UsePropEffect>();
}

void UsePropEffect::Play(LineWord* word, int index) {
    LetterCell* cell = word ? word->GetCell(index) : nullptr;
    gameObject().SetActive(true);
    // Without a cell the effect keeps its position and scale, but the routine still runs and
    // removes the object.
    if (cell) {
        transform().SetPosition(cell->transform().position());
        // The art is laid out for scale 1, so it takes the cell's own factor to fit boards with
        // smaller cells.
        transform().localScale = {cell->Mul(), cell->Mul(), 1};
    }
    StartRoutine(Run(word, index));
}

Routine UsePropEffect::Run(Ref<LineWord> word, int index) {
    // The icon drops onto the cell and fades as the letter appears.
    if (GameObject* icon = gameObject().Find("Icon")) {
        RectTransform& rt = icon->transform();
        rt.localScale = {1.6f, 1.6f, 1};
        // With the default times the icon lands at 0.45 seconds, then fades for 1.0 - 0.45 = 0.55
        // seconds and is gone just as the effect ends.
        DoScale(rt, 1.f, TimeCallBack)->SetEase(Ease::OutBack)->SetLink(icon->Life());
        if (auto* img = icon->GetComponent<Image>())
            DoFade(*img, 0.f, TimeDestroy - TimeCallBack)->SetDelay(TimeCallBack)->SetLink(icon->Life());
    }
    co_await Seconds(TimeCallBack);
    if (GameObject* sparkle = gameObject().Find("Sparkle"))
        if (auto* burst = sparkle->GetComponent<ParticleBurst>()) burst->Play();
    // The word is held by Ref and tested again here, as it may have been destroyed during the
    // wait.
    if (word) word->PlayFindLetterAni(index, true);
    co_await Seconds(TimeDestroy - TimeCallBack);
    GameObject::Destroy(&gameObject());
}

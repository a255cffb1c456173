/*
 * Carries out the hints in one common order: choose a cell, deal its letter through the LineWord,
 * save it through the board, then animate it. A refused deal ends that letter's path before
 * anything is saved or shown. The chosen-cell hint is split in two: UseCustom sets the scene, and
 * later ConfirmCustom or LeaveChoosing takes it down again. SuggestHint stands apart and only
 * draws attention to a button.
 */
#include "puzzle/BoardHints.h"

#include "core/ExtensionMethod.h"
#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/Timer.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/BurstPreset.h"
#include "puzzle/HintTargets.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "puzzle/PropController.h"
#include "puzzle/RocketPropEffect.h"
#include "puzzle/UsePropEffect.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

namespace {
// The sparkle that suggests a hint on its button.
constexpr BurstPreset kSuggestionSparkle{
    .sprite = "Textures/fx/sparkle", .count = 18, .gravity = {0, 0},
    .speedMin = 120, .speedMax = 260, .lifetimeMin = 0.5f, .lifetimeMax = 1.0f};
// The dimming mask's alpha while a cell is being chosen.
constexpr float kChoosingMaskAlpha = 0.6f;
// Where the chosen-cell instruction stands: where the word preview would be, above the wheel.
constexpr eng::Vec2 kInstructionPos{0, -130};

void SetActive(GameObject* go, bool active) { ExtensionMethod::SafeSetActive(go, active); }
} // namespace

bool BoardHints::RevealShortestWordLetter() {
    LetterCell* cell = HintTargets(m_board).UnhintedWordCell(true);
    LineWord* word = cell ? cell->GetLineWord() : nullptr;
    if (!word || !word->DealHintLetter(cell->Index)) return false;
    m_board.SaveAnswerWord(word->Answer, cell->Index);
    word->PlayFindLetterAni(cell->Index, true);
    return true;
}

// The use is reported before a target is known, so one that finds no cell and returns false is
// reported too. Each later search runs only when the one before it gave no cell.
bool BoardHints::UseRandom() {
    m_board.AnalyticGameSceneUseRandomProp();
    const HintTargets targets(m_board);
    LetterCell* cell = targets.RandomUnshownCrossing();
    if (!cell) cell = targets.UnhintedWordCell(true);
    if (!cell) cell = targets.UnfoundWordCell();
    LineWord* word = cell ? cell->GetLineWord() : nullptr;
    if (!word) return false;
    const int index = cell->Index;
    if (!word->DealHintLetter(index)) return false;
    m_board.SaveAnswerWord(word->Answer, index);
    PlayEffect(PropType::RandomHint, word, index);
    return true;
}

// Only the first pick looks for a crossing. Once UnhintedWordCell finds nothing, fellBack stays
// set and the remaining picks go straight to UnfoundWordCell. For example, pick 0 takes a
// crossing, pick 1 finds no unhinted word and falls back, and pick 2 skips that search.
bool BoardHints::UseRocket() {
    const HintTargets targets(m_board);
    std::vector<LetterCell*> collected;
    bool fellBack = false;
    for (int pick = 0; pick < WordRegionBase::kRocketPicks; ++pick) {
        LetterCell* cell = pick == 0 ? targets.RandomUnshownCrossing() : nullptr;
        if (!cell && !fellBack) {
            cell = targets.UnhintedWordCell(false);
            if (!cell) fellBack = true;
        }
        if (!cell && fellBack) cell = targets.UnfoundWordCell();
        LineWord* word = cell ? cell->GetLineWord() : nullptr;
        // With no cell left from the last fallback, further picks are given up.
        if (!word) break;
        // A refused letter still uses up its pick, so fewer cells than picks may be collected.
        if (word->DealHintLetter(cell->Index)) {
            m_board.SaveAnswerWord(word->Answer, cell->Index);
            collected.push_back(cell);
        }
    }
    if (!collected.empty()) PlayRocketEffect(collected);
    m_board.AnalyticGameSceneUseRocketProp();
    return !collected.empty();
}

// Everything switched here has its counterpart in LeaveChoosing; a step added to one needs its
// reverse in the other.
void BoardHints::UseCustom() {
    WordRegionBase& b = m_board;
    b.m_IsCustomHintWaiting = true;
    SetActive(b.m_Wall2.Get(), true);
    // The grid moves to the second wall so that it stands over the mask while the rest of the
    // board is dimmed.
    if (b.m_RectParent && b.m_Wall2) b.m_RectParent->SetParent(b.m_Wall2.Get());
    SetActive(b.m_MaskBtn.Get(), true);
    SetActive(b.m_CancelCustomHintBtn.Get(), true);
    SetActive(b.m_CustomHintBtn.Get(), false);
    // Keeps the idle suggestion from coming up while the player is choosing.
    if (b.timer) b.timer->Pause();
    ShowChoosingFrames(true);
    ShowInstruction(true);
    if (Image* mask = b.m_MaskBtn ? b.m_MaskBtn->GetComponent<Image>() : nullptr) {
        // An earlier choosing leaves the mask at its full alpha, so it is cleared before each
        // fade. The link ties the fade to the mask's life.
        mask->color = Palette::Clear;
        DoFade(*mask, kChoosingMaskAlpha, 0.15f)->SetLink(b.m_MaskBtn->Life());
    }
    b.AnalyticGameSceneUseCustomProp();
}

void BoardHints::LeaveChoosing() {
    WordRegionBase& b = m_board;
    b.m_IsCustomHintWaiting = false;
    SetActive(b.m_CancelCustomHintBtn.Get(), false);
    SetActive(b.m_MaskBtn.Get(), false);
    SetActive(b.m_Wall2.Get(), false);
    SetActive(b.m_CustomHintBtn.Get(), true);
    // The grid has to go back, as the second wall is now switched off and would keep it hidden.
    if (b.m_RectParent && b.m_Wall) b.m_RectParent->SetParent(b.m_Wall.Get());
    if (b.timer) b.timer->Resume();
    ShowChoosingFrames(false);
    ShowInstruction(false);
}

// The label is built on the first show and afterwards only switched on and off; hiding it before
// then builds nothing.
void BoardHints::ShowInstruction(bool show) {
    if (!m_Instruction && show && m_board.m_Wall2) {
        // Over the mask with the raised grid, in the gap between the grid and the wheel; taps pass through it.
        Text* label = UiBuild::Label(kInstructionName, m_board.m_Wall2.Get(), kInstructionText, kInstructionPos,
                                     {960, 110}, TextStyles::DialogTitle.Sized(56));
        label->bestFit = true;
        // Lower limit for the best fit, which may shrink the text from its size of 56.
        label->minSize = 30;
        label->raycastTarget = false;
        m_Instruction = &label->gameObject();
    }
    SetActive(m_Instruction.Get(), show);
}

// Choosing ends first, so the board returns to normal play even when the letter is refused and
// false is returned.
bool BoardHints::ConfirmCustom(LineWord* lineWord, int index) {
    LeaveChoosing();
    if (!lineWord || !lineWord->DealHintLetter(index)) return false;
    m_board.SaveAnswerWord(lineWord->Answer, index);
    PlayEffect(PropType::CustomHint, lineWord, index);
    return true;
}

void BoardHints::ShowChoosingFrames(bool state) {
    for (LineWord* w : m_board.GetLineWords()) w->RefreshCustomHintState(state);
}

// The letter is already dealt and saved by the time this runs. Without an effect layer the word's
// own letter animation takes over, so that the letter still appears.
void BoardHints::PlayEffect(PropType kind, LineWord* lineWord, int index) {
    if (!m_board.m_EffectParent || !lineWord) {
        if (lineWord) lineWord->PlayFindLetterAni(index, true);
        return;
    }
    UsePropEffect::Create(m_board.m_EffectParent.Get(), kind)->Play(lineWord, index);
}

void BoardHints::PlayRocketEffect(const std::vector<LetterCell*>& cells) {
    if (!m_board.m_EffectParent) {
        for (LetterCell* cell : cells)
            if (LineWord* w = cell->GetLineWord()) w->PlayFindLetterAni(cell->Index, true);
        return;
    }
    RocketPropEffect::Create(m_board.m_EffectParent.Get())->Play(cells);
}

void BoardHints::SuggestHint() {
    WordRegionBase& b = m_board;
    const Prop& tip = PropController::Instance().GetFirstTipProp();
    // A tip that is neither the random nor the chosen-cell hint goes to the rocket button.
    const Ref<GameObject>& button = tip.Name == PropType::RandomHint   ? b.m_RandomBtn
                                    : tip.Name == PropType::CustomHint ? b.m_CustomHintBtn
                                                                       : b.m_RocketHintBtn;
    if (button) {
        // One sparkle is built and then moved from button to button as the suggestion changes.
        if (!b.m_HintTip) {
            GameObject* go = UiBuild::Fill("HintTip", button.Get());
            kSuggestionSparkle.ApplyTo(*go->AddComponent<ParticleBurst>());
            b.m_HintTip = go;
        }
        b.m_HintTip->SetParent(button.Get());
        // First among the children, so that it lies behind the button's other content; stretching
        // comes after the move because it fits the new parent.
        b.m_HintTip->SetAsFirstSibling();
        b.m_HintTip->transform().Stretch();
        if (auto* burst = b.m_HintTip->GetComponent<ParticleBurst>()) burst->Play();
    }
    // This runs even when there is no button to sparkle on, so the suggestions keep coming round.
    // The timer is checked again after the delay, as it may be gone by then.
    Ref<Timer> countdown = b.timer;
    Tweens::Delay(WordRegionBase::kHintTipSeconds, [countdown] {
        if (countdown) countdown->Restart();
    })->SetLink(b.gameObject().Life());
}

/*
 * Lays one answer out as a row or column of letter cells and tracks its discovery on two levels.
 * HintList collects the revealed positions; once it covers the word, IsDataShow is set, while
 * IsShow normally waits until the cells themselves are displayed. Hints and a spelled answer
 * change the data first, and PlayFindLetterAni later brings the display up to date, reaching a
 * crossing word through the cell's partner. Init has to come first, because it creates the cells
 * that give the index bounds.
 */
#include "puzzle/LineWord.h"

#include <algorithm>
#include <any>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/ExtensionMethod.h"
#include "core/UiBuild.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/util/Log.h"
#include "puzzle/LetterCell.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

void LineWord::Init(const AnswerInfo& answerInfo, float cellSize, bool isAloneAnswer, bool isMaxAnswer) {
    m_answerInfo = answerInfo;
    Answer = answerInfo.answer;
    IsHorizontal = answerInfo.IsHorizontal();
    m_cellSize = cellSize;
    IsAloneAnswer = isAloneAnswer;
    IsMaxAnswer = isMaxAnswer;
    HintList.clear();

    // A strip of n cells has n - 1 gaps: 4 letters at size 100 make 400 plus 300 * SpaceScale. The
    // same gap goes into the grid's spacing below, and the two must agree for the cells to fill
    // the rect.
    const int n = static_cast<int>(Answer.size());
    const float s = cellSize;
    const float length = n * s + (n - 1) * s * WordRegionBase::SpaceScale;
    transform().sizeDelta = IsHorizontal ? Vec2{length, s} : Vec2{s, length};
    // Reuses a grid already on the object and adds one as a last resort, so repeated Init calls do
    // not stack layout components.
    if (!m_RectGrid) m_RectGrid = GetComponent<GridLayoutGroup>();
    if (!m_RectGrid) m_RectGrid = gameObject().AddComponent<GridLayoutGroup>();
    m_RectGrid->constraint = IsHorizontal ? GridLayoutGroup::Constraint::FixedRowCount
                                          : GridLayoutGroup::Constraint::FixedColumnCount;
    m_RectGrid->constraintCount = 1;
    m_RectGrid->startAxis = IsHorizontal ? GridLayoutGroup::Axis::Horizontal : GridLayoutGroup::Axis::Vertical;
    m_RectGrid->cellSize = {s, s};
    m_RectGrid->spacing = {s * WordRegionBase::SpaceScale, s * WordRegionBase::SpaceScale};

    m_allCell.clear();
    for (int i = 0; i < n; ++i) {
        GameObject* go = Prefabs::Instantiate(m_CellPrefabPath, &gameObject());
        LetterCell* cell = go ? go->GetComponent<LetterCell>() : nullptr;
        if (!cell) continue;
        m_allCell.emplace_back(cell);
        auto [row, col] = answerInfo.LetterCell(i);
        cell->Init(this, i, IntVector2(row, col), s / LetterCell::kDesignSize, [this](int idx) { OnPassiveAppear(idx); });
    }
    // Cell positions are wanted before the first layout pass (letter flights, tests).
    m_RectGrid->LayoutChildren();
}

void LineWord::RecoverHistoryData(const std::vector<int>& hintList) {
    // A damaged record may repeat or overshoot positions; only distinct positions of the word count.
    HintList.clear();
    for (int index : hintList)
        if (Inside(index) && std::find(HintList.begin(), HintList.end(), index) == HintList.end())
            HintList.push_back(index);
    // The flags are set directly instead of through SetDataShow and SetShow, so restoring a saved
    // word raises no found events. The count check keeps a word without cells (0 == 0) from
    // passing as found.
    if (static_cast<int>(HintList.size()) == CellCount() && CellCount() > 0) {
        IsShow = true;
        IsDataShow = true;
    }
    for (int index : HintList)
        if (LetterCell* cell = GetCell(index)) cell->Recover();
    if (IsDataShow) RefreshWordFindUI(true);
}

bool LineWord::DealHintLetter(int index) {
    if (!Inside(index)) {
        LogBound(index);
        return false;
    }
    // Recording the index before FindLetter matters: OnPassiveAppear ignores positions already in
    // the list, so a letter revealed here is not also reported as a passive one. Skipping
    // duplicates keeps the list size equal to the number of distinct letters, which the completion
    // test relies on.
    if (std::find(HintList.begin(), HintList.end(), index) == HintList.end()) HintList.push_back(index);
    GetCell(index)->FindLetter();
    if (static_cast<int>(HintList.size()) >= CellCount()) SetDataShow();
    return true;
}

void LineWord::FindThisAnswer() {
    // Raises the data event before the loop fills HintList, so a listener must not expect the full
    // list at that moment.
    SetDataShow();
    for (int i = 0; i < CellCount(); ++i) {
        if (std::find(HintList.begin(), HintList.end(), i) == HintList.end()) HintList.push_back(i);
        if (LetterCell* cell = GetCell(i)) cell->FindLetter();
    }
}

void LineWord::PlayFindLetterAni(int index, bool IsUsePropFindShow) {
    if (!Inside(index)) {
        LogBound(index);
        return;
    }
    LetterCell* cell = GetCell(index);
    WordRegionBase* board = m_board.Get();
    if (IsAloneAnswer && board && !board->IsPlayOldLevel) cell->ShowCoinFlyAni();
    cell->PlayFindLetterAni(false);
    // Data may be complete while other letters are still in flight. SetShow therefore checks the
    // cells itself and does nothing until the last one is displayed.
    if (IsDataShow) {
        SetShow();
        RefreshWordFindUI(IsUsePropFindShow);
    }
    // At a crossing, this letter may be the last one the other word was waiting for, so that word
    // gets the same display step if its data is complete.
    if (LetterCell* partner = cell->Partner()) {
        LineWord* other = partner->GetLineWord();
        if (other && other->IsDataShow) {
            other->SetShow();
            other->RefreshWordFindUI(IsUsePropFindShow);
        }
    }
}

void LineWord::ShowWordHasFindAni() {
    ExtensionMethod::DoShakeLocalPosX(transform(), 0.64f, 30, 0.6f, nullptr);
    for (auto& ref : m_allCell) {
        LetterCell* cell = ref.Get();
        if (!cell || !cell->IsCover()) continue;
        if (LetterCell* partner = cell->Partner()) partner->ShowWordHasFindAni();
    }
}

void LineWord::ShowLastWordEffect() {
    // Staggers the effect along the word: the cells start at 0.7, 0.9, 1.1 seconds and so on. The
    // delayed call holds a Ref and tests it, because the cell can be gone by the time it fires.
    float at = 0.7f;
    for (auto& ref : m_allCell) {
        LetterCell* cell = ref.Get();
        if (!cell) continue;
        Ref<LetterCell> handle(cell);
        Tweens::Delay(at, [handle] {
            if (handle) handle->ShowLastEffect();
        })->SetLink(cell->Life());
        at += 0.2f;
    }
}

void LineWord::ShowAloneCellCoin() {
    for (auto& ref : m_allCell)
        if (LetterCell* cell = ref.Get()) cell->RefreshCoinState(true);
}

void LineWord::RefreshCustomHintState(bool State) {
    for (auto& ref : m_allCell)
        if (LetterCell* cell = ref.Get()) cell->RefreshCustomHintState(State);
}

void LineWord::RefreshWordFindUI(bool IsUseProp) {
    for (auto& ref : m_allCell) {
        LetterCell* cell = ref.Get();
        // Cells already in the found state are left out, which makes it harmless to call this for
        // each landing letter.
        if (cell && !cell->IsWordFindShow()) cell->RefreshWordFindUI(IsUseProp);
    }
}

LetterCell* LineWord::GetCell(int idx) const { return Inside(idx) ? m_allCell[static_cast<size_t>(idx)].Get() : nullptr; }

Vec3 LineWord::GetCellPosition(int index) const {
    LetterCell* cell = GetCell(index);
    if (!cell) return Vec3::One();
    Vec2 p = cell->transform().position();
    return {p.x, p.y, 0};
}

// Compares grid coordinates, not pointers, so the cell of a crossing word at the same square also
// counts as contained.
bool LineWord::IsContain(const LetterCell* cell) const {
    if (!cell) return false;
    for (auto& ref : m_allCell)
        if (ref && ref->V2Index == cell->V2Index) return true;
    return false;
}

bool LineWord::IsAllCellShow() const {
    for (auto& ref : m_allCell)
        if (!ref || !ref->IsShow) return false;
    return true;
}

std::vector<LetterCell*> LineWord::GetAllShowLetterCell() const {
    std::vector<LetterCell*> out;
    for (auto& ref : m_allCell) {
        LetterCell* cell = ref.Get();
        if (!cell) continue;
        // A covered cell is replaced by its partner, so the result holds the cell that stands for
        // each square; a covered cell without a partner is dropped.
        if (!cell->IsCover()) out.push_back(cell);
        else if (LetterCell* partner = cell->Partner()) out.push_back(partner);
    }
    return out;
}

// Callback handed to the cells in Init. It completes the word's data when a letter appears without
// this word having asked for it.
void LineWord::OnPassiveAppear(int index) {
    if (std::find(HintList.begin(), HintList.end(), index) != HintList.end()) return;
    HintList.push_back(index);
    if (static_cast<int>(HintList.size()) >= CellCount()) SetDataShow();
    // Listeners have to unpack the answer as std::string first and the index as int second;
    // std::any_cast fails on other types.
    EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_ON_PASSIVE_APPEAR,
                                          std::vector<std::any>{std::any(Answer), std::any(index)});
}

void LineWord::SetDataShow() {
    if (IsDataShow) return;
    IsDataShow = true;
    EventManager::Instance().TriggerEvent(EventName::GAME_FIND_LETTER_LINEWORD_DATASHOW, this);
}

void LineWord::SetShow() {
    // Makes the event fire at most once per false-to-true change of IsShow, and not before all
    // cells are displayed.
    if (IsShow || !IsAllCellShow()) return;
    IsShow = true;
    EventManager::Instance().TriggerEvent(EventName::GAME_FIND_LETTER_LINEWORD_SHOW, this);
}

void LineWord::LogBound(int index) const {
    eng::Log::Warning("Hint Error-Bound: " + Answer + ", index = " + std::to_string(index));
}

GameObject* LineWord::BuildPrefab(GameObject* parent) {
    GameObject* root = GameObject::Create("LineWord", parent);
    root->transform().SetAnchoredRect({0, 1}, {0, 0}, {100, 100}, {0, 1});
    auto* word = root->AddComponent<LineWord>();
    word->m_RectGrid = root->AddComponent<GridLayoutGroup>();
    return root;
}

void LineWord::SetBoard(WordRegionBase* board) { m_board = board; }

WordRegionBase* LineWord::Board() const { return m_board.Get(); }

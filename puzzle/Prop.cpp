/*
 * Runs a hint from button press to payment. CheckedProp arms it through CheckedCommon, which also
 * fixes how it will be paid; UseProp then spends the armed flag, calls the kind's ApplyUseProp and
 * pays only if that returns true. The random and rocket kinds do both steps in one press, while
 * the chosen-cell kind stays armed until SetCustomTarget names a cell. Owned counts and coins live
 * in PlayerDataModule, so this class holds only the state of the current use.
 */
#include "puzzle/Prop.h"

#include "core/PanelPaths.h"
#include "core/UIManager.h"
#include "data/PlayerDataModule.h"
#include "data/TaskType.h"
#include "engine/util/Log.h"
#include "puzzle/LineWord.h"
#include "data/AudioModule.h"
#include "puzzle/WordRegionBase.h"

int Prop::Count() const { return PlayerDataModule::Instance().GetPropNum(Name); }

void Prop::SetCount(int value) { PlayerDataModule::Instance().SetPropNum(Name, value); }

std::string Prop::TypeName(PropType type) {
    switch (type) {
    case PropType::RandomHint: return "RandomHint";
    case PropType::CustomHint: return "CustomHint";
    case PropType::RocketHint: return "RocketHint";
    }
    return std::to_string(static_cast<int>(type));
}

bool Prop::CheckedCommon() {
    const bool owned = Count() > 0;
    if (!owned && !PlayerDataModule::Instance().IsMoneyEnough(Price)) {
        IsChecked = false;
        NoPropClick();
        return false;
    }
    IsChecked = true;
    // An owned unit is spent before coins. With price 200, no units and 250 coins the hint is
    // armed with useCoins true; with one unit it is false and the coins stay untouched.
    useCoins = !owned;
    return true;
}

bool Prop::CheckedProp() { return CheckedCommon(); }

void Prop::CancelCheckedProp() { IsChecked = false; }

void Prop::NoPropClick() { UIManager::Instance().ShowUI(PanelPaths::FreeCoins); }

void Prop::UseProp() {
    if (!IsChecked) return;
    // Cleared before the reveal, so one arming gives at most one attempt; after a failure the hint
    // must be armed again.
    IsChecked = false;
    if (!ApplyUseProp()) {
        eng::Log::Warning("Use Prop Fail: " + TypeName(Name));
        return;
    }
    // Tasks count only a hint that revealed something: a failed one is neither paid nor counted.
    CountTasks();
    if (useCoins) {
        // The owned count has not changed on this path, so the count listeners are not called.
        PlayerDataModule::Instance().UpdateMoney(-Price, true);
    } else {
        // Stored before the listeners run, because they read the count back through Count().
        SetCount(Count() - 1);
        OnPropCountChange.Invoke();
    }
}

void Prop::SetCustomTarget(LineWord* lineWord, int index) {
    // The target is stored first because UseProp reaches ApplyUseProp, which reads it. If the hint
    // is not armed, the target is kept but nothing is revealed or paid.
    m_CustomLineWord = lineWord;
    m_CustomIndex = index;
    UseProp();
}

void Prop::AddProp(int num, bool showAni) {
    SetCount(Count() + num);
    // Without the animation the buttons refresh when they are next shown; with it they refresh on arrival.
    if (showAni) OnPropCountChange.Invoke();
}

void Prop::Rest() {
    // useCoins needs no reset: CheckedCommon sets it anew whenever it arms the hint.
    IsChecked = false;
    m_CustomIndex = -1;
}

int Prop::OnPropCountChangeListener(std::function<void()> action, bool isAdd, int id) {
    // Adding ignores `id` and returns the new one, which the caller must keep for removal;
    // removing ignores `action`.
    if (isAdd) return OnPropCountChange.AddListener(std::move(action));
    OnPropCountChange.RemoveListener(id);
    return id;
}

// --- Kinds --------------------------------------------------------------------------------------------

bool RandomHint::CheckedProp() {
    if (!CheckedCommon()) return false;
    // The result tells that the hint could be paid, not that a letter was revealed: true is
    // returned even when UseProp fails.
    UseProp();
    return true;
}

void RandomHint::CountTasks() {
    PlayerDataModule::Instance().UpdateTask(TaskType::DailyTaskHint);
    PlayerDataModule::Instance().UpdateTask(TaskType::WeekTaskHint);
}

bool RandomHint::ApplyUseProp() {
    WordRegionBase* board = WordRegionBase::Instance();
    if (!board) return false;
    AudioModule::Instance().PlayAudioEffect("random_prop");
    return board->UseRandomHint();
}

bool CustomHint::CheckedProp() {
    if (!CheckedCommon()) return false;
    if (WordRegionBase* board = WordRegionBase::Instance()) {
        AudioModule::Instance().PlayAudioEffect("custom_preuse");
        // Only starts the choice of a cell. IsChecked stays true until SetCustomTarget or
        // CancelCheckedProp, and nothing is paid before then.
        board->UseCustomHint();
    }
    return true;
}

void CustomHint::CountTasks() {
    PlayerDataModule::Instance().UpdateTask(TaskType::DailyTaskBullseye);
    PlayerDataModule::Instance().UpdateTask(TaskType::WeekTaskBullseye);
}

bool CustomHint::ApplyUseProp() {
    WordRegionBase* board = WordRegionBase::Instance();
    if (!board) return false;
    AudioModule::Instance().PlayAudioEffect("custom_use");
    return board->UseCustomHintConfirm(m_CustomLineWord.Get(), m_CustomIndex);
}

bool RocketHint::CheckedProp() {
    if (!CheckedCommon()) return false;
    AudioModule::Instance().PlayAudioEffect("rocket_launch");
    UseProp();
    return true;
}

void RocketHint::CountTasks() {
    PlayerDataModule::Instance().UpdateTask(TaskType::DailyTaskRocket);
    PlayerDataModule::Instance().UpdateTask(TaskType::WeekTaskRocket);
}

bool RocketHint::ApplyUseProp() {
    WordRegionBase* board = WordRegionBase::Instance();
    if (!board) return false;
    return board->UseRocketHint();
}

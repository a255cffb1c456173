#include "puzzle/Prop.h"

#include "core/UIManager.h"
#include "data/AudioModule.h"
#include "data/PlayerDataModule.h"
#include "data/TaskType.h"
#include "engine/util/Log.h"
#include "puzzle/LineWord.h"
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
    useCoins = !owned;
    return true;
}

bool Prop::CheckedProp() { return CheckedCommon(); }

void Prop::CancelCheckedProp() { IsChecked = false; }

void Prop::NoPropClick() { UIManager::Instance().ShowUI("Prefabs/FreeCoinsPanel"); }

void Prop::UseProp() {
    if (!IsChecked) return;
    IsChecked = false;
    if (!ApplyUseProp()) {
        eng::Log::Warning("Use Prop Fail: " + TypeName(Name));
        return;
    }
    if (useCoins) {
        PlayerDataModule::Instance().UpdateMoney(-Price, true);
    } else {
        SetCount(Count() - 1);
        OnPropCountChange.Invoke();
    }
}

void Prop::SetCustomTarget(LineWord* lineWord, int index) {
    m_CustomLineWord = lineWord;
    m_CustomIndex = index;
    auto& player = PlayerDataModule::Instance();
    player.UpdateTask(TaskType::DailyTaskBullseye);
    player.UpdateTask(TaskType::WeekTaskBullseye);
    UseProp();
}

void Prop::AddProp(int num, bool showAni) {
    SetCount(Count() + num);
    // Without the animation the buttons refresh when they are next shown; with it they refresh on arrival.
    if (showAni) OnPropCountChange.Invoke();
}

void Prop::Rest() {
    IsChecked = false;
    m_CustomIndex = -1;
}

int Prop::OnPropCountChangeListener(std::function<void()> action, bool isAdd, int id) {
    if (isAdd) return OnPropCountChange.AddListener(std::move(action));
    OnPropCountChange.RemoveListener(id);
    return id;
}

// --- Kinds --------------------------------------------------------------------------------------------

bool RandomHint::CheckedProp() {
    if (!CheckedCommon()) return false;
    auto& player = PlayerDataModule::Instance();
    player.UpdateTask(TaskType::DailyTaskHint);
    player.UpdateTask(TaskType::WeekTaskHint);
    UseProp();
    return true;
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
        board->UseCustomHint();
    }
    return true;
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
    auto& player = PlayerDataModule::Instance();
    player.UpdateTask(TaskType::DailyTaskRocket);
    player.UpdateTask(TaskType::WeekTaskRocket);
    UseProp();
    return true;
}

bool RocketHint::ApplyUseProp() {
    WordRegionBase* board = WordRegionBase::Instance();
    if (!board) return false;
    return board->UseRocketHint();
}

/*
 * Runs the main level board on top of WordRegionBase: it picks the level, moves the header in and
 * out, and handles progress, completion and leaving. OnStart and Init meet in LoadLevel, whichever
 * comes last; LoadLevel decides whether this is a replay and then hands over to the base, which
 * calls back into the hooks here. m_Rest keeps the header's home positions for every later tween.
 * One special cell per level may carry a token: its position is saved in the level history, marked
 * by a Turntable and paid out when its letter shows.
 */
#include "puzzle/WordRegion.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/ExtensionMethod.h"
#include "core/GameDefine.h"
#include "core/GameManager.h"
#include "core/PanelPaths.h"
#include "core/ParseNumber.h"
#include "core/PlayerPrefsUtil.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "core/StoredKeys.h"
#include "core/UIManager.h"
#include "data/AudioModule.h"
#include "data/DataModule.h"
#include "data/PlayerDataModule.h"
#include "data/RewardUtil.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/util/Log.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/GuideCrossModeController.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "widgets/hud/LifeNumButton.h"
#include "widgets/hud/LuckyPlateButton.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "widgets/hud/MoneyButton.h"
#include "puzzle/Turntable.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/EffectLayerManager.h"
#include "widgets/EffectLayerTemplates.h"

using namespace eng;

namespace {
void SetActive(GameObject* go, bool active) { ExtensionMethod::SafeSetActive(go, active); }

void SetButtonEnabled(GameObject* go, bool enabled) {
    if (!go) return;
    if (auto* touch = go->GetComponent<ButtonTouchEffect>()) touch->ControllerBtnEnable(enabled);
}

// The saved form of a cell position, such as "3,12"; ParsePosition reads it back.
std::string PositionText(IntVector2 v) { return std::to_string(v.x) + "," + std::to_string(v.y); }

bool ParsePosition(const std::string& text, IntVector2& out) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const std::string a = text.substr(0, comma), b = text.substr(comma + 1);
    int x = 0, y = 0;
    auto r1 = std::from_chars(a.data(), a.data() + a.size(), x);
    auto r2 = std::from_chars(b.data(), b.data() + b.size(), y);
    // Both halves must be consumed to their last character. "3,12" gives (3, 12), while "3, 4"
    // fails on the space and "3,4,5" fails because the second number stops at a comma. On failure
    // `out` is left untouched.
    if (r1.ec != std::errc() || r1.ptr != a.data() + a.size() || r2.ec != std::errc() || r2.ptr != b.data() + b.size())
        return false;
    out = IntVector2(x, y);
    return true;
}
} // namespace

// Gives null when the current board is of another kind, so callers have to test the result.
WordRegion* WordRegion::Instance() { return dynamic_cast<WordRegion*>(WordRegionBase::Instance()); }

// Has to run before OnStart, which wires these parts and records where they rest.
void WordRegion::BindHeader(const CrossHeaderParts& p) {
    m_BackBtn = p.m_BackBtn;
    m_WordOnlineBtn = p.m_WordOnlineBtn;
    m_LuckyBtn = p.m_LuckyBtn;
    m_MakeMoeny = p.m_MakeMoeny;
    m_Level = p.m_Level;
    m_CompletePanel = p.m_CompletePanel;
    m_LifeNumBtn = p.m_LifeNumBtn;
}

void WordRegion::Init(const std::vector<std::any>& Param) {
    m_LevelID.clear();
    // The level id may come as a string, a C string or an int, so 7 becomes "7". No parameter, or
    // one of another type, leaves the id empty.
    if (!Param.empty()) {
        if (const auto* text = std::any_cast<std::string>(&Param[0])) m_LevelID = *text;
        else if (const auto* chars = std::any_cast<const char*>(&Param[0])) m_LevelID = *chars;
        else if (const auto* number = std::any_cast<int>(&Param[0])) m_LevelID = std::to_string(*number);
    }
    IsPlayOldLevel = false;
    // The scene's objects start in the frame it opens, before the root hands over the level: the start then
    // waits for this call and loads now.
    if (m_WaitingForInit) {
        // The flag is dropped before loading, so a later Init only stores its level id and does
        // not load by itself.
        m_WaitingForInit = false;
        LoadLevel(true);
    }
}

// --- Life ---------------------------------------------------------------------------------------------

void WordRegion::OnAwake() {
    s_Instance = this;
    Subscribe(true);
}

void WordRegion::OnClose() {
    // The check keeps the shutdown from touching an event bus that is already gone.
    if (m_Subscribed && EventManager::CheckInstance()) Subscribe(false);
    m_Subscribed = false;
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void WordRegion::Subscribe(bool on) {
    EventManager& bus = EventManager::Instance();
    // One table serves both registering and removing, so a handler added here is also taken off
    // again when the board closes.
    const std::pair<const char*, EventDelegateCallback> handlers[] = {
        {EventName::UI_EVENT_BACK_ESCAPE, EventDelegateCallback(this, &WordRegion::OnBackEscape)},
        {EventName::GAME_PLAY_START_ANIMATION_COMPLETE, EventDelegateCallback(this, &WordRegion::OnStartAnimationComplete)},
        {EventName::GAME_FIND_LETTER_SHOW, EventDelegateCallback(this, &WordRegion::OnFindLetterShow)},
    };
    for (const auto& [name, callback] : handlers) {
        if (on) bus.RegisterEvent(name, callback);
        else bus.RemoveEvent(name, callback);
    }
    m_Subscribed = on;
}

void WordRegion::OnStart() {
    RewardUtil::SaveActive();

    if (m_BackBtn) {
        if (auto* touch = m_BackBtn->GetComponent<ButtonTouchEffect>()) touch->AddListener([this] { OnBackClick(); });
    }
    if (m_WordOnlineBtn) {
        // The found words and the scenery colour are read at each press, not now, so the
        // dictionary shows the state of the level being played.
        if (auto* touch = m_WordOnlineBtn->GetComponent<ButtonTouchEffect>())
            touch->AddListener([this] {
                UIManager::Instance().ShowUI(PanelPaths::Dictionary,
                                             ParamList{std::any(GetAllFindWords()), std::any(std::string()),
                                                       std::any(m_gameScenery.bgColor)});
            });
    }
    if (MoneyButton* counter = m_MoneyBtn ? m_MoneyBtn->GetComponent<MoneyButton>() : nullptr) {
        counter->AddListener([] {
            AnalyticsManager::Instance().SendEvent("Click_ShopCart_CrossGame");
            UIManager::Instance().ShowUI(PanelPaths::FreeCoins);
        });
    }
    if (m_MakeMoeny) {
        m_MakeMoeny->AddListener(
            [] { UIManager::Instance().ShowUI(PanelPaths::MakeMoney, ParamList{std::any(std::string("Common"))}); });
    }

    m_IsFirstLoadLevel = true;
    // The base start has already put the coin counter off screen.
    if (m_MoneyBtn) m_Rest.money = m_MoneyBtn->transform().anchoredPosition - kMoneyOffset;
    if (m_BackBtn) {
        // The rest position is recorded before the button is shifted; the other way round, the
        // entrance would bring it back to its off-screen place.
        m_Rest.back = m_BackBtn->transform().anchoredPosition;
        m_BackBtn->transform().anchoredPosition = m_Rest.back - animOffset2;
    }
    if (m_WordOnlineBtn) {
        m_Rest.dictionary = m_WordOnlineBtn->transform().anchoredPosition;
        m_WordOnlineBtn->transform().localScale = {0, 0, 1};
    }
    if (m_Level) m_Level->transform().localScale = {0, 0, 1};
    if (m_LuckyBtn) {
        m_Rest.lucky = m_LuckyBtn->transform().anchoredPosition;
        m_LuckyBtn->transform().anchoredPosition = m_Rest.lucky - kLuckyOffset;
    }
    if (m_MakeMoeny) {
        m_Rest.cash = m_MakeMoeny->transform().anchoredPosition;
        m_MakeMoeny->transform().anchoredPosition = m_Rest.cash + kCashOffset;
    }
    m_Started = true;

    // Without a level id the loading is left to Init. By then the header is already recorded and
    // moved away, so LoadLevel can rely on m_Rest.
    if (m_LevelID.empty()) m_WaitingForInit = true;
    else LoadLevel(true);

    if (m_MakeMoeny) SetActive(&m_MakeMoeny->gameObject(), PlayerDataModule::IsCashAvailable());
    PlayerPrefsUtil::SetBool(StoredKeys::show_daily_reward, RewardUtil::CanShowDailyRewardDialogByTime());
}

// --- Loading ------------------------------------------------------------------------------------------

bool WordRegion::HasSpecialCellRule(const std::string& levelId) {
    // The first level is excluded outright. An id that is not a positive number falls out at the n
    // > 0 test, before the lucky plate rule is asked.
    if (levelId == "1") return false;
    const int n = ParseNumberOr(levelId, -1);
    return n > 0 && PlayerDataModule::CheckNeedLuckyPlate(n);
}

void WordRegion::LoadLevel(bool isFirst) {
    m_IsFirstLoadLevel = isFirst;
    AudioModule::Instance().PlayGameBackgroundMusic();
    // Below the player's current level counts as a replay: with current level 12, level 7 is one
    // and level 12 is not. It is settled before the base loads, because the history hooks depend
    // on it.
    IsPlayOldLevel = ParseNumberOr(m_LevelID, 0) < ParseNumberOr(PlayerDataModule::Instance().CurrentLevel(), 0);

    const GameScenery* scenery = DataModule::Instance().GetScenery(m_LevelID);
    const GameLevel* level = scenery ? DataModule::Instance().GetGameLevel(m_LevelID, scenery) : nullptr;
    if (!scenery || !level) {
        // Past the last level of the catalogue (or a level that does not exist): nothing to build here.
        Log::Error("no main level " + m_LevelID + " in the catalogue");
        if (GameManager* root = GameManager::Instance()) root->DirecToHome(nullptr);
        return;
    }

    if (isFirst) {
        m_IsChangeScenery = false;
    } else {
        // The scenery changes when the new level is the first in its scenery's list. If that list
        // starts at 13, moving on to 13 is a change and moving on to 14 is not.
        m_IsChangeScenery = !scenery->levelList.empty() && scenery->levelList.front().level == m_LevelID;
        if (m_IsChangeScenery) {
            // These three parts slide or shrink away for the change; the entrance animation brings
            // them back.
            if (m_BackBtn) DoAnchorPos(m_BackBtn->transform(), m_Rest.back - animOffset2, 0.3f)->SetEase(Ease::InBack);
            if (m_WordOnlineBtn) DoScale(m_WordOnlineBtn->transform(), 0.f, 0.3f)->SetEase(Ease::InCubic);
            if (m_MoneyBtn) DoAnchorPos(m_MoneyBtn->transform(), m_Rest.money + kMoneyOffset, 0.3f)->SetEase(Ease::InBack);
        }
    }

    SetLevel(*level, *scenery);
    ShowLifeDisplay(false);
    // Cleared before loading, so the previous level's cell cannot match a letter shown in this
    // one. The entrance sets it again from the history.
    m_SpecialCell = kNoSpecialCell;
    Load(isFirst);
    // A cell is chosen only on the first entry into a level that is not a replay; after that the
    // saved position is used.
    if (m_IsFirstEnterLevel && !IsPlayOldLevel) FindSpecialCell();
}

void WordRegion::OnLoad() {
    if (EffectLayerManager::CheckInstance())
        EffectLayerManager::Instance().LoadEffectLayer(EffectLayerTemplates::SceneryLayerPath(m_gameScenery.sceneryName),
                                                       m_IsChangeScenery, SortLayer::Default);
    if (m_PanParent) {
        RectTransform& rt = m_PanParent->transform();
        // The first-level guide puts the wheel's parent at height 0, other levels at
        // kPanParentHeight; x stays as it is.
        const bool guide = GuideCrossModeController::CheckFirstLevelGuideOf(m_gameLevel.level);
        rt.anchoredPosition = {rt.anchoredPosition.x, guide ? 0.f : kPanParentHeight};
    }
    DestroyPlayingEffect();
    if (m_Level) {
        m_Level->SetText("LEVEL " + m_gameLevel.level);
        SetActive(&m_Level->gameObject(), true);
    }
}

void WordRegion::FindSpecialCell() {
    if (!m_levelHistory || !HasSpecialCellRule(m_gameLevel.level)) return;
    std::vector<LineWord*> open;
    for (LineWord* word : GetLineWords())
        if (!word->IsDataShow) open.push_back(word);
    // The sort is stable, so words of equal length keep their board order and the pick is the same
    // for the same board state.
    std::stable_sort(open.begin(), open.end(),
                     [](const LineWord* a, const LineWord* b) { return a->Answer.size() < b->Answer.size(); });
    // The pick is the third shortest open word, or the second when the shortest one is the level's
    // aloneAnswer. Open words of 3, 3, 4 and 5 letters give index 2, the one with 4 letters. With
    // too few open words the level gets no special cell.
    const size_t pick = !open.empty() && open.front()->Answer == m_gameLevel.aloneAnswer ? 1 : 2;
    if (open.size() <= pick) return;
    std::vector<LetterCell*> cells = open[pick]->GetAllShowLetterCell();
    if (cells.empty()) return;
    // Starts from the first cell and moves on to each later one that passes the overlap test, so
    // the last of them wins. If only the cells at 1 and 3 pass, the cell at 3 is chosen; if none
    // passes, the first one stays.
    LetterCell* chosen = cells.front();
    for (size_t i = 1; i < cells.size(); ++i)
        if (cells[i] && CheckIsOverlapIntVector2(cells[i]->V2Index)) chosen = cells[i];
    // Only the history is written here. The marker appears later, when ShowSpecialCellMarker reads
    // this text back, which also covers a level resumed from its saved state.
    m_levelHistory->specialCell = PositionText(chosen->V2Index);
    SaveLevelHistory();
}

// --- Entrance and exit --------------------------------------------------------------------------------

Routine WordRegion::OnShowPlayGameUIAniIng(bool isFromComplete, SequencePtr Seq) {
    // Each tween is inserted at time 0, so the header parts move together and not one after
    // another.
    if (m_LuckyBtn) Seq->Insert(0, DoAnchorPos(m_LuckyBtn->transform(), m_Rest.lucky, 0.3f)->SetEase(Ease::OutBack));
    if (m_MakeMoeny) Seq->Insert(0, DoAnchorPos(m_MakeMoeny->transform(), m_Rest.cash, 0.3f)->SetEase(Ease::OutBack));
    if (m_Level) Seq->Insert(0, DoScale(m_Level->transform(), 1.f, 0.4f));
    const bool anyFound = !GetAllFindWords().empty();
    // The coin counter and back button return together. Coming from the complete screen they are
    // still in place, as the exit towards it leaves them, unless a scenery change has moved them
    // off.
    auto bringBack = [this, Seq] {
        if (m_MoneyBtn) Seq->Insert(0, DoAnchorPos(m_MoneyBtn->transform(), m_Rest.money, 0.3f)->SetEase(Ease::OutBack));
        if (m_BackBtn) Seq->Insert(0, DoAnchorPos(m_BackBtn->transform(), m_Rest.back, 0.3f)->SetEase(Ease::OutBack));
    };
    if (isFromComplete) {
        if (m_IsChangeScenery) bringBack();
        if (m_WordOnlineBtn) {
            // A scale within 0.01 of 1 counts as shown. The button then moves only if its state
            // differs from what the found words ask for, so it neither pops again nor stays up on
            // a level without found words.
            const bool shown = std::abs(m_WordOnlineBtn->transform().localScale.x - 1.f) <= 0.01f;
            if (!anyFound && shown)
                Seq->Insert(0, DoScale(m_WordOnlineBtn->transform(), 0.f, 0.3f)->SetEase(Ease::InCubic));
            else if (anyFound && !shown)
                Seq->Insert(0, DoScale(m_WordOnlineBtn->transform(), 1.f, 0.3f)->SetEase(Ease::OutCubic));
        }
    } else {
        bringBack();
        if (anyFound && m_WordOnlineBtn)
            Seq->Insert(0, DoScale(m_WordOnlineBtn->transform(), 1.f, 0.3f)->SetEase(Ease::OutCubic));
    }
    Ref<WordRegion> self(this);
    // The marker waits until half a second in, when the header tweens of at most 0.4 seconds are
    // over. The Ref covers a board destroyed in between.
    Seq->InsertCallback(0.5f, [self] {
        if (self) self->ShowSpecialCellMarker();
    });
    if (m_IsChangeScenery) {
        // The new scenery's background change plays meanwhile.
        co_await Seconds{3.f};
        m_IsChangeScenery = false;
    } else {
        co_await NextFrame{};
    }
}

void WordRegion::ShowSpecialCellMarker() {
    if (IsPlayOldLevel || !m_levelHistory || !m_levelHistory->specialCell) return;
    IntVector2 cell;
    if (!ParsePosition(*m_levelHistory->specialCell, cell)) return;
    // Set before the cell is looked up, so the token is still paid when the letter shows even if
    // no marker could be placed.
    m_SpecialCell = cell;
    LetterCell* target = GetLetterCellByIntVector2(cell, false);
    if (!target) return;
    // A marker already flying is no longer held in m_Turntable, so this removes only one still
    // waiting on a cell.
    if (m_Turntable) GameObject::Destroy(&m_Turntable->gameObject());
    GameObject* layer = m_EffectParent ? m_EffectParent.Get() : &gameObject();
    m_Turntable = Turntable::Create(layer);
    m_Turntable->Show(target, 1);
    if (m_LuckyBtn) m_LuckyBtn->PlayLuckyAni(true);
}

void WordRegion::OnCloseGameUIAniIng(bool isToComplete, SequencePtr Seq, std::function<void()> /*action*/) {
    if (m_LuckyBtn) Seq->Insert(0, DoAnchorPos(m_LuckyBtn->transform(), m_Rest.lucky - kLuckyOffset, 0.3f)->SetEase(Ease::InBack));
    if (m_MakeMoeny) Seq->Insert(0, DoAnchorPos(m_MakeMoeny->transform(), m_Rest.cash + kCashOffset, 0.3f)->SetEase(Ease::InBack));
    // On the way to the complete screen the coin counter, back button and dictionary stay where
    // they are; leaving for good moves them out as well.
    if (!isToComplete) {
        if (m_MoneyBtn) Seq->Insert(0, DoAnchorPos(m_MoneyBtn->transform(), m_Rest.money + kMoneyOffset, 0.3f)->SetEase(Ease::InBack));
        if (m_BackBtn) Seq->Insert(0, DoAnchorPos(m_BackBtn->transform(), m_Rest.back - animOffset2, 0.3f)->SetEase(Ease::InBack));
        if (m_WordOnlineBtn) Seq->Insert(0, DoScale(m_WordOnlineBtn->transform(), 0.f, 0.3f)->SetEase(Ease::InCubic));
    }
    if (m_Level) Seq->Insert(0, DoScale(m_Level->transform(), 0.f, 0.4f));
}

// --- Play ---------------------------------------------------------------------------------------------

void WordRegion::OnCheckAnswer(const std::string& checkWord, bool& isRight, bool& isReapte, bool& isExtra) {
    // A word the guide does not accept returns before the base sees it, leaving the three result
    // flags as the caller set them.
    if (!GuideCrossModeController::CheckSwipeWordResultOf(checkWord)) return;
    WordRegionBase::OnCheckAnswer(checkWord, isRight, isReapte, isExtra);
}

void WordRegion::FindFirstWord() {
    if (!m_WordOnlineBtn) return;
    RectTransform& rt = m_WordOnlineBtn->transform();
    // The position is set back to rest first, so the button grows in its proper place.
    rt.anchoredPosition = m_Rest.dictionary;
    DoScale(rt, 1.f, 0.5f)->SetEase(Ease::OutCubic)->SetLink(m_WordOnlineBtn->Life());
}

void WordRegion::OnStartAnimationComplete(const EventInfo&) {
    if (IsPlayOldLevel) return;
    // The level id is passed by value and lives in the routine, so the wait inside does not depend
    // on m_gameLevel staying the same.
    StartRoutine(AfterPlayable(m_gameLevel.level));
    const int level = ParseNumberOr(m_gameLevel.level, 0);
    // The bound is exclusive: level 50 shows no interstitial, level 51 does. An id that is not a
    // number counts as 0 and shows none.
    if (level > 50) {
        Services::Ads().ShowInter("Level_Start", nullptr);
        Log::Info(std::string("Interstitial state = ") + (Services::Ads().IsInterReady() ? "True" : "False"));
    }
}

Routine WordRegion::AfterPlayable(std::string level) {
    co_await Seconds{0.3f};
    // Tested after the pause, so a guide that started in the meantime also holds the gift back.
    if (GuideCrossModeController::IsRunningNow() || level != "12") co_return;
    if (PlayerPrefsUtil::GetBool(StoredKeys::show_12_level_gift, false) || !UIManager::CheckInstance()) co_return;
    AudioModule::Instance().PlayAudioEffect("daily_reward_dialog_show");
    UIManager::Instance().ShowUI(PanelPaths::HandselCoins);
}

void WordRegion::OnFindLetterShow(const EventInfo& info) {
    if (IsPlayOldLevel || m_SpecialCell == kNoSpecialCell) return;
    const auto* at = std::any_cast<IntVector2>(&info.Value);
    // Letters elsewhere on the board, and events whose value is not a position, end here.
    if (!at || !(*at == m_SpecialCell)) return;
    // Cleared before the payout, so a second event for this cell pays nothing. The history entry
    // goes too, or reloading the level would offer the token again.
    m_SpecialCell = kNoSpecialCell;
    if (m_levelHistory) {
        m_levelHistory->specialCell.reset();
        SaveLevelHistory();
    }
    Ref<LuckyPlateButton> lucky = m_LuckyBtn;
    Ref<Turntable> marker = m_Turntable;
    m_Turntable.Reset();
    // Captures references and not the board, because Turntable::OnDestroy may run it while the
    // board is being torn down. The token is added whether or not the button and marker still
    // exist.
    auto arrive = [lucky, marker] {
        PlayerDataModule::Instance().AddLuckyPlateNum(1);
        if (lucky) lucky->PlayLuckyAni(false);
        if (marker) GameObject::Destroy(&marker->gameObject());
    };
    if (!marker) {
        arrive();
        return;
    }
    const Vec2 end = lucky ? lucky->TargetPosition() : Vec2{0, 0};
    marker->Find(end, 1, arrive);
}

// --- Progress -----------------------------------------------------------------------------------------

void WordRegion::OnSaveLevelHistory(const std::string& history) {
    // The progress is kept under a single key, so saving a replay would overwrite the state of the
    // player's current level.
    if (IsPlayOldLevel) return;
    PlayerPrefsUtil::SetString(StoredKeys::CrossGameHistory, history);
}

std::string WordRegion::GetLevelHistoryString() {
    // The counterpart of the rule for saving: a replay starts without history and does not pick up
    // the current level's progress.
    if (IsPlayOldLevel) return {};
    return WordRegionBase::GetLevelHistoryString();
}

// --- Completion ---------------------------------------------------------------------------------------

void WordRegion::OnPlayGameComplete() {
    // The level, scenery, replay flag and extra word count are copied first, since the base
    // completion and the new level id below may change what the members hold. The complete screen
    // works from these copies.
    const int extraNum = GetUserExtraWordCount();
    const GameLevel completed = m_gameLevel;
    const GameScenery scenery = m_gameScenery;
    const bool replay = IsPlayOldLevel;
    WordRegionBase::OnPlayGameComplete();
    GuideCrossModeController::EndGuideNow();
    if (m_Level) SetActive(&m_Level->gameObject(), false);

    const std::string next = std::to_string(ParseNumberOr(m_LevelID, 0) + 1);
    // Finishing level 7 makes "8" the next id in any case, but only a level that is not a replay
    // moves the player's saved level, so replaying an old one cannot set progress back.
    if (!replay) PlayerDataModule::Instance().SetCurrentLevel(next);
    m_LevelID = next;
    PlayerDataModule::Instance().UpdateTask(TaskType::DailyTaskLevel);
    PlayerDataModule::Instance().UpdateTask(TaskType::WeekTaskLevel);
    if (m_LuckyBtn) m_LuckyBtn->StopLuckyAni();
    ShowLifeDisplay(true);
    if (m_CompletePanel) m_CompletePanel->Show(completed, scenery, replay, extraNum);
    else Log::Error("no level complete screen in the scene");
}

void WordRegion::ShowLifeDisplay(bool show) {
    GameObject* go = m_LifeNumBtn ? &m_LifeNumBtn->gameObject() : nullptr;
    if (!go) return;
    if (show) {
        SetActive(go, true);
        // Starts from scale 0 each time, so the display pops in even if it was shown at full size
        // before.
        go->transform().localScale = {0, 0, 1};
        DoScale(go->transform(), 1.f, 0.3f)->SetEase(Ease::OutBack)->SetLink(go->Life());
    } else {
        SetActive(go, false);
    }
}

// --- Back ---------------------------------------------------------------------------------------------

void WordRegion::OnBackEscape(const EventInfo&) {
    if (!IsCanClickReturnBtn) return;
    // The order matters: a waiting custom hint takes the press and is only cancelled, a running
    // guide swallows it, and only then does the press leave the level.
    if (IsCustomHintWaiting()) {
        CancelCustomHint();
        return;
    }
    if (GuideCrossModeController::IsRunningNow()) return;
    OnBackClick();
}

void WordRegion::SetHeaderButtonsEnabled(bool enabled) {
    SetButtonEnabled(m_BackBtn.Get(), enabled);
    SetButtonEnabled(m_WordOnlineBtn.Get(), enabled);
    if (MoneyButton* counter = m_MoneyBtn ? m_MoneyBtn->GetComponent<MoneyButton>() : nullptr)
        counter->ControllerBtnEnable(enabled);
}

void WordRegion::OnBackClick() {
    // The handle marks a leave already under way, so repeated presses do not start a second exit
    // animation.
    if (m_LeaveRoutine.IsRunning()) return;
    // Over the complete screen the board has already left: straight home.
    if (m_CompletePanel && m_CompletePanel->gameObject().activeSelf()) {
        AnalyticsManager::Instance().SendEvent("Click_CrossGame_Close");
        if (GameManager* root = GameManager::Instance()) root->DirecToHome(nullptr);
        return;
    }
    // While the exit towards the complete screen runs, a press changes nothing.
    if (CurGameState == GameState::CloseAni) return;
    AnalyticsManager::Instance().SendEvent("Click_CrossGame_Close");
    SetHeaderButtonsEnabled(false);
    m_LeaveRoutine = StartRoutine(LeaveForHome());
}

Routine WordRegion::LeaveForHome() {
    bool done = false;
    // `done` lives in this routine's frame, which is kept while it waits below, so the pointer
    // held by the callback stays valid until the flag is set.
    bool* flag = &done;
    StartRoutine(CloseGameUIAni(false, [flag] { *flag = true; }));
    co_await Until{[flag] { return *flag; }};
    // Undoes the disabling from OnBackClick once the exit animation has ended, before the way home
    // starts.
    SetHeaderButtonsEnabled(true);
    if (GameManager* root = GameManager::Instance()) root->DirecToHome(nullptr);
}

// --- Analytics ----------------------------------------------------------------------------------------

void WordRegion::AnalyticGameScenePlayLevel() {
    if (m_gameLevel.level.empty()) return;
    AnalyticsManager::Instance().SendEvent("Play_CrossGame_Level", {{"level", m_gameLevel.level}});
}

void WordRegion::AnalyticGameSceneCompleteLevel() {
    const std::string& level = m_gameLevel.level;
    if (level.empty()) return;
    AnalyticsManager::Instance().SendEvent("Play_CrossGame_CompleteLevel", {{"level", level}});
    // Sent once per player: the stored flag is cleared before the events go out, so passing level
    // 20 again reports only the normal completion. Level 80 works the same way, without the
    // achievement.
    if (level == "20" && GameDefine::IsFirstPass20Level()) {
        GameDefine::SetIsFirstPass20Level(false);
        AnalyticsManager::Instance().SendEvent("Play_CrossGame_Pass20Level");
        AnalyticsManager::Instance().SendUnlockAchievementEvent("Play_CrossGame_Pass20Level");
    }
    if (level == "80" && GameDefine::IsFirstPass80Level()) {
        GameDefine::SetIsFirstPass80Level(false);
        AnalyticsManager::Instance().SendEvent("Play_CrossGame_Pass80Level");
    }
}

void WordRegion::SendPropEvent(const char* name) {
    if (m_gameLevel.level.empty()) return;
    // The first use is tracked across the three props together. Whichever is used first sends the
    // extra event with the level, and later uses send only their own event.
    if (GameDefine::IsFirstUseProp()) {
        GameDefine::SetIsFirstUseProp(false);
        AnalyticsManager::Instance().SendEvent("Play_CrossGame_FirstUsePropLevel", {{"level", m_gameLevel.level}});
    }
    AnalyticsManager::Instance().SendEvent(name);
}

void WordRegion::AnalyticGameSceneUseRandomProp() { SendPropEvent("Click_CrossGame_RandomProp"); }
void WordRegion::AnalyticGameSceneUseCustomProp() { SendPropEvent("Click_CrossGame_CustomProp"); }
void WordRegion::AnalyticGameSceneUseRocketProp() { SendPropEvent("Click_CrossGame_RocketProp"); }

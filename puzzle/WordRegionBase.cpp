/*
 * Runs the shared flow of a word puzzle board: builds a level's words, records the found ones,
 * detects completion and starts the way out. Judging, progress, hints and animation go to helper
 * objects made in the constructor and given the board; the words, letter cells, found list and
 * game state stay here. Load builds the level, restores its progress and starts the entrance,
 * whose end moves the state from StartAni to Start. A found word reports twice by event: first
 * when its data is complete, which may set End, then when it is fully shown, which starts the
 * completion display.
 */
#include "puzzle/WordRegionBase.h"

#include <algorithm>

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/ExtensionMethod.h"
#include "core/GameDefine.h"
#include "core/GameManager.h"
#include "core/ParseNumber.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/Timer.h"
#include "core/services/AnalyticsManager.h"
#include "data/AudioModule.h"
#include "data/DataModule.h"
#include "data/PlayerDataModule.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "puzzle/AloneCoins.h"
#include "puzzle/AnswerJudge.h"
#include "puzzle/BoardEncouragement.h"
#include "puzzle/BoardEntrance.h"
#include "puzzle/BoardHints.h"
#include "puzzle/BoardProgress.h"
#include "puzzle/GridLayout.h"
#include "puzzle/HintTargets.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "puzzle/Pan.h"
#include "puzzle/PropController.h"
#include "puzzle/TextTipPreview.h"
#include "puzzle/WatchAdButton.h"

using namespace eng;

const std::vector<std::string> WordRegionBase::LengthEncourageWords = {"AWESOME", "BRILLIANT", "EXCELLENT",
                                                                       "MARVELOUS", "PERFECT", "SPECTACULAR"};
const std::vector<std::string> WordRegionBase::ShortEncourageWords = {"GREAT", "WELL DONE", "IMPRESSIVE", "NICE"};

// The board repeats two constants of GridLayout. The build stops if they drift apart, so code that
// reads them from the board agrees with the geometry GridLayout computes.
static_assert(WordRegionBase::SpaceScale == GridLayout::SpaceScale && WordRegionBase::kMaxCellSize == GridLayout::kMaxCellSize);

namespace {
// Changes only the ASCII letters, so "CAT" becomes "cat"; digits and multi-byte characters pass
// through untouched, and the result does not depend on the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
void SetActive(GameObject* go, bool active) { ExtensionMethod::SafeSetActive(go, active); }
// Does nothing without a GameManager. PlayGameComplete passes false and the end of the completion
// exit passes true, so the two calls belong together: losing the second would leave the controls
// in their switched-off state.
void ControllerBtnState(bool state) {
    if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(state);
}
// Without a grid container the geometry assumes a square of this edge.
constexpr Vec2 kNoContainer{1000, 1000};
} // namespace

// The helpers receive a board that is still under construction. Their constructors should only
// keep the reference, since a virtual call at this point would not reach the derived board.
WordRegionBase::WordRegionBase()
    : m_judge(std::make_unique<AnswerJudge>(*this)),
      m_progress(std::make_unique<BoardProgress>(*this)),
      m_entrance(std::make_unique<BoardEntrance>(*this)),
      m_watchAd(std::make_unique<WatchAdButton>(*this)),
      m_encouragement(std::make_unique<BoardEncouragement>(*this)),
      m_aloneCoins(std::make_unique<AloneCoins>(*this)),
      m_hintTargets(std::make_unique<HintTargets>(*this)),
      m_hints(std::make_unique<BoardHints>(*this)) {}

// Defined here because a unique_ptr can only delete a complete type, and the helper headers are
// included in this place.
WordRegionBase::~WordRegionBase() = default;

// A part left null simply stays unbound, which is why the code below tests the parts before using
// them.
void WordRegionBase::BindParts(const BoardParts& p) {
    m_Wall = p.m_Wall;
    m_Wall2 = p.m_Wall2;
    m_RectParent = p.m_RectParent;
    m_Pan = p.m_Pan;
    m_PanParent = p.m_PanParent;
    m_TextPreview = p.m_TextPreview;
    m_TextFlyParent = p.m_TextFlyParent;
    m_EffectParent = p.m_EffectParent;
    m_MaskBtn = p.m_MaskBtn;
    m_CancelCustomHintBtn = p.m_CancelCustomHintBtn;
    m_ExtraBtn = p.m_ExtraBtn;
    m_ExtraNum = p.m_ExtraNum;
    m_ExtraNumBadge = p.m_ExtraNumBadge;
    m_WatchADBtn = p.m_WatchADBtn;
    m_WatchAdCoinText = p.m_WatchAdCoinText;
    m_ShuffleBtn = p.m_ShuffleBtn;
    m_RandomBtn = p.m_RandomBtn;
    m_CustomHintBtn = p.m_CustomHintBtn;
    m_RocketHintBtn = p.m_RocketHintBtn;
    m_MoneyBtn = p.m_MoneyBtn;
    // The wheel and the preview serve this board.
    if (m_Pan) m_Pan->SetBoard(this);
    if (m_TextPreview) m_TextPreview->SetBoard(this);
}

// --- Life ---------------------------------------------------------------------------------------------

void WordRegionBase::Awake() {
    // Set before OnAwake, so an override can already reach the board through the instance.
    s_Instance = this;
    OnAwake();
}

// Lists, parked buttons and the timer are all ready before OnStart, so an override may begin
// loading a level from there.
void WordRegionBase::Start() {
    SubscribeEvents(true);
    CurGameState = GameState::Ready;
    m_lineWords.clear();
    m_letterCellList.clear();
    m_OverlapLetterCellIntVector2List.clear();
    m_allFindWords.clear();
    // The side buttons wait off screen for the entrance.
    m_entrance->ParkButtons();
    m_watchAd->Wire();
    // AfterEntrance resumes and restarts this timer, so idle time counts from the moment the board
    // can be played and not from the scene start.
    Timer* t = ExtensionMethod::CreateTimer(gameObject());
    t->SetTimer(kIdleHintSeconds, [this] { OnIdleHintTimeout(); }, false, 1);
    timer = t;
    OnStart();
    SendFirstOpenAnalytics();
}

void WordRegionBase::OnDestroy() {
    // The event manager may be gone already when the scene closes, so its existence is tested
    // before the handlers are removed.
    if (EventManager::CheckInstance()) SubscribeEvents(false);
    OnClose();
    // If the next board's Awake ran before this one was destroyed, the instance already points to
    // the new board and must be kept.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

// One table serves both directions, so a handler added here is also removed. The callbacks are
// built anew on each call, hence removal relies on two callbacks with the same object and method
// comparing equal.
void WordRegionBase::SubscribeEvents(bool subscribe) {
    auto& bus = EventManager::Instance();
    const std::pair<const char*, EventDelegateCallback> handlers[] = {
        {EventName::GAME_PLAY_CHECK_ANSWER, EventDelegateCallback(this, &WordRegionBase::OnCheckAnswerEvent)},
        {EventName::GAME_PLAY_ON_PASSIVE_APPEAR, EventDelegateCallback(this, &WordRegionBase::OnPassiveAppearEvent)},
        {EventName::GAME_FIND_LETTER_LINEWORD_DATASHOW, EventDelegateCallback(this, &WordRegionBase::OnLineWordDataShow)},
        {EventName::GAME_FIND_LETTER_LINEWORD_SHOW, EventDelegateCallback(this, &WordRegionBase::OnLineWordShow)},
        {EventName::ADS_VIDEO_LOAD_READY, EventDelegateCallback(this, &WordRegionBase::OnVideoReady)},
    };
    for (const auto& [name, callback] : handlers) {
        if (subscribe) bus.RegisterEvent(name, callback);
        else bus.RemoveEvent(name, callback);
    }
}

// Reports how long after the first open the player is still active. The tests use "at least", so a
// player who skips days is still counted: someone who returns on day 8 with all three flags set
// sends the seven, three and one day events in one go. Clearing each flag keeps its event from
// being sent again.
void WordRegionBase::SendFirstOpenAnalytics() {
    const auto packed = ParseNumber<int64_t>(PlayerPrefsUtil::GetString(StoredKeys::AppFirstOpen, ""));
    // A missing or unreadable first-open value sends nothing and leaves the flags as they are.
    if (!packed) return;
    const DateTime first{GameManager::UnpackTicks(*packed)};
    // Compares calendar dates, not elapsed hours: a first open at 23:50 counts as one day ago just
    // twenty minutes later.
    const int days = DateTime::UtcNow().Date().DaysSince(first.Date());
    auto& analytics = AnalyticsManager::Instance();
    if (days >= 7 && GameDefine::IsFirstActiveSevenDay()) {
        analytics.SendEvent("ActiveSevenDay");
        GameDefine::SetIsFirstActiveSevenDay(false);
    }
    if (days >= 3 && GameDefine::IsFirstActiveThreeDay()) {
        analytics.SendEvent("ActiveThreeDay");
        GameDefine::SetIsFirstActiveThreeDay(false);
    }
    if (days >= 1 && GameDefine::IsFristActiveOneDay()) {
        analytics.SendEvent("ActiveOneDay");
        GameDefine::SetIsFristActiveOneDay(false);
        // The one-day retention report of the analytics fan-out.
        analytics.SendEvent("SendOneDayRetain");
    }
}

// --- Loading ------------------------------------------------------------------------------------------

void WordRegionBase::PlayRestUI() {
    // Restores what the last level left changed: the completion exit hides the wheel's parent and
    // the grid, so both must be shown again before new words are built.
    SetActive(m_MaskBtn.Get(), false);
    SetActive(m_CancelCustomHintBtn.Get(), false);
    SetActive(m_Wall2.Get(), false);
    SetActive(m_PanParent.Get(), true);
    SetActive(m_RectParent.Get(), true);
    ClearData(m_RectParent ? &m_RectParent->transform() : nullptr);
}

void WordRegionBase::RefreshPropState() {
    SetActive(m_RandomBtn.Get(), true);
    SetActive(m_CustomHintBtn.Get(), true);
    SetActive(m_RocketHintBtn.Get(), true);
    SetActive(m_ExtraBtn.Get(), true);
    m_watchAd->Refresh();
}

void WordRegionBase::OnVideoReady(const EventInfo&) { m_watchAd->Refresh(); }

void WordRegionBase::ClickWatchADReward() { m_watchAd->Click(); }

// What to show or hide for the extra-word count: the badge if one is bound, otherwise the number
// text's own object, or null with neither.
GameObject* WordRegionBase::ExtraCountObject() const {
    if (m_ExtraNumBadge) return m_ExtraNumBadge.Get();
    return m_ExtraNum ? &m_ExtraNum->gameObject() : nullptr;
}

void WordRegionBase::RefreshExtraCount() {
    if (!m_ExtraNum) return;
    const int count = GetUserExtraWordCount();
    m_ExtraNum->SetText(std::to_string(count));
    // This method only ever reveals the count. At zero the text is updated but the visibility
    // stays as it was; hiding is done in Load.
    if (count > 0) SetActive(ExtraCountObject(), true);
}

// Expects m_gameLevel to be set already. The order matters: old words go before new ones are made,
// the words must exist before stored progress can be applied to them, OnLoad sees the restored
// board, and the entrance starts last.
void WordRegionBase::Load(bool IsFirst) {
    PlayRestUI();
    // A completion display still waiting from the previous level would otherwise start its exit
    // over the new one and hide the new grid.
    m_completeDisplay.Stop();
    m_allFindWords.clear();
    m_letterCellList.clear();
    m_OverlapLetterCellIntVector2List.clear();
    RefreshPropState();

    m_ErrorNum = 0;
    IsCanClickReturnBtn = true;
    m_IsShowMaxLenEncourage = false;
    CurGameState = GameState::StartAni;

    m_ExtraWords = DataModule::Instance().GetExtraWords(m_gameLevel);

    std::vector<AnswerInfo> answers;
    if (auto layout = DataModule::Instance().GetAnswerLayout(m_gameLevel.answerLayout)) {
        m_rowNum = layout->height;
        m_colNum = layout->width;
        if (auto infos = layout->GetAnswerInfos()) answers = *infos;
    } else {
        // Without a layout no words are made. The level then stays empty but is not taken as
        // complete, because alreadyComplete also requires at least one word.
        m_rowNum = m_colNum = 0;
        Log::Error("level " + m_gameLevel.level + " has no readable answer layout");
    }
    // Stored before any word is placed: SetLinePosition reads the member, and Init must get the
    // same size.
    m_cellSize = GetCellSize(m_rowNum, m_colNum);

    // Several words can share the greatest length. With CAT, TREE and RATE it is 4, so both TREE
    // and RATE are flagged as longest; m_IsShowMaxLenEncourage later limits the praise to the
    // first of them.
    size_t longest = 0;
    for (const auto& info : answers) longest = std::max(longest, info.answer.size());
    for (const auto& info : answers) {
        if (GetLineWord(info.answer)) continue;  // one word per answer text
        GameObject* go = m_RectParent ? Prefabs::Instantiate(m_LineWordPrefabPath, m_RectParent.Get()) : nullptr;
        LineWord* word = go ? go->GetComponent<LineWord>() : nullptr;
        if (!word) continue;
        go->transform().localScale = {1, 1, 1};
        word->SetBoard(this);
        SetLinePosition(info, go->transform(), m_rowNum, m_colNum);
        word->Init(info, m_cellSize, info.answer == m_gameLevel.aloneAnswer, info.answer.size() == longest);
        // Listed only after Init, so GetLineWord cannot find the word while Init is still running.
        m_lineWords.push_back({info.answer, word});
    }

    m_levelHistory = GetLevelHistory();

    size_t foundCount = 0;
    if (!m_levelHistory->answerDic.empty()) {
        std::vector<std::string> restored;
        for (const auto& [key, entry] : m_levelHistory->answerDic.entries()) {
            LineWord* word = GetLineWord(key);
            if (!word) continue;  // an answer the level does not have
            word->RecoverHistoryData(entry.indexList);
            // A word with just some letters restored gets them back but is not counted as found.
            if (word->IsDataShow) {
                ++foundCount;
                restored.push_back(word->Answer);
            }
        }
        // Restored words take the list overload, which leaves the daily and weekly tasks alone;
        // the single-word overload would count them again on each visit.
        AddFindWords(restored);
    }
    if (!m_levelHistory->extraList.empty()) {
        // Extra words join the same found list as the answers, so they also count towards what
        // AddFindWords takes as the first word.
        AddFindWords(m_levelHistory->extraList);
        if (m_ExtraNum) {
            m_ExtraNum->SetText(std::to_string(m_levelHistory->extraList.size()));
            SetActive(ExtraCountObject(), true);
        }
    } else {
        SetActive(ExtraCountObject(), false);
    }

    OnLoad();
    if (m_Pan) m_Pan->Load(Lower(m_gameLevel.letterString));

    // True when the player left after finding the last word but before the completion display
    // cleared the record, for example 5 restored of 5. The empty test keeps 0 of 0 from passing.
    const bool alreadyComplete = !m_lineWords.empty() && foundCount == m_lineWords.size();
    // Stops an entrance still running from an earlier load, whose callback would otherwise act on
    // this level. The flag is inverted because the entrance asks whether it comes from the
    // complete screen.
    m_entranceRoutine.Stop();
    m_entranceRoutine = StartRoutine(ShowPlayGameUIAni(!IsFirst, [this, alreadyComplete] { AfterEntrance(alreadyComplete); }));

    if (GameManager* root = GameManager::Instance()) root->ShowBanner(true);
    AnalyticGameScenePlayLevel();
}

// A level restored as complete goes straight to its end: it never reaches Start, the idle timer is
// not restarted, and the display waits 0.8 seconds instead of the 1.2 used after a word has just
// been shown.
void WordRegionBase::AfterEntrance(bool alreadyComplete) {
    if (alreadyComplete) {
        PlayGameComplete();
        ShowGameComplete(0.8f);
        return;
    }
    if (timer) {
        timer->Resume();
        timer->Restart();
    }
    ShowAloneWordCoin();
    // Set before the event goes out, so listeners already find the board in play.
    CurGameState = GameState::Start;
    EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_START_ANIMATION_COMPLETE);
}

float WordRegionBase::GetCellSize(int row, int col) const {
    return GridLayout::CellSize(m_RectParent ? m_RectParent->transform().size() : kNoContainer, row, col);
}

// Takes the container size from the same source as GetCellSize. The row and column counts must be
// those m_cellSize was computed from, or cells and positions would not fit together.
void WordRegionBase::SetLinePosition(const AnswerInfo& answerInfo, RectTransform& lineWord, int row, int col) const {
    GridLayout::PlaceWord(answerInfo, lineWord, m_RectParent ? m_RectParent->transform().size() : kNoContainer, m_cellSize,
                          row, col);
}

// --- Judging ------------------------------------------------------------------------------------------

void WordRegionBase::OnCheckAnswerEvent(const EventInfo&) { m_judge->JudgePreview(); }

void WordRegionBase::OnCheckAnswer(const std::string& checkWord, bool& isRight, bool& isReapte, bool& isExtra) {
    m_judge->Lookup(checkWord, isRight, isReapte, isExtra);
}

// Judging has two steps: the virtual lookup fills the three flags, then React acts on them. A
// derived board can thus change the verdict without touching the reaction.
void WordRegionBase::CheckAnswer(const std::string& checkWord) {
    bool isRight = false, isReapte = false, isExtra = false;
    OnCheckAnswer(checkWord, isRight, isReapte, isExtra);
    m_judge->React(checkWord, isRight, isReapte, isExtra);
}

// --- Found words and completion -----------------------------------------------------------------------

void WordRegionBase::AddFindWords(const std::vector<std::string>& Answer) {
    // For words restored from the record. FindFirstWord runs only if the list holds exactly one
    // word afterwards: one restored word triggers it, three restored together do not.
    for (const auto& word : Answer) m_allFindWords.push_back(word);
    if (!Answer.empty() && m_allFindWords.size() == 1) FindFirstWord();
}

// For a word found just now, so it advances the daily and weekly tasks as well.
void WordRegionBase::AddFindWords(const std::string& Answer) {
    PlayerDataModule::Instance().UpdateTask(TaskType::DailyTaskWord);
    PlayerDataModule::Instance().UpdateTask(TaskType::WeekTaskWord);
    m_allFindWords.push_back(Answer);
    if (m_allFindWords.size() == 1) FindFirstWord();
}

void WordRegionBase::OnLineWordDataShow(const EventInfo& info) {
    LineWord* const* word = std::any_cast<LineWord*>(&info.Value);
    // The event bus is shared, so the sender may not belong to this board. Comparing pointers, not
    // just texts, also rejects another word object that happens to have the same answer.
    if (!word || !*word || !(*word)->IsDataShow || GetLineWord((*word)->Answer) != *word) return;
    AddFindWords((*word)->Answer);
    CheckGameComplete();
}

// Expects the answer as std::string and the index as int. any_cast matches exact types, so a
// sender passing a const char* or a size_t has its event ignored.
void WordRegionBase::OnPassiveAppearEvent(const EventInfo& info) {
    if (info.ValueList.size() < 2) return;
    const auto* answer = std::any_cast<std::string>(&info.ValueList[0]);
    const auto* index = std::any_cast<int>(&info.ValueList[1]);
    if (answer && index) OnPassiveAppear(*answer, *index);
}

// Goes by IsDataShow, which lets the level end in data before the last letters are visible;
// OnLineWordShow then waits for IsShow before the display begins.
void WordRegionBase::CheckGameComplete() {
    for (auto& [answer, word] : m_lineWords)
        if (word && !word->IsDataShow) return;
    PlayGameComplete();
}

void WordRegionBase::PlayGameComplete() {
    // Lets completion happen once per level, so the completion analytics are not sent twice; Load
    // sets the state back.
    if (CurGameState == GameState::End) return;
    CurGameState = GameState::End;
    ControllerBtnState(false);
    AnalyticGameSceneCompleteLevel();
}

void WordRegionBase::OnLineWordShow(const EventInfo& info) {
    LineWord* const* shown = std::any_cast<LineWord*>(&info.Value);
    if (!shown || !*shown || GetLineWord((*shown)->Answer) != *shown) return;
    LineWord* word = *shown;
    std::vector<LineWord*> left;
    for (auto& [answer, w] : m_lineWords)
        if (w && !w->IsShow) left.push_back(w.Get());
    // Both conditions are needed: End says that the data is complete, the empty list that no word
    // is still appearing. The display therefore starts after the last word to finish.
    if (left.empty() && CurGameState == GameState::End) {
        RefreshEncourageWord(true);
        ShowGameComplete(1.2f);
        return;
    }
    const bool tutorialLevel = IsCrossBoard() && m_gameLevel.level == "1";
    // With one word left, that word is highlighted, except in level 1 of the crossword board.
    if (left.size() == 1 && IsCrossBoard() && !tutorialLevel) left.front()->ShowLastWordEffect();
    // Level 1 gets no praise for single words, but its completion was already handled above.
    if (tutorialLevel) return;
    // At most one encouragement per word, in this order: the alone answer, the first word of
    // greatest length, then a word found after a run of errors.
    if (word->IsAloneAnswer) {
        RefreshEncourageWord(true);
    } else if (word->IsMaxAnswer && !m_IsShowMaxLenEncourage) {
        RefreshEncourageWord(true);
        m_IsShowMaxLenEncourage = true;
    } else if (m_ErrorNum > kWrongWordsBeforeShortEncourage - 1) {
        // Reached once m_ErrorNum is at least the limit: with a limit of 3, two errors are too few
        // and three are enough. The reset makes the next short praise need a new run of errors.
        RefreshEncourageWord(false);
        m_ErrorNum = 0;
    }
}

// The sound plays at once, the exit only after the delay. A second call drops a wait still in
// progress, so the exit is not started twice by overlapping waits.
void WordRegionBase::ShowGameComplete(float delayTime) {
    AudioModule::Instance().PlayAudioEffect("level_complete_celebrate");
    m_completeDisplay.Stop();
    m_completeDisplay = StartRoutine(DelayedCompleteDisplay(delayTime));
}

Routine WordRegionBase::DelayedCompleteDisplay(float delayTime) {
    co_await Seconds{delayTime};
    // From here the exit belongs to m_entrance; stopping m_completeDisplay cancels only the wait
    // before it. The callback hides the board, gives the controls back and only then calls
    // OnPlayGameComplete, so an override starts with the board already out of sight.
    m_entrance->RestartExitToComplete([this] {
        SetActive(m_PanParent.Get(), false);
        SetActive(m_RectParent.Get(), false);
        ControllerBtnState(true);
        OnPlayGameComplete();
    });
}

void WordRegionBase::OnPlayGameComplete() {
    // Emptied before saving, so the save runs with no progress of the finished level in memory.
    m_levelHistory.reset();
    SaveLevelHistory();
}

// --- Progress record ----------------------------------------------------------------------------------

std::string WordRegionBase::GetLevelHistoryString() { return PlayerPrefsUtil::GetString(StoredKeys::CrossGameHistory, ""); }
LevelHistory WordRegionBase::GetLevelHistory() { return m_progress->Get(); }
bool WordRegionBase::CheckLevelChange(const LevelHistory& h) const { return m_progress->IsChanged(h); }
void WordRegionBase::SaveLevelHistory() { m_progress->Save(); }
void WordRegionBase::SaveAnswerWord(const std::string& answerWord, int index) { m_progress->SaveAnswerWord(answerWord, index); }
void WordRegionBase::OnPassiveAppear(const std::string& answer, int index) { m_progress->SavePassiveLetter(answer, index); }
void WordRegionBase::SaveExtraWord(const std::string& extraWord) { m_progress->SaveExtraWord(extraWord); }
int WordRegionBase::GetUserExtraWordCount() const { return m_progress->ExtraWordCount(); }
int WordRegionBase::GetUserStarNum() const { return m_progress->StarCount(); }

// --- Words and cells ----------------------------------------------------------------------------------

LineWord* WordRegionBase::GetLineWord(const std::string& answer) const {
    // The comparison is exact, including case. Load refuses a repeated answer, so the first match
    // is the only one.
    for (auto& [key, word] : m_lineWords)
        if (key == answer) return word.Get();
    return nullptr;
}

std::vector<LineWord*> WordRegionBase::GetLineWords() const {
    std::vector<LineWord*> out;
    for (auto& [key, word] : m_lineWords)
        if (word) out.push_back(word.Get());
    return out;
}

// Follows the order in which Load added the words, so this gives the first unfound word of the
// layout and null once all are found.
LineWord* WordRegionBase::GetNextNeedLinkWord() const {
    for (auto& [key, word] : m_lineWords)
        if (word && !word->IsDataShow) return word.Get();
    return nullptr;
}

LineWord* WordRegionBase::GetAloneLineWord() const {
    for (auto& [key, word] : m_lineWords)
        if (word && word->IsAloneAnswer) return word.Get();
    return nullptr;
}

// Registers a cell and detects crossings on the way. When one word's cell at (2,3) is already
// listed and another word adds its own at (2,3), both cells stay in the list and (2,3) is noted
// once as a crossing. Adding the same cell again makes no second entry but still checks its
// position.
void WordRegionBase::AddLetterCellList(LetterCell* OtherCell) {
    if (!OtherCell) return;
    bool registered = false;
    bool samePosition = false;
    for (auto& ref : m_letterCellList) {
        if (!ref) continue;
        if (ref.Get() == OtherCell) registered = true;
        else if (ref->V2Index == OtherCell->V2Index) samePosition = true;
    }
    if (samePosition && !CheckIsOverlapIntVector2(OtherCell->V2Index))
        m_OverlapLetterCellIntVector2List.push_back(OtherCell->V2Index);
    if (!registered) m_letterCellList.emplace_back(OtherCell);
}

bool WordRegionBase::CheckIsOverlapIntVector2(IntVector2 intVector2) const {
    return std::find(m_OverlapLetterCellIntVector2List.begin(), m_OverlapLetterCellIntVector2List.end(), intVector2) !=
           m_OverlapLetterCellIntVector2List.end();
}

// Gives the other word's cell at a crossing, or null where no crossing was noted. It depends on
// both cells having gone through AddLetterCellList.
LetterCell* WordRegionBase::GetCoverLetterCell(const LetterCell* OtherCell) const {
    if (!OtherCell || !CheckIsOverlapIntVector2(OtherCell->V2Index)) return nullptr;
    for (auto& ref : m_letterCellList)
        if (ref && ref.Get() != OtherCell && ref->V2Index == OtherCell->V2Index) return ref.Get();
    return nullptr;
}

// With IsIgnoreCover false, covered cells are skipped, so at a crossing the uncovered one is
// returned. With true, the first registered cell at the position is returned, covered or not.
LetterCell* WordRegionBase::GetLetterCellByIntVector2(IntVector2 V2Index, bool IsIgnoreCover) const {
    for (auto& ref : m_letterCellList) {
        if (!ref || !(ref->V2Index == V2Index)) continue;
        if (ref->IsCover() && !IsIgnoreCover) continue;
        return ref.Get();
    }
    return nullptr;
}

void WordRegionBase::ShowAloneWordCoin() { m_aloneCoins->Show(); }

void WordRegionBase::FlyMoney(Vec3 StartPos, float Size, int AddMoney) { m_aloneCoins->Fly(StartPos, Size, AddMoney); }

void WordRegionBase::DestroyPlayingEffect() {
    if (!m_EffectParent) return;
    // Runs from the last child to the first, so the remaining indexes stay valid even if a
    // destroyed child leaves the list at once.
    for (int i = m_EffectParent->childCount() - 1; i >= 0; --i) GameObject::Destroy(m_EffectParent->GetChild(i));
}

void WordRegionBase::ClearData(RectTransform* /*rect*/) {
    // Goes by the word list and not by the children of the given rect, so other objects under the
    // grid survive. The letter cell lists are not touched here; Load empties them itself.
    for (auto& [answer, word] : m_lineWords)
        if (word) GameObject::Destroy(&word->gameObject());
    m_lineWords.clear();
}

void WordRegionBase::RefreshEncourageWord(bool IsLength) { m_encouragement->Refresh(IsLength); }

void WordRegionBase::ShowEncourageEffect(const std::string& word, int bgIndex) { m_encouragement->Show(word, bgIndex); }

// --- Entrance and exit --------------------------------------------------------------------------------

Routine WordRegionBase::OnShowPlayGameUIAniIng(bool /*isFromComplete*/, SequencePtr /*Seq*/) { co_await NextFrame{}; }

Routine WordRegionBase::ShowPlayGameUIAni(bool isFromComplete, std::function<void()> Callback) {
    return m_entrance->Show(isFromComplete, std::move(Callback));
}

Routine WordRegionBase::CloseGameUIAni(bool IsToComplete, std::function<void()> Callback) {
    return m_entrance->Close(IsToComplete, std::move(Callback));
}

// --- Hints --------------------------------------------------------------------------------------------

void WordRegionBase::SetCustomTarget(LineWord* lineWord, int index) {
    PropController::Instance().GetProp(PropType::CustomHint).SetCustomTarget(lineWord, index);
}

std::vector<LetterCell*> WordRegionBase::GetAllUnShowOverlapNoCoverCellList() const { return m_hintTargets->UnshownCrossings(); }
LetterCell* WordRegionBase::GetUnShowOverlapNoCoverCellList() const { return m_hintTargets->RandomUnshownCrossing(); }
LetterCell* WordRegionBase::GetRandomLineWordNoHintCell(bool IsSort) const { return m_hintTargets->UnhintedWordCell(IsSort); }
// These pointers are borrowed: ClearData destroys the words at the next load, so they must not be
// kept across levels.
std::vector<LineWord*> WordRegionBase::GetUnShowLine() const { return m_hintTargets->UnfoundWords(); }
LineWord* WordRegionBase::GetRandomUnShowLine() const { return m_hintTargets->RandomUnfoundWord(); }
LetterCell* WordRegionBase::GetNoShowLineWordCell() const { return m_hintTargets->UnfoundWordCell(); }
LineWord* WordRegionBase::GetRandomNoShowHaveShowLetterLineWord() const { return m_hintTargets->ShortestStartedWord(); }

bool WordRegionBase::RandomHintNoShowMinLineWordCell() { return m_hints->RevealShortestWordLetter(); }
bool WordRegionBase::UseRandomHint() { return m_hints->UseRandom(); }
bool WordRegionBase::UseRocketHint() { return m_hints->UseRocket(); }
// A custom hint needs a second step: UseCustomHintConfirm receives the chosen word and letter
// index, or CancelCustomHint ends the choice.
void WordRegionBase::UseCustomHint() { m_hints->UseCustom(); }
bool WordRegionBase::UseCustomHintConfirm(LineWord* lineWord, int index) { return m_hints->ConfirmCustom(lineWord, index); }

void WordRegionBase::CancelCustomHint() {
    // The choice is ended on both sides, first in the board's hint helper and then in the prop,
    // which was given the target by SetCustomTarget.
    m_hints->LeaveChoosing();
    PropController::Instance().GetProp(PropType::CustomHint).CancelCheckedProp();
}

void WordRegionBase::RefreshCustomHintLineWordsState(bool State) { m_hints->ShowChoosingFrames(State); }
// Plays for one letter of one word; the overload below takes a whole set of cells for the rocket.
void WordRegionBase::PlayPropAni(PropType kind, LineWord* lineWord, int index) { m_hints->PlayEffect(kind, lineWord, index); }
void WordRegionBase::PlayPropAni(const std::vector<LetterCell*>& cells) { m_hints->PlayRocketEffect(cells); }
void WordRegionBase::UseRandomHintTip() { m_hints->SuggestHint(); }

#include "puzzle/WordRegionBase.h"

#include <algorithm>
#include <any>

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/ExtensionMethod.h"
#include "core/GameDefine.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsUtil.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "core/StoredKeys.h"
#include "core/Timer.h"
#include "core/UiBuild.h"
#include "data/DataModule.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/util/Log.h"
#include "puzzle/EncourageEffect.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "puzzle/Pan.h"
#include "puzzle/PropController.h"
#include "data/AudioModule.h"
#include "data/PlayerDataModule.h"
#include "core/MessagePanel.h"
#include "puzzle/RocketPropEffect.h"
#include "puzzle/UsePropEffect.h"
#include "puzzle/TextTipPreview.h"
#include "widgets/hud/AddCoinInfo.h"
#include "widgets/hud/MoneyButton.h"
#include "engine/ui/Button.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

const std::vector<std::string> WordRegionBase::LengthEncourageWords = {"AWESOME", "BRILLIANT", "EXCELLENT",
                                                                       "MARVELOUS", "PERFECT", "SPECTACULAR"};
const std::vector<std::string> WordRegionBase::ShortEncourageWords = {"GREAT", "WELL DONE", "IMPRESSIVE", "NICE"};

namespace {
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
void SetActive(GameObject* go, bool active) { ExtensionMethod::SafeSetActive(go, active); }
// The object that shows the bonus count: its badge when there is one.
GameObject* CountObject(const Ref<GameObject>& badge, const Ref<Text>& text) {
    if (badge) return badge.Get();
    return text ? &text->gameObject() : nullptr;
}
constexpr Vec2 kAnimOffset{200, 0};
constexpr Vec2 kAnimMoneyOffset{380, 0};
} // namespace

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
}

// --- Life ---------------------------------------------------------------------------------------------

void WordRegionBase::Awake() {
    s_Instance = this;
    OnAwake();
}

void WordRegionBase::Start() {
    SubscribeEvents(true);
    CurGameState = GameState::Ready;
    m_lineWords.clear();
    m_letterCellList.clear();
    m_OverlapLetterCellIntVector2List.clear();
    m_allFindWords.clear();
    // Resting places of the side buttons; they wait off screen for the entrance.
    m_buttonRests.clear();
    auto rest = [this](const Ref<GameObject>& button, Vec2 offset) {
        if (!button) return;
        Vec2 at = button->transform().anchoredPosition;
        m_buttonRests.push_back({button, at, at + offset});
        button->transform().anchoredPosition = at + offset;
    };
    rest(m_WatchADBtn, -kAnimOffset);
    rest(m_ExtraBtn, -kAnimOffset);
    rest(m_ShuffleBtn, -kAnimOffset);
    rest(m_RandomBtn, kAnimOffset);
    rest(m_CustomHintBtn, kAnimOffset);
    rest(m_RocketHintBtn, kAnimOffset);
    if (m_MoneyBtn) m_MoneyBtn->transform().anchoredPosition = m_MoneyBtn->transform().anchoredPosition + kAnimMoneyOffset;
    if (m_WatchAdCoinText) m_WatchAdCoinText->SetText("+" + std::to_string(kWatchAdCoins));
    if (m_WatchADBtn) {
        Ref<WordRegionBase> self(this);
        auto click = [self] {
            if (self) self->ClickWatchADReward();
        };
        if (auto* touch = m_WatchADBtn->GetComponent<ButtonTouchEffect>()) touch->AddListener(click);
        else if (auto* button = m_WatchADBtn->GetComponent<Button>()) button->onClick.AddListener(click);
    }
    Timer* t = ExtensionMethod::CreateTimer(gameObject());
    t->SetTimer(kIdleHintSeconds, [this] { OnIdleHintTimeout(); }, false, 1);
    timer = t;
    OnStart();
    SendFirstOpenAnalytics();
}

void WordRegionBase::OnDestroy() {
    if (EventManager::CheckInstance()) SubscribeEvents(false);
    OnClose();
    if (s_Instance.Get() == this) s_Instance.Reset();
}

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

void WordRegionBase::SendFirstOpenAnalytics() {
    const std::string text = PlayerPrefsUtil::GetString(StoredKeys::AppFirstOpen, "");
    int64_t packed = 0;
    try {
        size_t used = 0;
        packed = std::stoll(text, &used);
        if (used != text.size()) return;
    } catch (...) {
        return;
    }
    const DateTime first{GameManager::UnpackTicks(packed)};
    const int days = DateTime::UtcNow().Date().DaysSince(first.Date());
    if (days >= 7 && GameDefine::IsFirstActiveSevenDay()) {
        AnalyticsManager::Instance().SendEvent("ActiveSevenDay");
        GameDefine::SetIsFirstActiveSevenDay(false);
    }
    if (days >= 3 && GameDefine::IsFirstActiveThreeDay()) {
        AnalyticsManager::Instance().SendEvent("ActiveThreeDay");
        GameDefine::SetIsFirstActiveThreeDay(false);
    }
    if (days >= 1 && GameDefine::IsFristActiveOneDay()) {
        AnalyticsManager::Instance().SendEvent("ActiveOneDay");
        GameDefine::SetIsFristActiveOneDay(false);
        // The one-day retention report of the analytics fan-out.
        AnalyticsManager::Instance().SendEvent("SendOneDayRetain");
    }
}

// --- Loading ------------------------------------------------------------------------------------------

void WordRegionBase::PlayRestUI() {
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
    RefreshWathcADBtnState();
}

void WordRegionBase::RefreshWathcADBtnState() {
    if (!m_WatchADBtn) return;
    CanvasGroup* group = m_WatchADBtn->GetComponent<CanvasGroup>();
    if (!group) group = m_WatchADBtn->AddComponent<CanvasGroup>();
    group->alpha = Services::Ads().IsRewardAdReady() ? 1.f : 0.6f;
}

void WordRegionBase::OnVideoReady(const EventInfo&) { RefreshWathcADBtnState(); }

void WordRegionBase::ClickWatchADReward() {
    if (!Services::Ads().IsRewardAdReady()) {
        MessagePanel::Show("Oops! The short video is not ready!");
        return;
    }
    GameManager* root = GameManager::Instance();
    if (!root) return;
    Ref<GameObject> button = m_WatchADBtn;
    root->ShowVideo(
        [button] {
            const Vec2 at = button ? button->transform().position() : Vec2{0, 0};
            EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION,
                                                  AddCoinInfo(Vec3{at.x, at.y, 0}, kWatchAdCoins));
        },
        "Game_Screen");
}

void WordRegionBase::Load(bool IsFirst) {
    PlayRestUI();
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
        m_rowNum = m_colNum = 0;
        Log::Error("level " + m_gameLevel.level + " has no readable answer layout");
    }
    m_cellSize = GetCellSize(m_rowNum, m_colNum);

    size_t longest = 0;
    for (const auto& info : answers) longest = std::max(longest, info.answer.size());
    for (const auto& info : answers) {
        if (GetLineWord(info.answer)) continue;  // one word per answer text
        GameObject* go = m_RectParent ? Prefabs::Instantiate(m_LineWordPrefabPath, m_RectParent.Get()) : nullptr;
        LineWord* word = go ? go->GetComponent<LineWord>() : nullptr;
        if (!word) continue;
        go->transform().localScale = {1, 1, 1};
        SetLinePosition(info, go->transform(), m_rowNum, m_colNum);
        word->Init(info, m_cellSize, info.answer == m_gameLevel.aloneAnswer, info.answer.size() == longest);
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
            if (word->IsDataShow) {
                ++foundCount;
                restored.push_back(word->Answer);
            }
        }
        AddFindWords(restored);
    }
    if (!m_levelHistory->extraList.empty()) {
        AddFindWords(m_levelHistory->extraList);
        if (m_ExtraNum) {
            m_ExtraNum->SetText(std::to_string(m_levelHistory->extraList.size()));
            SetActive(CountObject(m_ExtraNumBadge, m_ExtraNum), true);
        }
    } else {
        SetActive(CountObject(m_ExtraNumBadge, m_ExtraNum), false);
    }

    OnLoad();
    if (m_Pan) m_Pan->Load(Lower(m_gameLevel.letterString));

    const bool alreadyComplete = !m_lineWords.empty() && foundCount == m_lineWords.size();
    m_entranceRoutine.Stop();
    m_entranceRoutine = StartRoutine(ShowPlayGameUIAni(!IsFirst, [this, alreadyComplete] { AfterEntrance(alreadyComplete); }));

    if (GameManager* root = GameManager::Instance()) root->ShowBanner(true);
    AnalyticGameScenePlayLevel();
}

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
    CurGameState = GameState::Start;
    EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_START_ANIMATION_COMPLETE);
}

float WordRegionBase::GetCellSize(int row, int col) const {
    if (row <= 0 || col <= 0) return kMaxCellSize;
    Vec2 size = m_RectParent ? m_RectParent->transform().size() : Vec2{1000, 1000};
    float byHeight = size.y / (row + (row - 1) * SpaceScale);
    float byWidth = size.x / (col + (col - 1) * SpaceScale);
    return std::min({byHeight, byWidth, kMaxCellSize});
}

void WordRegionBase::SetLinePosition(const AnswerInfo& answerInfo, RectTransform& lineWord, int row, int col) const {
    const Vec2 size = m_RectParent ? m_RectParent->transform().size() : Vec2{1000, 1000};
    const float s = m_cellSize;
    lineWord.anchorMin = lineWord.anchorMax = {0, 1};
    lineWord.pivot = {0, 1};
    const float x = (size.x - (s * col + s * (col - 1) * SpaceScale)) * 0.5f + s * answerInfo.firstLetterCol * (1 + SpaceScale);
    const float y = -((size.y - (s * row + s * (row - 1) * SpaceScale)) * 0.5f + s * answerInfo.firstLetterRow * (1 + SpaceScale));
    lineWord.anchoredPosition = {x, y};
}

// --- Judging ------------------------------------------------------------------------------------------

void WordRegionBase::OnCheckAnswerEvent(const EventInfo&) {
    TextTipPreview* preview = m_TextPreview.Get();
    const std::string text = preview ? preview->GetText() : std::string();
    if (text.empty()) {
        if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(true);
        return;
    }
    if (text.size() == 1) {
        if (m_Pan) m_Pan->ClickNoUseSafe();
        preview->Rest();
        return;
    }
    if (static_cast<int>(text.size()) < kMinWordLength) {
        ++m_ErrorNum;
        AudioModule::Instance().PlayAudioEffect("word_invalid");
        preview->FadeOut(false, false, false, nullptr);
        return;
    }
    CheckAnswer(Lower(text));
}

void WordRegionBase::OnCheckAnswer(const std::string& checkWord, bool& isRight, bool& isReapte, bool& isExtra) {
    if (LineWord* word = GetLineWord(checkWord)) {
        isRight = true;
        isReapte = word->IsDataShow;
        return;
    }
    if (std::find(m_ExtraWords.begin(), m_ExtraWords.end(), checkWord) != m_ExtraWords.end()) {
        isExtra = true;
        if (m_levelHistory) {
            const auto& list = m_levelHistory->extraList;
            isReapte = std::find(list.begin(), list.end(), checkWord) != list.end();
        }
    }
}

void WordRegionBase::CheckAnswer(const std::string& checkWord) {
    bool isRight = false, isReapte = false, isExtra = false;
    OnCheckAnswer(checkWord, isRight, isReapte, isExtra);
    TextTipPreview* preview = m_TextPreview.Get();
    Ref<WordRegionBase> self(this);
    if (!isRight && !isExtra) {
        ++m_ErrorNum;
        Log::Info("CheckAnswer: Error word.");
        AudioModule::Instance().PlayAudioEffect("word_invalid");
        if (preview) preview->FadeOut(false, false, false, nullptr);
        return;
    }
    if (isExtra && isReapte) {
        AudioModule::Instance().PlayAudioEffect("bonus_word_again");
        if (m_ExtraBtn) ExtensionMethod::DoShakeLocalPosX(m_ExtraBtn->transform(), 0.64f, 20, 0.6f, nullptr);
        MessagePanel::Show("Bonus word already found");
        if (preview) preview->FadeOut(false, true, true, nullptr);
        return;
    }
    if (isExtra) {
        PlayerDataModule::Instance().UpdateTask(TaskType::DailyTaskBonusWord);
        PlayerDataModule::Instance().UpdateTask(TaskType::WeekTaskBonusWord);
        AudioModule::Instance().PlayAudioEffect("bonus_word");
        std::vector<Vec3> positions = preview ? preview->GetLetterWorldPosition() : std::vector<Vec3>{};
        auto afterPulse = [self, checkWord, positions] {
            WordRegionBase* board = self.Get();
            if (!board) return;
            board->SaveExtraWord(checkWord);
            board->AddFindWords(checkWord);
            if (GameDefine::IsFirstFindExtralWord()) GameDefine::SetIsFirstFindExtralWord(false);
            SetActive(board->m_ExtraBtn.Get(), true);
            GameObject* target = board->m_ExtraBtn ? board->m_ExtraBtn.Get() : CountObject(board->m_ExtraNumBadge, board->m_ExtraNum);
            if (!board->m_Pan) return;
            board->StartRoutine(board->m_Pan->FlyExtra(board->m_TextFlyParent.Get(), positions, target, checkWord, 0.3f,
                                                       [self] {
                                                           WordRegionBase* b = self.Get();
                                                           if (!b || !b->m_ExtraNum) return;
                                                           const int count = b->GetUserExtraWordCount();
                                                           b->m_ExtraNum->SetText(std::to_string(count));
                                                           if (count > 0) SetActive(CountObject(b->m_ExtraNumBadge, b->m_ExtraNum), true);
                                                       }));
        };
        if (preview) preview->FadeOut(false, false, true, afterPulse);
        else afterPulse();
        return;
    }
    LineWord* word = GetLineWord(checkWord);
    if (isReapte) {
        AudioModule::Instance().PlayAudioEffect("answer_word_again");
        if (word) word->ShowWordHasFindAni();
        if (preview) preview->FadeOut(true, true, false, nullptr);
        return;
    }
    AudioModule::Instance().PlayAudioEffect("answer_word");
    std::vector<Vec3> positions = preview ? preview->GetLetterWorldPosition() : std::vector<Vec3>{};
    Ref<LineWord> wordRef(word);
    auto afterPulse = [self, wordRef, checkWord, positions] {
        WordRegionBase* board = self.Get();
        LineWord* found = wordRef.Get();
        if (!board || !found) return;
        found->FindThisAnswer();
        if (board->m_Pan)
            board->StartRoutine(board->m_Pan->FlyAnswer(board->m_TextFlyParent.Get(), positions, found, 0.3f));
        board->SaveAnswerWord(checkWord, -1);
    };
    if (preview) preview->FadeOut(true, false, false, afterPulse);
    else afterPulse();
}

// --- Found words and completion -----------------------------------------------------------------------

void WordRegionBase::AddFindWords(const std::vector<std::string>& Answer) {
    for (const auto& word : Answer) m_allFindWords.push_back(word);
    if (!Answer.empty() && m_allFindWords.size() == 1) FindFirstWord();
}

void WordRegionBase::AddFindWords(const std::string& Answer) {
    PlayerDataModule::Instance().UpdateTask(TaskType::DailyTaskWord);
    PlayerDataModule::Instance().UpdateTask(TaskType::WeekTaskWord);
    m_allFindWords.push_back(Answer);
    if (m_allFindWords.size() == 1) FindFirstWord();
}

void WordRegionBase::OnLineWordDataShow(const EventInfo& info) {
    LineWord* const* word = std::any_cast<LineWord*>(&info.Value);
    if (!word || !*word || !(*word)->IsDataShow || GetLineWord((*word)->Answer) != *word) return;
    AddFindWords((*word)->Answer);
    CheckGameComplete();
}

void WordRegionBase::OnPassiveAppearEvent(const EventInfo& info) {
    if (info.ValueList.size() < 2) return;
    const auto* answer = std::any_cast<std::string>(&info.ValueList[0]);
    const auto* index = std::any_cast<int>(&info.ValueList[1]);
    if (answer && index) OnPassiveAppear(*answer, *index);
}

void WordRegionBase::CheckGameComplete() {
    for (auto& [answer, word] : m_lineWords)
        if (word && !word->IsDataShow) return;
    PlayGameComplete();
}

void WordRegionBase::PlayGameComplete() {
    if (CurGameState == GameState::End) return;
    CurGameState = GameState::End;
    if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(false);
    AnalyticGameSceneCompleteLevel();
}

void WordRegionBase::OnLineWordShow(const EventInfo& info) {
    LineWord* const* shown = std::any_cast<LineWord*>(&info.Value);
    if (!shown || !*shown || GetLineWord((*shown)->Answer) != *shown) return;
    LineWord* word = *shown;
    std::vector<LineWord*> left;
    for (auto& [answer, w] : m_lineWords)
        if (w && !w->IsShow) left.push_back(w.Get());
    if (left.empty() && CurGameState == GameState::End) {
        RefreshEncourageWord(true);
        ShowGameComplete(1.2f);
        return;
    }
    const bool tutorialLevel = IsCrossBoard() && m_gameLevel.level == "1";
    if (left.size() == 1 && IsCrossBoard() && !tutorialLevel) left.front()->ShowLastWordEffect();
    if (tutorialLevel) return;
    if (word->IsAloneAnswer) {
        RefreshEncourageWord(true);
    } else if (word->IsMaxAnswer && !m_IsShowMaxLenEncourage) {
        RefreshEncourageWord(true);
        m_IsShowMaxLenEncourage = true;
    } else if (m_ErrorNum > kWrongWordsBeforeShortEncourage - 1) {
        RefreshEncourageWord(false);
        m_ErrorNum = 0;
    }
}

void WordRegionBase::ShowGameComplete(float delayTime) {
    AudioModule::Instance().PlayAudioEffect("level_complete_celebrate");
    m_completeDisplay.Stop();
    m_completeDisplay = StartRoutine(DelayedCompleteDisplay(delayTime));
}

Routine WordRegionBase::DelayedCompleteDisplay(float delayTime) {
    co_await Seconds{delayTime};
    m_exitRoutine.Stop();
    if (m_exitSequence) m_exitSequence->Kill();
    m_exitRoutine = StartRoutine(CloseGameUIAni(true, [this] {
        SetActive(m_PanParent.Get(), false);
        SetActive(m_RectParent.Get(), false);
        if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(true);
        OnPlayGameComplete();
    }));
}

void WordRegionBase::OnPlayGameComplete() {
    m_levelHistory.reset();
    SaveLevelHistory();
}

// --- Progress record ----------------------------------------------------------------------------------

std::string WordRegionBase::GetLevelHistoryString() { return PlayerPrefsUtil::GetString(StoredKeys::CrossGameHistory, ""); }

LevelHistory WordRegionBase::GetLevelHistory() {
    const std::string text = GetLevelHistoryString();
    if (!text.empty()) {
        if (auto stored = LevelHistory::FromJson(text); stored && !CheckLevelChange(*stored)) {
            m_IsFirstEnterLevel = false;
            return *stored;
        }
    }
    m_IsFirstEnterLevel = true;
    LevelHistory fresh(m_gameLevel.level, m_gameLevel.letterString, m_gameLevel.answerLayout);
    // The record held now belongs to an earlier level (or there is none): store no record, so a stale one
    // never lands under this level's key. The fresh record reaches storage with its first change.
    m_levelHistory.reset();
    SaveLevelHistory();
    return fresh;
}

bool WordRegionBase::CheckLevelChange(const LevelHistory& h) const {
    return h.answerLayout.empty() || h.letterString.empty() || h.level != m_gameLevel.level ||
           h.letterString != m_gameLevel.letterString || h.answerLayout != m_gameLevel.answerLayout;
}

void WordRegionBase::SaveLevelHistory() {
    const std::string text = m_levelHistory ? m_levelHistory->ToJson() : std::string();
    if (timer) {
        if (text.empty()) timer->Pause();
        else {
            timer->Resume();
            timer->Restart();
        }
    }
    OnSaveLevelHistory(text);
}

void WordRegionBase::SaveAnswerWord(const std::string& answerWord, int index) {
    if (!m_levelHistory) return;
    AnswerHistory& entry = m_levelHistory->answerDic.GetOrAdd(answerWord);
    if (index == -1) {
        for (int i = 0; i < static_cast<int>(answerWord.size()); ++i) entry.AddIndex(i);
    } else {
        entry.AddIndex(index);
    }
    SaveLevelHistory();
}

void WordRegionBase::OnPassiveAppear(const std::string& answer, int index) {
    if (!m_levelHistory) return;
    m_levelHistory->answerDic.GetOrAdd(answer).AddIndex(index);
    SaveLevelHistory();
}

void WordRegionBase::SaveExtraWord(const std::string& extraWord) {
    if (!m_levelHistory) return;
    m_levelHistory->extraList.push_back(extraWord);
    SaveLevelHistory();
}

int WordRegionBase::GetUserExtraWordCount() const {
    return m_levelHistory ? static_cast<int>(m_levelHistory->extraList.size()) : 0;
}

int WordRegionBase::GetUserStarNum() const { return m_levelHistory ? m_levelHistory->starCount : 0; }

// --- Words and cells ----------------------------------------------------------------------------------

LineWord* WordRegionBase::GetLineWord(const std::string& answer) const {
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

LetterCell* WordRegionBase::GetCoverLetterCell(const LetterCell* OtherCell) const {
    if (!OtherCell || !CheckIsOverlapIntVector2(OtherCell->V2Index)) return nullptr;
    for (auto& ref : m_letterCellList)
        if (ref && ref.Get() != OtherCell && ref->V2Index == OtherCell->V2Index) return ref.Get();
    return nullptr;
}

LetterCell* WordRegionBase::GetLetterCellByIntVector2(IntVector2 V2Index, bool IsIgnoreCover) const {
    for (auto& ref : m_letterCellList) {
        if (!ref || !(ref->V2Index == V2Index)) continue;
        if (ref->IsCover() && !IsIgnoreCover) continue;
        return ref.Get();
    }
    return nullptr;
}

void WordRegionBase::ShowAloneWordCoin() {
    if (IsPlayOldLevel) return;
    if (LineWord* word = GetAloneLineWord()) word->ShowAloneCellCoin();
}

void WordRegionBase::FlyMoney(Vec3 StartPos, float Size, int AddMoney) {
    if (IsPlayOldLevel) return;
    PlayerDataModule::Instance().UpdateMoney(AddMoney, false);
    MoneyButton* counter = m_MoneyBtn ? m_MoneyBtn->GetComponent<MoneyButton>() : nullptr;
    if (counter) counter->StartCoinAnimation(StartPos, nullptr, Size, 0.6f);
}

void WordRegionBase::DestroyPlayingEffect() {
    if (!m_EffectParent) return;
    for (int i = m_EffectParent->childCount() - 1; i >= 0; --i) GameObject::Destroy(m_EffectParent->GetChild(i));
}

void WordRegionBase::ClearData(RectTransform* /*rect*/) {
    for (auto& [answer, word] : m_lineWords)
        if (word) GameObject::Destroy(&word->gameObject());
    m_lineWords.clear();
}

void WordRegionBase::RefreshEncourageWord(bool IsLength) {
    AudioModule::Instance().PlayAudioEffect("encourage_show");
    const auto& list = IsLength ? LengthEncourageWords : ShortEncourageWords;
    std::string word = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    if (word == LastEncourageWord) word = list.front();
    LastEncourageWord = word;
    int bgIndex = 1;
    try {
        bgIndex = std::stoi(m_gameScenery.enBgIndex);
    } catch (...) {
        bgIndex = 1;
    }
    ShowEncourageEffect(word, bgIndex);
}

void WordRegionBase::ShowEncourageEffect(const std::string& word, int bgIndex) {
    GameObject* parent = m_EffectParent ? m_EffectParent.Get() : &gameObject();
    GameObject* fx = Prefabs::Has(m_EncouragePrefabPath) ? Prefabs::Instantiate(m_EncouragePrefabPath, parent) : nullptr;
    if (EncourageEffect* banner = fx ? fx->GetComponent<EncourageEffect>() : nullptr) {
        if (m_TextFlyParent) fx->transform().SetPosition(m_TextFlyParent->transform().position());
        banner->ShowEffect(bgIndex, word, nullptr);
        return;
    }
    if (!fx) {
        const int index = std::clamp(bgIndex, 1, 6);
        Image* banner = UiBuild::Picture("Encourage", parent, "Textures/board/encourage_" + std::to_string(index), {0, 0},
                                         {720, 200});
        banner->raycastTarget = false;
        Text* text = UiBuild::Label("m_Text", &banner->gameObject(), word, {0, 6}, {680, 160}, 88);
        text->wrap = false;
        text->bestFit = true;
        text->outlineColor = Color{0, 0, 0, 0.45f};
        text->outlineWidth = 4;
        fx = &banner->gameObject();
        if (m_TextFlyParent) fx->transform().SetPosition(m_TextFlyParent->transform().position());
        auto* group = fx->AddComponent<CanvasGroup>();
        fx->transform().localScale = {0.2f, 0.2f, 1};
        SequencePtr seq = Tweens::Sequence();
        seq->Append(eng::DoScale(fx->transform(), 1.f, 0.3f)->SetEase(Ease::OutBack));
        seq->AppendInterval(0.8f);
        seq->Append(DoFade(*group, 0, 0.3f));
        Ref<GameObject> handle(fx);
        seq->OnComplete([handle] {
            if (handle) GameObject::Destroy(handle.Get());
        });
        seq->SetLink(fx->Life());
    }
}

// --- Entrance and exit --------------------------------------------------------------------------------

Routine WordRegionBase::OnShowPlayGameUIAniIng(bool /*isFromComplete*/, SequencePtr /*Seq*/) { co_await NextFrame{}; }

Routine WordRegionBase::PopColumns(bool show) {
    const int cols = std::max(m_colNum, 1);
    const float interval = 0.3f / static_cast<float>(cols);
    auto pop = [this, show](int c) {
        for (int r = 0; r < m_rowNum; ++r)
            EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_ONPLAY_CELL_ANIMATION,
                                                  std::vector<std::any>{std::any(IntVector2(r, c)), std::any(show)});
    };
    if (show) {
        for (int c = 0; c < m_colNum; ++c) {
            pop(c);
            co_await Seconds{interval};
        }
    } else {
        for (int c = m_colNum; c >= 0; --c) {
            pop(c);
            co_await Seconds{interval};
        }
    }
}

Routine WordRegionBase::ShowPlayGameUIAni(bool isFromComplete, std::function<void()> Callback) {
    if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(false);
    co_await NextFrame{};
    SequencePtr seq = Tweens::Sequence();
    seq->Pause();
    seq->SetLink(gameObject().Life());
    seq->Insert(0, Tweens::Float(0, 1, 0.3f, [](float) {}));
    for (auto& b : m_buttonRests)
        if (b.button) seq->Insert(0, DoAnchorPos(b.button->transform(), b.rest, 0.3f)->SetEase(Ease::OutBack));
    Ref<Pan> pan = m_Pan;
    seq->InsertCallback(0.3f, [pan] {
        if (pan) pan->DoScale(true, 0.2f);
    });
    seq->AppendInterval(0.3f);
    seq->AppendCallback([Callback] {
        if (Callback) Callback();
    });
    co_await OnShowPlayGameUIAniIng(isFromComplete, seq);
    seq->Play();
    co_await PopColumns(true);
    if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(true);
}

Routine WordRegionBase::CloseGameUIAni(bool IsToComplete, std::function<void()> Callback) {
    CurGameState = GameState::CloseAni;
    DestroyPlayingEffect();
    if (m_Pan) m_Pan->HideLineAndLetterMask();
    SequencePtr seq = Tweens::Sequence();
    seq->SetLink(gameObject().Life());
    OnCloseGameUIAniIng(IsToComplete, seq, nullptr);
    seq->Insert(0, Tweens::Float(0, 1, 0.3f, [](float) {}));
    for (auto& b : m_buttonRests)
        if (b.button) seq->Insert(0, DoAnchorPos(b.button->transform(), b.away, 0.3f)->SetEase(Ease::InBack));
    Ref<Pan> pan = m_Pan;
    seq->InsertCallback(0.1f, [pan] {
        if (pan && pan->gameObject().activeSelf()) pan->DoScale(false, 0.2f);
    });
    seq->AppendCallback([Callback] {
        if (Callback) Callback();
    });
    m_exitSequence = seq;
    co_await PopColumns(false);
}

// --- Hints --------------------------------------------------------------------------------------------

namespace {
template <class T> T* PickRandom(const std::vector<T*>& list) {
    return list.empty() ? nullptr : list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

bool HasHint(const LineWord* word, int index) {
    return std::find(word->HintList.begin(), word->HintList.end(), index) != word->HintList.end();
}
} // namespace

void WordRegionBase::SetCustomTarget(LineWord* lineWord, int index) {
    PropController::Instance().GetProp(PropType::CustomHint).SetCustomTarget(lineWord, index);
}

std::vector<LetterCell*> WordRegionBase::GetAllUnShowOverlapNoCoverCellList() const {
    std::vector<LetterCell*> out;
    for (const IntVector2& at : m_OverlapLetterCellIntVector2List)
        if (LetterCell* cell = GetLetterCellByIntVector2(at, false); cell && !cell->IsDataShow) out.push_back(cell);
    return out;
}

LetterCell* WordRegionBase::GetUnShowOverlapNoCoverCellList() const { return PickRandom(GetAllUnShowOverlapNoCoverCellList()); }

LetterCell* WordRegionBase::GetRandomLineWordNoHintCell(bool IsSort) const {
    std::vector<LineWord*> words;
    for (const auto& [answer, ref] : m_lineWords)
        if (LineWord* w = ref.Get(); w && w->HintList.empty() && w->CellCount() > 0) words.push_back(w);
    if (words.empty()) return nullptr;
    LineWord* word = nullptr;
    if (IsSort) {
        std::stable_sort(words.begin(), words.end(),
                         [](const LineWord* a, const LineWord* b) { return a->CellCount() < b->CellCount(); });
        word = words.front();
    } else {
        word = PickRandom(words);
    }
    return word->GetCell(Random::Range(0, word->CellCount()));
}

std::vector<LineWord*> WordRegionBase::GetUnShowLine() const {
    std::vector<LineWord*> out;
    for (const auto& [answer, ref] : m_lineWords)
        if (LineWord* w = ref.Get(); w && !w->IsDataShow) out.push_back(w);
    return out;
}

LineWord* WordRegionBase::GetRandomUnShowLine() const { return PickRandom(GetUnShowLine()); }

LetterCell* WordRegionBase::GetNoShowLineWordCell() const {
    LineWord* word = GetRandomUnShowLine();
    if (!word) return nullptr;
    std::vector<int> free;
    for (int i = 0; i < word->CellCount(); ++i)
        if (!HasHint(word, i)) free.push_back(i);
    if (free.empty()) return nullptr;
    return word->GetCell(free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))]);
}

LineWord* WordRegionBase::GetRandomNoShowHaveShowLetterLineWord() const {
    std::vector<LineWord*> words;
    for (LineWord* w : GetUnShowLine())
        if (!w->HintList.empty()) words.push_back(w);
    if (words.empty()) return nullptr;
    std::stable_sort(words.begin(), words.end(),
                     [](const LineWord* a, const LineWord* b) { return a->CellCount() < b->CellCount(); });
    return words.front();
}

bool WordRegionBase::RandomHintNoShowMinLineWordCell() {
    LetterCell* cell = GetRandomLineWordNoHintCell(true);
    LineWord* word = cell ? cell->GetLineWord() : nullptr;
    if (!word || !word->DealHintLetter(cell->Index)) return false;
    SaveAnswerWord(word->Answer, cell->Index);
    word->PlayFindLetterAni(cell->Index, true);
    return true;
}

bool WordRegionBase::UseRandomHint() {
    AnalyticGameSceneUseRandomProp();
    LetterCell* cell = GetUnShowOverlapNoCoverCellList();
    if (!cell) cell = GetRandomLineWordNoHintCell(true);
    if (!cell) cell = GetNoShowLineWordCell();
    LineWord* word = cell ? cell->GetLineWord() : nullptr;
    if (!word) return false;
    const int index = cell->Index;
    if (!word->DealHintLetter(index)) return false;
    SaveAnswerWord(word->Answer, index);
    PlayPropAni(PropType::RandomHint, word, index);
    return true;
}

bool WordRegionBase::UseRocketHint() {
    std::vector<LetterCell*> collected;
    bool fellBack = false;
    for (int pick = 0; pick < kRocketPicks; ++pick) {
        LetterCell* cell = pick == 0 ? GetUnShowOverlapNoCoverCellList() : nullptr;
        if (!cell && !fellBack) {
            cell = GetRandomLineWordNoHintCell(false);
            if (!cell) fellBack = true;
        }
        if (!cell && fellBack) cell = GetNoShowLineWordCell();
        LineWord* word = cell ? cell->GetLineWord() : nullptr;
        if (!word) break;
        if (word->DealHintLetter(cell->Index)) {
            SaveAnswerWord(word->Answer, cell->Index);
            collected.push_back(cell);
        }
    }
    if (!collected.empty()) PlayPropAni(collected);
    AnalyticGameSceneUseRocketProp();
    return !collected.empty();
}

void WordRegionBase::UseCustomHint() {
    m_IsCustomHintWaiting = true;
    SetActive(m_Wall2.Get(), true);
    if (m_RectParent && m_Wall2) m_RectParent->SetParent(m_Wall2.Get());
    SetActive(m_MaskBtn.Get(), true);
    SetActive(m_CancelCustomHintBtn.Get(), true);
    SetActive(m_CustomHintBtn.Get(), false);
    if (timer) timer->Pause();
    RefreshCustomHintLineWordsState(true);
    if (Image* mask = m_MaskBtn ? m_MaskBtn->GetComponent<Image>() : nullptr) {
        mask->color = Color{0, 0, 0, 0};
        DoFade(*mask, 0.6f, 0.15f)->SetLink(m_MaskBtn->Life());
    }
    AnalyticGameSceneUseCustomProp();
}

void WordRegionBase::RestoreCustomHintScene() {
    m_IsCustomHintWaiting = false;
    SetActive(m_CancelCustomHintBtn.Get(), false);
    SetActive(m_MaskBtn.Get(), false);
    SetActive(m_Wall2.Get(), false);
    SetActive(m_CustomHintBtn.Get(), true);
    if (m_RectParent && m_Wall) m_RectParent->SetParent(m_Wall.Get());
    if (timer) timer->Resume();
    RefreshCustomHintLineWordsState(false);
}

bool WordRegionBase::UseCustomHintConfirm(LineWord* lineWord, int index) {
    RestoreCustomHintScene();
    if (!lineWord || !lineWord->DealHintLetter(index)) return false;
    SaveAnswerWord(lineWord->Answer, index);
    PlayPropAni(PropType::CustomHint, lineWord, index);
    return true;
}

void WordRegionBase::CancelCustomHint() {
    RestoreCustomHintScene();
    PropController::Instance().GetProp(PropType::CustomHint).CancelCheckedProp();
}

void WordRegionBase::RefreshCustomHintLineWordsState(bool State) {
    for (const auto& [answer, ref] : m_lineWords)
        if (LineWord* w = ref.Get()) w->RefreshCustomHintState(State);
}

void WordRegionBase::PlayPropAni(PropType kind, LineWord* lineWord, int index) {
    if (!m_EffectParent || !lineWord) {
        if (lineWord) lineWord->PlayFindLetterAni(index, true);
        return;
    }
    UsePropEffect::Create(m_EffectParent.Get(), kind)->Play(lineWord, index);
}

void WordRegionBase::PlayPropAni(const std::vector<LetterCell*>& cells) {
    if (!m_EffectParent) {
        for (LetterCell* cell : cells)
            if (LineWord* w = cell->GetLineWord()) w->PlayFindLetterAni(cell->Index, true);
        return;
    }
    RocketPropEffect::Create(m_EffectParent.Get())->Play(cells);
}

void WordRegionBase::UseRandomHintTip() {
    const Prop& tip = PropController::Instance().GetFirstTipProp();
    const Ref<GameObject>& button = tip.Name == PropType::RandomHint   ? m_RandomBtn
                                    : tip.Name == PropType::CustomHint ? m_CustomHintBtn
                                                                       : m_RocketHintBtn;
    if (button) {
        if (!m_HintTip) {
            GameObject* go = UiBuild::Fill("HintTip", button.Get());
            auto* burst = go->AddComponent<ParticleBurst>();
            burst->sprite = Resources::LoadSprite("Textures/fx/sparkle");
            burst->count = 18;
            burst->gravity = {0, 0};
            burst->speedMin = 120;
            burst->speedMax = 260;
            burst->lifetimeMin = 0.5f;
            burst->lifetimeMax = 1.0f;
            m_HintTip = go;
        }
        m_HintTip->SetParent(button.Get());
        m_HintTip->SetAsFirstSibling();
        m_HintTip->transform().Stretch();
        if (auto* burst = m_HintTip->GetComponent<ParticleBurst>()) burst->Play();
    }
    Ref<Timer> countdown = timer;
    Tweens::Delay(kHintTipSeconds, [countdown] {
        if (countdown) countdown->Restart();
    })->SetLink(gameObject().Life());
}

/*
 * Runs the daily puzzle screen, which switches between a calendar and a board. LoadLevel takes the
 * chosen day, shows the board and hands level and scenery to the base class; after that, events
 * drive the play. A revealed letter can open the reward box or send the butterfly on, and a
 * completed word through the butterfly's square earns a star. CurStarLineWord and CurStarCell hold
 * the current target, m_ButterFlyList the butterflies sitting on cells, and m_levelHistory keeps
 * the stars, the target word and the box's square between visits. Completing or leaving the board
 * brings the calendar back through RefreshPlayGameState.
 */
#include "daily/DailyWordRegion.h"

#include <algorithm>

#include "core/AccessibilitySettings.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/PanelPaths.h"
#include "core/Palette.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/UIManager.h"
#include "core/services/AnalyticsManager.h"
#include "daily/DailyButterfly.h"
#include "daily/DailyGamePanel.h"
#include "daily/DailyRewardBox.h"
#include "daily/DailyRewardBoxPanel.h"
#include "data/AudioModule.h"
#include "data/DailyDataMoudle.h"
#include "data/DataModule.h"
#include "data/PlayerDataModule.h"
#include "data/TaskType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/util/Log.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/EffectLayerManager.h"
#include "widgets/EffectLayerTemplates.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "widgets/hud/MoneyButton.h"

using namespace eng;

namespace {

void SetActive(GameObject* go, bool active) { ExtensionMethod::SafeSetActive(go, active); }

void SetButtonEnabled(GameObject* go, bool enabled) {
    if (!go) return;
    if (auto* touch = go->GetComponent<ButtonTouchEffect>()) touch->ControllerBtnEnable(enabled);
}

// Adds the group when the object has none, so callers can fade any object; the result is null only
// for a null object.
CanvasGroup* GroupOf(GameObject* go) {
    if (!go) return nullptr;
    CanvasGroup* group = go->GetComponent<CanvasGroup>();
    return group ? group : go->AddComponent<CanvasGroup>();
}

// Writes the form ParsePosition reads back: x 3 and y -2 become "3,-2".
std::string PositionText(IntVector2 v) { return std::to_string(v.x) + "," + std::to_string(v.y); }

// Leaves `out` untouched unless both numbers are good. Empty or too large numbers make stoi throw,
// which counts as a failed parse like a missing comma.
bool ParsePosition(const std::string& text, IntVector2& out) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    try {
        size_t a = 0, b = 0;
        const int x = std::stoi(text.substr(0, comma), &a);
        const int y = std::stoi(text.substr(comma + 1), &b);
        // stoi stops quietly at the first character it can't use, so the used lengths are compared
        // with the parts: in "3x,4" it uses 1 of 2 characters and the text is refused.
        if (a != comma || b != text.size() - comma - 1) return false;
        out = IntVector2(x, y);
        return true;
    } catch (...) {
        return false;
    }
}

// Compares squares and not cell objects, so a word that crosses at the square counts even though
// its cell there is a different object.
bool WordPassesThrough(const LineWord* word, IntVector2 at) {
    if (!word) return false;
    for (const auto& cell : word->m_allCell)
        if (cell && cell->V2Index == at) return true;
    return false;
}

} // namespace

// Gives null when the current region is not a daily one, so callers have to check the result.
DailyWordRegion* DailyWordRegion::Instance() { return dynamic_cast<DailyWordRegion*>(WordRegionBase::Instance()); }

int DailyWordRegion::DayStarsOf(int starCount) {
    int stars = 0;
    // Counts the thresholds reached; a count equal to a threshold reaches it.
    for (int threshold : kStarThresholds)
        if (starCount >= threshold) ++stars;
    return stars;
}

void DailyWordRegion::BindHeader(const DailyHeaderParts& p) {
    // Has to run before OnStart, which adds the button listeners and reads the rest positions from
    // these fields and passes over those still empty.
    m_DailyGamePanel = p.m_DailyGamePanel;
    m_GameScenePanel = p.m_GameScenePanel;
    m_BackBtn = p.m_BackBtn;
    m_WordOnlineBtn = p.m_WordOnlineBtn;
    m_MakeMoeny = p.m_MakeMoeny;
    m_LifeCanvas = p.m_LifeCanvas;
    m_SliderParent = p.m_SliderParent;
    m_StarSlider = p.m_StarSlider;
    m_FirstStarImage = p.m_StarImages[0];
    m_SecondStarImage = p.m_StarImages[1];
    m_ThirdStarImage = p.m_StarImages[2];
    m_FirstStarText = p.m_StarTexts[0];
    m_SecondStarText = p.m_StarTexts[1];
    m_ThirdStarText = p.m_StarTexts[2];
}

// --- Life ---------------------------------------------------------------------------------------------

void DailyWordRegion::OnAwake() {
    s_Instance = this;
    DailyButterfly::RegisterPrefab();
    DailyRewardBox::RegisterPrefab();
    Subscribe(true);
}

void DailyWordRegion::OnClose() {
    // Instance() is called inside Subscribe, so the check comes first: on shutdown the event bus
    // may be gone before this region.
    if (m_Subscribed && EventManager::CheckInstance()) Subscribe(false);
    m_Subscribed = false;
    // Another region may have taken the slot by now; only the own entry is cleared.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void DailyWordRegion::Subscribe(bool on) {
    EventManager& bus = EventManager::Instance();
    // One table serves both directions, so whatever is registered is also removed. The delegates
    // are built anew on each call, so removal relies on equal object and method, not on the same
    // delegate object.
    const std::pair<const char*, EventDelegateCallback> handlers[] = {
        {EventName::UI_EVENT_BACK_ESCAPE, EventDelegateCallback(this, &DailyWordRegion::CloseEvent)},
        {EventName::GAME_PLAY_START_ANIMATION_COMPLETE,
         EventDelegateCallback(this, &DailyWordRegion::ShowStartAnimationComplete)},
        {EventName::GAME_FIND_LETTER_SHOW, EventDelegateCallback(this, &DailyWordRegion::OnFindLetterShow)},
        {EventName::GAME_FIND_LETTER_LINEWORD_SHOW, EventDelegateCallback(this, &DailyWordRegion::FindLineWordShow)},
    };
    for (const auto& [name, callback] : handlers) {
        if (on) bus.RegisterEvent(name, callback);
        else bus.RemoveEvent(name, callback);
    }
    m_Subscribed = on;
}

void DailyWordRegion::OnStart() {
    Ref<DailyWordRegion> self(this);
    auto bind = [self](GameObject* go, void (DailyWordRegion::*handler)()) {
        if (!go) return;
        if (auto* touch = go->GetComponent<ButtonTouchEffect>())
            touch->AddListener([self, handler] {
                if (self) (self.Get()->*handler)();
            });
    };
    bind(m_BackBtn.Get(), &DailyWordRegion::BackBtnClick);
    bind(m_WordOnlineBtn.Get(), &DailyWordRegion::WordDictBtnClick);
    if (MoneyButton* counter = m_MoneyBtn ? m_MoneyBtn->GetComponent<MoneyButton>() : nullptr)
        counter->AddListener([self] {
            if (self) self->ShoppingCartButtonClick();
        });
    if (m_MakeMoeny)
        m_MakeMoeny->AddListener([self] {
            if (self) self->ClickMakeMoney();
        });

    // Taken once per start and compared in ShowRewardBoxAni, so the day does not change under a
    // player who stays on the screen past midnight UTC.
    m_CurDateTime = DateTime::UtcNow();
    // The base start has already put the coin counter off screen.
    if (m_MoneyBtn) m_Rest.money = m_MoneyBtn->transform().anchoredPosition - animMoneyOffset;
    if (m_BackBtn) {
        m_Rest.back = m_BackBtn->transform().anchoredPosition;
        // The rest position is read before the button is moved out. The entrance goes back to it,
        // and LeaveForHome uses the same offset for the way out.
        m_BackBtn->transform().anchoredPosition = m_Rest.back - animOffset2;
    }
    if (m_WordOnlineBtn) {
        m_Rest.dictionary = m_WordOnlineBtn->transform().anchoredPosition;
        // Stays at zero size until there is a found word to look up: it grows in the board's
        // entrance when words were found earlier, or else in FindFirstWord.
        m_WordOnlineBtn->transform().localScale = {0, 0, 1};
    }
    if (m_MakeMoeny) {
        m_Rest.cash = m_MakeMoeny->transform().anchoredPosition;
        m_MakeMoeny->transform().anchoredPosition = m_Rest.cash + animOffset;
        SetActive(&m_MakeMoeny->gameObject(), PlayerDataModule::IsCashAvailable());
    }
    if (CanvasGroup* bar = GroupOf(m_SliderParent.Get())) bar->alpha = 0;

    RefreshPlayGameState(false);
    // Only the back button and the coin counter come in with the calendar; the cash button and the
    // star bar wait for the board's entrance.
    if (m_BackBtn)
        DoAnchorPos(m_BackBtn->transform(), m_Rest.back, 0.3f)->SetEase(Ease::OutBack)->SetLink(m_BackBtn->Life());
    if (m_MoneyBtn)
        DoAnchorPos(m_MoneyBtn->transform(), m_Rest.money, 0.3f)->SetEase(Ease::OutBack)->SetLink(m_MoneyBtn->Life());
}

// --- Calendar and board -------------------------------------------------------------------------------

void DailyWordRegion::RefreshPlayGameState(bool State) {
    // True shows the board, false the calendar. All changes between the two go through here, so
    // the flag, the panels and the game state stay in step.
    IsInGame = State;
    if (DailyGamePanel* panel = m_DailyGamePanel.Get()) panel->Fade(!State, nullptr);
    SetActive(m_GameScenePanel.Get(), State);
    if (GameObject* lives = m_LifeCanvas.Get()) {
        // Switched on in both directions because the fade needs a visible object. The alpha first
        // jumps to the opposite end: entering the board it runs from 1 to 0, and only then is the
        // object switched off.
        SetActive(lives, true);
        CanvasGroup* group = GroupOf(lives);
        group->alpha = State ? 1.f : 0.f;
        Ref<GameObject> keep(lives);
        DoFade(*group, State ? 0.f : 1.f, 0.3f)->SetLink(lives->Life())->OnComplete([keep, State] {
            if (State && keep) SetActive(keep.Get(), false);
        });
    }
    // End also stops GetNextNoShowLineWordCell, so no butterfly gets a target while the calendar
    // is up.
    CurGameState = State ? GameState::Ready : GameState::End;
}

void DailyWordRegion::LoadLevel(DailyData TDailyData) {
    // A day tapped while the board is still moving in or out is ignored, as its load would cut
    // into the running animation.
    if (CurGameState == GameState::StartAni || CurGameState == GameState::CloseAni) return;
    const DateTime date = DailyDataMoudle::Instance().FormatDateTime(TDailyData.Key);
    // Checked before anything is changed, so a day without a level leaves the calendar and the
    // current day as they were. The level number is the day of the year: 1 February is 32.
    if (!DataModule::Instance().GetDailyLevel(date.DayOfYear())) return;  // logged by the catalogue
    m_CurDailyData = TDailyData;
    m_Level = date.DayOfYear();
    RefreshPlayGameState(true);
    LoadLevel(true);
}

void DailyWordRegion::LoadLevel(bool isFirst) {
    AudioModule::Instance().PlayGameBackgroundMusic();
    const GameLevel* level = DataModule::Instance().GetDailyLevel(m_Level);
    // This overload works from m_Level alone and looks the level up again; if it is missing, the
    // calendar comes back instead of an empty board.
    if (!level) {
        RefreshPlayGameState(false);
        return;
    }
    // The look follows the player's progress in the main game and not the day; the daily default
    // serves when that level has no scenery.
    const GameScenery* scenery = DataModule::Instance().GetScenery(PlayerDataModule::Instance().CurrentLevel());
    GameScenery look = scenery ? *scenery : DataModule::Instance().dailyGameData;
    if (EffectLayerManager::CheckInstance())
        EffectLayerManager::Instance().LoadEffectLayer(EffectLayerTemplates::SceneryLayerPath(look.sceneryName), false,
                                                       SortLayer::Default);
    SetLevel(*level, look);
    Load(isFirst);
}

// Progress is stored under the level held in m_gameLevel, so the level has to be set before
// history is read or written.
std::string DailyWordRegion::HistoryKey() const { return StoredKeys::DailyGameHistoryKey(m_gameLevel.level); }

void DailyWordRegion::OnSaveLevelHistory(const std::string& history) { PlayerPrefsUtil::SetString(HistoryKey(), history); }

std::string DailyWordRegion::GetLevelHistoryString() { return PlayerPrefsUtil::GetString(HistoryKey(), ""); }

void DailyWordRegion::OnLoad() {
    if (m_PanParent) {
        RectTransform& rt = m_PanParent->transform();
        rt.anchoredPosition = {rt.anchoredPosition.x, kPanParentHeight};
    }
    // State of the last board goes before the new one starts. Squares left in
    // m_ShowLetterCellVector2 would count as revealed on the new board too, and their events would
    // be dropped.
    DestroyPlayingEffect();
    SetActive(m_SliderParent.Get(), true);
    m_ShowLetterCellVector2.clear();
    m_ButterFlyList.clear();
    CurStarLineWord.Reset();
    CurRewardBox.Reset();
    CurStarCell.Reset();
    RefreshStarUI();
}

// --- Stars --------------------------------------------------------------------------------------------

int DailyWordRegion::StarCount() const { return m_levelHistory ? m_levelHistory->starCount : 0; }

void DailyWordRegion::RefreshStarUI() {
    // The limit is written back to the history, so the fill below can't pass 1 and the stored
    // count does not stay above the maximum.
    if (m_levelHistory) m_levelHistory->starCount = std::min(m_levelHistory->starCount, kMaxStars);
    const int stars = StarCount();
    if (Image* fill = m_StarSlider.Get()) {
        // A fill still running from the star before would otherwise pull the bar towards its old
        // value.
        DoKill(fill);
        DoFillAmount(*fill, static_cast<float>(stars) / kMaxStars, 0.3f)->SetLink(fill->gameObject().Life());
    }
    Image* images[3] = {m_FirstStarImage.Get(), m_SecondStarImage.Get(), m_ThirdStarImage.Get()};
    Text* texts[3] = {m_FirstStarText.Get(), m_SecondStarText.Get(), m_ThirdStarText.Get()};
    const bool safe = AccessibilitySettings::ColourSafe();
    // Marks only the first star not yet reached. With one threshold passed the row reads filled,
    // dotted, outlined; with all three passed nothing is dotted.
    bool nextMarked = false;
    for (int i = 0; i < 3; ++i) {
        const bool reached = stars >= kStarThresholds[i];
        if (safe) {
            // Filled, dotted (the next to earn) or outlined: the shape tells the state without the hue.
            const bool next = !reached && !nextMarked;
            nextMarked = nextMarked || next;
            if (images[i]) images[i]->SetSpritePath(reached ? m_SafeFillStar : next ? m_SafeNextStar : m_SafeOpenStar);
            if (texts[i]) texts[i]->color = Palette::ColourSafe::StarText;
            continue;
        }
        if (images[i]) images[i]->SetSpritePath(reached ? m_FillStar : m_NoFillStar);
        if (texts[i]) texts[i]->color = reached ? Palette::StarReached : Palette::StarPending;
    }
}

void DailyWordRegion::ShowStartAnimationComplete(const EventInfo&) {
    if (!m_levelHistory || !IsInGame) return;
    // The free hint is given on the first visit only. On a return the box comes back only while
    // its square is still in the history, because opening the box removes it.
    if (IsFirstEnterLevel()) {
        RandomHintNoShowMinLineWordCell();
        ShowRewardBoxAni();
    } else if (m_levelHistory->specialCell) {
        ShowRewardBoxAni();
    }
    if (m_levelHistory && !m_levelHistory->starLineWordAnswer.empty()) {
        LineWord* word = GetLineWord(m_levelHistory->starLineWordAnswer);
        // Takes up the word of the last visit so the butterfly goes back to it. A word completed
        // since is left out, and the next search picks another.
        if (word && !word->IsDataShow) CurStarLineWord = word;
    }
    ShowNextWordButterfly(true);
}

void DailyWordRegion::ShowRewardBoxAni() {
    if (!m_levelHistory || m_CurDailyData.Over == 1) return;
    // Only today's puzzle has a box (the whole date: the same day of another year is another day).
    if (m_CurDailyData.Key != DailyDataMoudle::Instance().GetDateKey(m_CurDateTime)) return;
    LetterCell* cell = nullptr;
    bool chosenNow = false;
    IntVector2 saved;
    // The saved square comes first so the box stays where the player saw it. If the text can't be
    // read or that letter is already shown, a new square is picked.
    if (m_levelHistory->specialCell && ParsePosition(*m_levelHistory->specialCell, saved)) {
        cell = GetLetterCellByIntVector2(saved, false);
        if (cell && cell->IsDataShow) cell = nullptr;
    }
    if (!cell) {
        cell = GetUnShowOverlapNoCoverCellList();
        chosenNow = cell != nullptr;
    }
    if (!cell) return;
    GameObject* layer = m_EffectParent ? m_EffectParent.Get() : &gameObject();
    GameObject* go = Prefabs::Instantiate(DailyRewardBox::kPrefabPath, layer);
    DailyRewardBox* box = go ? go->GetComponent<DailyRewardBox>() : nullptr;
    if (!box) return;
    box->Show(cell);
    CurRewardBox = box;
    // Reached only when the box is in place, so a failed creation leaves the history as it was; a
    // square read from the history needs no second save.
    if (chosenNow) {
        m_levelHistory->specialCell = PositionText(cell->V2Index);
        SaveLevelHistory();
    }
}

LetterCell* DailyWordRegion::GetNextNoShowLineWordCell() {
    if (CurGameState == GameState::End || !m_levelHistory) return nullptr;
    // A target word is kept until it is complete. A new one is preferably a word with some letter
    // already showing, else any word not yet shown, and is saved so a later visit can go on with
    // it.
    if (!CurStarLineWord || CurStarLineWord->IsDataShow) {
        LineWord* word = GetRandomNoShowHaveShowLetterLineWord();
        if (!word) word = GetRandomUnShowLine();
        CurStarLineWord = word;
        if (!word) return nullptr;
        m_levelHistory->starLineWordAnswer = word->Answer;
        SaveLevelHistory();
    }
    // Picks the first cell whose index is not in the hint list: with 0 and 1 hinted, that is cell
    // 2. Null means every cell of the word has been hinted.
    LineWord* word = CurStarLineWord.Get();
    for (int i = 0; i < word->CellCount(); ++i)
        if (std::find(word->HintList.begin(), word->HintList.end(), i) == word->HintList.end()) return word->GetCell(i);
    return nullptr;
}

DailyButterfly* DailyWordRegion::NewButterfly() {
    GameObject* layer = m_EffectParent ? m_EffectParent.Get() : &gameObject();
    GameObject* go = Prefabs::Instantiate(DailyButterfly::kPrefabPath, layer);
    DailyButterfly* fly = go ? go->GetComponent<DailyButterfly>() : nullptr;
    if (!fly) return nullptr;
    fly->RandomColor();
    // Starts at the left or right with equal chance, at a random height.
    const float x = Random::value() < 0.5f ? kButterflyStartX : -kButterflyStartX;
    const float y = Random::Range(-kButterflyStartY, kButterflyStartY);
    fly->transform().SetPosition({x, y});
    return fly;
}

// With false, the butterfly on the square just revealed is sent on; with true, or when none sits
// there, a new one flies in. Nothing comes once the star maximum is reached.
void DailyWordRegion::ShowNextWordButterfly(bool IsNewButterfly) {
    if (StarCount() >= kMaxStars) return;
    // The old target is noted first because the search below may replace CurStarLineWord, and the
    // two are compared to choose the kind of flight.
    Ref<LetterCell> oldCell = CurStarCell;
    Ref<LineWord> oldWord = CurStarLineWord;
    LetterCell* cell = GetNextNoShowLineWordCell();
    // Stored even when null, so a square without a successor can't earn another star.
    CurStarCell = cell;
    if (!cell) return;

    DailyButterfly* fly = nullptr;
    if (!IsNewButterfly && oldCell) {
        for (auto it = m_ButterFlyList.begin(); it != m_ButterFlyList.end(); ++it)
            if (*it && (*it)->EqualsVector2(oldCell->V2Index)) {
                fly = it->Get();
                // Taken out of the list so that searches by square don't find it while it changes
                // places.
                m_ButterFlyList.erase(it);
                break;
            }
    }
    if (!fly) fly = NewButterfly();
    if (!fly) return;

    // Within the same word the butterfly just hops on and is back in the list at once. To another
    // word it takes the long flight and joins the list only on landing.
    if (!IsNewButterfly && oldCell && CurStarLineWord && CurStarLineWord.Get() == oldWord.Get() &&
        CurStarLineWord->IsContain(oldCell.Get())) {
        fly->ChangeLetterCellAni(cell);
        m_ButterFlyList.push_back(fly);
        return;
    }
    const Vec2 start = fly->transform().position();
    Ref<DailyWordRegion> self(this);
    fly->FlyLetterCellAni(cell, {start.x, start.y, 0}, [self](DailyButterfly* landed, LetterCell* at) {
        if (!self || !landed) return;
        // The letter may have been revealed during the flight. OnFindLetterShow finds no butterfly
        // in the list then and sends a new one, so this late arrival is removed instead of sitting
        // on an open letter.
        const bool revealed = at && std::find(self->m_ShowLetterCellVector2.begin(), self->m_ShowLetterCellVector2.end(),
                                              at->V2Index) != self->m_ShowLetterCellVector2.end();
        if (revealed || !at) GameObject::Destroy(&landed->gameObject());
        else self->m_ButterFlyList.push_back(landed);
    });
}

void DailyWordRegion::OnFindLetterShow(const EventInfo& info) {
    // A payload of another type gives null here and the event is ignored.
    const auto* at = std::any_cast<IntVector2>(&info.Value);
    if (!at || !IsInGame) return;
    // The same square can be reported again, for example by both words of a crossing; only the
    // first report counts.
    if (std::find(m_ShowLetterCellVector2.begin(), m_ShowLetterCellVector2.end(), *at) != m_ShowLetterCellVector2.end())
        return;
    m_ShowLetterCellVector2.push_back(*at);

    if (DailyRewardBox* box = CurRewardBox.Get(); box && box->InV2Index == *at) {
        // The dialog is asked for before the box is destroyed, as it takes the box object as its
        // starting place.
        if (UIManager::CheckInstance())
            UIManager::Instance().ShowUI(DailyRewardBoxPanel::kPath, ParamList{std::any(Ref<GameObject>(&box->gameObject()))});
        if (m_levelHistory) {
            // Removing the square and saving at once keeps the box from coming back when the
            // player leaves and returns.
            m_levelHistory->specialCell.reset();
            SaveLevelHistory();
        }
        GameObject::Destroy(&box->gameObject());
        CurRewardBox.Reset();
    }

    LetterCell* star = CurStarCell.Get();
    // If the star word itself is complete, the butterfly stays for FindLineWordShow, which awards
    // the star.
    if (!star || !(star->V2Index == *at) || !CurStarLineWord || CurStarLineWord->IsDataShow) return;
    // A letter revealed by finding the crossing word leaves the butterfly: that word's completion earns the star.
    LetterCell* cover = GetCoverLetterCell(star);
    LineWord* crossing = cover ? cover->GetLineWord() : nullptr;
    // The butterfly moves on when the letter came without a completed crossing word, as with a
    // hint on that single letter.
    if (!crossing || crossing == CurStarLineWord.Get() || !crossing->IsDataShow) ShowNextWordButterfly(false);
}

void DailyWordRegion::FindLineWordShow(const EventInfo& info) {
    // The event carries a LineWord pointer, so the cast gives a pointer to that pointer and both
    // levels need a null check.
    LineWord* const* shown = std::any_cast<LineWord*>(&info.Value);
    if (!shown || !*shown || !IsInGame || !m_levelHistory) return;
    LetterCell* star = CurStarCell.Get();
    // Either the target word or a word crossing it at the butterfly's square earns the star.
    if (!star || !WordPassesThrough(*shown, star->V2Index)) return;
    // Counted and saved before the flight, so leaving while the butterfly is in the air loses no
    // star; only the bar waits for its arrival.
    m_levelHistory->AddStarCount();
    SaveLevelHistory();
    DailyButterfly* fly = nullptr;
    for (auto it = m_ButterFlyList.begin(); it != m_ButterFlyList.end(); ++it)
        if (*it && (*it)->EqualsVector2(star->V2Index)) {
            fly = it->Get();
            m_ButterFlyList.erase(it);
            break;
        }
    if (fly && m_StarSlider) {
        const Vec2 end = m_StarSlider->transform().position();
        Ref<DailyWordRegion> self(this);
        fly->FlyStarSliderAni({end.x, end.y, 0}, [self](DailyButterfly*) {
            if (self) self->RefreshStarUI();
        });
    } else {
        if (fly) GameObject::Destroy(&fly->gameObject());
        RefreshStarUI();
    }
    // ShowNextWordButterfly returns early at the star maximum without touching this field, so it
    // is cleared here; otherwise the next word through the same square would count again.
    CurStarCell.Reset();
    ShowNextWordButterfly(true);
}

// --- Entrance and exit --------------------------------------------------------------------------------

Routine DailyWordRegion::OnShowPlayGameUIAniIng(bool /*isFromComplete*/, SequencePtr Seq) {
    if (m_MakeMoeny) Seq->Insert(0, DoAnchorPos(m_MakeMoeny->transform(), m_Rest.cash, 0.3f)->SetEase(Ease::OutBack));
    if (CanvasGroup* bar = GroupOf(m_SliderParent.Get())) Seq->Insert(0, DoFade(*bar, 1.f, 0.4f));
    // With no word found yet the button stays hidden here, and FindFirstWord brings it in.
    if (!GetAllFindWords().empty() && m_WordOnlineBtn)
        Seq->Insert(0, DoScale(m_WordOnlineBtn->transform(), 1.f, 0.3f)->SetEase(Ease::OutCubic));
    // The wait equals the 0.3 s button tweens and is shorter than the bar's 0.4 s fade, so a
    // caller must not take the bar as fully shown when this ends.
    co_await Seconds{0.3f};
}

void DailyWordRegion::OnCloseGameUIAniIng(bool /*isToComplete*/, SequencePtr Seq, std::function<void()> /*action*/) {
    if (m_WordOnlineBtn) Seq->Insert(0, DoScale(m_WordOnlineBtn->transform(), 0.f, 0.3f)->SetEase(Ease::InCubic));
    if (m_MakeMoeny)
        Seq->Insert(0, DoAnchorPos(m_MakeMoeny->transform(), m_Rest.cash + animOffset, 0.3f)->SetEase(Ease::InBack));
    if (CanvasGroup* bar = GroupOf(m_SliderParent.Get())) Seq->Insert(0, DoFade(*bar, 0.f, 0.4f));
}

void DailyWordRegion::FindFirstWord() {
    if (!m_WordOnlineBtn) return;
    RectTransform& rt = m_WordOnlineBtn->transform();
    rt.anchoredPosition = m_Rest.dictionary;
    DoScale(rt, 1.f, 0.5f)->SetEase(Ease::OutCubic)->SetLink(m_WordOnlineBtn->Life());
}

// --- Completion ---------------------------------------------------------------------------------------

void DailyWordRegion::OnPlayGameComplete() {
    // The bar's count goes with the record the base clears.
    const int starCount = StarCount();
    WordRegionBase::OnPlayGameComplete();
    DestroyPlayingEffect();
    m_ButterFlyList.clear();
    // The star count of the board becomes the day's stars. Over is set too, which also keeps
    // ShowRewardBoxAni from placing a box for this day again.
    m_CurDailyData.Star = DayStarsOf(starCount);
    m_CurDailyData.Over = 1;
    RefreshPlayGameState(false);
    // Comes after the switch to the calendar, as the result is played there.
    if (DailyGamePanel* panel = m_DailyGamePanel.Get()) panel->PlayOver(m_CurDailyData);
    PlayerDataModule::Instance().UpdateTask(TaskType::DailyTaskDailyChallenge);
}

// --- Buttons ------------------------------------------------------------------------------------------

void DailyWordRegion::SetButtonsEnabled(bool enabled) {
    SetButtonEnabled(m_BackBtn.Get(), enabled);
    SetButtonEnabled(m_WordOnlineBtn.Get(), enabled);
    if (MoneyButton* counter = m_MoneyBtn ? m_MoneyBtn->GetComponent<MoneyButton>() : nullptr)
        counter->ControllerBtnEnable(enabled);
}

void DailyWordRegion::BackBtnClick() {
    // One departure at a time: a second press during the animation would start the exit again.
    if (m_LeaveRoutine.IsRunning()) return;
    // While the board's entrance or exit runs, a press changes nothing.
    if (IsInGame && (CurGameState == GameState::StartAni || CurGameState == GameState::CloseAni)) return;
    // While a result's stars land or a month gift opens the calendar takes no taps, the way out included.
    if (!IsInGame && m_DailyGamePanel && m_DailyGamePanel->IsBusy()) return;
    AnalyticsManager::Instance().SendEvent("Click_DailyGame_Close");
    // LeaveBoard switches the buttons on again for the calendar; LeaveForHome does not, as the
    // whole screen is left.
    SetButtonsEnabled(false);
    m_LeaveRoutine = StartRoutine(IsInGame ? LeaveBoard() : LeaveForHome());
}

Routine DailyWordRegion::LeaveBoard() {
    bool done = false;
    // The flag lives in this routine's frame, which stays in place while it waits, so the callback
    // can set it through the pointer.
    bool* flag = &done;
    StartRoutine(CloseGameUIAni(false, [flag] { *flag = true; }));
    co_await Until{[flag] { return *flag; }};
    // Butterflies and effects stay until the exit animation is over, and only then does the
    // calendar replace the board.
    DestroyPlayingEffect();
    m_ButterFlyList.clear();
    SetButtonsEnabled(true);
    RefreshPlayGameState(false);
}

Routine DailyWordRegion::LeaveForHome() {
    if (m_BackBtn) DoAnchorPos(m_BackBtn->transform(), m_Rest.back - animOffset2, 0.3f)->SetEase(Ease::InBack)->SetLink(m_BackBtn->Life());
    if (m_MoneyBtn)
        DoAnchorPos(m_MoneyBtn->transform(), m_Rest.money + animMoneyOffset, 0.3f)->SetEase(Ease::InBack)->SetLink(m_MoneyBtn->Life());
    if (GameObject* lives = m_LifeCanvas.Get()) DoFade(*GroupOf(lives), 0.f, 0.4f)->SetLink(lives->Life());
    // Lasts as long as the longest tween above, the 0.4 s fade, so everything is out of sight
    // before the change to the home screen.
    co_await Seconds{0.4f};
    if (GameManager* root = GameManager::Instance()) root->DirecToHome(nullptr);
}

void DailyWordRegion::CloseEvent(const EventInfo&) {
    // The escape key follows the back button: while that takes no touches, the key does nothing
    // either.
    if (m_BackBtn) {
        const auto* touch = m_BackBtn->GetComponent<ButtonTouchEffect>();
        if (touch && !touch->IsCanTouch) return;
    }
    // With a custom hint waiting for its target, the first press only cancels the hint; the next
    // one leaves.
    if (IsCustomHintWaiting()) {
        CancelCustomHint();
        return;
    }
    BackBtnClick();
}

void DailyWordRegion::WordDictBtnClick() {
    // std::any takes its own copy of the found words, so the dictionary shows the list as it was
    // when opened.
    UIManager::Instance().ShowUI(PanelPaths::Dictionary, ParamList{std::any(GetAllFindWords()), std::any(std::string()),
                                                                   std::any(m_gameScenery.bgColor)});
}

void DailyWordRegion::ShoppingCartButtonClick() {
    AnalyticsManager::Instance().SendEvent("Click_ShopCart_DailyGame");
    UIManager::Instance().ShowUI(PanelPaths::FreeCoins);
}

void DailyWordRegion::ClickMakeMoney() {
    // Wrapped as std::string on purpose: a bare literal would be stored as const char*, and a cast
    // to std::string would fail.
    UIManager::Instance().ShowUI(PanelPaths::MakeMoney, ParamList{std::any(std::string("Common"))});
}

// --- Analytics ----------------------------------------------------------------------------------------

void DailyWordRegion::SendPropEvent(const char* name) {
    // Hint use is reported only with a level loaded and the board showing.
    if (m_gameLevel.level.empty() || !IsInGame) return;
    AnalyticsManager::Instance().SendEvent(name);
}

void DailyWordRegion::AnalyticGameSceneUseRandomProp() { SendPropEvent("Click_DailyGame_RandomProp"); }
void DailyWordRegion::AnalyticGameSceneUseCustomProp() { SendPropEvent("Click_DailyGame_CustomProp"); }
void DailyWordRegion::AnalyticGameSceneUseRocketProp() { SendPropEvent("Click_DailyGame_RocketProp"); }

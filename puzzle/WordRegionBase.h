#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/IntVector2.h"
#include "data/GameData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "data/PropType.h"
#include "puzzle/GameState.h"
#include "puzzle/LevelHistory.h"

struct EventInfo;
class AloneCoins;
class AnswerJudge;
class BoardEncouragement;
class BoardEntrance;
class BoardHints;
class BoardProgress;
class HintTargets;
class LetterCell;
class LineWord;
class Pan;
class TextTipPreview;
class Timer;
class WatchAdButton;
namespace eng {
class Button;
class Text;
} // namespace eng

/// The scene parts a board drives; BoardBuilder makes a standard set.
struct BoardParts {
    eng::GameObject* m_Wall = nullptr;
    eng::GameObject* m_Wall2 = nullptr;
    eng::GameObject* m_RectParent = nullptr;
    Pan* m_Pan = nullptr;
    eng::GameObject* m_PanParent = nullptr;
    TextTipPreview* m_TextPreview = nullptr;
    eng::GameObject* m_TextFlyParent = nullptr;
    eng::GameObject* m_EffectParent = nullptr;
    eng::GameObject* m_MaskBtn = nullptr;
    eng::GameObject* m_CancelCustomHintBtn = nullptr;
    eng::GameObject* m_ExtraBtn = nullptr;
    eng::Text* m_ExtraNum = nullptr;
    /// What shows and hides with the bonus count (its badge); the count text itself when null.
    eng::GameObject* m_ExtraNumBadge = nullptr;
    eng::GameObject* m_WatchADBtn = nullptr;
    eng::Text* m_WatchAdCoinText = nullptr;
    eng::GameObject* m_ShuffleBtn = nullptr;
    eng::GameObject* m_RandomBtn = nullptr;
    eng::GameObject* m_CustomHintBtn = nullptr;
    eng::GameObject* m_RocketHintBtn = nullptr;
    eng::GameObject* m_MoneyBtn = nullptr;
};

/// The puzzle board of a level scene: builds the grid of a level, judges every swiped word, keeps and saves
/// the progress record, detects completion and hands over to the derived board through virtual hooks.
class WordRegionBase : public eng::Component {
public:
    static constexpr float SpaceScale = 0.06f;
    static constexpr float kMaxCellSize = 160;
    static constexpr int kMinWordLength = 3;
    static constexpr float kIdleHintSeconds = 40;
    static constexpr int kWrongWordsBeforeShortEncourage = 5;
    static const std::vector<std::string> LengthEncourageWords;
    static const std::vector<std::string> ShortEncourageWords;

    /// The board of the current scene, or null.
    [[nodiscard]] static WordRegionBase* Instance() { return s_Instance.Get(); }

    WordRegionBase();
    ~WordRegionBase() override;
    WordRegionBase(const WordRegionBase&) = delete;
    WordRegionBase& operator=(const WordRegionBase&) = delete;

    GameState CurGameState = GameState::Ready;
    bool IsPlayOldLevel = false;
    bool IsCanClickReturnBtn = true;
    std::string LastEncourageWord;
    /// The idle hint countdown (40 s, one shot), made when the board starts.
    eng::Ref<Timer> timer;

    // Scene parts.
    eng::Ref<eng::GameObject> m_Wall, m_Wall2, m_RectParent, m_PanParent, m_TextFlyParent, m_EffectParent;
    eng::Ref<Pan> m_Pan;
    eng::Ref<TextTipPreview> m_TextPreview;
    eng::Ref<eng::GameObject> m_MaskBtn, m_CancelCustomHintBtn, m_ExtraBtn, m_WatchADBtn, m_ShuffleBtn;
    eng::Ref<eng::GameObject> m_RandomBtn, m_CustomHintBtn, m_RocketHintBtn, m_MoneyBtn;
    eng::Ref<eng::Text> m_ExtraNum, m_WatchAdCoinText;
    eng::Ref<eng::GameObject> m_ExtraNumBadge;
    /// Template paths.
    std::string m_LineWordPrefabPath = "Prefabs/LineWord";
    std::string m_EncouragePrefabPath = "Prefabs/EncourageEffect";

    /// Takes the scene parts (before the board starts).
    void BindParts(const BoardParts& parts);

    // --- Level in play -------------------------------------------------------------------------------
    [[nodiscard]] const GameScenery& CurGameScenery() const { return m_gameScenery; }
    [[nodiscard]] Pan* GetPan() const { return m_Pan.Get(); }
    /// Sets the level and scenery that the next Load builds (the derived board's choice).
    void SetLevel(const GameLevel& level, const GameScenery& scenery) {
        m_gameLevel = level;
        m_gameScenery = scenery;
    }
    /// Builds the level set by SetLevel; `IsFirst` for the first level shown since the scene opened.
    void Load(bool IsFirst);
    /// The derived board chooses its level and calls Load (the complete screen calls it for the next level).
    virtual void LoadLevel(bool /*isFirst*/) {}
    [[nodiscard]] float GetCellSize(int row, int col) const;
    void SetLinePosition(const AnswerInfo& answerInfo, eng::RectTransform& lineWord, int row, int col) const;
    /// Judges a lower-case word of three or more letters.
    void CheckAnswer(const std::string& checkWord);
    void CheckGameComplete();
    void PlayGameComplete();
    void ShowGameComplete(float delayTime);

    // --- Progress record -----------------------------------------------------------------------------
    [[nodiscard]] LevelHistory GetLevelHistory();
    [[nodiscard]] bool CheckLevelChange(const LevelHistory& levelHistory) const;
    void SaveLevelHistory();
    void SaveAnswerWord(const std::string& answerWord, int index);
    void OnPassiveAppear(const std::string& answer, int index);
    void SaveExtraWord(const std::string& extraWord);
    [[nodiscard]] int GetUserExtraWordCount() const;
    [[nodiscard]] int GetUserStarNum() const;
    /// The record of the level in play (null after completion).
    [[nodiscard]] const LevelHistory* CurrentLevelHistory() const { return m_levelHistory ? &*m_levelHistory : nullptr; }

    // --- Words and cells -----------------------------------------------------------------------------
    [[nodiscard]] LineWord* GetNextNeedLinkWord() const;
    [[nodiscard]] LineWord* GetAloneLineWord() const;
    [[nodiscard]] LineWord* GetLineWord(const std::string& answer) const;
    /// The answer words in layout order.
    [[nodiscard]] std::vector<LineWord*> GetLineWords() const;
    [[nodiscard]] const std::string& GetGameLevel() const { return m_gameLevel.level; }
    [[nodiscard]] const GameLevel& CurGameLevel() const { return m_gameLevel; }
    [[nodiscard]] const std::vector<std::string>& GetAllFindWords() const { return m_allFindWords; }
    [[nodiscard]] const std::vector<std::string>& GetExtraWords() const { return m_ExtraWords; }
    [[nodiscard]] int ErrorNum() const { return m_ErrorNum; }
    [[nodiscard]] bool IsFirstEnterLevel() const { return m_IsFirstEnterLevel; }
    [[nodiscard]] int RowNum() const { return m_rowNum; }
    [[nodiscard]] int ColNum() const { return m_colNum; }
    [[nodiscard]] float CellSize() const { return m_cellSize; }
    void AddFindWords(const std::vector<std::string>& Answer);
    void AddFindWords(const std::string& Answer);

    void AddLetterCellList(LetterCell* OtherCell);
    [[nodiscard]] bool CheckIsOverlapIntVector2(IntVector2 intVector2) const;
    [[nodiscard]] LetterCell* GetCoverLetterCell(const LetterCell* OtherCell) const;
    [[nodiscard]] LetterCell* GetLetterCellByIntVector2(IntVector2 V2Index, bool IsIgnoreCover) const;
    [[nodiscard]] const std::vector<IntVector2>& OverlapPositions() const { return m_OverlapLetterCellIntVector2List; }

    void ShowAloneWordCoin();
    void FlyMoney(eng::Vec3 StartPos, float Size, int AddMoney);
    void DestroyPlayingEffect();
    void RefreshEncourageWord(bool IsLength);
    void ClearData(eng::RectTransform* rect);

    // --- Entrance and exit ---------------------------------------------------------------------------
    /// Side buttons slide in, the wheel grows, the cells pop in by columns; `Callback` ends the entrance.
    eng::Routine ShowPlayGameUIAni(bool isFromComplete, std::function<void()> Callback);
    /// Side buttons slide out, the wheel shrinks, the cells pop away by columns; `Callback` at the end.
    eng::Routine CloseGameUIAni(bool IsToComplete, std::function<void()> Callback);
    /// Reset of the board's scene before a level is built.
    void PlayRestUI();
    /// Makes the hint and bonus buttons visible.
    void RefreshPropState();
    /// The watch-ad button: a rewarded video pays 50 coins through the coin counter; without one, a message.
    void ClickWatchADReward();
    /// Coins the watch-ad button pays.
    static constexpr int kWatchAdCoins = 50;

    // --- Hooks ---------------------------------------------------------------------------------------
    /// The chosen-cell hint waits for its target: swipes are refused and cell touches name the target.
    [[nodiscard]] virtual bool IsCustomHintWaiting() const { return m_IsCustomHintWaiting; }
    /// A touch on an unrevealed cell while the chosen-cell hint waits.
    virtual void SetCustomTarget(LineWord* lineWord, int index);

    // --- Hints ---------------------------------------------------------------------------------------
    /// Reveals one letter: an unrevealed crossing, else a shortest word's letter, else any unrevealed letter.
    bool UseRandomHint();
    /// Reveals up to five letters spread over the words and flies the rocket effect to them.
    bool UseRocketHint();
    /// Enters choosing: the grid over the dimming mask, frames on every unrevealed cell.
    void UseCustomHint();
    /// Leaves choosing and reveals letter `index` of `lineWord`.
    bool UseCustomHintConfirm(LineWord* lineWord, int index);
    /// Leaves choosing without revealing; the chosen-cell hint is disarmed (the cancel button, the back key).
    void CancelCustomHint();
    /// Shows or hides the selection frame on every unrevealed cell.
    void RefreshCustomHintLineWordsState(bool State);
    /// The single-cell effect of `kind` over letter `index` of `lineWord`.
    void PlayPropAni(PropType kind, LineWord* lineWord, int index);
    /// The rocket effect flying to `cells` in order.
    void PlayPropAni(const std::vector<LetterCell*>& cells);
    /// The idle suggestion: a particle on the suggested hint's button, the countdown again 2 s later.
    void UseRandomHintTip();
    /// The visible cell of every unrevealed crossing, in the order the crossings were found.
    [[nodiscard]] std::vector<LetterCell*> GetAllUnShowOverlapNoCoverCellList() const;
    /// One of them at random, or null.
    [[nodiscard]] LetterCell* GetUnShowOverlapNoCoverCellList() const;
    /// A random cell of a word with no revealed letter (of a shortest one with `IsSort`), or null.
    [[nodiscard]] LetterCell* GetRandomLineWordNoHintCell(bool IsSort) const;
    /// A random unrevealed cell of a random unfound word, or null.
    [[nodiscard]] LetterCell* GetNoShowLineWordCell() const;
    /// The unfound words in layout order.
    [[nodiscard]] std::vector<LineWord*> GetUnShowLine() const;
    [[nodiscard]] LineWord* GetRandomUnShowLine() const;
    /// A shortest unfound word with at least one revealed letter, or null.
    [[nodiscard]] LineWord* GetRandomNoShowHaveShowLetterLineWord() const;
    /// Reveals, saves and displays a letter of a shortest word without revealed letters, with no effect.
    bool RandomHintNoShowMinLineWordCell();
    /// Most letters one rocket reveals.
    static constexpr int kRocketPicks = 5;
    /// Seconds the suggestion plays before the countdown starts again.
    static constexpr float kHintTipSeconds = 2;
    /// Whether this is the crossword board (its level "1" has the tutorial's rules).
    [[nodiscard]] virtual bool IsCrossBoard() const { return false; }
    /// Board kind for tools and the state dump ("cross", "daily"; "board" for the bare base).
    [[nodiscard]] virtual std::string BoardType() const { return "board"; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnCheckAnswer(const std::string& checkWord, bool& isRight, bool& isReapte, bool& isExtra);
    virtual void FindFirstWord() {}
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnClose() {}
    virtual void OnLoad() {}
    virtual void OnPlayGameComplete();
    virtual void OnSaveLevelHistory(const std::string& /*history*/) {}
    [[nodiscard]] virtual std::string GetLevelHistoryString();
    virtual eng::Routine OnShowPlayGameUIAniIng(bool isFromComplete, eng::SequencePtr Seq);
    virtual void OnCloseGameUIAniIng(bool /*isToComplete*/, eng::SequencePtr /*Seq*/, std::function<void()> /*action*/) {}
    virtual void AnalyticGameScenePlayLevel() {}
    virtual void AnalyticGameSceneCompleteLevel() {}
    virtual void AnalyticGameSceneUseRandomProp() {}
    virtual void AnalyticGameSceneUseCustomProp() {}
    virtual void AnalyticGameSceneUseRocketProp() {}
    /// The idle hint countdown ran out (the hint suggestion).
    virtual void OnIdleHintTimeout() { UseRandomHintTip(); }
    /// Shows an encouragement word over the board (the encouragement effect).
    virtual void ShowEncourageEffect(const std::string& word, int bgIndex);

    static inline eng::Ref<WordRegionBase> s_Instance;

    GameLevel m_gameLevel;
    GameScenery m_gameScenery;
    std::optional<LevelHistory> m_levelHistory;
    int m_rowNum = 0;
    int m_colNum = 0;
    float m_cellSize = 0;
    std::vector<std::pair<std::string, eng::Ref<LineWord>>> m_lineWords;
    std::vector<eng::Ref<LetterCell>> m_letterCellList;
    std::vector<IntVector2> m_OverlapLetterCellIntVector2List;
    std::vector<std::string> m_allFindWords;
    std::vector<std::string> m_ExtraWords;
    int m_ErrorNum = 0;
    bool m_IsShowMaxLenEncourage = false;
    bool m_IsFirstEnterLevel = false;
    bool m_IsCustomHintWaiting = false;
    /// The suggestion particle (made on first use).
    eng::Ref<eng::GameObject> m_HintTip;

private:
    // The collaborators the board is made of; each works on this board's state.
    friend class AloneCoins;
    friend class AnswerJudge;
    friend class BoardEncouragement;
    friend class BoardEntrance;
    friend class BoardHints;
    friend class BoardProgress;
    friend class WatchAdButton;

    void OnCheckAnswerEvent(const EventInfo& info);
    void OnPassiveAppearEvent(const EventInfo& info);
    void OnLineWordDataShow(const EventInfo& info);
    void OnLineWordShow(const EventInfo& info);
    void OnVideoReady(const EventInfo& info);
    void SubscribeEvents(bool subscribe);
    void SendFirstOpenAnalytics();
    void AfterEntrance(bool alreadyComplete);
    eng::Routine DelayedCompleteDisplay(float delayTime);
    /// What shows and hides with the bonus count: its badge, else the count text.
    [[nodiscard]] eng::GameObject* ExtraCountObject() const;
    /// The count text shows the record's bonus words, visible once there is one.
    void RefreshExtraCount();

    std::unique_ptr<AnswerJudge> m_judge;
    std::unique_ptr<BoardProgress> m_progress;
    std::unique_ptr<BoardEntrance> m_entrance;
    std::unique_ptr<WatchAdButton> m_watchAd;
    std::unique_ptr<BoardEncouragement> m_encouragement;
    std::unique_ptr<AloneCoins> m_aloneCoins;
    std::unique_ptr<HintTargets> m_hintTargets;
    std::unique_ptr<BoardHints> m_hints;
    eng::RoutineHandle m_completeDisplay;
    eng::RoutineHandle m_entranceRoutine;
};

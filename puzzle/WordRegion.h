#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/IntVector2.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "puzzle/WordRegionBase.h"

class GameCompletePanel;
class LifeNumButton;
class LuckyPlateButton;
class MakeMoneyButton;
class MoneyButton;
class Turntable;
struct EventInfo;
namespace eng {
class GameObject;
class Text;
} // namespace eng

/// The header parts the crossword board drives besides the standard board parts.
struct CrossHeaderParts {
    eng::GameObject* m_BackBtn = nullptr;
    eng::GameObject* m_WordOnlineBtn = nullptr;
    LuckyPlateButton* m_LuckyBtn = nullptr;
    MakeMoneyButton* m_MakeMoeny = nullptr;
    eng::Text* m_Level = nullptr;
    GameCompletePanel* m_CompletePanel = nullptr;
    /// The lives display, shown over the title's place while the complete screen is up.
    LifeNumButton* m_LifeNumBtn = nullptr;
};

/// The board of the main levels: chooses the level, stores its progress under "CrossGameHistory" (never in a
/// replay), places the lucky-spin cell, drives the header buttons and hands a solved level to the complete screen.
class WordRegion final : public WordRegionBase {
public:
    /// Slide distance of the back button.
    static constexpr eng::Vec2 animOffset2{160, 0};
    static constexpr eng::Vec2 kLuckyOffset{200, 0};
    static constexpr eng::Vec2 kCashOffset{200, 0};
    static constexpr eng::Vec2 kMoneyOffset{380, 0};
    /// Anchored height of the wheel's parent outside the first-level tutorial.
    static constexpr float kPanParentHeight = 150;
    /// The special cell's value once collected.
    static inline const IntVector2 kNoSpecialCell{0, -1};

    /// The crossword board of the current scene, or null.
    [[nodiscard]] static WordRegion* Instance();

    /// Number of the level to show, decimal.
    std::string m_LevelID;
    bool m_IsChangeScenery = false;
    bool m_IsFirstLoadLevel = false;
    IntVector2 m_SpecialCell = kNoSpecialCell;
    eng::Ref<Turntable> m_Turntable;

    eng::Ref<eng::GameObject> m_BackBtn, m_WordOnlineBtn;
    eng::Ref<LuckyPlateButton> m_LuckyBtn;
    eng::Ref<MakeMoneyButton> m_MakeMoeny;
    eng::Ref<eng::Text> m_Level;
    eng::Ref<GameCompletePanel> m_CompletePanel;
    eng::Ref<LifeNumButton> m_LifeNumBtn;

    /// Takes the header parts (before the board starts).
    void BindHeader(const CrossHeaderParts& parts);
    /// `Param[0]` is the level number text. Before the board starts, or at once when it already waits for it.
    void Init(const std::vector<std::any>& Param);
    /// Init with one level number.
    void Init(const std::string& level) { Init(std::vector<std::any>{std::any(level)}); }

    /// Shows `m_LevelID`: chooses it, builds it and places its special cell (`isFirst` for the first of the visit).
    void LoadLevel(bool isFirst) override;
    /// Whether level `levelId` carries a special cell.
    [[nodiscard]] static bool HasSpecialCellRule(const std::string& levelId);
    /// Chooses and stores the special cell of the level in play, when the rule gives it one.
    void FindSpecialCell();
    /// The back button: leave for home through the exit.
    void OnBackClick();

    [[nodiscard]] bool IsCrossBoard() const override { return true; }
    [[nodiscard]] std::string BoardType() const override { return "cross"; }

protected:
    void OnCheckAnswer(const std::string& checkWord, bool& isRight, bool& isReapte, bool& isExtra) override;
    void FindFirstWord() override;
    void OnAwake() override;
    void OnStart() override;
    void OnClose() override;
    void OnLoad() override;
    void OnPlayGameComplete() override;
    void OnSaveLevelHistory(const std::string& history) override;
    [[nodiscard]] std::string GetLevelHistoryString() override;
    eng::Routine OnShowPlayGameUIAniIng(bool isFromComplete, eng::SequencePtr Seq) override;
    void OnCloseGameUIAniIng(bool isToComplete, eng::SequencePtr Seq, std::function<void()> action) override;
    void AnalyticGameScenePlayLevel() override;
    void AnalyticGameSceneCompleteLevel() override;
    void AnalyticGameSceneUseRandomProp() override;
    void AnalyticGameSceneUseCustomProp() override;
    void AnalyticGameSceneUseRocketProp() override;

private:
    void Subscribe(bool on);
    void OnBackEscape(const EventInfo& info);
    void OnStartAnimationComplete(const EventInfo& info);
    void OnFindLetterShow(const EventInfo& info);
    void ShowSpecialCellMarker();
    void SetHeaderButtonsEnabled(bool enabled);
    void ShowLifeDisplay(bool show);
    void SendPropEvent(const char* name);
    eng::Routine AfterPlayable(std::string level);
    eng::Routine LeaveForHome();

    struct Rest {
        eng::Vec2 back, dictionary, lucky, cash, money;
    };
    Rest m_Rest;
    bool m_Started = false;
    bool m_WaitingForInit = false;
    bool m_Subscribed = false;
    eng::RoutineHandle m_LeaveRoutine;
};

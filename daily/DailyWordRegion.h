#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/IntVector2.h"
#include "data/DailyData.h"
#include "engine/core/Math.h"
#include "puzzle/WordRegionBase.h"

class DailyButterfly;
class DailyGamePanel;
class DailyRewardBox;
class LetterCell;
class LineWord;
class MakeMoneyButton;
struct EventInfo;
namespace eng {
class GameObject;
class Image;
class Text;
} // namespace eng

/// The scene parts the daily board drives besides the standard board parts.
struct DailyHeaderParts {
    DailyGamePanel* m_DailyGamePanel = nullptr;
    eng::GameObject* m_GameScenePanel = nullptr;
    eng::GameObject* m_BackBtn = nullptr;
    eng::GameObject* m_WordOnlineBtn = nullptr;
    MakeMoneyButton* m_MakeMoeny = nullptr;
    eng::GameObject* m_LifeCanvas = nullptr;
    eng::GameObject* m_SliderParent = nullptr;
    eng::Image* m_StarSlider = nullptr;
    eng::Image* m_StarImages[3] = {nullptr, nullptr, nullptr};
    eng::Text* m_StarTexts[3] = {nullptr, nullptr, nullptr};
};

/// The daily puzzle board: the level of a date, ten stars caught from butterflies, the reward box of today's
/// puzzle, progress under "DailyGameHistory_" + level and the result handed back to the calendar.
class DailyWordRegion final : public WordRegionBase {
public:
    /// Slide distance of the back button.
    static constexpr eng::Vec2 animOffset2{160, 0};
    /// Slide distance of the cash button (the board's side-button offset).
    static constexpr eng::Vec2 animOffset{200, 0};
    /// Slide distance of the coin counter.
    static constexpr eng::Vec2 animMoneyOffset{380, 0};
    /// Stars the bar holds.
    static constexpr int kMaxStars = 10;
    /// Bar stars needed for the first, second and third day star.
    static constexpr int kStarThresholds[3] = {4, 7, 10};
    /// Butterflies start this far left or right of the centre (world units).
    static constexpr float kButterflyStartX = 2.7f;
    static constexpr float kButterflyStartY = 1.5f;
    /// Anchored height of the wheel's parent.
    static constexpr float kPanParentHeight = 150;
    inline static const std::string m_FillStar = "Textures/icons/star_full";
    inline static const std::string m_NoFillStar = "Textures/icons/star_empty";
    /// The colour-safe palette's stars: earned (filled), the next to earn (dotted) and the rest (outlined).
    inline static const std::string m_SafeFillStar = "Textures/icons/star_safe_full";
    inline static const std::string m_SafeNextStar = "Textures/icons/star_safe_next";
    inline static const std::string m_SafeOpenStar = "Textures/icons/star_safe_open";

    /// The daily board of the current scene, or null.
    [[nodiscard]] static DailyWordRegion* Instance();
    /// Day stars of a bar count: 3 from 10, 2 from 7, 1 from 4, else 0.
    [[nodiscard]] static int DayStarsOf(int starCount);

    DailyData m_CurDailyData;
    int m_Level = 0;
    DateTime m_CurDateTime;
    bool IsInGame = false;
    eng::Ref<LineWord> CurStarLineWord;
    eng::Ref<LetterCell> CurStarCell;
    eng::Ref<DailyRewardBox> CurRewardBox;
    std::vector<eng::Ref<DailyButterfly>> m_ButterFlyList;
    std::vector<IntVector2> m_ShowLetterCellVector2;

    eng::Ref<DailyGamePanel> m_DailyGamePanel;
    eng::Ref<eng::GameObject> m_GameScenePanel, m_BackBtn, m_WordOnlineBtn, m_LifeCanvas, m_SliderParent;
    eng::Ref<MakeMoneyButton> m_MakeMoeny;
    eng::Ref<eng::Image> m_StarSlider, m_FirstStarImage, m_SecondStarImage, m_ThirdStarImage;
    eng::Ref<eng::Text> m_FirstStarText, m_SecondStarText, m_ThirdStarText;

    /// Takes the daily parts (before the board starts).
    void BindHeader(const DailyHeaderParts& parts);
    /// Plays a day (the calendar's play button); ignored during the entrance or exit.
    void LoadLevel(DailyData TDailyData);
    /// Builds the daily level of `m_Level`.
    void LoadLevel(bool isFirst) override;
    /// Switches between the calendar (false) and the board (true).
    void RefreshPlayGameState(bool State);
    /// Fills the star bar to the saved count.
    void RefreshStarUI();
    /// Places today's reward box (once per day, until its letter is revealed).
    void ShowRewardBoxAni();
    /// Sends a butterfly to the next star letter (a fresh one when `IsNewButterfly`).
    void ShowNextWordButterfly(bool IsNewButterfly);
    /// Stars on the bar now.
    [[nodiscard]] int StarCount() const;

    void BackBtnClick();
    void WordDictBtnClick();
    void ShoppingCartButtonClick();
    void ClickMakeMoney();

    [[nodiscard]] std::string BoardType() const override { return "daily"; }

protected:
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
    void AnalyticGameSceneUseRandomProp() override;
    void AnalyticGameSceneUseCustomProp() override;
    void AnalyticGameSceneUseRocketProp() override;

private:
    void CloseEvent(const EventInfo& info);
    void ShowStartAnimationComplete(const EventInfo& info);
    void OnFindLetterShow(const EventInfo& info);
    void FindLineWordShow(const EventInfo& info);
    void Subscribe(bool on);
    [[nodiscard]] LetterCell* GetNextNoShowLineWordCell();
    [[nodiscard]] DailyButterfly* NewButterfly();
    [[nodiscard]] std::string HistoryKey() const;
    void SetButtonsEnabled(bool enabled);
    void SendPropEvent(const char* name);
    eng::Routine LeaveBoard();
    eng::Routine LeaveForHome();

    struct Rest {
        eng::Vec2 back, dictionary, cash, money;
    };
    Rest m_Rest;
    bool m_Subscribed = false;
    eng::RoutineHandle m_LeaveRoutine;
};

#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerEvents.h"
#include "engine/tween/Sequence.h"
#include "puzzle/CompleteRules.h"
#include "puzzle/CompleteView.h"

struct EventInfo;

/// The level complete screen of the crossword scene: a view that lives beside the board, hidden until the board
/// calls Show. It celebrates the level, counts up the intelligence score, advances the scenery progress, opens the
/// scenery's reward box after its last level, flies the bonus words into the piggy bank, takes the cash step and
/// offers the next level for one life.
///
/// Build it hidden under the board's canvas with GameCompletePanel::Create(canvas) (or instantiate
/// "Prefabs/GameCompletePanel" after RegisterPrefab()); place it before the header so the coin counter and the
/// lives display stay drawn above it. The layout is CompleteView's, the arithmetic CompleteRules'; the reward and
/// ad flow lives in CompleteRewardFlow.cpp. A tap anywhere on the screen while the show plays ends it at once
/// (SkipShow); every payment of the show still happens exactly once.
class GameCompletePanel final : public eng::Component, public eng::IPointerClickHandler {
public:
    static constexpr const char* kPath = "Prefabs/GameCompletePanel";
    static constexpr float kNumberUpStepSeconds = 0.08f;
    /// Delay of the coin flight that pays a reward box of coins.
    static constexpr float kRewardCoinDelay = 1.85f;
    static constexpr const char* kPiggyPlacement = "Piggy_Bank";
    static constexpr const char* kInterPlacement = "Level_Complete";
    static constexpr const char* kRetryShowAds = "Retry Show Ads";
    static constexpr const char* kAddLifePanelPath = "Prefabs/AddLifePanel";
    /// "MakeMoneyShowType" values of the cash panel.
    static constexpr int kMakeMoneyCommon = 0;
    static constexpr int kMakeMoneyAddBalance = 1;

    using BoxReward = CompleteRules::BoxReward;

    // State.
    GameLevel gameLevel;
    GameScenery gameScenery;
    bool isPlayOldLevel = false;
    bool isLastLevel = false;
    int extralNum = 0;
    int piggyBankMoney = CompleteRules::kPiggyBankStartMoney;
    bool m_IsLoadingAd = false;
    /// Resting world position of the reward box.
    eng::Vec3 m_GiftPos;

    /// Registers the "Prefabs/GameCompletePanel" template (once; later calls do nothing).
    static void RegisterPrefab();
    /// Registers the template and builds a hidden screen under `parent`.
    static GameCompletePanel* Create(eng::GameObject* parent);

    /// The screen's objects.
    [[nodiscard]] const CompleteView& View() const { return m_View; }

    /// Opens the screen for a solved level (after the board advanced the current level and counted the tasks).
    void Show(const GameLevel& gameLevel, const GameScenery& gameScenery, bool isPlayOldLevel, int ExtralNum);
    /// The next button: spends a life and moves on, or opens the refill dialog when none is left.
    void OnClickNext();
    /// Same as OnClickNext.
    void Close() { OnClickNext(); }
    /// The cash button.
    void OnClickMakeMoney();
    /// The piggy-bank button: plays the video that pays the piggy bank, or waits for one.
    void OnClickPiggyBank();

    /// ADS_VIDEO_LOAD_READY.
    void AutoPlayPiggyBankAd(const EventInfo& info);
    /// "LIFE_USE_ANI_OVER".
    void UpdateLifeState(const EventInfo& info);
    /// ADS_SHOW_FAIL_RETRY.
    void OnAdsShowRetry(const EventInfo& info);

    /// Ends the show at once: the count-up, progress, reward box, bonus-word flight, cash step and NEXT jump to
    /// where they would have ended. Does nothing once the show has ended or a life has been spent.
    void SkipShow();
    /// Whether NEXT has fully grown in (by the show's own timing or by a skip).
    [[nodiscard]] bool ShowFinished() const { return m_ShowFinished; }
    /// A tap on the screen outside its buttons skips the show.
    void OnPointerClick(eng::PointerEventData& e) override;

    /// The reward box's prize, as chosen for the last shown level.
    [[nodiscard]] const BoxReward& LastReward() const { return m_Reward; }
    /// Whether the screen has spent the life of its next level.
    [[nodiscard]] bool LifeSpent() const { return m_LifeSpent; }

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::GameObject* BuildTemplate(eng::GameObject* parent);
    void PlayAni();
    eng::Routine NumberUp(float duration, int endValue, std::function<void()> complteAction);
    void CompleteAction();
    /// Chooses the reward box's prize and credits it (with the completion).
    void CreditReward();
    /// Opens the box on the prize credited before: shows it and flies its coins.
    void ConfirmReward();
    void FlyExtraRewardAni(std::function<void()> Callback);
    eng::Routine FlyExtraRoutine(std::function<void()> Callback);
    void BalanceStep(double addBalance);
    /// The cash amount of this level's balance step, read once per show.
    double AddBalance();
    /// The next button's grow-in; `withCashButton` adds the cash button's pop and attention effect.
    void AppendNextButtonPop(const eng::SequencePtr& seq, float pause, bool withCashButton);
    void PlayNextButtonSequence(std::function<void()> onStart);
    void PlayPiggyVideo();
    void PiggyBankReward();
    void SetButtonsEnabled(bool enabled);
    void SetPiggyText(const std::string& text);
    void SetNextText(int level);
    eng::SequencePtr Track(eng::SequencePtr seq);
    void KillRunning();
    [[nodiscard]] int LevelNumber() const { return CompleteRules::NumberOf(gameLevel.level); }

    CompleteView m_View;
    BoxReward m_Reward;
    bool m_LifeSpent = false;
    bool m_LifeStateDone = false;
    bool m_PiggyPaid = false;
    // What the show has done so far, so that a skip finishes each step exactly once.
    bool m_ShowFinished = false;
    bool m_Skipped = false;
    bool m_BoxOpened = false;
    bool m_PiggyFilled = false;
    bool m_BalanceDone = false;
    std::optional<double> m_AddBalance;
    std::vector<eng::Ref<eng::GameObject>> m_FlyingCoins;
    std::vector<eng::SequencePtr> m_Sequences;
};

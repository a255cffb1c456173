#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/PropType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class ParticleBurst;
class Slider;
class Text;
} // namespace eng
class ButtonTouchEffect;
class MakeMoneyButton;
struct EventInfo;

/// The level complete screen of the crossword scene: a view that lives beside the board, hidden until the board
/// calls Show. It celebrates the level, counts up the intelligence score, advances the scenery progress, opens the
/// scenery's reward box after its last level, flies the bonus words into the piggy bank, takes the cash step and
/// offers the next level for one life.
///
/// Build it hidden under the board's canvas with GameCompletePanel::Create(canvas) (or instantiate
/// "Prefabs/GameCompletePanel" after RegisterPrefab()); place it before the header so the coin counter and the
/// lives display stay drawn above it.
class GameCompletePanel final : public eng::Component {
public:
    static constexpr const char* kPath = "Prefabs/GameCompletePanel";
    /// Coins in the piggy bank before the bonus words of a level.
    static constexpr int kPiggyBankStartMoney = 110;
    /// Coins each bonus word adds to the piggy bank.
    static constexpr int kPiggyCoinsPerWord = 2;
    /// Most coins flying from the bonus-word icon.
    static constexpr int kMaxFlyCoins = 8;
    /// Most steps of the score count-up.
    static constexpr int kMaxNumberUpSteps = 15;
    static constexpr float kNumberUpStepSeconds = 0.08f;
    /// Delay of the coin flight that pays a reward box of coins.
    static constexpr float kRewardCoinDelay = 1.85f;
    static constexpr const char* kPiggyPlacement = "Piggy_Bank";
    static constexpr const char* kInterPlacement = "Level_Complete";
    static constexpr const char* kRetryShowAds = "Retry Show Ads";
    static constexpr const char* kAddLifePanelPath = "Prefabs/AddLifePanel";
    static constexpr const char* kGiftGoTrigger = "Go";
    static constexpr const char* kPiggyLightTrigger = "PlayLight";

    // State.
    GameLevel gameLevel;
    GameScenery gameScenery;
    bool isPlayOldLevel = false;
    bool isLastLevel = false;
    int extralNum = 0;
    int piggyBankMoney = kPiggyBankStartMoney;
    bool m_IsLoadingAd = false;
    /// Resting world position of the reward box.
    eng::Vec3 m_GiftPos;

    // View.
    eng::Ref<eng::GameObject> m_NextBtn;
    eng::Ref<ButtonTouchEffect> m_NextBtnTouch;
    eng::Ref<eng::Text> m_NextBtnText;
    eng::Ref<eng::Image> m_LifeIcon;
    std::string m_LifeHollow = "Textures/icons/heart_hollow";
    std::string m_LifeRed = "Textures/icons/heart_red";
    eng::Ref<MakeMoneyButton> m_MakeMoneyBtn;
    eng::Ref<eng::Text> m_TitleText;
    eng::Ref<eng::CanvasGroup> m_TitleGroup;
    eng::Ref<eng::GameObject> m_SuccessObj;
    eng::Ref<eng::GameObject> m_SunObj;
    eng::Ref<eng::GameObject> m_SunRect;
    eng::Ref<eng::ParticleBurst> m_SunParticle;
    eng::Ref<eng::Text> m_QuoteText;
    eng::Ref<eng::CanvasGroup> m_SceneryContainer;
    eng::Ref<eng::CanvasGroup> m_SliderGroup;
    eng::Ref<eng::Slider> m_ScenerySlider;
    eng::Ref<eng::Text> m_ProgressText;
    eng::Ref<eng::GameObject> m_GiftObj;
    eng::Ref<eng::Animator> m_GiftAnimator;
    eng::Ref<eng::ParticleBurst> m_GiftParticle;
    eng::Ref<eng::ParticleBurst> m_GiftLightParticle;
    eng::Ref<eng::Image> m_RewardImage;
    eng::Ref<eng::CanvasGroup> m_RewardGroup;
    eng::Ref<eng::Text> m_RewardNumber;
    eng::Ref<eng::GameObject> m_ExtralIcon;
    eng::Ref<eng::Text> m_ExtralText;
    eng::Ref<eng::GameObject> m_PiggyBankBtn;
    eng::Ref<ButtonTouchEffect> m_PiggyBankTouch;
    eng::Ref<eng::Animator> m_PiggyAni;
    eng::Ref<eng::ParticleBurst> m_PiggyParticle;
    eng::Ref<eng::Text> m_PiggyBankText;
    /// Builds one flying coin under the given parent.
    std::function<eng::GameObject*(eng::GameObject* parent)> m_CoinObj;
    eng::Ref<eng::GameObject> m_loadAd;
    eng::Ref<eng::ParticleBurst> m_NextParticle;
    /// The fade group of the whole screen.
    eng::Ref<eng::CanvasGroup> m_PanelGroup;

    /// Registers the "Prefabs/GameCompletePanel" template (once; later calls do nothing).
    static void RegisterPrefab();
    /// Registers the template and builds a hidden screen under `parent`.
    static GameCompletePanel* Create(eng::GameObject* parent);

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

    /// The intelligence a solved level adds: bonus words, long levels and the scenery's multiplier.
    [[nodiscard]] static int IntelligenceGain(const GameLevel& level, int extraNum);

    /// The reward box's prize, as chosen for the last shown level.
    struct BoxReward {
        enum class Kind { Coins, Hint };
        Kind kind = Kind::Coins;
        PropType prop = PropType::RandomHint;
        int count = 0;
        std::string label;
        std::string picture;
    };
    /// The prize of the reward box of a scenery (draws random numbers where the scenery's prize is random).
    [[nodiscard]] static BoxReward ChooseReward(const std::string& sceneryId);
    [[nodiscard]] const BoxReward& LastReward() const { return m_Reward; }
    /// Whether the screen has spent the life of its next level.
    [[nodiscard]] bool LifeSpent() const { return m_LifeSpent; }

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayAni();
    eng::Routine NumberUp(float duration, int endValue, std::function<void()> complteAction);
    void CompleteAction();
    void ConfirmReward();
    void FlyExtraRewardAni(std::function<void()> Callback);
    eng::Routine FlyExtraRoutine(std::function<void()> Callback);
    void BalanceStep(double addBalance);
    /// The next button's grow-in; `withCashButton` adds the cash button's pop and attention effect.
    void AppendNextButtonPop(const eng::SequencePtr& seq, float pause, bool withCashButton);
    void PlayNextButtonSequence(std::function<void()> onStart);
    void PiggyBankReward();
    void SetButtonsEnabled(bool enabled);
    void SetPiggyText(const std::string& text);
    void SetNextText(int level);
    eng::SequencePtr Track(eng::SequencePtr seq);
    void KillRunning();
    [[nodiscard]] int LevelNumber() const;

    BoxReward m_Reward;
    bool m_Registered = false;
    bool m_LifeSpent = false;
    bool m_LifeStateDone = false;
    bool m_PiggyPaid = false;
    std::vector<eng::SequencePtr> m_Sequences;
};

#pragma once
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/PropType.h"

/// The arithmetic of the level complete screen, free of any view: what a level earns, how the score counts up,
/// where the scenery bar stands, what the reward box holds, how the piggy bank fills and when an interstitial shows.
class CompleteRules final {
public:
    CompleteRules() = delete;

    /// Coins in the piggy bank before the bonus words of a level.
    static constexpr int kPiggyBankStartMoney = 110;
    /// Coins each bonus word adds to the piggy bank.
    static constexpr int kPiggyCoinsPerWord = 2;
    /// Most coins flying from the bonus-word icon.
    static constexpr int kMaxFlyCoins = 8;
    /// Most steps of the score count-up.
    static constexpr int kMaxNumberUpSteps = 15;

    /// The intelligence a solved level adds: bonus words, long levels and the scenery's multiplier.
    [[nodiscard]] static int IntelligenceGain(const GameLevel& level, int extraNum);

    /// The numbers the count-up shows after `from`, the last one exactly `to` (none when `to` is not above `from`).
    [[nodiscard]] static std::vector<int> CountUpValues(int from, int to);

    /// Where a level stands on its scenery's bar.
    struct Progress {
        int index = 0;
        int count = 0;
        bool isLast = false;
    };
    /// The level's place in its scenery (0 when the scenery does not list it).
    [[nodiscard]] static Progress SceneryProgress(const GameLevel& level, const GameScenery& scenery);
    /// "index/count".
    [[nodiscard]] static std::string ProgressText(int index, int count);

    /// The reward box's prize.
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
    /// "+ 2 Rockets".
    [[nodiscard]] static std::string RewardText(const BoxReward& reward);

    /// The coins flying from the bonus-word icon into the piggy bank.
    struct PiggyFlight {
        /// How many coins fly.
        int coins = 0;
        /// Bonus words each coin stands for.
        int step = 1;
    };
    [[nodiscard]] static PiggyFlight PiggyFlightOf(int extralNum);
    /// The piggy bank after a level's bonus words (each word is worth the same, whatever the flight showed).
    [[nodiscard]] static int PiggyBankAfter(int money, int extralNum);

    /// What the cash step does after a level.
    enum class BalanceStep { OpenCashPanel, AdvanceLevel, Nothing };
    [[nodiscard]] static BalanceStep BalanceStepOf(double addBalance, bool reachable, bool cashAvailable);
    /// Whether level `levelNumber` ends with an interstitial, given the remote step setting.
    [[nodiscard]] static bool ShowsInterstitial(int levelNumber, int interstitialStep);

    /// A level or scenery number written as text (0 when it is not one).
    [[nodiscard]] static int NumberOf(const std::string& text);
};

/*
 * Works out the numbers and choices of the level complete screen from plain values and keeps no
 * state between calls. Apart from the random draws in ChooseReward, a result depends on the
 * arguments alone. Scenery ids arrive as text and are compared through NumberOf, so one that is
 * not a number counts as 0 and falls into the lowest range.
 */
#include "puzzle/CompleteRules.h"

#include <algorithm>

#include "core/ParseNumber.h"
#include "engine/core/Random.h"

int CompleteRules::NumberOf(const std::string& text) { return ParseNumberOr(text, 0); }

int CompleteRules::IntelligenceGain(const GameLevel& level, int extraNum) {
    // Words are separated by '|', so three words hold two bars; an empty layout still counts as
    // one. With 8 words in scenery 5 and 3 bonus words the gain is 3 + 2 + 8 * 2 = 21.
    const int words = static_cast<int>(std::count(level.answerLayout.begin(), level.answerLayout.end(), '|')) + 1;
    const int scenery = NumberOf(level.sceneryId);
    const int multiplier = scenery >= 8 ? 3 : scenery >= 3 ? 2 : 1;
    return extraNum + std::max(words - 6, 0) + words * multiplier;
}

std::vector<int> CompleteRules::CountUpValues(int from, int to) {
    std::vector<int> values;
    int value = from;
    // Each step covers an even share of what is left, so the last one lands exactly on `to`.
    for (int times = std::min(to - from, kMaxNumberUpSteps); value < to && times > 0; --times) {
        value += (to - value) / times;
        values.push_back(value);
    }
    return values;
}

CompleteRules::Progress CompleteRules::SceneryProgress(const GameLevel& level, const GameScenery& scenery) {
    const auto& levels = scenery.levelList;
    const auto found = std::find(levels.begin(), levels.end(), level);
    Progress p;
    p.index = found == levels.end() ? 0 : static_cast<int>(found - levels.begin());
    p.count = static_cast<int>(levels.size());
    p.isLast = p.index == p.count - 1;
    return p;
}

std::string CompleteRules::ProgressText(int index, int count) { return std::to_string(index) + "/" + std::to_string(count); }

CompleteRules::BoxReward CompleteRules::ChooseReward(const std::string& sceneryId) {
    auto coins = [] { return BoxReward{BoxReward::Kind::Coins, PropType::RandomHint, eng::Random::value() < 0.6f ? 50 : 100,
                                       "Coins", "ad_result_jinbi"}; };
    auto hint = [](PropType type, int count, const char* label, const char* picture) {
        return BoxReward{BoxReward::Kind::Hint, type, count, label, picture};
    };
    if (sceneryId == "4") return hint(PropType::CustomHint, 2, "Bullseyes", "ad_result_bazi");
    if (sceneryId == "6") return hint(PropType::RocketHint, 2, "Rockets", "ad_result_huojian");
    if (NumberOf(sceneryId) <= 10) return coins();
    // The limits are cumulative: 0 gives a rocket, 1 to 3 a bullseye, 4 to 9 a hint, and the rest
    // coins.
    const int r = eng::Random::Range(0, 100);
    if (r < 1) return hint(PropType::RocketHint, 1, "Rocket", "ad_result_huojian");
    if (r < 4) return hint(PropType::CustomHint, 1, "Bullseye", "ad_result_bazi");
    if (r < 10) return hint(PropType::RandomHint, 1, "Hint", "ad_result_light");
    return coins();
}

std::string CompleteRules::RewardText(const BoxReward& reward) {
    return "+ " + std::to_string(reward.count) + " " + reward.label;
}

// FlyExtraRoutine does the same division itself, so the two must change together. No words give no
// coins, with a step of 1.
CompleteRules::PiggyFlight CompleteRules::PiggyFlightOf(int extralNum) {
    if (extralNum <= 0) return {0, 1};
    return {std::min(extralNum, kMaxFlyCoins), extralNum > kMaxFlyCoins ? extralNum / kMaxFlyCoins : 1};
}

int CompleteRules::PiggyBankAfter(int money, int extralNum) { return money + kPiggyCoinsPerWord * std::max(extralNum, 0); }

CompleteRules::BalanceStep CompleteRules::BalanceStepOf(double addBalance, bool reachable, bool cashAvailable) {
    if (!reachable || !cashAvailable) return BalanceStep::Nothing;
    return addBalance > 0 ? BalanceStep::OpenCashPanel : BalanceStep::AdvanceLevel;
}

bool CompleteRules::ShowsInterstitial(int levelNumber, int interstitialStep) {
    return levelNumber >= 50 || (levelNumber > 30 && interstitialStep == 1);
}

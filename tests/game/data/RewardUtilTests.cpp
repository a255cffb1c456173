/*
 * Checks the daily gift, the turntable and the record of active days in RewardUtil. A draw is a
 * number from 0 to 99 looked up in one of two prize tables, and the stored active days decide
 * which table GetRewardInfo uses. The tests first pin the tables with fixed numbers, then reseed
 * the random source to show that the public call follows them. The dialog tests move the clock,
 * because showing the gift depends on both the date and a level started that day.
 */
#include <map>
#include <set>

#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "data/RewardUtil.h"
#include "engine/core/Random.h"
#include "tests/game/data/PlayerDataTestSupport.h"

namespace {

using Type = RewardType::Type;

class RewardUtilTest : public playertest::PlayerDataTest {
protected:
    static DateTime Today() { return DateTime::UtcNow().Date(); }
    /// Stores active days given as offsets from today (oldest first).
    static void StoreActiveDays(std::initializer_list<int> offsets) {
        // Order matters: the activity rule measures from the last entry, so the offsets must be
        // given with the newest at the end.
        std::vector<std::string> days;
        for (int d : offsets) days.push_back(RewardUtil::ShortDate(Today().AddDays(d)));
        PlayerPrefsUtil::SetStringList(StoredKeys::app_active_times, days);
    }
};

TEST_F(RewardUtilTest, TablesGiveTheDocumentedShares) {
    // Prize -> how many of the 100 draws give it, for the normal and the active table.
    std::map<Type, int> normal, active;
    // Feeding every possible draw exactly once makes the counts exact percentages, with no
    // randomness involved.
    for (int r = 0; r < 100; ++r) {
        ++normal[RewardUtil::DailyRewardOf(r).Type];
        ++active[RewardUtil::ActiveDailyRewardOf(r).Type];
    }
    EXPECT_EQ(normal, (std::map<Type, int>{{Type::Coin50, 30}, {Type::Light1, 20}, {Type::Coin100, 20},
                                           {Type::Bazi1, 10}, {Type::Coin200, 10}, {Type::Rocket1, 5},
                                           {Type::Coin300, 5}}));
    // Both tables add up to 100. The active one takes 20 draws from Coin50 and gives 5 each to
    // Bazi1, Coin200, Rocket1 and Coin300.
    EXPECT_EQ(active, (std::map<Type, int>{{Type::Coin50, 10}, {Type::Light1, 20}, {Type::Coin100, 20},
                                           {Type::Bazi1, 15}, {Type::Coin200, 15}, {Type::Rocket1, 10},
                                           {Type::Coin300, 10}}));
}

TEST_F(RewardUtilTest, TableBoundariesAndPrizeRecords) {
    struct Case {
        int r;
        RewardInfo normal, active;
    };
    // The rows sit on or near the edges of the bands. For r = 65 the normal table is still in
    // Coin100, which runs from 50 to 69, while the active table has just left Bazi1, 50 to 64, for
    // Coin200.
    const Case cases[] = {
        {0, {Type::Coin50, 50, true}, {Type::Coin50, 50, true}},
        {9, {Type::Coin50, 50, true}, {Type::Coin50, 50, true}},
        {10, {Type::Coin50, 50, true}, {Type::Light1, 1, false}},
        {29, {Type::Coin50, 50, true}, {Type::Light1, 1, false}},
        {30, {Type::Light1, 1, false}, {Type::Coin100, 100, true}},
        {50, {Type::Coin100, 100, true}, {Type::Bazi1, 1, false}},
        {64, {Type::Coin100, 100, true}, {Type::Bazi1, 1, false}},
        {65, {Type::Coin100, 100, true}, {Type::Coin200, 200, true}},
        {70, {Type::Bazi1, 1, false}, {Type::Coin200, 200, true}},
        {80, {Type::Coin200, 200, true}, {Type::Rocket1, 1, false}},
        {90, {Type::Rocket1, 1, false}, {Type::Coin300, 300, true}},
        {94, {Type::Rocket1, 1, false}, {Type::Coin300, 300, true}},
        {95, {Type::Coin300, 300, true}, {Type::Coin300, 300, true}},
        {99, {Type::Coin300, 300, true}, {Type::Coin300, 300, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(RewardUtil::DailyRewardOf(c.r), c.normal);
        EXPECT_EQ(RewardUtil::ActiveDailyRewardOf(c.r), c.active);
    }
}

TEST_F(RewardUtilTest, SeededDrawsRepeatAndFollowTheActiveRule) {
    auto draws = [] {
        std::vector<RewardInfo> out;
        // Dereferenced without a check, because the daily source must yield a prize for every
        // draw. The Game source yields none, as the end of this test shows.
        for (int i = 0; i < 50; ++i) out.push_back(*RewardUtil::GetRewardInfo(RewardType::From::DailyReward));
        return out;
    };
    eng::Random::Seed(7);
    const auto first = draws();
    eng::Random::Seed(7);
    EXPECT_EQ(draws(), first);

    // The same draws r through each table.
    eng::Random::Seed(11);
    std::vector<int> r;
    // Records the raw numbers that seed 11 produces. The comparisons below hold only if
    // GetRewardInfo takes exactly one Range(0, 100) number per call; an extra draw would shift all
    // later prizes.
    for (int i = 0; i < 50; ++i) r.push_back(eng::Random::Range(0, 100));
    eng::Random::Seed(11);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(*RewardUtil::GetRewardInfo(RewardType::From::DailyReward), RewardUtil::DailyRewardOf(r[i]));
    // These three days make the player active. The seed stays the same, so any difference in
    // prizes comes from the table alone.
    StoreActiveDays({-5, -2, 0});
    eng::Random::Seed(11);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(*RewardUtil::GetRewardInfo(RewardType::From::DailyReward), RewardUtil::ActiveDailyRewardOf(r[i]));

    EXPECT_FALSE(RewardUtil::GetRewardInfo(RewardType::From::Game).has_value());
}

TEST_F(RewardUtilTest, ActivePlayerNeedsTwoOtherDaysWithinSixDaysOfTheLast) {
    struct Case {
        std::vector<int> days;
        bool active;
    };
    // Six days before the last entry still counts and seven does not: {-6, -1, 0} passes, {-7, -1,
    // 0} fails. In {-9, -8, -3} the other days lie 6 and 5 days before the last, so the player
    // counts as active although nothing was stored today.
    const Case cases[] = {
        {{}, false},
        {{-1, 0}, false},
        {{-5, -2, 0}, true},
        {{-8, -7, 0}, false},
        {{-6, -1, 0}, true},
        {{-7, -1, 0}, false},
        {{-20, -19, -18, -3}, false},  // measured from the last entry, not from today
        {{-10, -4, -3}, false},
        {{-9, -8, -3}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> days;
        for (int d : c.days) days.push_back(RewardUtil::ShortDate(Today().AddDays(d)));
        PlayerPrefsUtil::SetStringList(StoredKeys::app_active_times, days);
        EXPECT_EQ(RewardUtil::IsActivUser(), c.active) << ::testing::PrintToString(c.days);
    }
}

TEST_F(RewardUtilTest, SaveActiveKeepsSevenDistinctDaysOldestFirst) {
    // One minute before midnight, so that 30 seconds later is still the same day and the second
    // save must not add a duplicate.
    const DateTime start = DateTime::FromParts(2030, 4, 1, 23, 59, 0);
    SetNow(start);
    RewardUtil::SaveActive();
    SetNow(start.AddSeconds(30));  // still the same UTC day
    RewardUtil::SaveActive();
    EXPECT_EQ(RewardUtil::ActiveDays(), std::vector<std::string>{"2030-04-01"});

    // Together with the first day this makes eight. The list holds seven, so 2030-04-01 drops out
    // at the front.
    for (int d = 1; d <= 7; ++d) {
        SetNow(start.AddDays(d));
        RewardUtil::SaveActive();
    }
    const std::vector<std::string> expected{"2030-04-02", "2030-04-03", "2030-04-04", "2030-04-05",
                                            "2030-04-06", "2030-04-07", "2030-04-08"};
    EXPECT_EQ(RewardUtil::ActiveDays(), expected);
    // Every stored day reads back as the day it was written for.
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse(expected.back(), parsed));
    // The clock stood at 23:59 on that day but only the date is stored, hence the cut to midnight
    // before comparing.
    EXPECT_EQ(parsed, start.AddDays(7).Date());
}

TEST_F(RewardUtilTest, DialogDateRule) {
    EXPECT_TRUE(RewardUtil::CanShowDailyRewardDialogByTime()) << "never shown";
    PlayerPrefsUtil::SetString(StoredKeys::daily_reward_date, "");
    EXPECT_TRUE(RewardUtil::CanShowDailyRewardDialogByTime()) << "empty";
    // One minute past midnight today blocks the dialog and one minute before midnight allows it.
    // The rule compares calendar days, not a span of 24 hours.
    PlayerPrefsUtil::SetDateTime(StoredKeys::daily_reward_date, Today().AddSeconds(60));
    EXPECT_FALSE(RewardUtil::CanShowDailyRewardDialogByTime()) << "earlier today";
    PlayerPrefsUtil::SetDateTime(StoredKeys::daily_reward_date, Today().AddSeconds(-60));
    EXPECT_TRUE(RewardUtil::CanShowDailyRewardDialogByTime()) << "late yesterday";
}

TEST_F(RewardUtilTest, GiftIsDueOnlyAfterALevelStartOnADayItWasNotShown) {
    EXPECT_FALSE(RewardUtil::CanShowDailyRewardDialogByPlayGame()) << "default false";
    EXPECT_FALSE(RewardUtil::CanShowDailyRewardDialog()) << "no level started yet";

    // Two conditions must meet: a level start that is still waiting for its gift, and no showing
    // today. Marking the dialog as shown ends both.
    RewardUtil::RecordCrossLevelStart();
    EXPECT_TRUE(RewardUtil::CanShowDailyRewardDialog());
    RewardUtil::MarkDailyRewardDialogShown();
    EXPECT_FALSE(RewardUtil::CanShowDailyRewardDialog());

    // A level start after today's showing is not remembered. If it were, the gift would be due the
    // next day before any level had been played.
    RewardUtil::RecordCrossLevelStart();  // another level the same day
    EXPECT_FALSE(RewardUtil::CanShowDailyRewardDialogByPlayGame());
    EXPECT_FALSE(RewardUtil::CanShowDailyRewardDialog());

    SetNow(DateTime::UtcNow().AddDays(1));
    EXPECT_FALSE(RewardUtil::CanShowDailyRewardDialog()) << "a new day, but no level started on it";
    RewardUtil::RecordCrossLevelStart();
    EXPECT_TRUE(RewardUtil::CanShowDailyRewardDialog());
}

TEST_F(RewardUtilTest, TurntableSlots) {
    // The seven draws map one to one onto slots 0 to 7 without slot 2, which is why the simulation
    // below expects seven different slots and no 2.
    const int expected[7] = {6, 1, 3, 4, 7, 5, 0};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(RewardUtil::TurntableSlotOf(r), expected[r]);
    eng::Random::Seed(3);
    std::map<int, int> seen;
    for (int i = 0; i < 7000; ++i) ++seen[RewardUtil::GetTurntableRewardIndex()];
    EXPECT_EQ(seen.count(2), 0u);
    EXPECT_EQ(seen.size(), 7u);
    // 7000 draws over 7 slots average 1000 each. The standard deviation is about 29, so 150 leaves
    // wide room, and the fixed seed makes the result repeatable.
    for (auto [slot, n] : seen) EXPECT_NEAR(n, 1000, 150) << slot;
}

} // namespace

/*
 * Exercises the player's saved state through PlayerDataModule and compares what the getters
 * return, what Prefs holds and which events an EventLog caught. Player() gives the module and
 * Restart() stands for a new run of the game, so a value checked after a restart has to come from
 * storage. Tests that need a special start write Prefs entries after Restart() and before the next
 * Player() call. The later tests cover lucky spins, cash availability and the data a server login
 * brings in.
 */
#include <gtest/gtest.h>

#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/TimeUtil.h"
#include "data/DataModule.h"
#include "tests/game/data/PlayerDataTestSupport.h"

namespace {

using playertest::EventLog;
using eng::Prefs;

class PlayerDataTests : public playertest::PlayerDataTest {};

TEST_F(PlayerDataTests, FreshInstallDefaultsAndNewPlayerName) {
    PlayerDataModule& p = Player();
    EXPECT_EQ(p.Money(), 200);
    EXPECT_EQ(p.LifeNum(), 30);
    EXPECT_EQ(p.LuckyPlateNum(), 0);
    EXPECT_EQ(p.Balance(), 0);
    EXPECT_EQ(p.BalanceText(), "0");
    EXPECT_EQ(p.CurrentLevel(), "1");
    EXPECT_EQ(p.UnlockedLevel(), "1");
    EXPECT_EQ(p.UID(), -1);
    EXPECT_EQ(p.PID(), "");
    EXPECT_EQ(p.BalanceLevel(), 1);
    EXPECT_EQ(p.BalanceConfig(), 0);
    EXPECT_EQ(p.IntelligenceNum(), 0);
    EXPECT_EQ(p.DateAddIntelligenceNum(), 0);
    // With no server login data the login time is the current time. Both sides are read one after
    // the other, so the equality needs a clock that gives the same value twice.
    EXPECT_EQ(p.LoginTime(), TimeUtil::GetCurrTime());
    // A new player is named at once, and keeps that name in later runs.
    std::string name = p.Name();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(Prefs::Get().GetString(StoredKeys::PlayerName), name);
    Restart();
    EXPECT_EQ(Player().Name(), name);
}

TEST_F(PlayerDataTests, UpdateMoneyStoresAndRefreshesOnlyForRealChanges) {
    PlayerDataModule& p = Player();
    EventLog log({EventName::UI_EVENT_REFRESH_MONEY_NUM});

    // A zero change must not even create the entry: the 200 coins of a new player are a read
    // default, not a stored value.
    p.UpdateMoney(0, true);
    EXPECT_FALSE(Prefs::Get().HasKey(StoredKeys::PlayerMoney));
    EXPECT_EQ(log.Count(EventName::UI_EVENT_REFRESH_MONEY_NUM), 0);

    // The second argument controls only the refresh event. The write happens either way: 200 + 50
    // = 250.
    p.UpdateMoney(50, false);
    EXPECT_EQ(Prefs::Get().GetInt(StoredKeys::PlayerMoney, -1), 250);
    EXPECT_EQ(log.Count(EventName::UI_EVENT_REFRESH_MONEY_NUM), 0);

    // UpdateMoney does not refuse an overdraft. It takes 250 - 500 to 0, logs the error line and
    // still sends one refresh, so a caller who wants to block a purchase has to ask IsMoneyEnough
    // first.
    EXPECT_FALSE(p.IsMoneyEnough(500));
    p.UpdateMoney(-500, true);
    EXPECT_EQ(p.Money(), 0);
    EXPECT_EQ(Prefs::Get().GetInt(StoredKeys::PlayerMoney, -1), 0);
    EXPECT_EQ(log.Count(EventName::UI_EVENT_REFRESH_MONEY_NUM), 1);
    EXPECT_TRUE(eng::Log::RecentContains(PlayerDataModule::kMoneyErrorLine));
    EXPECT_TRUE(p.IsMoneyEnough(0));
}

TEST_F(PlayerDataTests, BalanceIsDecimalTextClampedAtZeroAndSilent) {
    PlayerDataModule& p = Player();
    EventLog log({EventName::UI_EVENT_REFRESH_MONEY_NUM});
    // In binary doubles 0.1 + 0.2 is 0.30000000000000004, so the stored text matches "0.3" only if
    // the sum is rounded to decimals before it is written.
    p.UpdateBalance(0.1);
    p.UpdateBalance(0.2);
    EXPECT_EQ(Prefs::Get().GetString(StoredKeys::Balance), "0.3");
    // Adds 11.95 to the stored 0.3. The leftover of the double subtraction must not show up in the
    // text either.
    p.UpdateBalance(12.25 - 0.3);
    EXPECT_EQ(p.BalanceText(), "12.25");
    p.UpdateBalance(-100);
    EXPECT_EQ(p.Balance(), 0);
    EXPECT_EQ(Prefs::Get().GetString(StoredKeys::Balance), "0");
    EXPECT_TRUE(eng::Log::RecentContains(PlayerDataModule::kMoneyErrorLine));
    // The log listens to the money refresh alone, so this shows that balance changes do not raise
    // that event, even when the balance is clamped.
    EXPECT_TRUE(log.Seen().empty());

    // A damaged stored balance reads as 0 instead of throwing the player's state away.
    Prefs::Get().SetString(StoredKeys::Balance, "12,5x");
    Restart();
    EXPECT_EQ(Player().Balance(), 0);
}

TEST_F(PlayerDataTests, EveryChangeIsWrittenThroughAndSurvivesARestart) {
    PlayerDataModule& p = Player();
    p.UpdateMoney(123, true);
    p.UpdateBalance(0.5);
    // An assertion, because the 29 lives expected after the restart depend on this use having
    // succeeded: 30 - 1.
    ASSERT_TRUE(p.UseLifeNum());
    p.AddLuckyPlateNum(2);
    p.SetCurrentLevel("17");
    p.SetUnlockedLevel("17");
    p.SetIntelligenceNum(345);
    p.SetDateAddIntelligenceNum(45);
    p.SetBalanceLevel(4);
    p.SetPropNum(PropType::RandomHint, 3);
    p.SetPropNum(PropType::CustomHint, 4);
    p.SetPropNum(PropType::RocketHint, 5);
    p.SetName("Ada");
    p.SetHeadUrl("head_3");

    Restart();
    PlayerDataModule& q = Player();
    // The credit of 123 was added to the starting 200.
    EXPECT_EQ(q.Money(), 323);
    EXPECT_EQ(q.BalanceText(), "0.5");
    EXPECT_EQ(q.LifeNum(), 29);
    EXPECT_EQ(q.LuckyPlateNum(), 2);
    EXPECT_EQ(q.CurrentLevel(), "17");
    EXPECT_EQ(q.UnlockedLevel(), "17");
    EXPECT_EQ(q.IntelligenceNum(), 345);
    EXPECT_EQ(q.DateAddIntelligenceNum(), 45);
    EXPECT_EQ(q.BalanceLevel(), 4);
    EXPECT_EQ(q.RandomHintPropNum(), 3);
    EXPECT_EQ(q.CustomHintPropNum(), 4);
    EXPECT_EQ(q.RocketHintPropNum(), 5);
    EXPECT_EQ(q.Name(), "Ada");
    EXPECT_EQ(q.HeadUrl(), "head_3");
    // Today's score waits for the server in the date-score table.
    auto pending = DBManager::Instance().QueryUploadErrorDateScore();
    ASSERT_EQ(pending.size(), 1u);
    // The test never sets the clock, so the date is the day on which the fixture starts.
    EXPECT_EQ(pending[0], (DateScore{"2030-04-10", 45, 1}));
}

TEST_F(PlayerDataTests, HintCountsByKind) {
    PlayerDataModule& p = Player();
    p.SetPropNum(PropType::CustomHint, 7);
    EXPECT_EQ(p.GetPropNum(PropType::CustomHint), 7);
    EXPECT_EQ(p.CustomHintPropNum(), 7);
    EXPECT_EQ(p.GetPropNum(PropType::RandomHint), 0);
    // A value outside the known kinds is ignored on write and reads as 0. The sum at the end shows
    // that the 9 did not land in the random or rocket count.
    const auto unknown = static_cast<PropType>(3);
    p.SetPropNum(unknown, 9);
    EXPECT_EQ(p.GetPropNum(unknown), 0);
    EXPECT_EQ(p.RandomHintPropNum() + p.RocketHintPropNum(), 0);
}

TEST_F(PlayerDataTests, UsingAndAddingLivesRaiseTheGrowEvents) {
    struct Case {
        int lives;
        bool ok;
        int after;
        int refresh;
        int begin;
    };
    // Growth begins when a use leaves fewer than 10 lives: 10 to 9 raises the event, 30 to 29 does
    // not. With 0 lives the use fails and raises nothing.
    for (Case c : {Case{10, true, 9, 1, 1}, Case{30, true, 29, 1, 0}, Case{1, true, 0, 1, 1}, Case{0, false, 0, 0, 0}}) {
        Restart();
        // Written before the first Player() call after the restart, so the module starts from this
        // count rather than from one it already holds.
        Prefs::Get().SetInt(StoredKeys::PlayerLifeNum, c.lives);
        EventLog log({EventName::UI_EVENT_REFRESH_LIFE_NUM, EventName::LIFE_NUM_BEGIN_GROW});
        EXPECT_EQ(Player().UseLifeNum(), c.ok) << c.lives;
        EXPECT_EQ(Player().LifeNum(), c.after) << c.lives;
        EXPECT_EQ(Prefs::Get().GetInt(StoredKeys::PlayerLifeNum), c.after) << c.lives;
        EXPECT_EQ(log.Count(EventName::UI_EVENT_REFRESH_LIFE_NUM), c.refresh) << c.lives;
        EXPECT_EQ(log.Count(EventName::LIFE_NUM_BEGIN_GROW), c.begin) << c.lives;
    }

    Restart();
    Prefs::Get().SetInt(StoredKeys::PlayerLifeNum, 9);
    EventLog log({EventName::UI_EVENT_REFRESH_LIFE_NUM, EventName::LIFE_NUM_STOP_GROW});
    // Zero and negative amounts are ignored, even with the refresh flag set. Lives are taken away
    // through UseLifeNum.
    Player().AddLifeNum(0, true);
    Player().AddLifeNum(-3, true);
    EXPECT_TRUE(log.Seen().empty());
    // 9 + 1 reaches 10, which stops growth. That event is sent although the flag is false, because
    // the flag covers only the refresh.
    Player().AddLifeNum(1, false);
    EXPECT_EQ(Player().LifeNum(), 10);
    EXPECT_EQ(log.Names(), std::vector<std::string>{EventName::LIFE_NUM_STOP_GROW});
    log.Clear();
    Player().AddLifeNum(5, true);
    EXPECT_EQ(Player().LifeNum(), 15);
    // The order is part of the check: growth stops first, then the display refreshes. Adding may
    // go past 10, here to 15.
    EXPECT_EQ(log.Names(), (std::vector<std::string>{EventName::LIFE_NUM_STOP_GROW, EventName::UI_EVENT_REFRESH_LIFE_NUM}));
    log.Clear();
    // Full means exactly 10, so this call lowers 15 to 10. It sends a refresh but no stop event.
    Player().MakeLifeNumFull();
    EXPECT_EQ(Player().LifeNum(), 10);
    EXPECT_EQ(log.Names(), std::vector<std::string>{EventName::UI_EVENT_REFRESH_LIFE_NUM});
}

TEST_F(PlayerDataTests, LuckySpinsAreCappedAtThree) {
    PlayerDataModule& p = Player();
    EventLog log({EventName::LUCKYPLATE_UPDATE_NUM});
    // With no spins left a use changes nothing and stays silent.
    p.UseLuckyPlate();
    EXPECT_EQ(log.Count(EventName::LUCKYPLATE_UPDATE_NUM), 0);
    p.AddLuckyPlateNum(2);
    // 2 + 2 is cut to 3, but the count still moved from 2, so the event is sent. The next add
    // finds 3 already there and sends none.
    p.AddLuckyPlateNum(2);
    EXPECT_EQ(p.LuckyPlateNum(), 3);
    EXPECT_EQ(log.Count(EventName::LUCKYPLATE_UPDATE_NUM), 2);
    p.AddLuckyPlateNum(1);
    EXPECT_EQ(p.LuckyPlateNum(), 3);
    EXPECT_EQ(log.Count(EventName::LUCKYPLATE_UPDATE_NUM), 2);
    p.UseLuckyPlate();
    EXPECT_EQ(p.LuckyPlateNum(), 2);
    EXPECT_EQ(Prefs::Get().GetInt(StoredKeys::LuckyPlateNum), 2);
    EXPECT_EQ(log.Count(EventName::LUCKYPLATE_UPDATE_NUM), 3);
}

// The accepted samples up to 47 leave 2 when divided by 5, as 47 = 9 * 5 + 2. From 52 on they are
// 3 apart: 52, 55, 58. The samples 50 to 53 pin the change between the two spacings.
TEST_F(PlayerDataTests, LuckySpinCellLevels) {
    for (auto [level, expected] : std::vector<std::pair<int, bool>>{
             {1, false}, {2, true}, {7, true}, {12, true}, {47, true}, {50, false}, {51, false}, {52, true}, {53, false},
             {55, true}, {58, true}})
        EXPECT_EQ(PlayerDataModule::CheckNeedLuckyPlate(level), expected) << level;
}

TEST_F(PlayerDataTests, CashAvailability) {
    EXPECT_FALSE(PlayerDataModule::IsCashAvailable());
    // Only the value 1 turns cash on, so a test for nonzero would wrongly accept 2.
    Prefs::Get().SetInt(StoredKeys::ShowBalance, 2);
    EXPECT_FALSE(PlayerDataModule::IsCashAvailable());
    Prefs::Get().SetInt(StoredKeys::ShowBalance, 1);
    EXPECT_TRUE(PlayerDataModule::IsCashAvailable());
    // Removed first, so that the second key has to make cash available by itself.
    Prefs::Get().DeleteKey(StoredKeys::ShowBalance);
    Prefs::Get().SetString(StoredKeys::AllUserCashAvailable, "");
    EXPECT_TRUE(PlayerDataModule::IsCashAvailable());
}

TEST_F(PlayerDataTests, ServerLoginDataAndCashTableChoice) {
    PlayerDataModule& p = Player();
    int64_t start = p.LoginTime();
    p.SetPlayerData(nullptr);
    EXPECT_EQ(p.UID(), -1);

    // The time text is not a number. The two ids are still taken over, while the login time keeps
    // its earlier value.
    DBPlayerData bad{"r1", 7, "soon"};
    p.SetPlayerData(&bad);
    EXPECT_EQ(p.PID(), "r1");
    EXPECT_EQ(p.UID(), 7);
    EXPECT_EQ(p.LoginTime(), start);

    DBPlayerData good{"r2", 8, "1900000000"};
    p.SetPlayerData(&good);
    EXPECT_EQ(p.LoginTime(), 1900000000);
    EXPECT_EQ(Prefs::Get().GetString(StoredKeys::PlayerID), "r2");

    // The catalogue's cash-table choice lands in the player's balance configuration.
    datatest::TempAssets assets;
    assets.Write("CrossGameLevel/base.txt", "1|1.0#2|2.0#3|3.0");
    assets.Exclusive();
    DataModule catalogue;
    // The catalogue is a separate local object and is never handed p, so its choice has to reach
    // the same player module that the test holds.
    EXPECT_EQ(catalogue.UpdateCashConfig(2), 2);
    EXPECT_EQ(p.BalanceConfig(), 2);
}

} // namespace

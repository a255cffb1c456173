/*
 * Checks the cash table of DataModule: parsing "level|amount" text, looking up amounts by level,
 * and choosing one version of the table from a resource. UpdateCashConfig reads the resource,
 * stores the chosen version and its text under preference keys and fills cashData, so the tests
 * look at both the stored keys and the table. Preferences outlive a single test, which is why the
 * keys are cleared before and after each one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/DataModule.h"
#include "data/PlayerDataModule.h"
#include "engine/storage/Prefs.h"
#include "engine/util/Log.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

class CashTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The keys go before the reset, so a player data instance created afterwards cannot pick
        // up values from an earlier test.
        ClearKeys();
        PlayerDataModule::ResetInstance();
    }
    void TearDown() override { ClearKeys(); }
    static void ClearKeys() {
        for (const char* key : {"CashNum", "CashTotal", "PlayerBalanceConfig"}) eng::Prefs::Get().DeleteKey(key);
    }
    // An absent key gives nullopt, which keeps "never written" apart from "written as empty".
    // Other values come back as text, so one helper serves both string and integer keys.
    static std::optional<std::string> Stored(const char* key) {
        if (!eng::Prefs::Get().HasKey(key)) return std::nullopt;
        return eng::Prefs::Get().GetAsText(key);
    }
    DataModule m_data;
};

TEST_F(CashTableTest, NextCashAndLevelCash) {
    m_data.InitCash("5|0.5|20|1.0");
    ASSERT_EQ(m_data.cashData, (std::vector<CashStep>{{5, 0.5}, {20, 1.0}}));
    EXPECT_DOUBLE_EQ(m_data.GetLevelCash(5), 0.5);
    EXPECT_DOUBLE_EQ(m_data.GetLevelCash(20), 1.0);
    // Only an exact level pays: 6 lies between the steps at 5 and 20 and gives 0, whereas
    // NextCash(6) looks ahead to the step at 20.
    EXPECT_DOUBLE_EQ(m_data.GetLevelCash(6), 0);
    EXPECT_DOUBLE_EQ(m_data.GetLevelCash(21), 0);
    EXPECT_EQ(m_data.NextCash(1), (CashStep{5, 0.5}));
    EXPECT_EQ(m_data.NextCash(6), (CashStep{20, 1.0}));
    // Past the last step NextCash answers with a fixed end marker, level 20000 and amount 0, and
    // it does the same for an empty table.
    EXPECT_EQ(m_data.NextCash(21), (CashStep{20000, 0}));

    // A second parse replaces the table.
    m_data.InitCash("7|2");
    EXPECT_EQ(m_data.cashData, (std::vector<CashStep>{{7, 2.0}}));
    m_data.InitCash("");
    EXPECT_TRUE(m_data.cashData.empty());
    EXPECT_EQ(m_data.NextCash(1), (CashStep{20000, 0}));
}

TEST_F(CashTableTest, SloppyTablesKeepTheirPairsInStep) {
    struct Case { const char* text; std::vector<CashStep> table; };
    // A bad piece must not shift the pieces after it. In the third case "x" is no level, so its
    // amount 1 is dropped along with it, and 30 still pairs with 0.25.
    for (const Case& c : {Case{"5|0.5||20|1.0\n", {{5, 0.5}, {20, 1.0}}},  // blank piece, line feed
                          Case{"5|0.5|20", {{5, 0.5}}},                    // a level without amount
                          Case{"5|0.5|x|1|30|0.25", {{5, 0.5}, {30, 0.25}}},
                          Case{" 5 | 0.5 |", {{5, 0.5}}}}) {
        m_data.InitCash(c.text);
        EXPECT_EQ(m_data.cashData, c.table) << c.text;
    }
}

TEST_F(CashTableTest, UpdateCashConfigPicksAVersion) {
    struct Case {
        const char* resource;
        int asked;
        int chosen;
        const char* cashNum;
        std::optional<std::string> cashTotal;
    };
    // Versions are separated by "#" and counted from 0; -1 asks for the last one. Version 0 sets
    // the total to 50 and version 1 to 100, while version 2 leaves the "7" stored beforehand.
    for (const Case& c : {Case{"1|1.0#2|2.0#3|3.0", -1, 2, "3|3.0", "7"},  // "CashTotal" left as it was
                          Case{"1|1.0#2|2.0\n", -1, 1, "2|2.0", "100"},
                          Case{"1|1.0#2|2.0", 0, 0, "1|1.0", "50"},
                          Case{"1|1.0#2|2.0#", -1, 1, "2|2.0", "100"},     // a trailing "#" is no version
                          Case{"1|1.0#2|2.0", 5, 1, "2|2.0", "100"}}) {   // no such version: the last one
        ClearKeys();
        eng::Prefs::Get().SetString("CashTotal", "7");
        datatest::TempAssets assets;
        assets.Write("CrossGameLevel/base.txt", c.resource);
        assets.Exclusive();
        EXPECT_EQ(m_data.UpdateCashConfig(c.asked), c.chosen) << c.resource;
        // The default of -99 is no valid outcome, so a key that was never written cannot pass as
        // the chosen version.
        EXPECT_EQ(eng::Prefs::Get().GetInt("PlayerBalanceConfig", -99), c.chosen) << c.resource;
        EXPECT_EQ(Stored("CashNum"), c.cashNum) << c.resource;
        EXPECT_EQ(Stored("CashTotal"), c.cashTotal) << c.resource;
        // Parsing the stored text again must give the same table, so a later start from "CashNum"
        // sees what this call loaded.
        DataModule fresh;
        fresh.InitCash(c.cashNum);
        EXPECT_EQ(m_data.cashData, fresh.cashData) << c.resource;
    }
}

TEST_F(CashTableTest, MissingResourceKeepsTheAskedVersionAndAnEmptyTable) {
    datatest::TempAssets assets;
    assets.Exclusive();
    m_data.InitCash("5|0.5");
    // With no resource to count versions in, -1 is handed back and stored as it is, and the table
    // from InitCash survives.
    EXPECT_EQ(m_data.UpdateCashConfig(-1), -1);
    EXPECT_EQ(m_data.cashData.size(), 1u) << "the table is only replaced from a resource";
    EXPECT_FALSE(Stored("CashNum"));
    EXPECT_FALSE(Stored("CashTotal"));
    // Without a setter the version goes to the key the player data reads.
    EXPECT_EQ(Stored("PlayerBalanceConfig"), "-1");
    EXPECT_EQ(eng::Prefs::Get().TypeOf("PlayerBalanceConfig"), eng::PrefType::Int);
}

TEST_F(CashTableTest, ShippedTableHasTwoVersions) {
    // No temporary assets here, so this reads the real resource. Asking for the last version and
    // getting 1 shows that there are exactly two.
    ASSERT_EQ(m_data.UpdateCashConfig(-1), 1);
    EXPECT_EQ(Stored("CashTotal"), "100");
    ASSERT_FALSE(m_data.cashData.empty());
    double total = 0;
    // Starting from 0 makes the first level at least 1, and the strict comparison also rules out
    // duplicate levels.
    int previous = 0;
    for (const auto& step : m_data.cashData) {
        EXPECT_GT(step.level, previous);
        previous = step.level;
        total += step.amount;
    }
    // The amounts are summed as doubles, so the total is compared with a small tolerance.
    EXPECT_NEAR(total, 100.0, 1e-6);
    EXPECT_EQ(m_data.UpdateCashConfig(0), 0);
    EXPECT_EQ(Stored("CashTotal"), "50");
    EXPECT_EQ(Stored("PlayerBalanceConfig"), "0");
}

} // namespace

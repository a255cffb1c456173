/*
 * Pins down how values are stored in the preferences and read back: booleans, string lists, dates,
 * integers and strings, then the first-time flags and the table of stored keys. Many tests write
 * through PlayerPrefsUtil and read the raw text through Prefs, so they fix the stored format as
 * well as the round trip. The preferences are emptied by CoreTest before each PrefsTest; the
 * StoredKeyTable tests use plain TEST and look only at fixed names and derived texts.
 */
#include "tests/game/core/CoreFixture.h"

#include <set>

#include "core/GameDefine.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"

using eng::Prefs;

using PrefsTest = CoreTest;

// The default counts only when the key is absent. Once something is stored, only "1" reads as
// true, so "0" and "yes" give false even with a default of true.
TEST_F(PrefsTest, BoolsReadOnlyOneAsTrue) {
    EXPECT_TRUE(PlayerPrefsUtil::GetBool("absent", true));
    EXPECT_FALSE(PlayerPrefsUtil::GetBool("absent", false));
    PlayerPrefsUtil::SetString("k", "0");
    EXPECT_FALSE(PlayerPrefsUtil::GetBool("k", true));
    PlayerPrefsUtil::SetString("k", "yes");
    EXPECT_FALSE(PlayerPrefsUtil::GetBool("k", true));
    PlayerPrefsUtil::SetBool("k", true);
    EXPECT_EQ(Prefs::Get().GetString("k"), "1");
    EXPECT_TRUE(PlayerPrefsUtil::GetBool("k", false));
}

// The line feed ends an item instead of separating two, so {"a", "b"} is stored as "a\nb\n". A
// list holding one empty string is stored as "\n" and comes back empty.
TEST_F(PrefsTest, ListsEndEveryItemWithALineFeed) {
    PlayerPrefsUtil::SetStringList("l", std::vector<std::string>{"a", "b"});
    EXPECT_EQ(Prefs::Get().GetString("l"), "a\nb\n");
    EXPECT_EQ(PlayerPrefsUtil::GetStringList("l"), (std::vector<std::string>{"a", "b"}));
    PlayerPrefsUtil::SetStringList("l", std::vector<std::string>{""});
    EXPECT_EQ(Prefs::Get().GetString("l"), "\n");
    EXPECT_TRUE(PlayerPrefsUtil::GetStringList("l").empty());
    EXPECT_TRUE(PlayerPrefsUtil::GetStringList("absent").empty());
    // A null list leaves the earlier value in place; it does not clear the key.
    PlayerPrefsUtil::SetStringList("l", nullptr);
    EXPECT_EQ(Prefs::Get().GetString("l"), "\n") << "a null list writes nothing";
    PlayerPrefsUtil::SetStringList("l", std::vector<std::string>{"x\ny"});
    EXPECT_EQ(PlayerPrefsUtil::GetStringList("l").size(), 2u) << "an item with a line feed comes back split";
}

TEST_F(PrefsTest, DateTimesReadBackToTheTick) {
    // With no default given, an absent date reads as 1 January 1970.
    EXPECT_EQ(PlayerPrefsUtil::GetDateTime("absent"), DateTime::FromParts(1970, 1, 1));
    DateTime fallback = DateTime::FromParts(2020, 5, 6);
    EXPECT_EQ(PlayerPrefsUtil::GetDateTime("absent", fallback), fallback);
    // The extra ticks make any rounding in the stored form show up as a difference.
    DateTime t{DateTime::FromParts(2026, 12, 22, 10, 0, 12).Ticks + 1234567};
    PlayerPrefsUtil::SetDateTime("d", t);
    EXPECT_EQ(PlayerPrefsUtil::GetDateTime("d"), t);
    EXPECT_TRUE(PlayerPrefsUtil::Exists("d"));
}

TEST_F(PrefsTest, IntsAndStringsKeepTheirDefaults) {
    EXPECT_EQ(PlayerPrefsUtil::GetInt("n", 7), 7);
    PlayerPrefsUtil::SetInt("n", -2);
    EXPECT_EQ(PlayerPrefsUtil::GetInt("n", 7), -2);
    EXPECT_EQ(PlayerPrefsUtil::GetString("s", "dflt"), "dflt");
}

// An absent flag reads as true, meaning the event has not happened yet. Setting it to false writes
// "0" under a key equal to the flag's name.
TEST_F(PrefsTest, FirstTimeFlagsDefaultTrueOverKeysOfTheirName) {
    EXPECT_TRUE(GameDefine::IsFirstPass20Level());
    GameDefine::SetIsFirstPass20Level(false);
    EXPECT_EQ(Prefs::Get().GetString("IsFirstPass20Level"), "0");
    EXPECT_FALSE(GameDefine::IsFirstPass20Level());
    EXPECT_TRUE(GameDefine::IsFristActiveOneDay());
}

// Equal sizes of table and set prove that no key is listed twice. Find returns null for an unknown
// key, so callers must check before using the result.
TEST(StoredKeyTable, SixtyFiveDistinctFixedKeysAndTheThreeFamilies) {
    std::set<std::string> names;
    for (const auto& key : StoredKeys::Table) names.insert(key.name);
    EXPECT_EQ(std::size(StoredKeys::Table), 65u);
    EXPECT_EQ(names.size(), 65u);
    // These texts are pinned letter for letter: under another spelling, values already stored
    // would no longer be found.
    for (const char* must : {"FristLoginTimeKey", "LastGameTime", "TotalGameDay", "AppFirstOpen",
                             "AppFirstInstallVersion", "GDPRUnknowState", "IsFirstActiveSevenDay", "AdVersion"})
        EXPECT_TRUE(names.count(must)) << must;
    EXPECT_EQ(StoredKeys::Find("TotalGameDay")->type, StoredKeyType::Int);
    EXPECT_STREQ(StoredKeys::Find("BannerLimitLevel")->defaultText, "10000");
    EXPECT_EQ(StoredKeys::Find("nope"), nullptr);
    // The numbers are joined without zero padding, so month 9 stays "9".
    EXPECT_EQ(StoredKeys::MonthRewardKey(2026, 9, 2), "2026_9&2");
    EXPECT_EQ(StoredKeys::DailyGameHistoryKey("253"), "DailyGameHistory_253");
}

TEST(StoredKeyTable, GameDefineNamesAreTheirOwnText) {
    EXPECT_STREQ(GameDefine::PlayerID, "PlayerID");
    EXPECT_STREQ(GameDefine::FristLoginTimeKey, "FristLoginTimeKey");
    EXPECT_STREQ(GameDefine::SessionKoCompaign, "SessionKoCompaign");
    EXPECT_STREQ(GameDefine::OfferWallLatestTransactionId, "OfferWallLatestTransactionId");
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(InternationalizationDefine::ShareApp().rfind("Word Tamsel is so amazing! Try it: ", 0), 0u);
    EXPECT_TRUE(InternationalizationDefine::ShareApp().ends_with(GameDefine::PackageName));
    EXPECT_TRUE(GameDefine::DatabasePath().ends_with("/Database/"));
}

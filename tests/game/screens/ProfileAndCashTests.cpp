/*
 * Tests the cash dialog and the two profile dialogs, first through their static rules for text and
 * numbers, then as opened by the UI manager. The first parameter of the cash dialog selects its
 * mode: 0 only shows the balance, 1 also credits the amount in the second parameter. The profile
 * opens the editor from its head button, the editor stores name and avatar in the player data, and
 * the profile redraws itself on UI_EVENT_MODIFY_NAME_HEAD.
 */
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/MessagePanel.h"
#include "core/PlayerPrefsUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "screens/MakeMoneyPanel.h"
#include "screens/ModifyPlayerInfoPanel.h"
#include "screens/PlayerInfoPanel.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

class ProfileAndCashTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        MessagePanel::RegisterPrefab();
        MakeMoneyPanel::RegisterPrefab();
        PlayerInfoPanel::RegisterPrefab();
        ModifyPlayerInfoPanel::RegisterPrefab();
        // Starts the player data before a dialog reads from it.
        Player();
    }
    // Gives null both when no panel is open under the path and when the open one has another type.
    template <class T> static T* Live(const char* path) {
        return dynamic_cast<T*>(UIManager::Instance().GetUI(path));
    }
};

TEST_F(ProfileAndCashTest, MoneyIsShownInDollarsRoundedToCents) {
    struct Case {
        double amount;
        const char* text;
    };
    // Half a cent goes up, as with 12.345 to $12.35. The sum 0.1 + 0.2 is slightly more than 0.3
    // in binary and must still read $0.30. A minus sign stands after the dollar sign, and
    // thousands get no separator.
    for (const Case& c : {Case{0, "$0.00"}, Case{0.5, "$0.50"}, Case{49.5, "$49.50"}, Case{12.345, "$12.35"},
                          Case{0.1 + 0.2, "$0.30"}, Case{1234.005, "$1234.01"}, Case{-0.5, "$-0.50"}})
        EXPECT_EQ(MakeMoneyPanel::FormatMoney(c.amount), c.text) << c.amount;
}

TEST_F(ProfileAndCashTest, ExchangeExplainsTheThresholdAndTheTipCountsLevels) {
    // The text names the threshold and not the missing 0.50; a balance of exactly 50 already
    // counts as reached.
    EXPECT_EQ(MakeMoneyPanel::ExchangeMessage(49.5, 50),
              "<size=50>You need to have $50 to exchange Amazon Gift Card or cash out with PayPal</size>");
    EXPECT_EQ(MakeMoneyPanel::ExchangeMessage(50, 50), MakeMoneyPanel::kLimitReached);
    // The current level is counted too: 20 - 4 + 1 = 17. When both are equal, 1 is left and the
    // singular is used.
    EXPECT_EQ(MakeMoneyPanel::NextLevelTip(4, 20), "17 levels left to get more!");
    EXPECT_EQ(MakeMoneyPanel::NextLevelTip(4, 4), "1 level left to get more!");
    // Interstitials after a credit: above level 30 always; below only past the start level on its step.
    EXPECT_TRUE(MakeMoneyPanel::InterFollows(31, 100, 0));
    // Below level 30, a step of 0 switches the interstitial off and -1 allows it at each level
    // past the start. With start 10 and step 5, level 20 matches and 21 does not; the start level
    // itself is excluded even with -1.
    EXPECT_FALSE(MakeMoneyPanel::InterFollows(20, 10, 0));
    EXPECT_TRUE(MakeMoneyPanel::InterFollows(20, 10, -1));
    EXPECT_TRUE(MakeMoneyPanel::InterFollows(20, 10, 5));
    EXPECT_FALSE(MakeMoneyPanel::InterFollows(21, 10, 5));
    EXPECT_FALSE(MakeMoneyPanel::InterFollows(10, 10, -1));

    // Both buttons of the dialog answer, and nothing changes.
    PlayerPrefsUtil::SetString(StoredKeys::CashTotal, "50");
    // Mode 0 carries no amount, so the tip about an added balance stays hidden and the balance
    // remains 0.
    UIManager::Instance().ShowUI(MakeMoneyPanel::kPath, ParamList{std::any(0)});
    RunSeconds(0.6);
    auto* panel = Live<MakeMoneyPanel>(MakeMoneyPanel::kPath);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_MoneyBigText->text(), "$0.00");
    EXPECT_FALSE(panel->m_AddBalanceTipNode->activeSelf());
    Tap(panel->m_CashOutBtn->gameObject());
    EXPECT_TRUE(Shown("<size=50>You need to have $50 to exchange Amazon Gift Card or cash out with PayPal</size>"));
    EXPECT_DOUBLE_EQ(Player().Balance(), 0);
}

TEST_F(ProfileAndCashTest, ACreditingDialogPaysOnceAsItOpensAndRefusesBadAmounts) {
    // Taken as a base, so the test depends only on the credit raising the balance level by one.
    const int level = Player().BalanceLevel();
    UIManager::Instance().ShowUI(MakeMoneyPanel::kPath, ParamList{std::any(1), std::any(0.25)});
    RunSeconds(1.2);
    auto* panel = Live<MakeMoneyPanel>(MakeMoneyPanel::kPath);
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(Player().Balance(), 0.25);
    EXPECT_EQ(Player().BalanceLevel(), level + 1);
    EXPECT_EQ(panel->m_MoneyBigText->text(), "$0.25");
    EXPECT_EQ(panel->m_MoneyRedText->text(), "BALANCE $0.25");
    UIManager::Instance().CloseUI(MakeMoneyPanel::kPath);
    RunSeconds(0.6);
    // Closing must not pay a second time.
    EXPECT_DOUBLE_EQ(Player().Balance(), 0.25);
    // A negative number, a text and an empty value in turn. Each dialog is closed and given time
    // to go, so that every amount meets a newly opened one.
    for (std::any bad : {std::any(-3.0), std::any(std::string("lots")), std::any()}) {
        UIManager::Instance().ShowUI(MakeMoneyPanel::kPath, ParamList{std::any(1), bad});
        RunSeconds(0.6);
        UIManager::Instance().CloseUI(MakeMoneyPanel::kPath);
        RunSeconds(0.6);
    }
    EXPECT_DOUBLE_EQ(Player().Balance(), 0.25);
}

TEST_F(ProfileAndCashTest, NamesAreTrimmedAndLimitedToFifteenCharacters) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Spaces are trimmed before the length is checked. Fifteen characters pass, while sixteen give
    // an empty result instead of a shortened name. A line break inside the name or bytes that are
    // not valid UTF-8 also give an empty result, but the accented letter is kept.
    for (const Case& c : {Case{"Ada", "Ada"}, Case{"  Ada Lovelace ", "Ada Lovelace"}, Case{"", ""}, Case{"   ", ""},
                          Case{"Abcdefghijklmno", "Abcdefghijklmno"}, Case{"Abcdefghijklmnop", ""},
                          Case{"Zoë", "Zoë"}, Case{"Ab\ncd", ""}, Case{"\xff\xfe", ""}})
        EXPECT_EQ(ModifyPlayerInfoPanel::CleanName(c.typed), c.stored) << c.typed;
}

TEST_F(ProfileAndCashTest, TheEditorStoresAChangeAndTellsTheProfile) {
    // Set before the profile opens, so that both dialogs can be checked against known values.
    Player().SetName("Bob");
    Player().SetHeadUrl("head_01");
    UIManager::Instance().ShowUI(PlayerInfoPanel::kPath);
    RunSeconds(0.6);
    auto* profile = Live<PlayerInfoPanel>(PlayerInfoPanel::kPath);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->m_PlayerName->text(), "Bob");
    EXPECT_EQ(profile->m_PlayerId->text(), "UID: -1");
    Tap(profile->m_HeadBtn->gameObject());
    RunSeconds(0.6);
    auto* editor = Live<ModifyPlayerInfoPanel>(ModifyPlayerInfoPanel::kPath);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->m_InputName->text(), "Bob");
    EXPECT_EQ(editor->HeadName, "head_01");
    EXPECT_TRUE(editor->m_SelectSquare->activeSelf());

    editor->m_InputName->SetText("Ada");
    // Picture number 5 becomes the name "head_05", with the number padded to two digits.
    editor->OnHeadClick(5);
    Tap(editor->m_OkBtn->gameObject());
    RunSeconds(0.6);
    EXPECT_EQ(Player().Name(), "Ada");
    EXPECT_EQ(Player().HeadUrl(), "head_05");
    // The profile stayed open under the editor, so this is the same panel with new text and not a
    // reopened one.
    EXPECT_EQ(profile->m_PlayerName->text(), "Ada") << "redrawn on UI_EVENT_MODIFY_NAME_HEAD";
    EXPECT_EQ(Live<ModifyPlayerInfoPanel>(ModifyPlayerInfoPanel::kPath), nullptr);
    EXPECT_TRUE(profile->m_HeadImage->gameObject().activeSelf());

    // An avatar that is not one of the built-in pictures is never turned into a resource path.
    Player().SetHeadUrl("../../Textures/icons/coin");
    // The avatar is set here without the editor, so the event that makes the profile redraw is
    // raised by hand.
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_MODIFY_NAME_HEAD);
    EXPECT_FALSE(profile->m_HeadImage->gameObject().activeSelf());
}

} // namespace

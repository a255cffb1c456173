/*
 * Covers two reward displays. The first names a reward, grows towards the centre, calls back once
 * when the growth is over and then hides itself. The second previews the contents of a chest, with
 * the kinds and the position supplied by callbacks, and turns requests down while it is animating.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/hud/TaskShowGetReward.h"
#include "widgets/hud/TaskShowReward.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

class TaskRewardPopupTest : public ScreensTest {};

TEST_F(TaskRewardPopupTest, TextNamesTheKindAndCashIsHalfAUnit) {
    struct Case {
        TaskRewardInfo info;
        const char* text;
    };
    // The kind's name stays plural even for one, as in "+1 Rockets". Cash ignores the amount: 5
    // and 99 both read "+0.5$".
    for (const Case& c : {Case{{TaskRewardType::Coin, 100}, "+100 Coins"}, Case{{TaskRewardType::Hint, 3}, "+3 Hints"},
                          Case{{TaskRewardType::Bullseye, 2}, "+2 Bullseyes"},
                          Case{{TaskRewardType::Rocket, 1}, "+1 Rockets"},
                          Case{{TaskRewardType::LuckySpin, 2}, "+2 Lucky Spins"},
                          Case{{TaskRewardType::Money, 5}, "+0.5$"}, Case{{TaskRewardType::Money, 99}, "+0.5$"}})
        EXPECT_EQ(TaskShowGetReward::RewardText(c.info), c.text);
}

TEST_F(TaskRewardPopupTest, GrowsToTheCentreCallsBackOnceAndHidesItself) {
    TaskShowGetReward* popup = TaskShowGetReward::Create(m_canvas);
    int started = 0;
    popup->ShowGetReward({TaskRewardType::Rocket, 2}, {-2.f, -1.f, 0}, [&] { ++started; });
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->m_Show.Get(), popup->m_Rocket.Get());
    EXPECT_TRUE(popup->m_Rocket->activeSelf());
    EXPECT_FALSE(popup->m_Coin->activeSelf());
    EXPECT_EQ(popup->m_Text->text(), "+2 Rockets");
    Frames(1);
    // The callback belongs to the end of the growth, so one frame in it must not have run yet.
    EXPECT_EQ(started, 0);
    Frames(25); // past the 0.3 s growth
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(popup->m_Rect->transform().localScale.x, 1.f, 1e-3f);
    EXPECT_NEAR(popup->m_Rect->transform().anchoredPosition.x, 0.f, 1e-2f);
    EXPECT_NEAR(popup->m_BgImage->color.a, TaskShowGetReward::kBackgroundAlpha, 1e-3f);
    EXPECT_LT(popup->m_Light->transform().localRotation, 0.f); // the light turns while it shows
    // Three more seconds are enough for the display to end by itself. The icon must be off again
    // as well, or it would still be there beside the next kind of reward.
    Frames(60 * 3);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(popup->m_Rocket->activeSelf());
}

TEST_F(TaskRewardPopupTest, PreviewShowsOnlyTheChestKindsAndIgnoresRequestsWhileAnimating) {
    TaskShowReward* preview = TaskShowReward::Create(m_canvas);
    // The list is a set of bit flags, one per kind: 8 | 16 | 32 switches on three icons, and 1
    // switches on only the coin.
    preview->RewardList = [](int index, bool) { return index == 3 ? (8 | 16 | 32) : 1; };
    preview->Placement = [](int, bool) { return std::pair{7, 10}; };
    ASSERT_TRUE(preview->Show(3, false));
    // The refused request must not disturb the first one, so the coin stays hidden below.
    EXPECT_FALSE(preview->Show(1, false)); // still growing
    EXPECT_TRUE(preview->m_Rocket->activeSelf());
    EXPECT_TRUE(preview->m_LuckySpin->activeSelf());
    EXPECT_TRUE(preview->m_Money->activeSelf());
    EXPECT_FALSE(preview->m_Coin->activeSelf());
    // The placement of 7 out of 10 gives the fraction 0.7, so x is -380 + 537.6 = 157.6.
    EXPECT_NEAR(preview->transform().anchoredPosition.x, -380.f + 768.f * 0.7f, 1e-3f);
    EXPECT_FLOAT_EQ(preview->transform().anchoredPosition.y, -87.f);
    // The growth has to finish before Hide(), and the shrinking before the next Show(), because
    // requests made during an animation are turned down.
    Frames(30);
    preview->Hide();
    Frames(30);
    EXPECT_FALSE(preview->IsShown());
    ASSERT_TRUE(preview->Show(1, true));
    EXPECT_TRUE(preview->m_Coin->activeSelf());
    EXPECT_FALSE(preview->m_Rocket->activeSelf());
}

} // namespace

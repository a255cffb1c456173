/*
 * Exercises the lucky wheel dialog from the spin to the payment, with and without rewarded videos.
 * Open picks a random seed that makes the next draw land on the wanted slot, Spin taps and waits
 * out the whole turn, and RewardVideos answers the video requests that RecordingAds has queued.
 * The checks centre on one rule: a result is paid once, however the dialog is left. RecordingAds
 * writes into vectors owned by the fixture, so the service must be removed before the fixture
 * goes.
 */
#include <functional>
#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "core/MessagePanel.h"
#include "core/services/AbsentServices.h"
#include "core/services/Services.h"
#include "data/RewardUtil.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "screens/TurnTablePanel.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

/// Rewarded videos always ready; each request is recorded and closes as rewarded when the test says so.
class RecordingAds final : public IAdService {
public:
    // Both vectors are borrowed from the fixture and must outlive this service, which never frees
    // them.
    std::vector<std::string>* placements;
    std::vector<std::function<void(bool)>>* pending;
    RecordingAds(std::vector<std::string>* p, std::vector<std::function<void(bool)>>* q) : placements(p), pending(q) {}
    [[nodiscard]] bool IsAvailable() const override { return true; }
    [[nodiscard]] bool IsRewardAdReady() const override { return true; }
    bool ShowVideo(const std::string& placement, std::function<void(bool)> onClosed) override {
        placements->push_back(placement);
        // The callback is stored instead of run, so the video counts as still playing until the
        // test answers it. Returning true tells the caller that the request was accepted.
        pending->push_back(std::move(onClosed));
        return true;
    }
    [[nodiscard]] bool IsInterReady() const override { return false; }
    bool ShowInter(const std::string&, std::function<void()>) override { return false; }
    void RequestInterstitial() override {}
    void ShowBanner(bool) override {}
    void SetConsent(bool) override {}
};

class TurnTableTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        for (const char* clip : {"luckyplaterotate", "daily_rewardbox_reward_show"})
            m_assets.WriteWav(std::string("Sounds/") + clip + ".wav");
        MessagePanel::RegisterPrefab();
        TurnTablePanel::RegisterPrefab();
        eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Stored before Player() is called, so that a player loading its values at that point
        // starts with one spin token.
        eng::Prefs::Get().SetInt(StoredKeys::LuckyPlateNum, 1);
        Player();
        Frames(1);
    }
    void TearDown() override {
        // Drops the installed ad service while the vectors it points to still exist.
        Services::ResetToAbsent();
        ScreensTest::TearDown();
    }
    /// Seeds the draws so the next spins land on `slots`, in order, then opens the wheel.
    TurnTablePanel* Open(TurntableType slot) {
        // Tries seeds from 1 upwards until the first draw gives the wanted slot. The loop has no
        // other end, so the slot must be one that can be drawn.
        for (uint32_t seed = 1;; ++seed) {
            eng::Random::Seed(seed);
            if (RewardUtil::GetTurntableRewardIndex() == static_cast<int>(slot)) {
                // The trial draw has moved the generator on, so the same seed is set again to make
                // the wheel repeat that draw. Any other draw taken before the spin would shift the
                // result.
                eng::Random::Seed(seed);
                break;
            }
        }
        UIManager::Instance().ShowUI(TurnTablePanel::kPath);
        RunSeconds(0.6);
        return dynamic_cast<TurnTablePanel*>(UIManager::Instance().GetUI(TurnTablePanel::kPath));
    }
    static void Spin(TurnTablePanel& panel) {
        Tap(panel.RotateButton->gameObject());
        RunSeconds(TurnTablePanel::kSpeedUpSeconds + TurnTablePanel::kSlowDownSeconds + 0.6);
    }
    void RewardVideos() {
        // The queue is emptied before the callbacks run, since a callback may request another
        // video and add to m_pending during the loop. Each stored request is thus answered once.
        auto calls = std::move(m_pending);
        m_pending.clear();
        for (auto& call : calls) call(true);
        RunSeconds(0.6); // the root pays 0.5 s after a rewarded close
    }
    // Must be called before the videos are needed; a test that leaves it out runs with the absent
    // services.
    void InstallAds() { Services::Install(std::make_unique<RecordingAds>(&m_placements, &m_pending)); }

    std::vector<std::string> m_placements;
    std::vector<std::function<void(bool)>> m_pending;
};

TEST_F(TurnTableTest, WithoutVideosTheResultIsPaidOnceAndTheVideoButtonsSaySo) {
    TurnTablePanel* panel = Open(TurntableType::Coins50);
    ASSERT_NE(panel, nullptr);
    Spin(*panel);
    EXPECT_EQ(Player().LuckyPlateNum(), 0) << "the first spin spends the token";
    EXPECT_EQ(panel->CurPlateState, PlateState::End);
    EXPECT_EQ(panel->SuccessText->text(), "+50");
    EXPECT_GT(SoundCount("luckyplaterotate"), 5) << "the needle ticks over the slots";
    // The wheel stops inside the drawn slot.
    const float angle = std::fmod(panel->RotateObj->transform().localRotation, 360.f);
    // fmod keeps the sign, so adding 720 and reducing again brings the angle into 0 to 360. The
    // slot lies three steps of 45 degrees back, at 225. The tolerance of 17.6 is less than the
    // half step of 22.5, so a stop on the border between two slots fails.
    EXPECT_NEAR(std::fmod(angle + 720.f, 360.f), 360.f - 45.f * 3, 17.6f);

    Tap(panel->WatchAdButton->gameObject());
    EXPECT_TRUE(Shown(TurnTablePanel::kVideoNotReady));
    // A refused video must leave the result undoubled and still collectable, which the tap below
    // relies on.
    EXPECT_FALSE(panel->m_IsRate);
    Tap(panel->ColletTextButton->gameObject());
    EXPECT_EQ(Player().Money(), 250);
    // The handlers are called directly, past any button state, so the panel itself has to remember
    // that it has paid.
    panel->CollectTextClick();
    panel->CloseClick();
    EXPECT_EQ(Player().Money(), 250) << "paid once, whatever is tapped after";
}

TEST_F(TurnTableTest, ClosingOrLeavingBeforeCollectingStillPaysOnce) {
    struct Case {
        const char* how;
        std::function<void(TurnTablePanel&)> close;
        // Seconds between the spin tap and the closing. The short wait of the mid-spin case closes
        // the dialog while the wheel is still turning.
        double wait;
    };
    const Case cases[] = {
        {"close button", [](TurnTablePanel& p) { Tap(p.CloseButton->gameObject()); }, 4.2},
        {"back key", [](TurnTablePanel&) { UIManager::Instance().CloseUI(TurnTablePanel::kPath); }, 4.2},
        {"mid-spin", [](TurnTablePanel& p) { p.CloseClick(); }, 1.0},
        {"scene switch", [](TurnTablePanel&) { UIManager::Instance().CloseAllUI(); }, 4.2},
    };
    int expected = Player().Money();
    for (const Case& c : cases) {
        eng::Prefs::Get().SetInt(StoredKeys::LuckyPlateNum, 1);
        // Brings the live count to exactly one whatever it was: with 0 left it adds 1, with 1 left
        // it adds 0.
        Player().AddLuckyPlateNum(1 - Player().LuckyPlateNum());
        TurnTablePanel* panel = Open(TurntableType::Coins100);
        ASSERT_NE(panel, nullptr) << c.how;
        Tap(panel->RotateButton->gameObject());
        RunSeconds(c.wait);
        c.close(*panel);
        RunSeconds(1);
        // The total runs on through the cases, so each must add exactly 100. A missing, double or
        // late payment shows up under the name of the case where it happens.
        expected += 100;
        EXPECT_EQ(Player().Money(), expected) << c.how;
        EXPECT_EQ(UIManager::Instance().GetUI(TurnTablePanel::kPath), nullptr) << c.how;
    }
}

TEST_F(TurnTableTest, VideosDoubleOnceAndBuyTwoMoreSpinsThatSpendNoToken) {
    InstallAds();
    TurnTablePanel* panel = Open(TurntableType::Coins50);
    ASSERT_NE(panel, nullptr);
    Spin(*panel);
    Tap(panel->WatchAdButton->gameObject());
    // Asks a second time while the first video is unanswered, calling the handler so that a locked
    // button cannot stop it. Two callbacks are now waiting.
    panel->DoubledClick();
    ASSERT_EQ(m_placements.size(), 2u);
    EXPECT_EQ(m_placements[0], "Lucky_Spin");
    RewardVideos(); // both answers arrive: the result doubles once
    EXPECT_TRUE(panel->m_IsRate);
    RunSeconds(2.0); // the doubled amount shows, then collects by itself
    EXPECT_EQ(panel->SuccessText->text(), "+100");
    // 200 coins plus twice 50. If both answers had doubled the result, it would be 400.
    EXPECT_EQ(Player().Money(), 300);
    ASSERT_TRUE(panel->SpinAgainButton->gameObject().activeSelf());
    EXPECT_EQ(panel->SpinAgainText->text(), "SPIN AGAIN(2/2)");

    // left is the number of extra spins remaining once the current one has been bought: 1 in the
    // first round, 0 in the second.
    for (int left = 1; left >= 0; --left) {
        Tap(panel->SpinAgainButton->gameObject());
        // The rewarded video starts the spin by itself, so no tap on the rotate button follows,
        // only the wait for a full turn.
        RewardVideos();
        EXPECT_EQ(panel->m_SpinAgainCount, left);
        RunSeconds(TurnTablePanel::kSpeedUpSeconds + TurnTablePanel::kSlowDownSeconds + 0.6);
        EXPECT_EQ(panel->CurPlateState, PlateState::End);
        Tap(panel->ColletTextButton->gameObject());
        // The label is read only while a spin remains, because the collect in the last round
        // closes the panel.
        if (left == 1) {
            EXPECT_EQ(panel->SpinAgainText->text(), "SPIN AGAIN(1/2)");
        }
    }
    RunSeconds(1);
    EXPECT_EQ(UIManager::Instance().GetUI(TurnTablePanel::kPath), nullptr) << "the third collect closes";
    // The single token went on the first spin. The two bought with videos must not take the count
    // below zero.
    EXPECT_EQ(Player().LuckyPlateNum(), 0);

    // A video answered after the dialog went changes nothing.
    const int coins = Player().Money();
    RewardVideos();
    EXPECT_EQ(Player().Money(), coins);
}

} // namespace

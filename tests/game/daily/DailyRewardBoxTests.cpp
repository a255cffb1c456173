/*
 * Plays through the daily box dialog, where three dealt cards are each opened by watching a
 * rewarded video. The fixture installs a fake video service and the game manager, opens the dialog
 * through UIManager and taps the cards' real buttons; the fake answers at once, and the test then
 * compares the player's holdings before and after. Drawing the cards is tested apart from the
 * dialog, through the static FillReward and its running count of boxes without cash. Timed steps
 * must be run out with RunSeconds before their results are read.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "core/GameManager.h"
#include "core/services/AdService.h"
#include "core/services/Services.h"
#include "daily/DailyRewardBoxCell.h"
#include "daily/DailyRewardBoxPanel.h"
#include "engine/core/Random.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

/// A rewarded-video service that records what was asked and answers as told.
class RecordingAds final : public IAdService {
public:
    // Tests change these two flags before a tap or an event, because the answer is given during
    // the ShowVideo call itself.
    bool ready = true;
    bool rewards = true;
    std::vector<std::string> shown;

    [[nodiscard]] bool IsAvailable() const override { return true; }
    [[nodiscard]] bool IsRewardAdReady() const override { return ready; }
    bool ShowVideo(const std::string& placement, std::function<void(bool)> onClosed) override {
        shown.push_back(placement);
        // The callback runs before ShowVideo returns, so no frame passes between the request and
        // the answer, and the waiting seen in the tests comes from the dialog alone.
        if (onClosed) onClosed(rewards);
        return true;
    }
    [[nodiscard]] bool IsInterReady() const override { return false; }
    bool ShowInter(const std::string&, std::function<void()>) override { return false; }
    void RequestInterstitial() override {}
    void ShowBanner(bool) override {}
    void SetConsent(bool) override {}
};

class DailyRewardBoxTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        auto ads = std::make_unique<RecordingAds>();
        // The raw pointer is taken before the move, which empties the unique_ptr. Services owns
        // the object from then on, so m_ads may be used only until TearDown resets the services.
        m_ads = ads.get();
        Services::Install(std::move(ads));
        eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        DailyRewardBoxPanel::RegisterPrefab();
        Player();
        Frames(1);
    }
    void TearDown() override {
        // The fake is taken out before the base fixture tears down, so it can't carry over into
        // another test.
        Services::ResetToAbsent();
        ScreensTest::TearDown();
    }
    /// Opens the dialog and lets the box fly in and the cards be dealt.
    DailyRewardBoxPanel* OpenDealt() {
        auto* panel = dynamic_cast<DailyRewardBoxPanel*>(UIManager::Instance().ShowUI(DailyRewardBoxPanel::kPath, ParamList{}));
        // ASSERT macros need a function returning void, so this one only records the failure and
        // each caller asserts the pointer again before using it.
        EXPECT_NE(panel, nullptr);
        RunSeconds(4.5);
        EXPECT_TRUE(panel && panel->IsDealt());
        return panel;
    }
    /// What the player holds of a card's kind.
    static double Holding(const RewardCardData& card) {
        // Read before and after an opening, this gives one figure to compare with the card's Num
        // whatever the card pays. A kind not listed counts as 0.
        PlayerDataModule& p = PlayerDataModule::Instance();
        switch (card.Type) {
        case RewardCardType::Money: return p.Money();
        case RewardCardType::RandomProp: return p.GetPropNum(PropType::RandomHint);
        case RewardCardType::CustomProp: return p.GetPropNum(PropType::CustomHint);
        case RewardCardType::RocketProp: return p.GetPropNum(PropType::RocketHint);
        case RewardCardType::Balance: return p.Balance();
        }
        return 0;
    }
    RecordingAds* m_ads = nullptr;
};

// FillReward takes whether cash may be drawn. Without it the count of cashless boxes grows by one
// with each call, from 0 up to 12 here, and passing seven forces nothing.
TEST_F(DailyRewardBoxTest, CardsAreThreeDifferentPoolEntriesOneSecretAndCashComesByTheSeventhBox) {
    eng::Random::Seed(11);
    for (int box = 1; box <= 12; ++box) {
        auto cards = DailyRewardBoxPanel::FillReward(false);
        ASSERT_EQ(cards.size(), 3u);
        std::set<int> kinds;
        int secret = 0;
        for (const auto& c : cards) {
            EXPECT_NE(c.Type, RewardCardType::Balance) << "no cash without cash features";
            // Coin cards share one type and differ by amount, so the amount is their key, while
            // other cards use their type's number. Three different keys then mean three different
            // pool entries, as long as no type's number is 100, 150 or 200.
            kinds.insert(c.Type == RewardCardType::Money ? static_cast<int>(c.Num) : static_cast<int>(c.Type));
            if (c.Type == RewardCardType::Money) EXPECT_TRUE(c.Num == 100 || c.Num == 150 || c.Num == 200) << c.Num;
            else EXPECT_EQ(c.Num, 1);
            secret += c.IsShow ? 0 : 1;
        }
        EXPECT_EQ(kinds.size(), 3u);
        EXPECT_EQ(secret, 1);
        EXPECT_EQ(DailyRewardBoxPanel::NoRewardBalanceDays(), box);
    }
    // Six boxes without cash make the seventh certain.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        eng::Random::Seed(seed);
        // The count is set straight to 6 so that the next box is the seventh. Twenty seeds show
        // that the cash card comes from the rule and not from a lucky draw.
        DailyRewardBoxPanel::SetNoRewardBalanceDays(6);
        auto cards = DailyRewardBoxPanel::FillReward(true);
        auto cash = std::find_if(cards.begin(), cards.end(), [](const RewardCardData& c) { return c.Type == RewardCardType::Balance; });
        // Must stop the test on failure, as the lines below read through the iterator.
        ASSERT_NE(cash, cards.end());
        EXPECT_GE(cash->Num, 0.15f);
        EXPECT_LE(cash->Num, 0.20f);
        // A float can't hold most cent amounts exactly, so 0.17 * 100 may miss 17 by a hair; the
        // small tolerance still rejects half cents.
        EXPECT_NEAR(cash->Num * 100, std::round(cash->Num * 100), 1e-3) << "whole cents";
        EXPECT_EQ(DailyRewardBoxPanel::NoRewardBalanceDays(), 0);
    }
}

TEST_F(DailyRewardBoxTest, EachCardOpensForOneRewardedVideoAndTheThirdClosesTheDialog) {
    DailyRewardBoxPanel* panel = OpenDealt();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->CardList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        DailyRewardBoxCell* card = panel->CardList[i].Get();
        // The card's kind picks the counter that is read, and the same card is read again after
        // the payment, so the difference is what this card alone paid.
        const double before = Holding(card->RewardData);
        Tap(card->BMBtn->gameObject());
        EXPECT_EQ(m_ads->shown.size(), i + 1);
        EXPECT_EQ(m_ads->shown.back(), "Daily_Puzzle_Box");
        EXPECT_EQ(Holding(card->RewardData), before) << "paid 0.5 s after the video";
        // The 0.6 s runs past the half-second delay before the payment and the opening.
        RunSeconds(0.6);
        EXPECT_TRUE(card->IsShow);
        EXPECT_NEAR(Holding(card->RewardData) - before, card->RewardData.Num, 1e-6);
        Tap(card->BMBtn->gameObject());
        RunSeconds(0.6);
        EXPECT_EQ(m_ads->shown.size(), i + 1) << "an opened card asks for nothing more";
    }
    EXPECT_EQ(panel->ClickCardIndex, 3);
    const auto events = eng::Journal::Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Daily_Open_Card_Index"), 3);
    // The dialog closes by itself about a second after the third card, so panel and its cards must
    // not be touched below this line.
    RunSeconds(1.1);
    EXPECT_EQ(UIManager::Instance().GetUI(DailyRewardBoxPanel::kPath), nullptr);
}

TEST_F(DailyRewardBoxTest, WithoutAVideoTheCardsWaitAndTheWaitingOnePlaysWhenOneIsReady) {
    m_ads->ready = false;
    DailyRewardBoxPanel* panel = OpenDealt();
    ASSERT_NE(panel, nullptr);
    // The middle card is tapped, so the checks on all three buttons also cover the two cards that
    // weren't chosen.
    DailyRewardBoxCell* card = panel->CardList[1].Get();
    const double before = Holding(card->RewardData);
    Tap(card->BMBtn->gameObject());
    EXPECT_TRUE(m_ads->shown.empty());
    EXPECT_TRUE(Shown("Oops! The short video is not ready!"));
    EXPECT_TRUE(card->IsLoadingAd);
    EXPECT_TRUE(card->LoadAd->activeSelf()) << "the spinner";
    for (auto& c : panel->CardList) EXPECT_FALSE(c->BMBtn->IsCanTouch) << "every card waits";

    // A video closed without its reward leaves the card shut and selectable.
    m_ads->ready = true;
    m_ads->rewards = false;
    EventManager::Instance().TriggerEvent(EventName::ADS_VIDEO_LOAD_READY);
    RunSeconds(0.6);
    EXPECT_EQ(m_ads->shown.size(), 1u) << "the waiting card played it by itself";
    EXPECT_FALSE(card->IsShow);
    EXPECT_EQ(Holding(card->RewardData), before);
    // The failed attempt frees all three cards again, not only the one that was waiting.
    for (auto& c : panel->CardList) EXPECT_TRUE(c->BMBtn->IsCanTouch);

    m_ads->rewards = true;
    Tap(card->BMBtn->gameObject());
    RunSeconds(0.6);
    EXPECT_TRUE(card->IsShow);
    EXPECT_NEAR(Holding(card->RewardData) - before, card->RewardData.Num, 1e-6);
    // Only the opening that paid is counted; the video closed without a reward left the index at
    // 0.
    EXPECT_EQ(panel->ClickCardIndex, 1);
}

} // namespace

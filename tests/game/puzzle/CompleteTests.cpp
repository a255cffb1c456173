/*
 * Plays the level-complete screen on stepped frames and checks what it pays, shows and sounds. The
 * first three tests call the rules in CompleteRules directly; the later ones call Show on the
 * fixture's panel with a made-up scenery, let time run, tap, and then compare texts, player data
 * and recorded events. Show books score and reward money itself and the animation displays them
 * afterwards, so several tests read the balances both before and after it. Player data, ad records
 * and the sound journal live through a whole test, so loops over cases measure differences, count
 * totals or clear the records first.
 */
#include <any>
#include <optional>
#include <set>
#include <utility>

#include "core/EventManager.h"
#include "engine/core/Journal.h"
#include "engine/ui/Animator.h"
#include "widgets/ButtonTouchEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "puzzle/PropController.h"
#include "widgets/hud/AddCoinInfo.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "tests/game/puzzle/CompleteFixture.h"

namespace completetest {
namespace {

/// Long enough for the whole show, reward box and bonus-word flight included.
constexpr double kWholeShow = 10.0;

// Reads the amount from a piggy bank text: "+110" gives 110. An empty text, a lone "+" or another
// first character gives nullopt, so a caller can sample the label while it is blank. What follows
// the plus must start with a number, since std::stoi throws otherwise.
std::optional<int> PiggyNumber(const std::string& text) {
    if (text.size() < 2 || text[0] != '+') return std::nullopt;
    return std::stoi(text.substr(1));
}

// Picks the AddCoinInfo values out of a log in the order they were recorded. The pointer form of
// any_cast yields null for another type instead of throwing, so events with a different payload
// are skipped.
std::vector<AddCoinInfo> CoinRequests(const playertest::EventLog& log) {
    std::vector<AddCoinInfo> out;
    for (const auto& [name, value] : log.Seen())
        if (const auto* info = std::any_cast<AddCoinInfo>(&value)) out.push_back(*info);
    return out;
}

TEST(CompleteRules, IntelligenceGainByWordsSceneryAndBonusWords) {
    struct Row {
        int words;
        const char* scenery;
        int extra;
        int gain;
    };
    // The expected gains fit a sum: words times a factor that rises with the scenery, plus the
    // bonus words, plus one for each word beyond six. For 8 words in scenery 9 with 3 bonus words
    // that is 8 * 3 + 3 + 2 = 29; 6 words in scenery 2 with 2 give 6 + 2 = 8.
    for (const Row& row : {Row{3, "1", 0, 3}, Row{6, "2", 2, 8}, Row{7, "3", 0, 15}, Row{5, "7", 1, 11},
                           Row{8, "8", 3, 29}, Row{8, "9", 3, 29}, Row{10, "12", 0, 34}}) {
        EXPECT_EQ(CompleteRules::IntelligenceGain(MakeLevel(5, row.scenery, row.words), row.extra), row.gain)
            << row.words << " words, scenery " << row.scenery << ", " << row.extra << " bonus words";
    }
}

TEST(CompleteRules, CountUpLandsOnItsEndInAtMostFifteenSteps) {
    // An end at or below the start gives no values, so a score that did not rise has nothing to
    // count.
    EXPECT_TRUE(CompleteRules::CountUpValues(40, 40).empty());
    EXPECT_TRUE(CompleteRules::CountUpValues(40, 30).empty());
    EXPECT_EQ(CompleteRules::CountUpValues(10, 13), (std::vector<int>{11, 12, 13}));
    // The gaps are 15, 29 and 993. The first fits one value per point; the other two must be
    // squeezed into 15 values with larger steps, which is why landing exactly on the end is
    // checked separately.
    for (auto [from, to] : {std::pair{0, 15}, std::pair{100, 129}, std::pair{7, 1000}}) {
        const std::vector<int> values = CompleteRules::CountUpValues(from, to);
        EXPECT_EQ(values.size(), static_cast<size_t>(std::min(to - from, 15))) << from << "->" << to;
        EXPECT_EQ(values.back(), to);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    }
}

TEST(CompleteRules, PiggyFlightInterstitialAndCashStep) {
    using R = CompleteRules;
    // With 3 bonus words a coin stands for one word. With 20 the flight is capped at 8 coins that
    // stand for 2 words each, so it covers 16 words and leaves 4 over.
    EXPECT_EQ(R::PiggyFlightOf(0).coins, 0);
    EXPECT_EQ(R::PiggyFlightOf(3).coins, 3);
    EXPECT_EQ(R::PiggyFlightOf(3).step, 1);
    EXPECT_EQ(R::PiggyFlightOf(20).coins, 8);
    EXPECT_EQ(R::PiggyFlightOf(20).step, 2);
    // The bank starts at 110 and gains 2 per bonus word: 110 + 20 * 2 = 150. The full 20 count
    // here, not just the 16 that the coins carry.
    EXPECT_EQ(R::PiggyBankAfter(110, 20), 150);
    EXPECT_EQ(R::PiggyBankAfter(110, 0), 110);

    // The pairs sit on both sides of two limits: step 1 starts at level 31 and step 2 at level 50.
    // Level 31 with step 2 shows that the limits are separate.
    EXPECT_FALSE(R::ShowsInterstitial(30, 1));
    EXPECT_TRUE(R::ShowsInterstitial(31, 1));
    EXPECT_FALSE(R::ShowsInterstitial(31, 2));
    EXPECT_FALSE(R::ShowsInterstitial(49, 2));
    EXPECT_TRUE(R::ShowsInterstitial(50, 2));

    // An amount due opens the cash panel, and an amount of 0 moves the balance level on. With
    // either flag false nothing happens, even though 0.5 is due.
    EXPECT_EQ(R::BalanceStepOf(0.5, true, true), R::BalanceStep::OpenCashPanel);
    EXPECT_EQ(R::BalanceStepOf(0, true, true), R::BalanceStep::AdvanceLevel);
    EXPECT_EQ(R::BalanceStepOf(0.5, false, true), R::BalanceStep::Nothing);
    EXPECT_EQ(R::BalanceStepOf(0.5, true, false), R::BalanceStep::Nothing);

    // Four levels starting at 10, so the last one has index 3. Level 99 lies outside and must not
    // count as the last, because that state brings the reward box.
    GameScenery scenery = MakeScenery("2", 10, 4);
    const auto last = R::SceneryProgress(scenery.levelList.back(), scenery);
    EXPECT_EQ(last.index, 3);
    EXPECT_TRUE(last.isLast);
    const auto stranger = R::SceneryProgress(MakeLevel(99, "2"), scenery);
    EXPECT_EQ(stranger.index, 0) << "a level its scenery does not list stands at the start";
    EXPECT_FALSE(stranger.isLast);
}

TEST_F(CompleteTest, NewLevelAddsItsIntelligenceOnceAndCountsUpInFifteenSteps) {
    Player().SetIntelligenceNum(100);
    // Levels of 8 words in scenery 9 with 3 bonus words gain 29, as in the rules test, so 100
    // becomes 129.
    GameScenery scenery = MakeScenery("9", 200, 10, 8);
    panel->Show(scenery.levelList[3], scenery, false, 3);

    // The label still reads the old score while the stored one is already new: the points are
    // booked inside Show and the count-up merely displays them. Booking them at the end of the
    // animation would fail here.
    EXPECT_EQ(panel->View().m_QuoteText->text(), "100");
    EXPECT_EQ(Player().IntelligenceNum(), 129);
    EXPECT_EQ(Player().DateAddIntelligenceNum(), 29);
    EXPECT_EQ(uploads, 1);

    std::vector<std::string> shown;
    Watch(kWholeShow, [&] {
        const std::string& t = panel->View().m_QuoteText->text();
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    });
    EXPECT_EQ(SoundCount("complete_number_up"), 15);
    // The starting 100 plus 15 count-up values, since the gap of 29 is above the 15-step cap.
    // Repeated texts were dropped while watching, so the list holds changes and not frames.
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(shown.back(), "129");
    for (const char* sound : {"complete_success_show", "complete_intelligent_effect", "complete_progress_up",
                              "complete_next_show"})
        EXPECT_EQ(SoundCount(sound), 1) << sound;

    // Leaving through NEXT must not book the gain or upload it a second time.
    Tap(*panel->View().m_NextBtn);
    RunSeconds(1.0);
    EXPECT_EQ(Player().IntelligenceNum(), 129);
    EXPECT_EQ(uploads, 1);
}

TEST_F(CompleteTest, TitleProgressAndNextButtonOfALevelInsideItsScenery) {
    GameScenery scenery = MakeScenery("1", 1, 5);
    const int rockets = Player().RocketHintPropNum();
    // Index 2 of a scenery that starts at 1 is level 3. Until the progress step runs, the bar and
    // NEXT show the state before this level, 2/5 and LEVEL 3; afterwards they read 3/5 and LEVEL
    // 4.
    panel->Show(scenery.levelList[2], scenery, false, 0);

    EXPECT_EQ(panel->View().m_TitleText->text(), "LEVEL  3  COMPLETE");
    EXPECT_EQ(panel->View().m_ProgressText->text(), "2/5");
    EXPECT_EQ(NextText(), "LEVEL 3");
    EXPECT_FALSE(panel->isLastLevel);

    RunSeconds(kWholeShow);
    EXPECT_EQ(panel->View().m_ProgressText->text(), "3/5");
    EXPECT_FLOAT_EQ(panel->View().m_ScenerySlider->value(), 3);
    EXPECT_EQ(NextText(), "LEVEL 4");
    EXPECT_FLOAT_EQ(panel->View().m_NextBtn->transform().localScale.x, 1);
    // Level 3 of 5 is not the last, so no box opens and the rocket count stays as it was.
    EXPECT_EQ(SoundCount("complete_rewardbox"), 0);
    EXPECT_EQ(Player().RocketHintPropNum(), rockets);
}

TEST_F(CompleteTest, ReplayChangesNoScoreAndShowsOnlyTheNextButton) {
    // Cash and network are made available on purpose. The hidden cash button and the unchanged
    // balance level then come from the replay flag and not from an unmet condition.
    MakeCashAvailable();
    SetReachable(true);
    Player().SetIntelligenceNum(40);
    GameScenery scenery = MakeScenery("3", 55, 10);
    panel->Show(scenery.levelList[4], scenery, true, 6);

    RunSeconds(kWholeShow);
    EXPECT_EQ(Player().IntelligenceNum(), 40);
    EXPECT_EQ(Player().DateAddIntelligenceNum(), 0);
    EXPECT_EQ(uploads, 0);
    EXPECT_EQ(panel->View().m_QuoteText->text(), "40");
    EXPECT_EQ(SoundCount("complete_number_up"), 0);
    EXPECT_EQ(SoundCount("complete_progress_up"), 0);
    EXPECT_FALSE(PiggyShown());
    EXPECT_FLOAT_EQ(panel->View().m_MakeMoneyBtn->transform().localScale.x, 0);
    EXPECT_EQ(Player().BalanceLevel(), 1);
    EXPECT_TRUE(ads.inters.empty());
    // The scenery starts at 55, so index 4 is level 59 and NEXT offers 60.
    EXPECT_EQ(NextText(), "LEVEL 60");
    EXPECT_EQ(SoundCount("complete_next_show"), 1);
}

TEST_F(CompleteTest, WithoutBonusWordsThePiggyBankHoldsAndPays110) {
    VideosPayAtOnce();
    // The log has to exist before Show, so that coin events raised during the call are heard too.
    playertest::EventLog coins({EventName::UI_EVENT_COIN_ANIMATION});
    GameScenery scenery = MakeScenery("1", 1, 5);
    panel->Show(scenery.levelList[1], scenery, false, 0);
    RunSeconds(kWholeShow);

    ASSERT_TRUE(PiggyShown());
    EXPECT_EQ(PiggyText(), "+110");
    // Without bonus words there is no flight, so no coin sounds and the bank keeps its base of
    // 110.
    EXPECT_EQ(SoundCount("coin_collect_start"), 0);
    TapPiggyAndWaitForPay();

    auto requests = CoinRequests(coins);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].coin, 110);
    // addCoin is true because this request itself has to add the money. The coins of a reward box
    // are booked earlier and are sent with false.
    EXPECT_TRUE(requests[0].addCoin);
    EXPECT_FALSE(PiggyShown());
    EXPECT_EQ(ads.videos, std::vector<std::string>{"Piggy_Bank"});
    EXPECT_EQ(PlayerDataModule::Instance().GetTaskBean(TaskType::DailyTaskPiggyBank)->Progress, 1);
    EXPECT_EQ(PlayerDataModule::Instance().GetTaskBean(TaskType::WeekTaskPiggyBank)->Progress, 1);
}

TEST_F(CompleteTest, TwentyBonusWordsFlyEightCoinsAndThePiggyBankPays150) {
    VideosPayAtOnce();
    playertest::EventLog coins({EventName::UI_EVENT_COIN_ANIMATION});
    GameScenery scenery = MakeScenery("1", 1, 5);
    panel->Show(scenery.levelList[1], scenery, false, 20);

    std::vector<int> shown;
    std::set<std::string> badge;
    Watch(kWholeShow, [&] {
        if (auto n = PiggyNumber(PiggyText()); n && (shown.empty() || shown.back() != *n)) shown.push_back(*n);
        // The badge is read while its icon is more than half grown, so a text left on a hidden
        // icon does not count.
        if (panel->View().m_ExtralIcon->transform().localScale.x > 0.5f) badge.insert(panel->View().m_ExtralText->text());
    });
    // A coin stands for 2 words worth 2 each, so a landing adds 4: 110 + 8 * 4 = 142. The final
    // change to 150 adds the 4 words that no coin carried, 4 * 2 = 8.
    EXPECT_EQ(shown, (std::vector<int>{110, 114, 118, 122, 126, 130, 134, 138, 142, 150}));
    // 20 is the badge before the first coin and 6 its value after seven of them, 20 - 7 * 2.
    EXPECT_TRUE(badge.count("20") && badge.count("6")) << "the badge counts down by 2 per coin";
    // Each coin sounds as it leaves the bonus-word icon and as it lands in the piggy bank.
    EXPECT_EQ(SoundCount("coin_collect_start"), 8);
    EXPECT_EQ(SoundCount("coin_collect"), 8);
    EXPECT_EQ(panel->View().m_PiggyAni->currentState(), "Idle");

    TapPiggyAndWaitForPay();
    auto requests = CoinRequests(coins);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].coin, 150);
}

TEST_F(CompleteTest, PiggyBankPressedDuringTheFlightPaysWhatItHoldsOnce) {
    VideosPayAtOnce();
    playertest::EventLog coins({EventName::UI_EVENT_COIN_ANIMATION});
    GameScenery scenery = MakeScenery("1", 1, 5);
    panel->Show(scenery.levelList[1], scenery, false, 20);
    double waited = 0;
    // Steps one frame at a time until the button has practically finished growing, so the tap
    // comes before a coin has landed. The time limit turns a bank that does not appear into failed
    // checks instead of an endless loop.
    while (!(PiggyShown() && panel->View().m_PiggyBankBtn->transform().localScale.x > 0.99f) && waited < kWholeShow) {
        Frames(1);
        waited += 1.0 / 60;
    }
    Tap(*panel->View().m_PiggyBankBtn);
    RunSeconds(kWholeShow);
    auto requests = CoinRequests(coins);
    ASSERT_EQ(requests.size(), 1u);
    // The bank holds 110 at the tap. The coins that would have raised it to 150 must neither
    // change this payment nor cause a second one.
    EXPECT_EQ(requests[0].coin, 110);
    EXPECT_FALSE(PiggyShown());
}

TEST_F(CompleteTest, PiggyBankWaitsForAVideoAndRetriesWhenOneFailsToShow) {
    // With videos held, ads.pending keeps the reward callback, so the test decides when a video
    // closes and whether it pays.
    ads.holdVideos = true;
    GameScenery scenery = MakeScenery("1", 1, 5);
    panel->Show(scenery.levelList[1], scenery, false, 0);
    RunSeconds(kWholeShow);

    Tap(*panel->View().m_PiggyBankBtn);
    // With no video ready, the tap swaps the amount for the loading sign and the panel remembers
    // that the player is waiting. The video is requested once the load event arrives.
    EXPECT_EQ(PiggyText(), "");
    EXPECT_TRUE(panel->View().m_loadAd->activeInHierarchy());
    EXPECT_TRUE(panel->m_IsLoadingAd);
    EXPECT_TRUE(ads.videos.empty());

    ads.ready = true;
    EventManager::Instance().TriggerEvent(EventName::ADS_VIDEO_LOAD_READY);
    EXPECT_EQ(ads.videos, std::vector<std::string>{"Piggy_Bank"});
    EXPECT_FALSE(panel->m_IsLoadingAd);
    // Closed without its reward: nothing paid, the piggy bank stays.
    const int money = Player().Money();
    ASSERT_TRUE(ads.pending);
    // std::exchange empties the slot before the callback runs, so a request stored during the
    // callback would not be wiped out.
    std::exchange(ads.pending, nullptr)(false);
    RunSeconds(1.0);
    EventManager::Instance().TriggerEvent(EventName::ADS_VIDEO_LOAD_READY);
    EXPECT_EQ(ads.videos.size(), 1u) << "only a player waiting for a video gets one by itself";
    EXPECT_TRUE(PiggyShown());
    EXPECT_EQ(Player().Money(), money);

    // The event alone asks for the video again, without another tap, and the player is told by a
    // message.
    EventManager::Instance().TriggerEvent(EventName::ADS_SHOW_FAIL_RETRY);
    Frames(1);
    auto messages = eng::Journal::Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Retry Show Ads"), messages.end());
    EXPECT_EQ(ads.videos.size(), 2u);

    // The retried video earns its reward: the root pays it half a second after it closes.
    std::exchange(ads.pending, nullptr)(true);
    EXPECT_TRUE(PiggyShown());
    // The bank is still visible right after the callback because the payout is delayed; 0.6 s
    // passes that delay.
    RunSeconds(0.6);
    EXPECT_FALSE(PiggyShown());
    EXPECT_EQ(Player().Money(), money + 110);
}

TEST_F(CompleteTest, RewardBoxAfterTheLastLevelGivesTheSceneryHints) {
    struct Row {
        const char* scenery;
        PropType prop;
        const char* text;
        const char* picture;
    };
    // Scenery 6 gives rockets and scenery 4 bullseyes, two of either. One panel plays both rows,
    // so the second also checks that the first row's text and picture are replaced.
    for (const Row& row : {Row{"6", PropType::RocketHint, "+ 2 Rockets", "ad_result_huojian"},
                           Row{"4", PropType::CustomHint, "+ 2 Bullseyes", "ad_result_bazi"}}) {
        const int before = Player().GetPropNum(row.prop);
        GameScenery scenery = MakeScenery(row.scenery, 30, 6);
        panel->Show(scenery.levelList.back(), scenery, false, 0);
        EXPECT_TRUE(panel->isLastLevel);
        RunSeconds(kWholeShow);
        EXPECT_EQ(Player().GetPropNum(row.prop), before + 2) << row.scenery;
        EXPECT_EQ(panel->View().m_RewardNumber->text(), row.text);
        EXPECT_EQ(panel->View().m_RewardImage->sprite ? panel->View().m_RewardImage->sprite->name : "", row.picture);
        EXPECT_NEAR(panel->View().m_RewardGroup->alpha, 1, 1e-3);
        // The box has to end up on the prize wherever the layout puts it, so the two positions are
        // compared with each other and not with fixed numbers.
        const eng::Vec2 gift = panel->View().m_GiftObj->transform().position();
        const eng::Vec2 prize = panel->View().m_RewardImage->transform().position();
        EXPECT_NEAR(gift.x, prize.x, 1e-3);
        EXPECT_NEAR(gift.y, prize.y, 1e-3);
        EXPECT_EQ(panel->View().m_ProgressText->text(), "6/6");
    }
    // The journal is not cleared between the rows, so the total is one box sound per row.
    EXPECT_EQ(SoundCount("complete_rewardbox"), 2);
}

TEST_F(CompleteTest, RewardBoxOfCoinsIsCreditedWithTheCompletionAndItsFlightOnlyShowsIt) {
    playertest::EventLog coins({EventName::UI_EVENT_COIN_ANIMATION});
    GameScenery scenery = MakeScenery("1", 1, 8);
    const int money = Player().Money();
    panel->Show(scenery.levelList.back(), scenery, false, 0);
    // Measured right after Show, before the test runs a frame, so the money comes from the call
    // itself. The box may hold 50 or 100, hence the later checks use the measured value.
    const int credited = Player().Money() - money;
    EXPECT_TRUE(credited == 50 || credited == 100) << "credited in the call that shows the screen: " << credited;
    // -1 marks a moment not seen yet. The first frame with the sound and the first with a coin
    // event are kept, and later frames leave them alone.
    double boxAt = -1, paidAt = -1;
    Watch(kWholeShow, [&] {
        if (boxAt < 0 && SoundCount("complete_rewardbox") > 0) boxAt = eng::Time::time();
        if (paidAt < 0 && !coins.Seen().empty()) paidAt = eng::Time::time();
    });
    ASSERT_GE(boxAt, 0);
    ASSERT_GE(paidAt, 0);
    // 0.05 s allows about three frames at 60 per second, since both times are read once per frame.
    EXPECT_NEAR(paidAt - boxAt, GameCompletePanel::kRewardCoinDelay, 0.05);
    auto requests = CoinRequests(coins);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].coin, credited);
    EXPECT_FALSE(requests[0].addCoin) << "the flight credits nothing more";
    EXPECT_EQ(Player().Money(), money + credited);
    EXPECT_EQ(panel->View().m_RewardNumber->text(), "+ " + std::to_string(requests[0].coin) + " Coins");
    EXPECT_EQ(panel->View().m_RewardImage->transform().size(), (eng::Vec2{160, 160})) << "the coin pile is shown halved";
}

TEST_F(CompleteTest, RewardBoxCoinsArePaidEvenWhenThePlayerMovesOnFirst) {
    const int money = Player().Money();
    GameScenery scenery = MakeScenery("2", 10, 4);
    panel->Show(scenery.levelList.back(), scenery, false, 0);
    // Count-up and progress done, the box just opened: spend the life and leave at once.
    double waited = 0;
    while (SoundCount("complete_rewardbox") == 0 && waited < kWholeShow) {
        Frames(1);
        waited += 1.0 / 60;
    }
    // The coin flight starts some time after the box sound, so this leaves before it. The money
    // must not depend on the flight.
    panel->OnClickNext();
    RunSeconds(3.0);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    const int paid = Player().Money() - money;
    EXPECT_TRUE(paid == 50 || paid == 100) << paid;
}

TEST_F(CompleteTest, CashStepAndInterstitialFollowNetworkCashAndLevel) {
    struct Row {
        bool reachable;
        bool cash;
        const char* table;
        int level;
        int step;
        bool panelOpens;
        int balanceLevelAfter;
        bool interstitial;
    };
    // The table text pairs a balance level with an amount. Rows start at balance level 1, so
    // "1|0.5|20|1.0" has 0.5 due, while "5|0.5" has nothing due yet.
    const Row rows[] = {
        {true, true, "1|0.5|20|1.0", 12, 2, true, 1, false},   // a milestone: the cash panel pays it
        {true, true, "5|0.5", 12, 2, false, 2, false},         // no cash at this step: the next step
        {false, true, "1|0.5", 12, 2, false, 1, false},        // offline: nothing
        {true, false, "1|0.5", 12, 2, false, 1, false},        // cash not shown to this player
        {false, false, "", 31, 1, false, 1, true},
        {false, false, "", 31, 2, false, 1, false},
        {false, false, "", 30, 1, false, 1, false},
        {false, false, "", 50, 2, false, 1, true},
        {true, true, "1|0.5", 50, 1, true, 1, false},          // the cash panel replaces the interstitial
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.level) + " " + row.table + (row.reachable ? " online" : " offline") +
                     (row.cash ? " cash" : ""));
        // Records, open panels, stored keys and the balance level outlive a row. They are reset
        // before Show, or leftovers would be counted for the next row.
        ads.inters.clear();
        RecordingCashPanel::s_Openings.clear();
        UIManager::Instance().CloseAllUI();
        interStep = row.step;
        SetReachable(row.reachable);
        if (row.cash) MakeCashAvailable();
        else eng::Prefs::Get().DeleteKey(StoredKeys::ShowBalance);
        DataModule::Instance().InitCash(row.table);
        Player().SetBalanceLevel(1);

        // Starting two below puts the wanted level at index 2. For level 12 the scenery runs from
        // 10 to 14, which keeps it away from the last position and its reward box.
        GameScenery scenery = MakeScenery("3", row.level - 2, 5);
        panel->Show(scenery.levelList[2], scenery, false, 0);
        RunSeconds(kWholeShow);

        const auto& panels = RecordingCashPanel::s_Openings;
        EXPECT_EQ(panels.size(), row.panelOpens ? 1u : 0u);
        if (row.panelOpens && !panels.empty()) {
            ASSERT_EQ(panels[0].size(), 2u);
            EXPECT_EQ(std::any_cast<int>(panels[0][0]), GameCompletePanel::kMakeMoneyAddBalance);
            EXPECT_DOUBLE_EQ(std::any_cast<double>(panels[0][1]), 0.5);
        }
        // An opened cash panel leaves the balance level at 1. It moves to 2 in the one row that is
        // online, shows cash and has nothing due.
        EXPECT_EQ(Player().BalanceLevel(), row.balanceLevelAfter);
        EXPECT_EQ(ads.inters.size(), row.interstitial ? 1u : 0u);
        EXPECT_EQ(panel->View().m_MakeMoneyBtn->gameObject().activeSelf(), row.cash);
        if (row.cash) {
            EXPECT_TRUE(panel->View().m_MakeMoneyBtn->IsPlayIng) << "the cash button draws attention at the end";
        }
    }
}

TEST_F(CompleteTest, NextSpendsExactlyOneLifeAndLoadsTheFollowingLevel) {
    Player().SetCurrentLevel("13");
    const int lives = Player().LifeNum();
    GameScenery scenery = MakeScenery("1", 10, 5);
    panel->Show(scenery.levelList[2], scenery, false, 0);
    RunSeconds(kWholeShow);

    Tap(*panel->View().m_NextBtn);
    // The second tap must be ignored. The life is taken at the tap and not at the load, since the
    // count is checked before the wait; the single entry in loads then shows that the level was
    // loaded once.
    Tap(*panel->View().m_NextBtn);
    EXPECT_EQ(Player().LifeNum(), lives - 1);
    EXPECT_EQ(Player().UnlockedLevel(), "13");
    RunSeconds(1.0);
    EXPECT_EQ(board->loads, std::vector<bool>{false});
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(Player().LifeNum(), lives - 1);
}

TEST_F(CompleteTest, NextWaitsForTheLivesDisplayFlightAndMovesOnOnce) {
    std::vector<std::any> flights;
    // The listener plays the part of the lives display but does not answer, so the test chooses
    // when the heart arrives. It writes into a local vector and therefore has to be removed before
    // the test returns.
    EventManager::Instance().RegisterEvent(
        EventName::LIFE_USE_ANI,
        EventDelegateCallback(this, "flight", [&](const EventInfo& e) { flights.push_back(e.Value); }));
    GameScenery scenery = MakeScenery("1", 10, 5);
    panel->Show(scenery.levelList[2], scenery, true, 0);
    RunSeconds(kWholeShow);

    panel->OnClickNext();
    ASSERT_EQ(flights.size(), 1u);
    const auto* target = std::any_cast<eng::Ref<eng::GameObject>>(&flights[0]);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Get(), &panel->View().m_LifeIcon->gameObject());
    RunSeconds(1.0);
    EXPECT_TRUE(board->loads.empty()) << "the screen waits for the heart to arrive";

    EventManager::Instance().TriggerEvent(EventName::LIFE_USE_ANI_OVER);
    // Sent twice on purpose: a second arrival must not load the level again.
    EventManager::Instance().TriggerEvent(EventName::LIFE_USE_ANI_OVER);
    RunSeconds(1.0);
    EXPECT_EQ(board->loads, std::vector<bool>{false});
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // The callback is null because owner and name identify the handler; function objects cannot be
    // compared with each other.
    EventManager::Instance().RemoveEvent(EventName::LIFE_USE_ANI, EventDelegateCallback(this, "flight", nullptr));
}

TEST_F(CompleteTest, WithoutALifeNextOpensTheRefillDialogAndNothingElseChanges) {
    // The stored count is written before Restart, so the player data loaded afterwards begins with
    // no lives.
    eng::Prefs::Get().SetInt(StoredKeys::PlayerLifeNum, 0);
    Restart();
    GameScenery scenery = MakeScenery("1", 10, 5);
    panel->Show(scenery.levelList[2], scenery, false, 0);
    RunSeconds(kWholeShow);

    Tap(*panel->View().m_NextBtn);
    RunSeconds(0.5);
    const auto& paths = UIManager::Instance().OpenPaths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), std::string(AddLifePanel::kPath)), paths.end());
    EXPECT_EQ(Player().LifeNum(), 0);
    EXPECT_FALSE(panel->LifeSpent());
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_TRUE(board->loads.empty());
    EXPECT_TRUE(panel->View().m_NextBtnTouch->IsCanTouch);
}

TEST_F(CompleteTest, ShowingAgainAfterALevelStartsFromAFreshScreen) {
    VideosPayAtOnce();
    GameScenery scenery = MakeScenery("6", 20, 3);
    // Ends a scenery with 4 bonus words, a paid bank and a moved reward box, so the first show
    // leaves changed state behind in all three.
    panel->Show(scenery.levelList.back(), scenery, false, 4);
    RunSeconds(kWholeShow);
    TapPiggyAndWaitForPay();
    const eng::Vec2 rest = eng::Vec2(panel->m_GiftPos.x, panel->m_GiftPos.y);
    Tap(*panel->View().m_NextBtn);
    RunSeconds(1.0);
    EXPECT_NEAR(panel->View().m_GiftObj->transform().position().x, rest.x, 1e-3) << "the box goes back to the bar";

    GameScenery next = MakeScenery("7", 23, 3);
    panel->Show(next.levelList[0], next, false, 0);
    EXPECT_NEAR(panel->View().m_PanelGroup->alpha, 1, 1e-6);
    // The first show ended at 110 + 4 * 2 = 118, so +110 proves that the amount was reset.
    EXPECT_EQ(PiggyText(), "+110");
    EXPECT_EQ(panel->View().m_GiftAnimator->currentState(), "Idle");
    RunSeconds(kWholeShow);
    EXPECT_TRUE(PiggyShown()) << "a new level brings a new piggy bank";
    EXPECT_EQ(NextText(), "LEVEL 24");
}


// What a whole show pays and shows, measured the same way with and without a skip.
struct ShowOutcome {
    int money = 0;
    int balanceLevel = 0;
    int rockets = 0;
    std::vector<int> coinFlights;
    // Counts paid banks, taken from the daily task's progress; it is not an amount of coins.
    int piggyPaid = 0;
    int boxSounds = 0;
    size_t inters = 0;
    size_t cashPanels = 0;
    std::string nextText;
    std::string progressText;
    std::string rewardText;
    // Compares member by member, so a field added to the struct is covered by the skip test
    // without further code.
    bool operator==(const ShowOutcome&) const = default;
};

// Lets GoogleTest print both outcomes in readable form when the comparison fails.
std::ostream& operator<<(std::ostream& out, const ShowOutcome& o) {
    out << "money " << o.money << ", balance level " << o.balanceLevel << ", rockets " << o.rockets << ", flights";
    for (int c : o.coinFlights) out << " " << c;
    return out << ", piggy " << o.piggyPaid << ", box sounds " << o.boxSounds << ", inters " << o.inters
               << ", cash panels " << o.cashPanels << ", next '" << o.nextText << "', progress '" << o.progressText
               << "', reward '" << o.rewardText << "'";
}

// Plays a level several times per case: first untouched, to get a reference outcome, then with one
// tap at a different moment in each run. A tapped run must end with an outcome equal to the
// reference.
TEST_F(CompleteTest, ATapSkipsTheShowToNextAndPaysExactlyWhatTheWholeShowPays) {
    VideosPayAtOnce();
    SetReachable(true);
    MakeCashAvailable();
    // No cash at this step: the balance step advances the level, once.
    DataModule::Instance().InitCash("5|0.5");
    interStep = 1;
    // An empty spot of the screen: the dimming behind the sun, away from every button.
    const eng::Vec2 emptySpot{-450, 320};
    // Task progress adds up over the runs, so the value is read before and after a run and the
    // difference is used.
    auto PiggyTasks = [] { return PlayerDataModule::Instance().GetTaskBean(TaskType::DailyTaskPiggyBank)->Progress; };

    struct Case {
        const char* what;
        bool lastOfScenery;
        bool replay;
        int bonusWords;
        // Seconds after Show; -1 first: the run without a tap that the others must equal.
        std::vector<double> tapsAt;
    };
    const Case cases[] = {
        // The intro, the count-up, the progress bar, the bonus-word flight, NEXT growing in.
        {"inside the scenery", false, false, 20, {-1, 0.2, 2.0, 3.3, 5.0, 7.0}},
        // ... and the reward box opening.
        {"the scenery's last level", true, false, 20, {-1, 2.0, 4.0, 5.5, 7.0}},
        {"no bonus words", false, false, 0, {-1, 2.0, 5.0}},
        {"a replay", false, true, 5, {-1, 0.5, 1.2}},
    };
    for (const Case& c : cases) {
        // Empty until the untouched run has finished. If a tapped run came first, it would become
        // the reference.
        std::optional<ShowOutcome> untapped;
        for (double tapAt : c.tapsAt) {
            SCOPED_TRACE(std::string(c.what) + ", tap at " + std::to_string(tapAt));
            eng::Journal::Clear();
            ads.inters.clear();
            RecordingCashPanel::s_Openings.clear();
            UIManager::Instance().CloseAllUI();
            Player().SetBalanceLevel(1);
            // Rockets start at 0, so the later count is what the box gave. Money is not reset and
            // is measured as a difference.
            PropController::Instance().GetProp(PropType::RocketHint).SetCount(0);
            playertest::EventLog coins({EventName::UI_EVENT_COIN_ANIMATION});
            // Seeding before each Show gives the runs the same random sequence, so a different
            // outcome points to the tap.
            eng::Random::Seed(5);
            GameScenery scenery = MakeScenery("6", 40, 4);
            const int money = Player().Money();
            const int piggyTasks = PiggyTasks();
            const size_t index = c.lastOfScenery ? scenery.levelList.size() - 1 : 1;
            panel->Show(scenery.levelList[index], scenery, c.replay, c.bonusWords);

            if (tapAt >= 0) {
                RunSeconds(tapAt);
                // A tap after the end would compare two untouched shows and pass without testing a
                // skip, so the show must still be running.
                ASSERT_FALSE(panel->ShowFinished());
                // Press and release are queued together and handled within one frame. No time is
                // left for animation before the checks, so the skip has to set the end state at
                // once.
                eng::Input::QueuePointer(eng::Input::PointerAction::Down, emptySpot);
                eng::Input::QueuePointer(eng::Input::PointerAction::Up, emptySpot);
                Frames(1);
                EXPECT_TRUE(panel->ShowFinished()) << "the tap ends the show";
                EXPECT_NEAR(panel->View().m_NextBtn->transform().localScale.x, 1, 1e-4) << "NEXT is up at once";
                // Index 1 is level 41 and gives LEVEL 42; index 3, the last one, gives LEVEL 44.
                EXPECT_EQ(NextText(), "LEVEL " + std::to_string(40 + index + 1));
                if (!c.replay) {
                    EXPECT_EQ(PiggyText(), "+" + std::to_string(110 + 2 * c.bonusWords));
                    EXPECT_EQ(panel->View().m_QuoteText->text(), std::to_string(Player().IntelligenceNum()));
                }
            }
            // The full time is waited after a tap as well, so a leftover step of the show that
            // pays again would be caught.
            RunSeconds(kWholeShow);
            EXPECT_TRUE(panel->ShowFinished());
            if (!c.replay) TapPiggyAndWaitForPay();

            ShowOutcome o;
            o.money = Player().Money() - money;
            o.balanceLevel = Player().BalanceLevel();
            o.rockets = PropController::Instance().GetProp(PropType::RocketHint).Count();
            for (const AddCoinInfo& info : CoinRequests(coins)) o.coinFlights.push_back(info.coin);
            o.piggyPaid = PiggyTasks() - piggyTasks;
            o.boxSounds = SoundCount("complete_rewardbox");
            o.inters = ads.inters.size();
            o.cashPanels = RecordingCashPanel::s_Openings.size();
            o.nextText = NextText();
            o.progressText = panel->View().m_ProgressText->text();
            o.rewardText = panel->View().m_RewardNumber->text();
            if (!untapped) {
                // The reference gets fixed numbers of its own, since equality would also hold if
                // both runs gave nothing.
                EXPECT_EQ(o.rockets, c.lastOfScenery && !c.replay ? 2 : 0) << "scenery 6's box holds two rockets";
                EXPECT_EQ(o.boxSounds, c.lastOfScenery && !c.replay ? 1 : 0);
                untapped = o;
                continue;
            }
            EXPECT_EQ(o, *untapped);
            // The piggy bank's amount lands in its text, never a count of the flight cut short.
            if (!c.replay) {
                ASSERT_FALSE(o.coinFlights.empty());
                // The bank is tapped last, so its payment is the final coin event: 150 with 20
                // bonus words, 110 with none.
                EXPECT_EQ(o.coinFlights.back(), 110 + 2 * c.bonusWords);
            }
        }
    }
}

} // namespace
} // namespace completetest

/*
 * Drives the ad service and the local ad network under it through short scenes. Settings are
 * written first, Scene() starts the network with them, RunSeconds lets load delays and playback
 * pass, and Net().CloseAd() ends the ad on screen. Outcomes are read from the callbacks, from the
 * events on the bus, from the network's DumpState() and from the impressions that the recording
 * reporter puts in m_shows. Tests that run several scenes end each pass with ReloadWorld(), so the
 * next Scene() starts its own facade in a new world.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsImpl.h"
#include "ads/AdsWrapper.h"
#include "ads/LocalAdNetwork.h"
#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/services/Services.h"
#include "engine/core/Random.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using adstest::AdsTest;
using playertest::EventLog;

TEST_F(AdsTest, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    struct Case {
        // Seconds from the show to the close. The video lasts 1 s, so 1.1 is past its end and 0.5
        // is halfway through.
        const char* name;
        const char* mode;
        double closeAfter;
        bool rewarded;
    };
    const Case cases[] = {
        {"watched", "normal", 1.1, true},
        {"closed_early", "normal", 0.5, false},
        {"no_reward", "no_reward", 1.1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and outlives a pass; without this the second case would
        // find two impressions instead of one.
        m_shows.clear();
        Set("ads.mode", c.mode);
        Scene();
        // Created after Scene() but before the 0.2 s load can finish, so the first ready event is
        // still ahead and gets counted.
        EventLog bus({EventName::ADS_VIDEO_LOAD_READY});
        RunSeconds(0.3);
        ASSERT_TRUE(Services::Ads().IsRewardAdReady());
        EXPECT_EQ(bus.Count(EventName::ADS_VIDEO_LOAD_READY), 1) << "became available";

        std::vector<std::string> heard;
        // An optional keeps "not called yet" apart from "called with false", which a plain bool
        // could not do for the two unpaid cases.
        std::optional<bool> closed;
        ASSERT_TRUE(Services::Ads().ShowVideo("IAP_Store", [&](bool r) { closed = r; }));
        EXPECT_EQ(LocalAdNetwork::DumpState()["showing"], "reward");
        EXPECT_FALSE(Services::Ads().IsRewardAdReady()) << "the shown video is used up";
        EXPECT_EQ(bus.Count(EventName::ADS_VIDEO_LOAD_READY), 2) << "raised on the change to unavailable too";
        RunSeconds(c.closeAfter);
        EXPECT_FALSE(closed.has_value()) << "nothing before the close";
        Net().CloseAd();
        ASSERT_TRUE(closed.has_value());
        EXPECT_EQ(*closed, c.rewarded);
        EXPECT_TRUE(LocalAdNetwork::DumpState()["showing"].is_null());
        ASSERT_EQ(m_shows.size(), 1u) << "one impression per closed video";
        EXPECT_EQ(m_shows[0], std::make_pair(std::string("RewardedVideo"), std::string("IAP_Store")));
        RunSeconds(0.3);
        EXPECT_TRUE(Services::Ads().IsRewardAdReady()) << "the next video loads after the close";
        ReloadWorld();
    }
}

TEST_F(AdsTest, TheNetworkCallsBackInTheOrderOfAVideo) {
    Scene();
    RunSeconds(0.3);
    std::vector<std::string> order;
    // This lower call takes separate handlers for the reward and the close, where the service call
    // above takes one handler with a bool. The reward has to come first, so that the result is
    // known by the time the close is handled.
    AdsImpl::Instance().ShowVideo([&](bool r) { order.push_back(r ? "reward" : "no reward"); },
                                  [&] { order.push_back("close"); }, "Game_Screen");
    RunSeconds(1.2);
    Net().CloseAd();
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "close"}));
}

TEST_F(AdsTest, WithoutAVideoNothingShowsAndNoHandlerRuns) {
    // Two separate ways to have no video: loads that find nothing, and a network mode that offers
    // none. Both settings are put back at the end of the pass, so the second pass tests its own
    // cause alone.
    for (const char* setting : {"fill", "mode"}) {
        SCOPED_TRACE(setting);
        if (std::string(setting) == "fill") Set("ads.fill", 0.0);
        else Set("ads.mode", "never_available");
        Scene();
        RunSeconds(3);
        EXPECT_FALSE(Services::Ads().IsRewardAdReady());
        bool called = false;
        EXPECT_FALSE(Services::Ads().ShowVideo("IAP_Store", [&](bool) { called = true; }));
        // Asks the layer below the service as well; there neither the reward handler nor the close
        // handler may run.
        AdsImpl::Instance().ShowVideo([&](bool) { called = true; }, [&] { called = true; }, "IAP_Store");
        RunSeconds(2);
        EXPECT_FALSE(called);
        EXPECT_TRUE(LocalAdNetwork::DumpState()["showing"].is_null());
        EXPECT_TRUE(m_shows.empty());
        Set("ads.fill", 1.0);
        Set("ads.mode", "normal");
        ReloadWorld();
    }
}

TEST_F(AdsTest, AVideoThatFailsToShowPaysNothingAndShowsNothing) {
    Set("ads.mode", "fails_to_show");
    Scene();
    RunSeconds(0.3);
    ASSERT_TRUE(Services::Ads().IsRewardAdReady()) << "the network says it has one";
    std::optional<bool> closed;
    // True says that the show was accepted, not that a video came up. The handler is still silent
    // two seconds later, so a caller cannot count on it after a true.
    EXPECT_TRUE(Services::Ads().ShowVideo("IAP_Store", [&](bool r) { closed = r; }));
    RunSeconds(2);
    EXPECT_FALSE(closed.has_value());
    EXPECT_TRUE(LocalAdNetwork::DumpState()["showing"].is_null());
}

TEST_F(AdsTest, AnInterstitialNotReadyClosesAtOnceAndStartsALoad) {
    AdsWrapper* ads = Scene();
    EventLog bus({EventName::ADS_INTERSTITAL_LOAD_READY, EventName::ADS_INTERSTITAL_LOAD_FAIL});
    bool closed = false;
    // With nothing loaded the close handler runs inside the call, so a game flow waiting for it
    // goes on without a frame's delay. The same call starts the load that is ready 0.3 s later.
    EXPECT_FALSE(ads->ShowInter("Level_Complete", [&] { closed = true; }));
    EXPECT_TRUE(closed) << "before ShowInter returned";
    RunSeconds(0.3);
    // Comparing the whole list also catches a failure event or a second ready event.
    EXPECT_EQ(bus.Names(), std::vector<std::string>{EventName::ADS_INTERSTITAL_LOAD_READY});
    EXPECT_TRUE(ads->IsInterstitialAdReady());
}

TEST_F(AdsTest, AClosedInterstitialDismissesOneSecondLaterAndPreloadsAtOnce) {
    AdsWrapper* ads = Scene();
    ads->RequestInterstitial();
    RunSeconds(0.3);
    ASSERT_TRUE(ads->IsInterstitialAdReady());
    int dismissed = 0;
    EXPECT_TRUE(ads->ShowInter("Level_Complete", [&] { ++dismissed; }));
    EXPECT_EQ(LocalAdNetwork::DumpState()["showing"], "inter");
    RunSeconds(0.6);
    Net().CloseAd();
    ASSERT_EQ(m_shows.size(), 1u);
    EXPECT_EQ(m_shows[0], std::make_pair(std::string("Interstitial"), std::string("Level_Complete")));
    // The two waits bracket the one-second delay: at 0.9 s after the close the handler has not
    // run, at 1.1 s it has run once. The next load needs 0.2 s, so it is already done at the first
    // check.
    RunSeconds(0.9);
    EXPECT_EQ(dismissed, 0);
    EXPECT_TRUE(ads->IsInterstitialAdReady()) << "the next one was loading from the close";
    RunSeconds(0.2);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(AdsTest, TheNoAdsSwitchStopsInterstitialsAndTheBannerButNotVideos) {
    Set("ads.no_ads", true);
    AdsWrapper* ads = Scene();
    ASSERT_TRUE(ads->IsVip);
    // Requested on the lower layer, so the refusal below cannot be put down to nobody having asked
    // for an interstitial.
    AdsImpl::Instance().RequestInterstitial();
    RunSeconds(0.3);
    bool closed = false;
    EXPECT_FALSE(Services::Ads().ShowInter("Level_Complete", [&] { closed = true; }));
    EXPECT_TRUE(closed);
    Services::Ads().ShowBanner(true);
    RunSeconds(0.5);
    EXPECT_EQ(LocalAdNetwork::DumpState()["banner"], false);
    EXPECT_TRUE(LocalAdNetwork::DumpState()["showing"].is_null());
    EXPECT_TRUE(Services::Ads().ShowVideo("IAP_Store", nullptr));
    EXPECT_EQ(LocalAdNetwork::DumpState()["showing"], "reward");
    Set("ads.no_ads", nullptr);
}

TEST_F(AdsTest, TheBannerFollowsTheLastWishEvenWhenItArrivesLate) {
    AdsWrapper* ads = Scene();
    ads->ShowBanner(true);
    // The flag is set as soon as a load is asked for; the banner itself arrives 0.2 s later. The
    // hide that follows therefore lands while the load is still running.
    EXPECT_TRUE(AdsImpl::Instance().IsBannerLoad);
    ads->ShowBanner(false);
    RunSeconds(0.3);
    EXPECT_EQ(LocalAdNetwork::DumpState()["banner"], false) << "loaded after the hide: hidden on arrival";
    ads->ShowBanner(true);
    EXPECT_EQ(LocalAdNetwork::DumpState()["banner"], true) << "a loaded banner displays at once";
    ads->RemoveAds();
    EXPECT_FALSE(AdsImpl::Instance().IsBannerLoad);
    EXPECT_EQ(LocalAdNetwork::DumpState()["banner"], false);
}

TEST_F(AdsTest, ABannerThatFailsForInitIsLoadedAfreshNextTime) {
    Set("ads.app_key", "");
    AdsWrapper* ads = Scene();
    ads->ShowBanner(true);
    // No frame has run since ShowBanner, so the failure came back within the call and cleared the
    // flag. A flag left at true would claim a load that is not under way.
    EXPECT_FALSE(AdsImpl::Instance().IsBannerLoad) << "the failure names the unfinished init";
    EXPECT_FALSE(Services::Ads().IsAvailable());
}

TEST_F(AdsTest, AWhiteListedDeviceGetsTheCashFeatureAtEveryStart) {
    const std::string listed = "3f2b9c1e-7a4d-4e8b-9c2f-1d6e8a0b4c7d";
    Set("ads.white_list", eng::Json::array({"a9e4d2b7-1c3f-4a6e-8b5d-7f0c2e9a1b3d", listed}));
    // The -1 is the default handed to GetInt, so it means that the key was not written at all. The
    // matching id is second in the list, which shows that the search goes past the first entry.
    for (const auto& [id, expected] : {std::pair<std::string, int>{"", -1}, {"someone-else", -1}, {listed, 1}}) {
        SCOPED_TRACE(id);
        // Stored values can outlast a world, so the key is removed before the facade looks at the
        // list during start-up.
        eng::Prefs::Get().DeleteKey(StoredKeys::ShowBalance);
        Set("ads.advertiser_id", id);
        Scene();
        EXPECT_EQ(PlayerPrefsUtil::GetInt(StoredKeys::ShowBalance, -1), expected);
        ReloadWorld();
    }
}

TEST_F(AdsTest, TheConsentReachesTheNetwork) {
    // Has to be stored before Scene(), because the network is given the saved answer while it
    // starts.
    PlayerPrefsUtil::SetInt(StoredKeys::gdpr, 0);
    Scene();
    EXPECT_FALSE(Net().consent()) << "the stored answer at start";
    Services::Ads().SetConsent(true);
    EXPECT_TRUE(Net().consent());
}

TEST_F(AdsTest, BadAdSettingsFallBackToTheDefaults) {
    Set("ads.fill", 7.0);
    // The fixture had set 1 s. The expected 5 s shows that a bad value gives way to the built-in
    // default, not to the previous setting or to the nearest legal number.
    Set("ads.video_seconds", -3.0);
    Set("ads.mode", "sometimes");
    const LocalAdNetwork::Config c = LocalAdNetwork::ConfigFromSettings();
    EXPECT_EQ(c.fill, 1.0);
    EXPECT_EQ(c.videoSeconds, 5.0f);
    EXPECT_EQ(c.mode, LocalAdNetwork::Mode::Normal);
}

} // namespace

namespace {

TEST_F(AdsTest, APartFillDrawsFromTheSeededRandomSource) {
    Set("ads.fill", 0.5);
    auto filled = [this](uint32_t seed) {
        // Seeding comes before Scene(), so draws made during start-up repeat as well and both runs
        // stay in step.
        eng::Random::Seed(seed);
        Scene();
        std::vector<bool> loads;
        for (int i = 0; i < 24; ++i) {
            AdsImpl::Instance().RequestInterstitial();
            RunSeconds(0.25);
            const bool ready = AdsImpl::Instance().IsInterstitialAdReady();
            loads.push_back(ready);
            if (ready) {
                AdsImpl::Instance().ShowInter("Level_Complete", nullptr);
                Net().CloseAd();
                RunSeconds(0.3);  // the close preloads the next one by itself
                // Whether this preload was filled is not recorded; the list holds one result for
                // each of the 24 requests made by the loop.
                AdsImpl::Instance().ShowInter("Level_Complete", nullptr);
                Net().CloseAd();
            }
        }
        ReloadWorld();
        return loads;
    };
    const std::vector<bool> first = filled(5);
    EXPECT_EQ(filled(5), first) << "the same seed, the same fills";
    // With independent draws at one half, 24 equal results would turn up about once in eight
    // million runs. The fixed seed also keeps the outcome the same from run to run.
    const auto hits = std::count(first.begin(), first.end(), true);
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, 24);
}

} // namespace

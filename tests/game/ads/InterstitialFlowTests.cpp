/*
 * Plays the level-complete screen against the local ad network and checks after which levels an
 * interstitial comes up. Each test creates the ads facade, requests a first interstitial and sets
 * interStep; the helper then shows the panel, watches the network and closes what appeared. That
 * close loads the interstitial for the next level, so the order of the levels in a test matters.
 */
#include <memory>

#include "ads/AdsImpl.h"
#include "ads/AdsWrapper.h"
#include "ads/LocalAdNetwork.h"
#include "tests/game/puzzle/CompleteFixture.h"

namespace {

/// The complete screen on the real ad network: the fake network of the fixture is replaced, the remote step is the
/// fixture's.
class InterstitialFlowTest : public completetest::CompleteTest {
protected:
    void SetUp() override {
        completetest::CompleteTest::SetUp();
        m_saved = eng::Settings::Get().Root();
        eng::Settings::Get().Override("ads.app_key", eng::Json("0123abcd"));
        eng::Settings::Get().Override("ads.load_delay", eng::Json(0.2));
        eng::Settings::Get().Override("ads.inter_seconds", eng::Json(0.5));
        // Must follow the base SetUp, which installs the fake that this replaces.
        Services::Install(std::make_unique<AdsService>());
    }
    void TearDown() override {
        completetest::CompleteTest::TearDown();
        eng::Settings::Get().Clear();
        eng::Settings::Get().AddObject(m_saved);
    }
    /// Completes `level` and reports whether an interstitial came up; one that did is closed.
    bool CompleteAndSeeInterstitial(int level) {
        // The list starts two levels lower, so index 2 is the wanted one: for 31 it runs from 29
        // and its third entry is 31.
        GameScenery scenery = completetest::MakeScenery("3", level - 2, 5);
        panel->Show(scenery.levelList[2], scenery, false, 0);
        bool shown = false;
        // Latches the sighting, because the ad may come and go within the watched time.
        Watch(12, [&] { shown = shown || LocalAdNetwork::DumpState()["showing"] == "inter"; });
        if (LocalAdNetwork* net = LocalAdNetwork::Current()) net->CloseAd();
        // Covers the one-second delay between close and dismissal as well as the 0.2 s load of the
        // next ad.
        RunSeconds(1.5);
        return shown;
    }
    eng::Json m_saved;
};

TEST_F(InterstitialFlowTest, AboveLevelThirtyAStepOfOneShowsOneAfterEveryLevel) {
    eng::GameObject::Create("AdsWrapper")->AddComponent<AdsWrapper>();
    AdsImpl::Instance().RequestInterstitial();
    interStep = 1;
    // Level 30 is still outside the range even with an ad requested; 31 is the first to show one.
    EXPECT_FALSE(CompleteAndSeeInterstitial(30));
    EXPECT_TRUE(CompleteAndSeeInterstitial(31));
    EXPECT_TRUE(CompleteAndSeeInterstitial(32)) << "the next one was preloaded at the close";
    interStep = 2;
    EXPECT_FALSE(CompleteAndSeeInterstitial(33));
}

TEST_F(InterstitialFlowTest, TheNoAdsSwitchKeepsThemAway) {
    eng::Settings::Get().Override("ads.no_ads", eng::Json(true));
    eng::GameObject::Create("AdsWrapper")->AddComponent<AdsWrapper>();
    AdsImpl::Instance().RequestInterstitial();
    interStep = 1;
    // The same level and step bring up an ad in the test above, so the switch is what makes the
    // difference.
    EXPECT_FALSE(CompleteAndSeeInterstitial(31));
    EXPECT_FALSE(CompleteAndSeeInterstitial(55));
}

} // namespace

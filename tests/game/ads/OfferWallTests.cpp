/*
 * Runs the offer wall from request to payment. The wrapper asks for a wall when the scene starts,
 * completing an offer records coins at the local network, and closing the wall makes the wrapper
 * ask for them and raise a reward event. Two stores guard against paying twice: the network's
 * ledger of completed offers and the latest transaction id in the player preferences. The event
 * logs must exist before the step they observe, since they hold just what is raised during their
 * lifetime.
 */
#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/LocalOfferWall.h"
#include "ads/OfferWallWrapper.h"
#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/services/Services.h"
#include "engine/util/DataDir.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using playertest::EventLog;

/// The offer wall behind the seam with one 120-coin offer (unless a test sets others).
class OfferWallTest : public adstest::AdsTest {
protected:
    void SetUp() override {
        adstest::AdsTest::SetUp();
        Set("offerwall.app_id", "104827");
        Set("offerwall.security_token", "0123456789abcdef0123456789abcdef");
        Set("offerwall.load_delay", 0.1);
        Set("offerwall.offers", eng::Json::array({{{"id", "survey"}, {"title", "A survey"}, {"coins", 120}}}));
        Services::Install(std::make_unique<OfferWallService>());
    }
    OfferWallWrapper* Scene() {
        auto* w = eng::GameObject::Create("OfferWall")->AddComponent<OfferWallWrapper>();
        // Outlasts the 0.1 s load delay, so the answer to the start-up request is in when this
        // returns.
        RunSeconds(0.2);
        return w;
    }
    /// Opens the wall, completes its first offer and lets the currency answer arrive.
    static void CompleteFirstOffer() {
        Services::OfferWall().ShowOfferWall();
        LocalOfferWall::Current()->CompleteOffer(0);
        Frames(2);
    }
    static std::vector<double> Rewards(const EventLog& log) {
        std::vector<double> out;
        // The cast throws if the event carries another type, so the tests also fix the payload: a
        // double for rewards, an int for request answers.
        for (const auto& [name, value] : log.Seen())
            if (name == EventName::OFFER_WALL_REWARD_EVENT) out.push_back(std::any_cast<double>(value));
        return out;
    }
    static std::vector<int> Requests(const EventLog& log) {
        std::vector<int> out;
        for (const auto& [name, value] : log.Seen())
            if (name == EventName::OFFER_WALL_REQUEST_EVENT) out.push_back(std::any_cast<int>(value));
        return out;
    }
};

TEST_F(OfferWallTest, ACompletedOfferPaysOnceAlsoAfterARestart) {
    EventLog log({EventName::OFFER_WALL_REQUEST_EVENT, EventName::OFFER_WALL_REWARD_EVENT});
    Scene();
    EXPECT_EQ(Requests(log), std::vector<int>{1}) << "a wall is ready before the player asks";
    ASSERT_TRUE(Services::OfferWall().IsOfferWallAvailable());
    CompleteFirstOffer();
    EXPECT_FALSE(Services::OfferWall().IsOfferWallAvailable()) << "shown walls are forgotten";
    // Compared as a list, so a second payment of the same offer would show up as an extra entry.
    EXPECT_EQ(Rewards(log), std::vector<double>{120});
    EXPECT_EQ(PlayerPrefsUtil::GetString(StoredKeys::OfferWallLatestTransactionId), "ofw-1-survey");

    // A new run: the ledger remembers the offer; tapping it again or closing the wall pays nothing.
    ReloadWorld();
    // The log from the first run goes on listening, so the unchanged single 120 at the end proves
    // that the second run added nothing.
    Scene();
    Services::OfferWall().ShowOfferWall();
    ASSERT_TRUE(LocalOfferWall::Current()->IsCompleted("survey"));
    LocalOfferWall::Current()->CompleteOffer(0);
    LocalOfferWall::Current()->CloseWall();
    Frames(2);
    EXPECT_EQ(Rewards(log), std::vector<double>{120});
}

TEST_F(OfferWallTest, CurrencyAnswersPayOnlyNewPositiveTransactions) {
    struct Case {
        const char* name;
        double delta;
        const char* id;
        bool pays;
        const char* storedAfter;
    };
    // The stored id is t-1 at the start of a case. A delta of 40 with t-2 pays and stores t-2; 40
    // with t-1 is a repeat and pays nothing. Deltas of 0 and -5 come with new ids, but these are
    // not stored, so an unpaid answer leaves no trace.
    const Case cases[] = {
        {"new", 40, "t-2", true, "t-2"},
        {"same_id", 40, "t-1", false, "t-1"},
        {"zero", 0, "t-3", false, "t-1"},
        {"negative", -5, "t-4", false, "t-1"},
    };
    OfferWallWrapper* wall = Scene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, since the paying one replaces it.
        PlayerPrefsUtil::SetString(StoredKeys::OfferWallLatestTransactionId, "t-1");
        EventLog log({EventName::OFFER_WALL_REWARD_EVENT});
        // Calls the handler directly, so amounts that the local network might not produce can be
        // tried too.
        wall->OnCurrencyDelta(c.delta, c.id, "coins", "Coins", true);
        EXPECT_EQ(Rewards(log).size(), c.pays ? 1u : 0u);
        EXPECT_EQ(PlayerPrefsUtil::GetString(StoredKeys::OfferWallLatestTransactionId), c.storedAfter);
    }
}

TEST_F(OfferWallTest, RequestAnswersAreRaisedForEveryOutcome) {
    struct Case {
        const char* name;
        eng::Json offers;
        const char* mode;
        int answer;
    };
    // The answers are 1 for offers, 2 for none and -1 for a failure. When all offers are unusable
    // they are dropped, and the result is 2 like an empty list, not -1.
    const Case cases[] = {
        {"offers", eng::Json::array({{{"id", "a"}, {"coins", 5}}}), "normal", 1},
        {"none", eng::Json::array(), "normal", 2},
        {"only_bad_offers", eng::Json::array({{{"id", ""}, {"coins", 5}}, {{"id", "b"}, {"coins", -1}}}), "normal", 2},
        {"fails", eng::Json::array({{{"id", "a"}, {"coins", 5}}}), "fails", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set("offerwall.offers", c.offers);
        Set("offerwall.mode", c.mode);
        // Placed before Scene(), because the request and its answer both happen while the scene
        // starts.
        EventLog log({EventName::OFFER_WALL_REQUEST_EVENT});
        Scene();
        EXPECT_EQ(Requests(log), std::vector<int>{c.answer});
        EXPECT_EQ(Services::OfferWall().IsOfferWallAvailable(), c.answer == 1);
        ReloadWorld();
    }
    // A failed request for another format still answers -1.
    OfferWallWrapper* wall = Scene();
    // The last case left the mode at "fails", so this scene has already answered -1 once. A log
    // created after it holds just the answer to the direct call.
    EventLog log({EventName::OFFER_WALL_REQUEST_EVENT});
    wall->OnRequestError(3, "interstitial request failed");
    EXPECT_EQ(Requests(log), std::vector<int>{-1});
}

TEST_F(OfferWallTest, AWallClosedWithAnErrorAsksForNoCoins) {
    EventLog log({EventName::OFFER_WALL_REWARD_EVENT});
    OfferWallWrapper* wall = Scene();
    Services::OfferWall().ShowOfferWall();
    wall->SetEnabled(false);  // the completion is recorded while nobody listens
    LocalOfferWall::Current()->CompleteOffer(0);
    wall->SetEnabled(true);
    // Ending with an error skips the currency request, so the recorded 120 coins stay unpaid until
    // the normal ending below asks for them.
    wall->OnAdFinished(LocalOfferWall::kOfferWallFormat, false, "error");
    Frames(2);
    EXPECT_TRUE(Rewards(log).empty());
    wall->OnAdFinished(LocalOfferWall::kOfferWallFormat, true, "closed");
    Frames(2);
    EXPECT_EQ(Rewards(log), std::vector<double>{120}) << "the coins wait at the network for the next check";
}

TEST_F(OfferWallTest, ADamagedLedgerIsKeptAsideAndTheWallStillWorks) {
    const std::string ledger = eng::DataDir::File("offerwall/ledger.json");
    // An output stream does not create directories, so the folder has to exist before the broken
    // ledger can be written.
    std::filesystem::create_directories(std::filesystem::path(ledger).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // scene reads it.
    std::ofstream(ledger) << "{ not json";
    EventLog log({EventName::OFFER_WALL_REWARD_EVENT});
    Scene();
    EXPECT_TRUE(std::filesystem::exists(ledger + ".corrupt"));
    // Shows that a new ledger takes over after the damaged one was set aside: the offer completes
    // and pays as usual.
    CompleteFirstOffer();
    EXPECT_EQ(Rewards(log), std::vector<double>{120});
}

TEST_F(OfferWallTest, WithoutItsKeysTheWallServesNothing) {
    Set("offerwall.security_token", "");
    EventLog log({EventName::OFFER_WALL_REQUEST_EVENT});
    Scene();
    // Answered like a failed request, so listeners hear of it instead of waiting.
    EXPECT_EQ(Requests(log), std::vector<int>{-1});
    EXPECT_FALSE(Services::OfferWall().IsOfferWallAvailable());
}

} // namespace

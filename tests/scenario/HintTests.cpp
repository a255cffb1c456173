#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/scenario/ScenarioSupport.h"

namespace {

using nlohmann::json;

// Home is reached 2 s after start; the entrance of a level ends well within 2 s. Level 1 has the tutorial.
constexpr const char* kToLevel2 = "pref set CurrentLevel string 2\nwait 3\nplay cross 2\nwait 2\n";

int RevealedLetters(const json& state) {
    int n = 0;
    for (const auto& a : state["board"]["answers"]) n += static_cast<int>(a["revealed"].size());
    return n;
}

bool Has(const json& list, const std::string& item) { return std::find(list.begin(), list.end(), item) != list.end(); }

} // namespace

TEST(Hints, RandomHintPaysOneHundredAndTheRocketWithoutCoinsOffersFreeCoins) {
    GameRun run("hint_coins");
    auto r = run.Run(std::string(kToLevel2) +
                     "state -\nclick m_RandomBtn\nwait 2\nstate -\nclick m_RocketHintBtn\nwait 1\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 3u);
    const json& start = r.states[0];
    ASSERT_EQ(start["board"]["state"], "Start");
    ASSERT_EQ(start["player"]["coins"], 200);
    ASSERT_EQ(start["player"]["hints"], json({{"random", 0}, {"custom", 0}, {"rocket", 0}}));

    const json& random = r.states[1];
    // A letter of level 2's alone answer pays its coin back.
    const int afterRandom = random["player"]["coins"].get<int>();
    EXPECT_TRUE(afterRandom == 100 || afterRandom == 101) << afterRandom;
    // A crossing letter counts in both of its words.
    const int revealed = RevealedLetters(random) - RevealedLetters(start);
    EXPECT_TRUE(revealed == 1 || revealed == 2) << revealed;
    EXPECT_TRUE(Has(random["sounds"], "random_prop"));

    const json& rocket = r.states[2];
    EXPECT_EQ(rocket["player"]["coins"], afterRandom);
    EXPECT_EQ(RevealedLetters(rocket), RevealedLetters(random));
    ASSERT_FALSE(rocket["panels"].empty());
    EXPECT_EQ(rocket["panels"][0], "Prefabs/FreeCoinsPanel");
    EXPECT_FALSE(Has(rocket["sounds"], "rocket_launch"));
}

TEST(Hints, ChosenCellHintWaitsForACellAndTheBackKeyCancelsItUnpaid) {
    GameRun run("hint_custom");
    // Waiting shows the cancel button (a click fails when no such object is active); after the back key the
    // hint button is back, and a second try pays on the touched cell.
    auto r = run.Run(std::string(kToLevel2) +
                     "state -\nclick m_CustomHintBtn\nwait 1\nstate -\nback\nwait 1\nstate -\n"
                     "click m_CustomHintBtn\nwait 1\nclick LetterCell\nwait 2\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 4u);
    const json& start = r.states[0];
    ASSERT_EQ(start["player"]["coins"], 200);

    const json& waiting = r.states[1];
    EXPECT_TRUE(Has(waiting["sounds"], "custom_preuse"));
    EXPECT_EQ(waiting["player"]["coins"], 200);
    EXPECT_EQ(RevealedLetters(waiting), RevealedLetters(start));
    EXPECT_EQ(waiting["scene"], "CrossGame");

    const json& cancelled = r.states[2];
    EXPECT_EQ(cancelled["scene"], "CrossGame") << "the back key only cancels the hint";
    EXPECT_EQ(cancelled["board"]["state"], "Start");
    EXPECT_EQ(cancelled["player"]["coins"], 200);
    EXPECT_EQ(RevealedLetters(cancelled), RevealedLetters(start));
    EXPECT_FALSE(Has(cancelled["sounds"], "custom_use"));

    const json& chosen = r.states[3];
    // The alone answer of level 2 carries a coin on each cell, so the revealed letter may pay one back.
    EXPECT_LE(chosen["player"]["coins"].get<int>(), 1);
    EXPECT_TRUE(Has(chosen["sounds"], "custom_use"));
    const int revealed = RevealedLetters(chosen) - RevealedLetters(start);
    EXPECT_TRUE(revealed == 1 || revealed == 2) << revealed;
}

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/scenario/ScenarioSupport.h"

namespace {

using nlohmann::json;

std::string AtLevel(const std::string& level) {
    return "pref set CurrentLevel string " + level + "\npref set UnlockedLevel string " + level + "\n";
}

std::string NextText(const json& state) {
    for (const auto& t : state["texts"])
        if (t["name"] == "m_NextBtnText") return t["text"];
    return "<none>";
}

} // namespace

TEST(CompleteSkip, ATapDuringTheCountUpShowsNextAtOnceAndPaysWhatAnUntappedRunPays) {
    // Level 6 closes scenery 1, so the reward box opens too; three bonus words fill the piggy bank. The last
    // answer is swiped last and the screen opens about 1.5 s later.
    const std::string solve = AtLevel("6") + "wait 3\nplay cross 6\nwait 2\n"
                              "swipe pate\nwait 1\nswipe peat\nwait 1\nswipe ape\nwait 1\n"
                              "swipe eat\nwait 1\nswipe tea\nwait 1\nswipe ate\nwait 1\nswipe tape\n"
                              // The count-up is under way.
                              "wait 4\n";
    // The reward box draws its prize: the same seed and clock for both runs.
    const std::string options = "--seed 7 --now 2026-12-24T10:00:00Z";
    GameRun untapped("skip_untapped");
    untapped.Offline();
    auto u = untapped.Run(solve + "frames 2\nstate -\nwait 12\nstate -\nclick m_NextBtn\nwait 6\nstate -\n", options);
    ASSERT_EQ(u.status, 0) << u.err;
    ASSERT_EQ(u.states.size(), 3u);

    GameRun tapped("skip_tapped");
    tapped.Offline();
    // A tap on the dimmed scenery at the left edge, away from every button.
    auto t = tapped.Run(solve + "tap 100 1000\nframes 2\nstate -\nclick m_NextBtn\nwait 6\nstate -\n", options);
    ASSERT_EQ(t.status, 0) << t.err;
    ASSERT_EQ(t.states.size(), 2u);

    EXPECT_EQ(NextText(u.states[0]), "LEVEL 6") << "without a tap the show keeps its own pace";
    EXPECT_EQ(NextText(t.states[0]), "LEVEL 7") << "the tap brings NEXT at once";
    const json& sounds = t.states[0]["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "complete_number_up"), sounds.end()) << "tapped mid count-up";
    EXPECT_EQ(u.states[0]["player"], t.states[0]["player"]) << "the skip pays nothing of its own";
    EXPECT_EQ(t.states[1]["board"]["level"], "7") << "NEXT takes the tap right after the skip";
    EXPECT_EQ(t.states[1]["board"]["state"], "Start");
    EXPECT_EQ(u.states[2]["board"]["level"], "7");
    // Coins, lives, hints, intelligence and balance after NEXT: the same with and without the skip.
    EXPECT_EQ(t.states[1]["player"], u.states[2]["player"]);
    EXPECT_EQ(t.states[1]["player"]["lives"], u.states[1]["player"]["lives"].get<int>() - 1);
}

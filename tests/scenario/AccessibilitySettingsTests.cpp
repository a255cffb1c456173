/*
 * Plays the whole game through text scripts to check the two accessibility switches. A run takes a
 * script of commands, and each `state -` in it adds one JSON snapshot to `states`, in script
 * order, while `pref get` results are read through `Pref`. Stored preferences outlive a run when
 * the same `GameRun` object is used again, which is how restarts are tested. The helpers find a
 * switch's mark in the list of drawn texts and count analytics events.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/ScenarioSupport.h"

namespace {

constexpr const char* kOpenSettings = "wait 3.5\nclick SettingBtn\nwait 1\n";
// The line break is part of the label; the text has to match exactly for the row to be found.
constexpr const char* kReducedLabel = "Reduce\nmotion";
constexpr const char* kColourSafeLabel = "Colour-safe\npalette";

/// The switch mark ("ON"/"OFF") drawn for the row labelled `label`: the texts run front to back, and each
/// row's switch lies in front of its name.
std::string SwitchMark(const nlohmann::json& state, const std::string& label) {
    const auto& texts = state["texts"];
    // Starts at 1 because the mark is looked up at `i - 1`. A row whose front neighbour is not a
    // mark is passed over, and if nothing matches the empty result equals neither "ON" nor "OFF",
    // so the caller's check fails.
    for (size_t i = 1; i < texts.size(); ++i)
        if (texts[i]["name"] == "Name" && texts[i]["text"] == label) {
            const auto& mark = texts[i - 1];
            if (mark["name"] == "OnMark" || mark["name"] == "OffMark") return mark["text"];
        }
    return "";
}

int Count(const nlohmann::json& list, const std::string& item) {
    int n = 0;
    for (const auto& e : list) n += e == item;
    return n;
}

}  // namespace

TEST(AccessibilitySettings, BothSwitchesStartOffAndEachKeepsItsStateAcrossRestarts) {
    // One object serves all three runs, so each start finds the preferences the previous one left.
    // A new object under another name would stand for a different player.
    GameRun run("access_settings");
    auto first = run.Run(std::string(kOpenSettings) + "state -\nclick m_ReducedMotionSwitch\nwait 0.6\nstate -\n"
                         "pref get ReducedMotion\npref get ColourSafePalette\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.size(), 2u);
    EXPECT_EQ(SwitchMark(first.states[0], kReducedLabel), "OFF") << "off on a fresh install";
    EXPECT_EQ(SwitchMark(first.states[0], kColourSafeLabel), "OFF");
    EXPECT_EQ(SwitchMark(first.states[1], kReducedLabel), "ON");
    EXPECT_EQ(Count(first.states[1]["events"], "Click_Setting_ReducedMotionSwitch"), 1);
    EXPECT_EQ(first.Pref("ReducedMotion"), "1");
    EXPECT_EQ(first.Pref("ColourSafePalette"), "") << "an untouched switch writes nothing";

    // A new start shows what was stored; then the two are swapped.
    auto second = run.Run(std::string("pref get ReducedMotion\n") + kOpenSettings +
                          "state -\nclick m_ReducedMotionSwitch\nwait 0.6\nclick m_ColourSafeSwitch\nwait 0.6\n");
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(second.states.size(), 1u);
    EXPECT_EQ(second.Pref("ReducedMotion"), "1");
    EXPECT_EQ(SwitchMark(second.states[0], kReducedLabel), "ON");
    EXPECT_EQ(SwitchMark(second.states[0], kColourSafeLabel), "OFF");

    // The preferences are read before the settings are opened, so they show what the second run
    // stored: the motion switch went from 1 back to 0 and the palette switch from unset to 1.
    auto third = run.Run(std::string("pref get ReducedMotion\npref get ColourSafePalette\n") + kOpenSettings + "state -\n");
    ASSERT_EQ(third.status, 0) << third.err;
    ASSERT_EQ(third.states.size(), 1u);
    EXPECT_EQ(third.Pref("ReducedMotion"), "0");
    EXPECT_EQ(third.Pref("ColourSafePalette"), "1");
    EXPECT_EQ(SwitchMark(third.states[0], kReducedLabel), "OFF");
    EXPECT_EQ(SwitchMark(third.states[0], kColourSafeLabel), "ON");
}

TEST(AccessibilitySettings, ReducedMotionKeepsGameplayFeedback) {
    // Letters still fly into their cells and the coins of the alone answer are still paid and counted.
    GameRun run("access_motion");
    auto r = run.Run("pref set ReducedMotion string 1\npref set CommonMode_IsFirstSlideWordGuide string 0\n"
                     "pref set CurrentLevel string 2\npref set UnlockedLevel string 2\nwait 3.5\nplay cross 2\nwait 3\n"
                     "state -\nswipe OWL\nwait 3\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    const auto& before = r.states[0];
    const auto& after = r.states[1];
    EXPECT_EQ(before["board"]["state"], "Start") << "the board's entrance still ends";
    // Starts false so that the test also fails when "owl" is missing from the board, not only when
    // it is unfound or not shown.
    bool shown = false;
    for (const auto& a : after["board"]["answers"])
        if (a["answer"] == "owl") shown = a["found"] == true && a["shown"] == true;
    EXPECT_TRUE(shown) << after["board"];
    // The difference is taken against the snapshot before the swipe, so the starting balance does
    // not matter; the word adds 3 coins.
    EXPECT_EQ(after["player"]["coins"].get<int>(), before["player"]["coins"].get<int>() + 3);
}

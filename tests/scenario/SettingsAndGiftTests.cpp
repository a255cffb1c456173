/*
 * Drives the game through scripts that set preferences, click buttons and dump states, then checks
 * the parsed dumps and the `pref get` lines. A test owns one GameRun, and its data folder lives as
 * long as that object, so a second Run in the same test starts on the preferences the first one
 * left. The exit status and the number of dumps are asserted before a dump is indexed, because a
 * run that stopped early leaves the vector short.
 */
#include <gtest/gtest.h>

#include "tests/scenario/ScenarioSupport.h"

namespace {
constexpr const char* kTutorialSeen = "pref set CommonMode_IsFirstSlideWordGuide string 0\n";

// Matches the whole path. The state is const, so operator[] cannot add a missing key and "panels"
// has to be there.
bool HasPanel(const nlohmann::json& state, const std::string& path) {
    for (auto& p : state["panels"])
        if (p == path) return true;
    return false;
}
}  // namespace

TEST(GiftCoins, LevelTwelveOffersTheGiftOnce) {
    GameRun run("gift12");
    std::string script = std::string(kTutorialSeen) +
                         "pref set CurrentLevel string 12\npref set UnlockedLevel string 12\n"
                         "wait 3.5\nplay cross\nwait 3\nstate -\n"
                         "click CollectButton\nwait 3\nstate -\n"
                         "home\nwait 2\nplay cross\nwait 3\nstate -\n";
    auto r = run.Run(script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 3u);
    EXPECT_EQ(r.states[0]["board"]["level"], "12");
    EXPECT_TRUE(HasPanel(r.states[0], "Prefabs/HandselCoinsPanel"));
    EXPECT_FALSE(HasPanel(r.states[1], "Prefabs/HandselCoinsPanel"));
    EXPECT_GT(r.states[1]["player"]["coins"].get<int>(), r.states[0]["player"]["coins"].get<int>());
    EXPECT_FALSE(HasPanel(r.states[2], "Prefabs/HandselCoinsPanel")) << "offered once only";
}

TEST(Settings, SwitchesSlideAndStayOffAfterARestart) {
    GameRun run("settings");
    auto first = run.Run("wait 3.5\nclick SettingBtn\nwait 1\nclick m_MusicSwitch\nwait 0.6\nclick m_SoundSwitch\n"
                         "wait 0.6\nstate -\npref get AudioMusicState\npref get AudioEffectState\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.size(), 1u);
    EXPECT_TRUE(HasPanel(first.states[0], "Prefabs/SettingPanel"));
    EXPECT_EQ(first.Pref("AudioMusicState"), "0");
    EXPECT_EQ(first.Pref("AudioEffectState"), "0");

    // A new start keeps both off: nothing is played, and the switches turn back on from there.
    auto second = run.Run("wait 3.5\nclick SettingBtn\nwait 1\nstate -\nclick m_MusicSwitch\nwait 0.6\n"
                          "pref get AudioMusicState\npref get AudioEffectState\n");
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(second.states.size(), 1u);
    // The script dumps before it clicks the music switch, so these sounds all date from the time
    // the music was still off.
    for (auto& s : second.states[0]["sounds"]) EXPECT_NE(s, "home_bg_music");
    EXPECT_EQ(second.Pref("AudioMusicState"), "1");
    EXPECT_EQ(second.Pref("AudioEffectState"), "0");
}

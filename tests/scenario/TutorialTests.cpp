/*
 * Plays the first level with and without its tutorial, and a level with bonus words, by swiping
 * words and reading the board from the dumps. The tutorial hangs on one stored preference, so
 * whether it appears depends on the data folder: a fresh one shows it, while a second Run or a
 * `pref set` at the top of the script does not. Dumps are read by index, so adding a `state -` to
 * a script shifts the ones after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/scenario/ScenarioSupport.h"

namespace {

using nlohmann::json;

constexpr const char* kToHome = "wait 3\n";

// False covers two cases: an answer that is still open, and a word that is not among the board's
// answers.
bool Found(const json& state, const std::string& answer) {
    for (const auto& a : state["board"]["answers"])
        if (a["answer"] == answer) return a["found"].get<bool>();
    return false;
}

} // namespace

TEST(Tutorial, LevelOneTeachesCatThenActAndOnlyTheTaughtWordCounts) {
    GameRun run("tutorial_first");
    // The five dumps are, in order: home, the fresh board, after the early "act", after "cat", and
    // after the second "act".
    std::string script = std::string(kToHome) + "state -\nclick LevelBtn\nwait 3\nstate -\npref get " +
                         "CommonMode_IsFirstSlideWordGuide\n"
                         // "act" is a valid answer, but "cat" is taught first.
                         "swipe act\nwait 1\nstate -\n"
                         "swipe cat\nwait 2\nstate -\n"
                         "swipe act\nwait 3\nstate -\n";
    auto r = run.Run(script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 5u);
    EXPECT_EQ(r.states[0]["scene"], "Home");
    const json& start = r.states[1];
    EXPECT_EQ(start["scene"], "CrossGame");
    EXPECT_EQ(start["board"]["level"], "1");
    // The script asks for this value before its first swipe, so it reflects the board as just
    // opened.
    EXPECT_EQ(r.Pref("CommonMode_IsFirstSlideWordGuide"), "0") << "cleared once the first word is taught";

    const json& wrong = r.states[2];
    EXPECT_FALSE(Found(wrong, "act"));
    // The early "act" costs an error even though it is one of the level's answers.
    EXPECT_EQ(wrong["board"]["errors"], 1);
    EXPECT_TRUE(std::find(wrong["sounds"].begin(), wrong["sounds"].end(), "word_invalid") != wrong["sounds"].end());

    EXPECT_TRUE(Found(r.states[3], "cat"));
    EXPECT_FALSE(Found(r.states[3], "act"));
    const json& done = r.states[4];
    EXPECT_TRUE(Found(done, "act"));
    EXPECT_NE(done["board"]["state"], "Start") << "the level is complete";
    EXPECT_EQ(done["player"]["current_level"], "2");

    // Level 1 again: no tutorial, so "act" is accepted first.
    auto again = run.Run(std::string(kToHome) + "play cross 1\nwait 2\nswipe act\nwait 1\nstate -\n");
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(again.states.size(), 1u);
    EXPECT_TRUE(Found(again.states[0], "act"));
    // The same first swipe cost an error in the earlier run. Here the preference left in the data
    // folder keeps the tutorial away.
    EXPECT_EQ(again.states[0]["board"]["errors"], 0);
}

TEST(Tutorial, ClearedPreferenceShowsNoTutorialOnLevelOne) {
    GameRun run("tutorial_cleared");
    // The preference is set at the top of the script, before the level is opened and the tutorial
    // is decided on.
    auto r = run.Run("pref set CommonMode_IsFirstSlideWordGuide string 0\n" + std::string(kToHome) +
                     "click LevelBtn\nwait 3\nswipe act\nwait 1\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_TRUE(Found(r.states[0], "act"));
    EXPECT_EQ(r.states[0]["board"]["errors"], 0);
}

TEST(BonusWords, TheListShowsTheFoundBonusWordsAfterReentering) {
    // Level 8's bonus words include "nut".
    GameRun run("bonus_list");
    auto r = run.Run(std::string(kToHome) + "play cross 8\nwait 2\nswipe nut\nwait 2\nhome\nwait 2\nplay cross 8\n"
                     "wait 2\nswipe nut\nwait 1.5\nclick m_ExtraBtn\nwait 1\nstate -\nclick Word_nut\nwait 1\n"
                     "state -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    const json& open = r.states[0];
    // The whole array is compared, so the second "nut", swiped after leaving and re-entering the
    // level, must not add another entry.
    EXPECT_EQ(open["board"]["bonus_found"], json::array({"nut"})) << "counted once";
    EXPECT_TRUE(std::find(open["sounds"].begin(), open["sounds"].end(), "bonus_word_again") != open["sounds"].end());
    EXPECT_EQ(open["panels"], json::array({"Prefabs/BonusWordPanel"}));
    const json& after = r.states[1]["panels"];
    EXPECT_TRUE(std::find(after.begin(), after.end(), "Prefabs/BonusWordPanel") == after.end())
        << "a word closes the list (for the dictionary)";
}

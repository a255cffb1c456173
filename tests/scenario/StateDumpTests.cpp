/*
 * Checks the dump format that other scenarios lean on, by comparing a dump taken on the home
 * screen with one taken inside a level of the same run. Events are plain strings, while texts are
 * objects with a name and a text, hence the two lookup helpers.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/ScenarioSupport.h"

namespace {

// Compares the whole text, so "LEVEL 1" is not satisfied by "LEVEL 12".
bool HasText(const nlohmann::json& texts, const std::string& text) {
    for (const auto& t : texts)
        if (t["text"] == text) return true;
    return false;
}

bool Contains(const nlohmann::json& list, const std::string& what) {
    for (const auto& item : list)
        if (item == what) return true;
    return false;
}

} // namespace

// The dump shows what analytics was sent and which texts are on screen, so scenarios can read dialogs.
TEST(StateDump, ListsSentEventsAndVisibleTexts) {
    GameRun run("state_dump");
    auto r = run.Run("wait 3\nstate -\nplay cross 3\nwait 1.5\nstate -\n", "--now 2026-03-10T08:00:00Z");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    // A reference into r.states, valid while r lives and the vector is left unchanged.
    const nlohmann::json& home = r.states[0];
    EXPECT_TRUE(Contains(home["events"], "Home_Scene_Show")) << home["events"];
    EXPECT_TRUE(HasText(home["texts"], "LEVEL 1")) << home["texts"];
    for (const auto& t : home["texts"]) EXPECT_TRUE(t.contains("name") && t["text"].is_string()) << t;

    const nlohmann::json& level = r.states[1];
    EXPECT_TRUE(Contains(level["events"], "Play_CrossGame_Level")) << level["events"];
    EXPECT_TRUE(HasText(level["texts"], "LEVEL 3")) << level["texts"];
    EXPECT_FALSE(HasText(level["texts"], "WORD TAMSEL")) << "the home screen's texts are gone with it";
}

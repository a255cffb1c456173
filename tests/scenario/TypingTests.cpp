#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scenario/ScenarioSupport.h"

namespace {

using nlohmann::json;

constexpr const char* kOptions = "--now 2026-12-22T10:00:00Z --seed 5";
// Home is reached 2 s after start; a level's entrance ends well within 2 s.
constexpr const char* kToLevel = "wait 3\nplay cross 8\nwait 2\n";

std::vector<std::string> Answers(const json& state) {
    std::vector<std::string> out;
    for (const auto& a : state["board"]["answers"]) out.push_back(a["answer"]);
    return out;
}

// A letter that is not on the wheel.
char Missing(const std::string& wheel) {
    for (char c = 'Z'; c >= 'A'; --c)
        if (wheel.find(c) == std::string::npos) return c;
    return 0;
}

// The sounds with the letter selection taken out: what judging, flights and the complete screen played.
std::vector<std::string> JudgingSounds(const json& sounds) {
    std::vector<std::string> out;
    for (const auto& s : sounds) {
        const std::string name = s;
        if (name.rfind("letter_", 0) != 0) out.push_back(name);
    }
    return out;
}

} // namespace

// The same words typed and swiped in two fresh games end in the same state: the same words found, coins,
// progress, judging sounds, events and panels. A letter not on the wheel, typed in passing, changes nothing.
TEST(Typing, TypingALevelEndsExactlyAsSwipingIt) {
    GameRun look("typing_look");
    auto first = look.Run(std::string(kToLevel) + "state -\n", kOptions);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.size(), 1u);
    const std::vector<std::string> answers = Answers(first.states[0]);
    ASSERT_GE(answers.size(), 2u);
    const std::string wheel = first.states[0]["board"]["wheel"];
    const char missing = Missing(wheel);
    ASSERT_NE(missing, 0) << wheel;

    std::string swiped = kToLevel, typed = kToLevel;
    // A bonus word, a wrong word and a bonus word again are judged too (level 8 has the bonus word "nut").
    for (const std::string& w : std::vector<std::string>{"nut", "nte", "nut"}) {
        swiped += "swipe " + w + "\nwait 1\n";
        typed += "type " + w + "\nwait 1\n";
    }
    // Mid-way through a word: the stray letter leaves board and preview as they were.
    typed += std::string("key ") + answers[0][0] + "\nstate -\nkey " + missing + "\nstate -\nkey Backspace\n";
    for (const auto& w : answers) {
        swiped += "swipe " + w + "\nwait 1\n";
        typed += "type " + w + "\nwait 1\n";
    }
    swiped += "wait 6\nstate -\npref get CurrentLevel\n";
    typed += "wait 6\nstate -\npref get CurrentLevel\n";

    GameRun swipeRun("typing_swipe"), typeRun("typing_type");
    // Network answers land in whichever frame they arrive; the two runs must repeat each other exactly.
    swipeRun.Offline();
    typeRun.Offline();
    auto s = swipeRun.Run(swiped, kOptions);
    auto t = typeRun.Run(typed, kOptions);
    ASSERT_EQ(s.status, 0) << s.err;
    ASSERT_EQ(t.status, 0) << t.err;
    ASSERT_EQ(s.states.size(), 1u);
    ASSERT_EQ(t.states.size(), 3u);

    const json& before = t.states[0];
    const json& after = t.states[1];
    EXPECT_EQ(after["board"], before["board"]);
    EXPECT_EQ(after["board"]["preview"], std::string(1, static_cast<char>(std::toupper(answers[0][0]))));
    EXPECT_EQ(after["sounds"].back(), "letter_refuse");
    EXPECT_EQ(after["events"], before["events"]);

    const json& bySwipe = s.states[0];
    const json& byTyping = t.states[2];
    EXPECT_EQ(byTyping["board"], bySwipe["board"]);
    EXPECT_EQ(byTyping["player"], bySwipe["player"]);
    EXPECT_EQ(byTyping["panels"], bySwipe["panels"]);
    EXPECT_EQ(byTyping["messages"], bySwipe["messages"]);
    EXPECT_EQ(byTyping["events"], bySwipe["events"]);
    EXPECT_EQ(JudgingSounds(byTyping["sounds"]), JudgingSounds(bySwipe["sounds"]));
    EXPECT_EQ(t.Pref("CurrentLevel"), s.Pref("CurrentLevel"));
    EXPECT_EQ(t.Pref("CurrentLevel"), "9") << "the level is solved";
    for (const auto& a : bySwipe["board"]["answers"]) EXPECT_TRUE(a["found"].get<bool>()) << a["answer"];
    EXPECT_EQ(bySwipe["board"]["found_words"].size(), answers.size() + 1) << "the bonus word counts once";
    EXPECT_EQ(bySwipe["board"]["errors"], 1) << "yra is not a word of this level";
    EXPECT_NE(std::find(bySwipe["sounds"].begin(), bySwipe["sounds"].end(), "word_invalid"), bySwipe["sounds"].end());
}

TEST(Typing, BackspaceRemovesTheLastLetterAndEscapeIsTheBackKey) {
    GameRun run("typing_keys");
    auto look = run.Run(std::string(kToLevel) + "state -\n", kOptions);
    ASSERT_EQ(look.status, 0) << look.err;
    const std::string wheel = look.states[0]["board"]["wheel"];
    ASSERT_GE(wheel.size(), 3u);
    const std::string three = wheel.substr(0, 3);

    auto r = run.Run(std::string(kToLevel) + "key " + three.substr(0, 1) + "\nkey " + three.substr(1, 1) + "\nkey " +
                         three.substr(2, 1) + "\nstate -\nkey Backspace\nstate -\nkey backspace\nkey BACKSPACE\nstate -\n"
                         "key Enter\nstate -\nkey Escape\nwait 2\nstate -\n",
                     kOptions);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 5u);
    EXPECT_EQ(r.states[0]["board"]["preview"], three);
    EXPECT_EQ(r.states[1]["board"]["preview"], three.substr(0, 2));
    EXPECT_EQ(r.states[1]["sounds"].back(), "letter_deselect_3");
    EXPECT_EQ(r.states[2]["board"]["preview"], "");
    EXPECT_EQ(r.states[3]["board"]["errors"], r.states[2]["board"]["errors"]) << "Enter with nothing typed hands nothing in";
    EXPECT_EQ(r.states[3]["sounds"].back(), "letter_refuse");

    auto back = run.Run(std::string(kToLevel) + "back\nwait 2\nstate -\n", kOptions);
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(r.states[4]["scene"], back.states[0]["scene"]);
    EXPECT_EQ(r.states[4]["panels"], back.states[0]["panels"]);
}

TEST(Typing, TheDailyBoardTakesTypingToo) {
    GameRun run("typing_daily");
    const std::string toBoard = "pref set CurrentLevel string 16\npref set UnlockedLevel string 16\n"
                                "wait 3\nplay daily\nwait 2\nclick DayItem_20261220\nwait 0.5\nclick PlayButton\nwait 3\n";
    auto look = run.Run(toBoard + "state -\n", "--now 2026-12-24T10:00:00Z --seed 7");
    ASSERT_EQ(look.status, 0) << look.err;
    ASSERT_FALSE(look.states[0]["board"].is_null());
    const std::string answer = look.states[0]["board"]["answers"][0]["answer"];
    auto r = run.Run(toBoard + "type " + answer + "\nwait 1\nstate -\n", "--now 2026-12-24T10:00:00Z --seed 7");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto& found = r.states[0]["board"]["found_words"];
    EXPECT_NE(std::find(found.begin(), found.end(), answer), found.end()) << answer;
}

TEST(Typing, BadTypeAndKeyArgumentsAreUsageErrorsNamingTheLine) {
    GameRun run("typing_bad");
    const char* bad[] = {"type ca7", "type", "type a b", "type caé", "key", "key F5", "key ab", "key 1", "key Enter x"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        auto r = run.Run(std::string("# keys\nframes 1\n") + line + "\nstate -\n", "--scene Gallery");
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
        EXPECT_TRUE(r.states.empty());
    }
    // Without a board the keys go nowhere, and that is no failure.
    auto ok = run.Run("type Hello\nkey z\nkey ENTER\nstate -\n", "--scene Gallery");
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.states.size(), 1u);
}

/*
 * Plays the word puzzle through text scripts and checks the state it reports. A test joins script
 * lines into one string, hands it to GameRun::Run and reads back one JSON state for each "state -"
 * line, in script order, so indexes into the states follow the script. Runs made on the same
 * GameRun share a data folder, and several tests rely on that to see what survives a restart.
 * Words not written into a script come from a first look at the board or from the level catalogue.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenario/ScenarioSupport.h"

namespace {

using nlohmann::json;

// Home is reached 2 s after start; the scene switch refuses another for 0.5 s after its load.
constexpr const char* kToHome = "wait 3\n";
// The entrance of a level ends well within this.
constexpr const char* kEnter = "wait 2\n";

bool Has(const json& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The sounds list keeps growing through a run, so a count taken at a later state includes what
// earlier steps played.
int Count(const json& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

std::vector<std::string> Answers(const json& state) {
    std::vector<std::string> out;
    for (const auto& a : state["board"]["answers"]) out.push_back(a["answer"]);
    return out;
}

// The result points into state, so state has to outlive it. For a word the board lacks it is a
// shared null, static so the reference stays valid, and reading a key such as "found" from that
// const null throws and fails the test.
const json& AnswerOf(const json& state, const std::string& answer) {
    for (const auto& a : state["board"]["answers"])
        if (a["answer"] == answer) return a;
    static const json none;
    return none;
}

// The catalogue's record of one main level.
json CatalogueLevel(const std::string& level) {
    json doc = json::parse(GameRun::Read(std::string(WT_SOURCE_DIR) + "/assets/CrossGameLevel/game_data_english.json"));
    for (const auto& country : doc["countryList"])
        for (const auto& scenery : country["sceneryList"])
            for (const auto& l : scenery["levelList"])
                if (l["level"] == level) return l;
    return nullptr;
}

// Answers of a catalogue level with orientation (1 across) and the first letter's row and column.
struct Placed {
    std::string answer;
    bool across = false;
    int row = 0, col = 0;
    // The end is exclusive: a three-letter across word at row 2, column 1 covers columns 1 to 3 of
    // row 2 and not column 4. A down word swaps the roles of row and column.
    [[nodiscard]] bool Covers(int r, int c) const {
        const int n = static_cast<int>(answer.size());
        return across ? (r == row && c >= col && c < col + n) : (c == col && r >= row && r < row + n);
    }
};

// Splits the layout text at each bar into words, and each word at its commas into answer,
// orientation, row and column. For example the item ten,1,0,2 becomes ten, across, starting at row
// 0 and column 2.
std::vector<Placed> Layout(const json& level) {
    std::string text = level["answerLayout"];
    // Drops the part up to and including the second underscore, so a_b_ten,1,0,2 leaves ten,1,0,2.
    // With fewer than two underscores find gives npos, adding 1 wraps to 0 and the whole text is
    // kept.
    text = text.substr(text.find('_', text.find('_') + 1) + 1);
    std::vector<Placed> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, '|');) {
        std::stringstream parts(item);
        std::string answer, orient, row, col;
        std::getline(parts, answer, ',');
        std::getline(parts, orient, ',');
        std::getline(parts, row, ',');
        std::getline(parts, col, ',');
        out.push_back({answer, orient == "1", std::stoi(row), std::stoi(col)});
    }
    return out;
}

std::string SwipeAll(const std::vector<std::string>& words) {
    std::string script;
    for (const auto& w : words) script += "swipe " + w + "\nwait 1\n";
    return script;
}

} // namespace

// The first run only looks at level 1 to learn its answers; the second, on the same data folder,
// enters the still unsolved level and swipes them one by one.
TEST(Play, FirstLevelSolvedOpensTheCompleteScreenAndTheNextLevelCostsALife) {
    GameRun run("play_first");
    auto look = run.Run(std::string(kToHome) + "play cross 1\n" + kEnter + "state -\n");
    ASSERT_EQ(look.status, 0) << look.err;
    ASSERT_EQ(look.states.size(), 1u);
    const json& start = look.states[0];
    EXPECT_EQ(start["scene"], "CrossGame");
    EXPECT_EQ(start["board"]["type"], "cross");
    EXPECT_EQ(start["board"]["state"], "Start");
    const std::vector<std::string> answers = Answers(start);
    ASSERT_FALSE(answers.empty());

    std::string script = std::string(kToHome) + "play cross 1\n" + kEnter;
    for (const auto& w : answers) script += "swipe " + w + "\nwait 1\nstate -\n";
    script += "wait 5\nstate -\npref get CurrentLevel\npref get CrossGameHistory\n"
              "click m_NextBtn\nwait 3\nstate -\npref get UnlockedLevel\n";
    auto r = run.Run(script);
    ASSERT_EQ(r.status, 0) << r.err << "\n(the next button is the complete screen's m_NextBtn)";
    // With n answers, states 0 to n - 1 follow the single swipes, state n is the solved level and
    // state n + 1 is the level opened by the next button.
    ASSERT_EQ(r.states.size(), answers.size() + 2);
    for (size_t i = 0; i < answers.size(); ++i) {
        const json& a = AnswerOf(r.states[i], answers[i]);
        EXPECT_TRUE(a["found"].get<bool>()) << answers[i];
        EXPECT_TRUE(a["shown"].get<bool>()) << answers[i];
    }
    EXPECT_EQ(Count(r.states[answers.size() - 1]["sounds"], "answer_word"), static_cast<int>(answers.size()));
    const json& solved = r.states[answers.size()];
    EXPECT_NE(solved["board"]["state"], "Start") << "the board has left for the complete screen";
    EXPECT_TRUE(Has(solved["sounds"], "level_complete_celebrate"));
    EXPECT_EQ(solved["player"]["current_level"], "2");
    EXPECT_EQ(r.Pref("CurrentLevel"), "2");
    EXPECT_EQ(r.Pref("CrossGameHistory"), "") << "a solved level leaves no record";

    const json& next = r.states.back();
    EXPECT_EQ(next["scene"], "CrossGame");
    EXPECT_EQ(next["board"]["level"], "2");
    EXPECT_EQ(next["board"]["state"], "Start");
    EXPECT_EQ(next["player"]["lives"], solved["player"]["lives"].get<int>() - 1);
    EXPECT_EQ(r.Pref("UnlockedLevel"), "2");
}

// The catalogue is checked before the game is played, so a changed level 8 fails on its own data
// instead of looking like a wrong judgement.
TEST(Play, WrongRepeatedAndBonusWordsAreJudgedAndCounted) {
    // Level 8: answers tune, ten, net (alone); bonus words include nut. Wrong words use the wheel's letters.
    const json level = CatalogueLevel("8");
    ASSERT_FALSE(level.is_null());
    const std::vector<std::string> wrong = {"nte", "ute", "etn", "uen", "teu"};
    // Bars at both ends let the first and last bonus words match too, while a search for |nut|
    // cannot hit the middle of a longer word.
    const std::string extra = "|" + level["extra"].get<std::string>() + "|";
    for (const auto& w : wrong) {
        ASSERT_EQ(extra.find("|" + w + "|"), std::string::npos) << w;
        for (const auto& p : Layout(level)) ASSERT_NE(p.answer, w);
    }
    ASSERT_NE(extra.find("|nut|"), std::string::npos);

    GameRun run("play_judging");
    std::string script = std::string(kToHome) + "play cross 8\n" + kEnter;
    // Stops one short of the end: four wrong words come before the first state and the fifth
    // before the second, so the count is seen to go from 4 to 5.
    for (size_t i = 0; i + 1 < wrong.size(); ++i) script += "swipe " + wrong[i] + "\nwait 0.6\n";
    script += "state -\nswipe " + wrong.back() + "\nwait 0.6\nstate -\n";
    // "ten" is neither the alone answer, nor the longest, nor the last: it gets the short encouragement.
    script += "swipe ten\nwait 1.5\nstate -\n";
    script += "swipe nut\nwait 1\nswipe nut\nwait 1\nstate -\n";
    script += "swipe ten\nwait 1\nstate -\npref get CrossGameHistory\n";
    auto r = run.Run(script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 5u);

    EXPECT_EQ(Count(r.states[0]["sounds"], "word_invalid"), 4);
    EXPECT_EQ(r.states[0]["board"]["errors"], 4);
    EXPECT_EQ(r.states[1]["board"]["errors"], 5);
    EXPECT_EQ(Count(r.states[1]["sounds"], "encourage_show"), 0);

    const json& encouraged = r.states[2];
    EXPECT_TRUE(AnswerOf(encouraged, "ten")["shown"].get<bool>());
    EXPECT_EQ(Count(encouraged["sounds"], "encourage_show"), 1);
    EXPECT_EQ(encouraged["board"]["errors"], 0) << "the short encouragement resets the count";

    const json& bonus = r.states[3];
    EXPECT_EQ(Count(bonus["sounds"], "bonus_word"), 1);
    EXPECT_EQ(Count(bonus["sounds"], "bonus_word_again"), 1);
    EXPECT_TRUE(Has(bonus["messages"], "Bonus word already found"));
    EXPECT_EQ(bonus["board"]["bonus_found"], json::array({"nut"}));

    // A second ten must change nothing, so this state is compared with the one before it; the
    // whole player object covers coins, lives and spins at once.
    const json& again = r.states[4];
    EXPECT_EQ(Count(again["sounds"], "answer_word_again"), 1);
    EXPECT_EQ(Count(again["sounds"], "answer_word"), 1) << "no second find";
    EXPECT_EQ(again["board"]["found_words"], bonus["board"]["found_words"]);
    EXPECT_EQ(again["board"]["errors"], bonus["board"]["errors"]);
    EXPECT_EQ(again["player"], bonus["player"]);
    const json record = json::parse(r.Pref("CrossGameHistory"));
    EXPECT_EQ(record["extraList"], json::array({"nut"}));
}

TEST(Play, ProgressSurvivesAKillAndPaysNoCoinTwice) {
    GameRun run("play_kill");
    // Level 2's alone answer carries a coin on each cell.
    const json level = CatalogueLevel("2");
    const std::string alone = level["aloneAnswer"];
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts. The day-long wait at its end keeps the process alive until the kill.
    std::ofstream(run.path("first.txt")) << "pref set CurrentLevel string 2\n" << kToHome << "play cross 2\n" << kEnter
                                         << "swipe " << alone << "\nwait 3\nstate -\nwait 86400\n";
    // The shell puts the game in the background and echoes its process id. With the game's own
    // output sent elsewhere, the pipe carries just that number and pclose does not wait for the
    // game.
    std::string cmd = std::string(WT_BINARY) + " --headless --data-dir " + run.dataDir() + " --script " +
                      run.path("first.txt") + " >" + run.path("first.out") + " 2>/dev/null & echo $!";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    int pid = 0;
    ASSERT_EQ(fscanf(p, "%d", &pid), 1);
    pclose(p);
    // The state printed after the swipe says the flight and the coins are done; then kill outright.
    json before;
    for (int i = 0; i < 300 && before.is_null(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::string out = GameRun::Read(run.path("first.out"));
        // The file may be caught half written. Text that does not yet end in a closing brace and
        // newline is skipped, and the size check keeps size - 2 from wrapping round to npos on a
        // one-character file.
        if (out.size() > 2 && out.rfind("}\n") == out.size() - 2) before = json::parse(out, nullptr, false);
        // An inner brace can also end the text so far; such a part parses as discarded and is
        // turned back to null so the loop tries again.
        if (before.is_discarded()) before = nullptr;
    }
    ASSERT_FALSE(before.is_null()) << "the first run never printed its state";
    // SIGKILL cannot be caught, so nothing can be saved on the way out and the next run sees just
    // what was already stored.
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(AnswerOf(before, alone)["found"].get<bool>());
    const int coins = before["player"]["coins"];

    // Two states three seconds apart: the first shows the restored board, the second would reveal
    // a coin paid late.
    auto r = run.Run(std::string(kToHome) + "play cross 2\n" + kEnter + "state -\nwait 3\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    const json& after = r.states[0];
    EXPECT_EQ(after["board"]["level"], "2");
    EXPECT_TRUE(AnswerOf(after, alone)["found"].get<bool>());
    EXPECT_TRUE(AnswerOf(after, alone)["shown"].get<bool>());
    EXPECT_EQ(after["board"]["wheel"], before["board"]["wheel"]);
    EXPECT_EQ(after["board"]["found_words"], json::array({alone}));
    EXPECT_EQ(r.states[1]["player"]["coins"], coins) << "the restored alone answer pays nothing again";
}

// Level 2 lies below the stored current level 5, which makes this a replay. The states are the
// entry, the first find, the complete screen and the level after it.
TEST(Play, AReplayStoresNothingAndKeepsTheCurrentLevel) {
    GameRun run("play_replay");
    const json level = CatalogueLevel("2");
    std::vector<std::string> answers;
    for (const auto& p : Layout(level)) answers.push_back(p.answer);
    std::string script = "pref set CurrentLevel string 5\n" + std::string(kToHome) + "play cross 2\n" + kEnter +
                         "state -\nswipe " + answers[0] + "\nwait 1\npref get CrossGameHistory\nstate -\n";
    for (size_t i = 1; i < answers.size(); ++i) script += "swipe " + answers[i] + "\nwait 1\n";
    script += "wait 5\nstate -\npref get CurrentLevel\nclick m_NextBtn\nwait 3\nstate -\n";
    auto r = run.Run(script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 4u);
    EXPECT_EQ(r.Pref("CrossGameHistory"), "");
    EXPECT_TRUE(AnswerOf(r.states[1], answers[0])["found"].get<bool>());
    EXPECT_EQ(r.states[1]["player"]["coins"], r.states[0]["player"]["coins"]) << "a replay pays no coins";
    EXPECT_EQ(r.Pref("CurrentLevel"), "5");
    EXPECT_EQ(r.states[2]["player"]["current_level"], "5");
    EXPECT_EQ(r.states[3]["board"]["level"], "3") << "the next level of a replay is shown, again as a replay";
    EXPECT_EQ(r.states[3]["player"]["current_level"], "5");
}

TEST(Play, LevelSevenGetsASpecialCellAndRevealingItAddsASpin) {
    GameRun run("play_special");
    auto first = run.Run(std::string(kToHome) + "play cross 7\n" + kEnter + "state -\npref get CrossGameHistory\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const json record = json::parse(first.Pref("CrossGameHistory"), nullptr, false);
    ASSERT_TRUE(record.is_object()) << first.Pref("CrossGameHistory");
    ASSERT_TRUE(record.contains("specialCell"));
    const std::string cell = record["specialCell"];
    // The cell is stored as row,column, so 2,3 gives row 2 and column 3.
    const int row = std::stoi(cell.substr(0, cell.find(','))), col = std::stoi(cell.substr(cell.find(',') + 1));
    const int spins = first.states[0]["player"]["spins"];

    // Entering again shows the stored cell; the word over it collects it.
    std::string cover;
    for (const auto& p : Layout(CatalogueLevel("7")))
        if (p.Covers(row, col)) cover = p.answer;
    ASSERT_FALSE(cover.empty());
    // The preference is read before the swipe, so it shows the record as entering the level again
    // left it.
    auto r = run.Run(std::string(kToHome) + "play cross 7\n" + kEnter + "pref get CrossGameHistory\nswipe " + cover +
                     "\nwait 0.6\nstate -\nwait 2\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_NE(r.out.find("\"specialCell\":\"" + cell + "\""), std::string::npos) << "the stored cell is kept";
    EXPECT_EQ(r.states[1]["player"]["spins"], spins + 1);
}

TEST(Play, LevelsWithoutTheRuleGetNoSpecialCell) {
    GameRun run("play_nospecial");
    for (const char* level : {"8", "50", "53"}) {
        auto r = run.Run(std::string(kToHome) + "play cross " + level + "\n" + kEnter + "pref get CrossGameHistory\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.Pref("CrossGameHistory").find("specialCell"), std::string::npos) << level;
    }
}

// The message must be absent after four taps and present after the fifth, which pins the threshold
// on both sides.
TEST(Play, FiveTapsOnTheWheelAskForASwipe) {
    GameRun run("play_taps");
    // Without the tutorial's mask and lowered wheel: the taps are about the wheel itself.
    std::string script = "pref set CommonMode_IsFirstSlideWordGuide string 0\n" + std::string(kToHome) +
                         "play cross 1\n" + kEnter;
    // The top letter of level 1's wheel.
    for (int i = 0; i < 4; ++i) script += "tap 540 1226\nwait 0.4\n";
    script += "state -\ntap 540 1226\nwait 0.4\nstate -\n";
    auto r = run.Run(script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_FALSE(Has(r.states[0]["messages"], "Swipe the letters"));
    EXPECT_TRUE(Has(r.states[1]["messages"], "Swipe the letters"));
}

// Solving level 1 costs nothing; the life goes when the next button opens level 2, so the count is
// read on each side of that click.
TEST(Play, SpendingTheTenthLifeStartsTheCountdown) {
    GameRun run("play_life_spend");
    std::string script = "pref set PlayerLifeNum int 10\n" + std::string(kToHome) + "play cross 1\n" + kEnter +
                         SwipeAll({"cat", "act"}) + "wait 5\nstate -\nclick m_NextBtn\nwait 0.5\nstate -\n"
                         "pref get LastExitGameLifeGrowRemain\n";
    auto r = run.Run(script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_EQ(r.states[0]["player"]["lives"], 10);
    EXPECT_EQ(r.states[1]["player"]["lives"], 9);
    EXPECT_EQ(r.Pref("LastExitGameLifeGrowRemain"), "300") << "05:00 to the next life";
}

// The 880 s hold two whole periods of 300 s with 280 s over. Together with the life due after 120
// s that makes three, so 6 becomes 9, and 300 - 280 leaves 20 s.
TEST(Play, TimeAwayCreditsLivesAndKeepsTheRemainder) {
    GameRun run("play_life_away");
    // 120 s left and 6 lives; 1000 s away: 880 s past the first life gives 3 lives and 300 - 880 mod 300 = 20 s.
    std::string script = "pref set PlayerLifeNum int 6\n"
                         "pref set LastExitGameTime string 2026-12-22 10:00:00.0000000\n"
                         "pref set LastExitGameLifeGrowRemain int 120\n"
                         "wait 0.5\nbackground\nclock +1000\nforeground\nstate -\npref get LastExitGameLifeGrowRemain\n";
    // The clock starts at the stored exit time, so starting up credits no time away and the 1000 s
    // in the background are what counts.
    auto r = run.Run(script, "--now 2026-12-22T10:00:00Z");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["player"]["lives"], 9);
    EXPECT_EQ(r.Pref("LastExitGameLifeGrowRemain"), "20") << "00:20 to the next life";
}

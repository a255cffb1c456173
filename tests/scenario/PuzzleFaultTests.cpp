/*
 * Drives the game through awkward moments: levels past the catalogue's end, a back press while a
 * level completes, a first hint, coins on crossing words and a kill after each storage commit.
 * Where a test needs a level's words, a probe run learns them from the state and the script that
 * is judged is built from them. A second Run on one object carries on from the progress stored in
 * its data folder. The commit test starts the binary itself, since it sets an environment variable
 * and reads the error output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <regex>
#include <tuple>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/scenario/ScenarioSupport.h"

// The catalogue is regenerated from time to time: every level's words are read from the running game's state
// dump, never written into these scripts.

namespace {

/// A run whose levels are not interrupted by interstitials (these scenarios play levels far past 30).
class QuietRun : public GameRun {
public:
    // NoAds is called in the constructor, so it comes before the first script of the run.
    explicit QuietRun(const std::string& name) : GameRun(name) { NoAds(); }
};

using nlohmann::json;

constexpr const char* kToHome = "wait 3\n";
constexpr const char* kEnter = "wait 3\n";

// Goes first in a script, so both level preferences are in place before Home is reached and the
// level is entered.
std::string AtLevel(const std::string& level) {
    return "pref set CurrentLevel string " + level + "\npref set UnlockedLevel string " + level + "\n";
}

std::vector<std::string> Answers(const json& state) {
    std::vector<std::string> out;
    for (const auto& a : state["board"]["answers"]) out.push_back(a["answer"]);
    return out;
}

// Points into state, so it is valid only while state lives and keeps its value. It is null for a
// level without an alone answer.
const json* AloneAnswer(const json& state) {
    for (const auto& a : state["board"]["answers"])
        if (a["alone"].get<bool>()) return &a;
    return nullptr;
}

std::string Sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

// Counts per answer, so an uncovered cell where two words cross adds 2 and one that belongs to a
// single word adds 1.
int Revealed(const json& state) {
    int n = 0;
    for (const auto& a : state["board"]["answers"]) n += static_cast<int>(a["revealed"].size());
    return n;
}

bool HasText(const json& state, const std::string& part) {
    for (const auto& t : state["texts"])
        if (t["text"].get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

std::string Swipes(const std::vector<std::string>& words) {
    std::string s;
    for (const auto& w : words) s += "swipe " + w + "\nwait 1\n";
    return s;
}

// The board of `level` as it enters, played from a data folder of its own.
json LevelState(const std::string& name, const std::string& level) {
    QuietRun run(name);
    auto r = run.Run(AtLevel(level) + kToHome + "play cross " + level + "\n" + kEnter + "state -\n");
    // A failed run gives a JSON null, so callers assert on is_null before they use the board.
    if (r.status != 0 || r.states.size() != 1) return nullptr;
    return r.states[0];
}

} // namespace

TEST(PuzzleFaults, PastTheCatalogueTheFinalPuzzlePlaysWithAWorkingBackButton) {
    // Whatever the catalogue's size, a far-off level shows its final puzzle.
    QuietRun probe("fault_final_probe");
    auto p = probe.Run(AtLevel("999999") + kToHome + "click LevelBtn\n" + kEnter + "state -\n");
    ASSERT_EQ(p.status, 0) << p.err;
    ASSERT_EQ(p.states.size(), 1u);
    const json& final = p.states[0];
    ASSERT_EQ(final["scene"], "CrossGame");
    ASSERT_EQ(final["board"]["state"], "Start");
    const std::string last = final["board"]["level"];
    const int lastNumber = std::stoi(last);
    ASSERT_GT(lastNumber, 1);
    // Sorted, so that later entries are compared by their letters alone, whatever order these have
    // round the wheel.
    const std::string letters = Sorted(final["board"]["wheel"]);
    ASSERT_FALSE(letters.empty());
    const std::vector<std::string> answers = Answers(final);
    const std::string beyond = std::to_string(lastNumber + 1);

    auto expectFinalPuzzle = [&](const json& s, const std::string& what) {
        EXPECT_EQ(s["scene"], "CrossGame") << what;
        EXPECT_EQ(s["board"]["level"], last) << what;
        EXPECT_EQ(s["board"]["state"], "Start") << what;
        EXPECT_EQ(Sorted(s["board"]["wheel"]), letters) << what;
    };

    // Finishing the last level stores the id past it; NEXT and the level button then play the final puzzle. The
    // last level closes its scenery, so the reward box plays before NEXT shows.
    QuietRun run("fault_final");
    // One run goes through the end of the catalogue: solve the last level, press NEXT, then go
    // back, with a state after each step.
    auto r = run.Run(AtLevel(last) + kToHome + "click LevelBtn\n" + kEnter + Swipes(answers) +
                     "wait 12\nstate -\nclick m_NextBtn\nwait 4\nstate -\nclick m_BackBtn\nwait 2\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 3u);
    EXPECT_EQ(r.states[0]["player"]["current_level"], beyond);
    bool namesFinal = false;
    for (const auto& t : r.states[0]["texts"])
        namesFinal = namesFinal || (t["name"] == "m_NextBtnText" && t["text"] == "LEVEL " + last);
    EXPECT_TRUE(namesFinal) << "NEXT names the level it plays";
    expectFinalPuzzle(r.states[1], "after NEXT");
    EXPECT_EQ(r.states[2]["scene"], "Home") << "the back button leaves";
    // The same data folder is used again, so this start finds the stored level already past the
    // end.
    auto again = run.Run(std::string(kToHome) + "click LevelBtn\n" + kEnter + "state -\nclick m_BackBtn\nwait 2\nstate -\n");
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(again.states.size(), 2u);
    expectFinalPuzzle(again.states[0], "level button after the end");
    EXPECT_EQ(again.states[0]["player"]["current_level"], beyond) << "a replay of the final puzzle moves nothing on";
    EXPECT_EQ(again.states[1]["scene"], "Home");

    // A stored level past the end, below 1 or not a number.
    for (const std::string& stored : {beyond, std::string("-5"), std::string("abc")}) {
        // Hashing the stored value gives a folder name that ends in digits, whatever characters
        // the value has.
        QuietRun odd("fault_final_" + std::to_string(std::hash<std::string>{}(stored) % 1000));
        auto o = odd.Run(AtLevel(stored) + kToHome + "click LevelBtn\n" + kEnter + "state -\nclick m_BackBtn\nwait 2\nstate -\n");
        ASSERT_EQ(o.status, 0) << stored << "\n" << o.err;
        ASSERT_EQ(o.states.size(), 2u) << stored;
        expectFinalPuzzle(o.states[0], "stored " + stored);
        EXPECT_EQ(o.states[1]["scene"], "Home") << stored;
    }
}

TEST(PuzzleFaults, BackDuringTheCompletionLeavesAWorkingBackButtonOnTheNextLevel) {
    const json level = LevelState("fault_complete_probe", "2");
    ASSERT_FALSE(level.is_null());
    const std::vector<std::string> answers = Answers(level);
    ASSERT_FALSE(answers.empty());
    std::string solve;
    // The last answer is swiped without a wait after it, so the delay of each case below is
    // measured from that swipe.
    for (size_t i = 0; i + 1 < answers.size(); ++i) solve += "swipe " + answers[i] + "\nwait 1\n";
    solve += "swipe " + answers.back() + "\n";

    // The back command and the on-screen button are each tried at two moments while the completion
    // plays, since the effect could depend on when the press lands.
    const std::pair<const char*, const char*> presses[] = {
        {"back", "1.4"}, {"back", "1.6"}, {"click m_BackBtn", "1.5"}, {"click m_BackBtn", "1.7"}};
    for (const auto& [press, after] : presses) {
        SCOPED_TRACE(std::string(press) + " " + after + " s after the last answer");
        QuietRun run("fault_complete");
        // After the press come four checks: the level is still open, NEXT starts level 3, the coin
        // shop opens, and, once back has closed the shop, the button goes Home.
        auto r = run.Run(AtLevel("2") + kToHome + "play cross 2\n" + kEnter + solve + "wait " + after + "\n" + press +
                         "\nwait 6\nstate -\nclick m_NextBtn\nwait 4\nstate -\nclick MoneyButton\nwait 1\nstate -\n"
                         "back\nwait 1\nclick m_BackBtn\nwait 2\nstate -\n");
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.states.size(), 4u);
        EXPECT_EQ(r.states[0]["scene"], "CrossGame") << "the press did not leave the level";
        EXPECT_EQ(r.states[0]["player"]["current_level"], "3");
        EXPECT_EQ(r.states[1]["board"]["level"], "3");
        EXPECT_EQ(r.states[1]["board"]["state"], "Start");
        ASSERT_FALSE(r.states[2]["panels"].empty()) << "the coin shop answers";
        EXPECT_EQ(r.states[2]["panels"][0], "Prefabs/FreeCoinsPanel");
        EXPECT_EQ(r.states[3]["scene"], "Home") << "the back button answers";
    }
}

TEST(PuzzleFaults, TheFirstTapOfTheFirstChosenCellHintRevealsThatCellAndCosts200) {
    QuietRun run("fault_custom_first");
    auto r = run.Run(AtLevel("2") + kToHome + "play cross 2\n" + kEnter +
                     "state -\nclick m_CustomHintBtn\nwait 1\nclick LetterCell\nwait 2\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    const json& start = r.states[0];
    const json& after = r.states[1];
    ASSERT_EQ(start["player"]["coins"], 200);
    const int revealed = Revealed(after) - Revealed(start);
    EXPECT_TRUE(revealed == 1 || revealed == 2) << "one cell, counted in both words on a crossing: " << revealed;
    // A letter of the alone answer pays its coin as it is revealed.
    const json* alone = AloneAnswer(after);
    // The test does not fix which cell is clicked, so the expected coin is taken from the result:
    // 1 when the cell lies in the alone answer, leaving a balance of 1, and 0 otherwise.
    const int aloneCoins = alone ? static_cast<int>((*alone)["revealed"].size()) : 0;
    EXPECT_EQ(after["player"]["coins"], 200 - 200 + aloneCoins);
    EXPECT_EQ(after["player"]["hints"]["custom"], 0);
}

TEST(PuzzleFaults, TheAloneAnswerPaysAllItsCoinsWhicheverOrderItsWordsAreFound) {
    // Level 7 has the case ("bar" crosses the alone answer "bra"); any level whose alone answer crosses
    // another answer does, so the first such one from 7 on is taken.
    json level;
    const json* alone = nullptr;
    std::vector<std::string> crossers;
    for (int n : {7, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}) {
        level = LevelState("fault_alone_probe", std::to_string(n));
        ASSERT_FALSE(level.is_null());
        // The pointer looks into level, which each round replaces, so it is fetched again here;
        // once a crossing is found the loop breaks without touching level.
        alone = AloneAnswer(level);
        if (!alone) continue;
        std::set<std::pair<int, int>> cells;
        for (const auto& c : (*alone)["cells"]) cells.insert({c[0].get<int>(), c[1].get<int>()});
        crossers.clear();
        for (const auto& a : level["board"]["answers"]) {
            if (a["alone"].get<bool>()) continue;
            for (const auto& c : a["cells"])
                if (cells.count({c[0].get<int>(), c[1].get<int>()})) {
                    crossers.push_back(a["answer"]);
                    break;
                }
        }
        if (!crossers.empty()) break;
    }
    ASSERT_NE(alone, nullptr);
    ASSERT_FALSE(crossers.empty()) << "no early level's alone answer crosses another answer";
    const std::string levelId = level["board"]["level"];
    const std::string aloneWord = (*alone)["answer"];
    // One coin per letter: bra is worth 3, whichever words uncover its cells.
    const int coins = static_cast<int>(aloneWord.size());
    SCOPED_TRACE("level " + levelId + ", alone answer " + aloneWord);

    // Two orders for the same words: with bar and bra, one swipes bar then bra and the other bra
    // then bar. In the first, a crossing letter is uncovered before the alone answer is found.
    std::vector<std::string> crossersFirst = crossers, aloneFirst = {aloneWord};
    crossersFirst.push_back(aloneWord);
    aloneFirst.insert(aloneFirst.end(), crossers.begin(), crossers.end());
    for (const auto& order : {crossersFirst, aloneFirst}) {
        SCOPED_TRACE("first " + order.front());
        QuietRun run("fault_alone");
        std::string script = AtLevel(levelId) + kToHome + "play cross " + levelId + "\n" + kEnter + "state -\n";
        for (const auto& w : order) script += "swipe " + w + "\nwait 1.2\nstate -\n";
        auto r = run.Run(script);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.states.size(), order.size() + 1);
        const int start = r.states[0]["player"]["coins"];
        EXPECT_EQ(r.states[0]["board"]["coins_on_grid"], coins) << "every letter carries a coin";
        const json& last = r.states.back();
        EXPECT_EQ(last["player"]["coins"], start + coins);
        EXPECT_EQ(last["board"]["coins_on_grid"], 0) << "no coin is left behind";
    }
}

TEST(PuzzleFaults, TheTutorialsBackButtonGoesHome) {
    QuietRun run("fault_tutorial_back");
    // No level preference is set, so the level button leads to level 1 and its tutorial.
    auto r = run.Run(std::string(kToHome) + "click LevelBtn\n" + kEnter + "state -\nclick m_BackBtn\nwait 2\nstate -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_EQ(r.states[0]["board"]["level"], "1");
    EXPECT_TRUE(HasText(r.states[0], "Swipe the word")) << "the tutorial is on screen";
    EXPECT_EQ(r.states[1]["scene"], "Home");
}

// Learns how many storage commits the level takes, then plays it once for each commit with a kill
// after it, finishes in a new run and expects the same coins as an undisturbed game.
TEST(PuzzleFaults, AKillAfterAnyCommitOfALevelWithCrossedAloneCoinsPaysEveryCoinOnce) {
    // The first level from 7 on whose alone answer crosses another answer (level 7 today: "bar" over "bra").
    std::string levelId;
    std::vector<std::string> order;
    for (int n : {7, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12}) {
        const json level = LevelState("fault_crash_probe", std::to_string(n));
        ASSERT_FALSE(level.is_null());
        const json* alone = AloneAnswer(level);
        if (!alone) continue;
        std::set<std::pair<int, int>> cells;
        for (const auto& c : (*alone)["cells"]) cells.insert({c[0].get<int>(), c[1].get<int>()});
        std::vector<std::string> crossers, rest;
        for (const auto& a : level["board"]["answers"]) {
            if (a["alone"].get<bool>()) continue;
            bool crosses = false;
            for (const auto& c : a["cells"]) crosses = crosses || cells.count({c[0].get<int>(), c[1].get<int>()}) > 0;
            (crosses ? crossers : rest).push_back(a["answer"]);
        }
        if (crossers.empty()) continue;
        levelId = level["board"]["level"];
        // Crossing words go first so their shared letters are uncovered before the alone answer is
        // found; the rest come last and complete the level. If bar crosses bra and tin does not,
        // the order is bar, bra, tin.
        order = crossers;
        order.push_back((*alone)["answer"]);
        order.insert(order.end(), rest.begin(), rest.end());
        break;
    }
    ASSERT_FALSE(levelId.empty());
    SCOPED_TRACE("level " + levelId);
    // The same script finishes a killed run: found words are repeats, a solved level a replay paying nothing.
    const std::string script = std::string(kToHome) + "play cross " + levelId + "\n" + kEnter + Swipes(order) +
                               "wait 12\nstate -\nquit\n";
    auto runOn = [&](const GameRun& run, const std::string& env) {
        const std::string file = run.path("crash_script.txt");
        std::ofstream(file) << script;
        const std::string cmd = env + " " + WT_BINARY + " --headless --data-dir " + run.dataDir() + " --script " + file +
                                " >" + run.path("o.txt") + " 2>" + run.path("e.txt");
        const int raw = std::system(cmd.c_str());
        const std::string out = GameRun::Read(run.path("o.txt"));
        // The dump is the last object that starts on a line of its own.
        auto at = out.rfind("\n{\n");
        // Adding 1 steps over the newline to the brace. A dump at the very start has no newline
        // before it and is found by the second test; with neither, the state stays null.
        at = at != std::string::npos ? at + 1 : (out.rfind("{\n", 0) == 0 ? 0 : std::string::npos);
        json state = at == std::string::npos ? json() : json::parse(out.substr(at), nullptr, false);
        // A normal exit gives its code and a signal gives 128 plus its number, so an abort with
        // signal 6 reads 134, the same value a shell reports.
        return std::make_tuple(WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), state, GameRun::Read(run.path("e.txt")));
    };
    // Stores the level in a run of its own, which keeps that write out of the run whose commits
    // are counted.
    auto prepare = [&](const GameRun& run) { return run.Run(AtLevel(levelId) + "quit\n").status; };

    QuietRun clean("fault_crash_clean");
    ASSERT_EQ(prepare(clean), 0);
    const auto [status, reference, err] = runOn(clean, "WT_ABORT_AFTER_COMMIT=");
    ASSERT_EQ(status, 0) << err;
    ASSERT_TRUE(reference.is_object());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(err, m, std::regex("storage commits: (\\d+)"))) << err;
    const long commits = std::stol(m[1]);
    const int coins = reference["player"]["coins"];
    const std::string next = reference["player"]["current_level"];
    ASSERT_EQ(next, std::to_string(std::stoi(levelId) + 1));

    // Declared after the values the trials refer to. A future from std::async waits for its task
    // when destroyed, so an early exit still ends the trials before those values go.
    std::vector<std::future<std::pair<int, std::string>>> trials;
    for (long n = 1; n <= commits; ++n)
        trials.push_back(std::async(std::launch::async, [&, n] {
            // n is captured by copy because the loop goes on changing it while trials run, and it
            // gives each trial a folder of its own.
            QuietRun run("fault_crash_" + std::to_string(n));
            if (prepare(run) != 0) return std::make_pair(-1, std::string("set-up failed"));
            // The result is ignored, as this run is meant to be cut short; the one after it picks
            // up the same folder and finishes the level.
            runOn(run, "WT_ABORT_AFTER_COMMIT=" + std::to_string(n));
            const auto [s, state, e] = runOn(run, "WT_ABORT_AFTER_COMMIT=");
            // Negative numbers mark a failed trial, so they do not pass for a coin total, and the
            // string carries the reason: -1 for a run that broke down, -2 for a wrong next level.
            if (s != 0 || !state.is_object()) return std::make_pair(-1, e);
            if (state["player"]["current_level"] != next) return std::make_pair(-2, std::string(state["player"]["current_level"]));
            return std::make_pair(state["player"]["coins"].get<int>(), std::string());
        }));
    // Results are checked here on the test's own thread and with EXPECT, so one bad commit does
    // not hide the others. Commit n is held at index n - 1.
    for (long n = 1; n <= commits; ++n) {
        const auto [got, why] = trials[static_cast<size_t>(n - 1)].get();
        EXPECT_EQ(got, coins) << "killed after commit " << n << " of " << commits << ": " << why;
    }
}

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Pictures for looking at, not assertions: the real game, played by script, on the later sceneries where the
// scenery art is busiest. Each level shows a grid with some words found, the encouragement banner just after a
// long word lands, and a long toast.
class LayeringShots : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("WT_SCREENSHOT_DIR");
        ASSERT_TRUE(dir && *dir) << "run through ./dev shots DIR (WT_SCREENSHOT_DIR)";
        m_dir = dir;
        m_work = std::filesystem::temp_directory_path() / ("wt_layering_shots_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_work);
        std::filesystem::create_directories(m_work / "data");
        // Offline: no embedded server, so every run repeats frame for frame.
        std::ofstream(m_work / "data" / "settings.json") << R"({"server":{"mode":"off"}})";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_work, ec);
    }
    /// Plays `level` as the player's current level: `script` follows the scene's entrance.
    void Play(const std::string& level, const std::string& script, int lives = 30) {
        const std::string file = (m_work / "script.txt").string();
        std::ofstream(file) << "pref set CurrentLevel string " << level << "\npref set UnlockedLevel string " << level
                            << "\npref set PlayerLifeNum int " << lives << "\nwait 3\nplay cross " << level
                            << "\nwait 3\n"
                            << script;
        const std::string cmd = std::string(WT_BINARY) + " --headless --now 2026-12-24T10:00:00Z --data-dir " +
                                (m_work / "data").string() + " --script " + file + " >" + (m_work / "out.txt").string() +
                                " 2>&1";
        const int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "level " << level << ", see " << cmd;
    }
    [[nodiscard]] std::string Shot(const std::string& name) const { return "screenshot " + m_dir + "/" + name + ".png\n"; }

    std::string m_dir;
    std::filesystem::path m_work;
};

struct BusyLevel {
    const char* level;
    std::vector<const char*> words;  // the last is a long one, which brings the banner
};

TEST_F(LayeringShots, LaterSceneriesMidLevelWithBannerAndToast) {
    const BusyLevel levels[] = {
        {"400", {"mat", "nut", "tan", "autumn"}},           // desert
        {"1000", {"store", "stop", "poet", "protest"}},     // desert, a 9 x 8 grid
        {"2500", {"version", "son", "senior", "revision"}}, // sunset
        {"3000", {"most", "item", "merit", "moisture"}},    // city, the largest grid
    };
    for (const BusyLevel& l : levels) {
        std::string script;
        for (const char* w : l.words) script += std::string("swipe ") + w + "\nwait 0.9\n";
        const std::string name = std::string("layering_") + l.level;
        script += Shot(name + "_banner") + "wait 3\n" + Shot(name + "_mid");
        // The watch-ad button answers with the long "not ready" toast while no video exists.
        script += "click m_WatchADBtn\nwait 0.4\n" + Shot(name + "_toast");
        Play(l.level, script);
    }
}

TEST_F(LayeringShots, CompleteScreenAndTheRefillDialogOverIt) {
    std::string script;
    for (const char* w : {"mat", "man", "nut", "tan", "aunt", "autumn", "ant", "tuna"})
        script += std::string("swipe ") + w + "\nwait 0.5\n";
    script += "wait 10\n" + Shot("layering_complete_ready");
    script += "click LifeNumButton/m_Btn\nwait 1\n" + Shot("layering_complete_more_lives");
    // The toast of a missing video over the dialog, then bought hearts flying to the header.
    script += "click m_WatchVideoBtn\nwait 0.4\n" + Shot("layering_complete_toast_over_dialog");
    script += "click m_UseCoinsBtn\nwait 0.3\n" + Shot("layering_complete_hearts_flying");
    Play("400", script);
}

} // namespace

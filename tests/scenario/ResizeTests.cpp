#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/scenario/ScenarioSupport.h"

namespace {
constexpr const char* kTutorialSeen = "pref set CommonMode_IsFirstSlideWordGuide string 0\n";

bool HasPanel(const nlohmann::json& state, const std::string& path) {
    for (auto& p : state["panels"])
        if (p == path) return true;
    return false;
}

// Every visible text and reachable button of the dump lies on the screen (half a pixel of rounding allowed).
void ExpectAllOnScreen(const nlohmann::json& state, const std::string& where) {
    const double w = state["screen"]["width"], h = state["screen"]["height"];
    auto inside = [&](const nlohmann::json& item) {
        const auto& r = item["rect"];
        if (!r.is_array()) return true;  // an empty label has no extent
        const double x = r[0], y = r[1], rw = r[2], rh = r[3];
        return x >= -0.5 && y >= -0.5 && x + rw <= w + 0.5 && y + rh <= h + 0.5;
    };
    EXPECT_FALSE(state["texts"].empty()) << where;
    EXPECT_FALSE(state["buttons"].empty()) << where;
    for (const auto& t : state["texts"]) EXPECT_TRUE(inside(t)) << where << ": " << t;
    for (const auto& b : state["buttons"]) EXPECT_TRUE(inside(b)) << where << ": " << b;
}

const nlohmann::json* FindButton(const nlohmann::json& state, const std::string& name) {
    for (const auto& b : state["buttons"])
        if (b["name"] == name) return &b;
    return nullptr;
}

// The script's tap coordinates (reference units, the 1080 x 1920 area centred on the screen) of a pixel.
std::string TapAt(const nlohmann::json& state, double px, double py) {
    const double w = state["screen"]["width"], h = state["screen"]["height"];
    const double scale = std::min(w / 1080.0, h / 1920.0);
    const double x = px / scale - w / scale / 2 + 540, y = py / scale - h / scale / 2 + 960;
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
}  // namespace

// Landscape desktops and portrait phones show the home screen, a dialog and a level without cutting anything off,
// whether the game starts at that size or the screen changes to it while running.
TEST(Resize, HomeDialogAndLevelStayOnScreen) {
    const std::string screens = "wait 3\nstate -\nclick SettingBtn\nwait 1\nstate -\nback\nwait 1\n"
                                "play cross 3\nwait 3\nstate -\n";
    struct Case {
        const char* size;
        const char* options;
        std::string prelude;
    };
    for (const Case& c : {Case{"1920x1080", "--size 1920x1080", ""}, Case{"720x1280", "--size 720x1280", ""},
                          Case{"720x1600", "--size 720x1600", ""},
                          Case{"1920x1080 live", "", "wait 1\nresize 1920 1080\n"},
                          Case{"720x1280 live", "--size 1920x1080", "wait 1\nresize 720 1280\n"}}) {
        GameRun run("resize_fit");
        run.Offline();
        auto r = run.Run(std::string(kTutorialSeen) + c.prelude + screens, c.options);
        ASSERT_EQ(r.status, 0) << c.size << ": " << r.err;
        ASSERT_EQ(r.states.size(), 3u) << c.size;
        const std::string size = c.size;
        const int w = std::stoi(size.substr(0, size.find('x'))), h = std::stoi(size.substr(size.find('x') + 1));
        EXPECT_EQ(r.states[0]["screen"]["width"], w) << c.size;
        EXPECT_EQ(r.states[0]["screen"]["height"], h) << c.size;
        EXPECT_TRUE(HasPanel(r.states[1], "Prefabs/SettingPanel")) << c.size;
        EXPECT_EQ(r.states[2]["board"]["level"], "3") << c.size;
        ExpectAllOnScreen(r.states[0], size + " home");
        ExpectAllOnScreen(r.states[1], size + " settings");
        ExpectAllOnScreen(r.states[2], size + " level");
    }
}

// After a live resize a tap at a button's new place on screen presses that button, also where the wider screen
// puts it outside the 1080 x 1920 reference area.
TEST(Resize, TapsFindButtonsWhereTheResizedScreenShowsThem) {
    GameRun run("resize_tap");
    run.Offline();
    const std::string prelude = "wait 3\nresize 1920 1080\n";
    auto look = run.Run(prelude + "state -\n");
    ASSERT_EQ(look.status, 0) << look.err;
    ASSERT_EQ(look.states.size(), 1u);
    const nlohmann::json* settings = FindButton(look.states[0], "SettingBtn");
    ASSERT_NE(settings, nullptr) << look.states[0]["buttons"];
    const auto& rect = (*settings)["rect"];
    const double cx = rect[0].get<double>() + rect[2].get<double>() / 2, cy = rect[1].get<double>() + rect[3].get<double>() / 2;
    EXPECT_LT(cx, 1920.0 / 2 - 540 * 1080.0 / 1920) << "the button sits left of the centred reference area";

    auto tapped = run.Run(prelude + TapAt(look.states[0], cx, cy) + "wait 1\nstate -\n");
    ASSERT_EQ(tapped.status, 0) << tapped.err;
    ASSERT_EQ(tapped.states.size(), 1u);
    EXPECT_TRUE(HasPanel(tapped.states[0], "Prefabs/SettingPanel")) << tapped.states[0]["panels"];

    // The same tap before the resize lands nowhere near it.
    auto before = run.Run("wait 3\n" + TapAt(look.states[0], cx, cy) + "wait 1\nstate -\n");
    ASSERT_EQ(before.status, 0) << before.err;
    EXPECT_FALSE(HasPanel(before.states.at(0), "Prefabs/SettingPanel"));
}

TEST(Resize, BadSizesAreUsageErrors) {
    GameRun run("resize_usage");
    for (const char* script : {"resize 10 10\n", "resize 800\n", "resize 800 x\n", "resize 800.5 600\n", "resize 9000 600\n"}) {
        auto r = run.Run(script, "--scene Gallery");
        EXPECT_EQ(r.status, 2) << script;
        EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
    }
    for (const char* size : {"--size 800x600junk", "--size 10x10", "--size 800*600"})
        EXPECT_EQ(run.Run("wait 1\n", size).status, 2) << size;
}

// The wheel follows the screen: a word swiped after the screen turned tall and narrow mid-level is found.
TEST(Resize, SwipeAfterAResizeMidLevelFindsTheWord) {
    GameRun run("resize_swipe");
    run.Offline();
    auto r = run.Run(std::string(kTutorialSeen) + "wait 3\nplay cross 3\nwait 3\nresize 720 1600\nswipe BAN\nwait 2\nstate -\n",
                     "--now 2026-12-24T10:00:00Z");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["board"]["found_words"], nlohmann::json::array({"ban"})) << r.states[0]["board"];
}

/*
 * Plays one hand-written level on the board and writes four pictures of it: after a first found
 * word, during a drag, shortly after the release and once the board has settled. The first word
 * goes in through BoardQuery, the second through queued pointer events, so that the drag can be
 * pictured before it ends. Each step builds on the state the one before it left, and a failed
 * check ends the test.
 */
#include "tests/game/puzzle/PuzzleTestSupport.h"

#include <cstdlib>

#include "core/UiBuild.h"
#include "puzzle/BoardQuery.h"
#include "puzzle/Pan.h"

using namespace puzzletest;

// Screenshots of a board for looking at: written only when WT_PUZZLE_SHOTS names a folder.
TEST_F(PuzzleTest, BoardScreenshots) {
    const char* dir = std::getenv("WT_SCREENSHOT_DIR");
    ASSERT_TRUE(dir && *dir) << "run through ./dev shots DIR (WT_SCREENSHOT_DIR)";
    eng::GameObject* canvas = board->gameObject().parent();
    auto* bg = UiBuild::Fill("Background", canvas)->AddComponent<eng::Image>();
    bg->SetSpritePath("bg/bg_meadow");
    bg->raycastTarget = false;
    bg->gameObject().SetAsFirstSibling();
    GameLevel level;
    level.level = "30";
    level.letterString = "planet";
    level.aloneAnswer = "plan";
    level.answerLayout = "6_5_planet,1,0,0|plan,0,0,0|lane,0,0,2|tea,0,0,5|ant,1,3,1";
    level.extra = "pant|plane";
    GameScenery scenery = SmallScenery();
    scenery.bgColor = "#2f7d5b";
    board->SetLevel(level, scenery);
    board->Load(true);
    Seconds(1.0);
    std::string error;
    ASSERT_TRUE(BoardQuery::SwipeWord("lane", &error)) << error;
    Seconds(1.0);
    ASSERT_TRUE(eng::Engine::Get().Screenshot(std::string(dir) + "/board_start.png", &error)) << error;
    // SlotsForWord has to succeed before slots[0] is read below, so its check is a fatal one.
    std::vector<int> slots;
    ASSERT_TRUE(BoardQuery::SlotsForWord("plan", slots, &error));
    Pan* pan = board->GetPan();
    auto at = [&](int k) { return eng::Screen::WorldToLayout(pan->SlotWorldPosition(k).xy()); };
    eng::Input::QueuePointer(eng::Input::PointerAction::Down, at(slots[0]));
    Frames(2);
    for (size_t i = 1; i < slots.size(); ++i) {
        eng::Input::QueuePointer(eng::Input::PointerAction::Move, at(slots[i]));
        Frames(2);
    }
    // Still pressed, the pointer moves off the last slot by (60, -120), so the picture catches an
    // open drag; the release below happens back on that slot.
    eng::Input::QueuePointer(eng::Input::PointerAction::Move, at(slots.back()) + eng::Vec2{60, -120});
    Frames(2);
    ASSERT_TRUE(eng::Engine::Get().Screenshot(std::string(dir) + "/board_swipe.png", &error)) << error;
    eng::Input::QueuePointer(eng::Input::PointerAction::Up, at(slots.back()));
    Frames(1);
    Seconds(0.32);
    ASSERT_TRUE(eng::Engine::Get().Screenshot(std::string(dir) + "/board_flight.png", &error)) << error;
    Seconds(1.0);
    ASSERT_TRUE(eng::Engine::Get().Screenshot(std::string(dir) + "/board_found.png", &error)) << error;
}

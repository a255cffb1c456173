/*
 * Checks how pointer and key input finds its way to objects. Graphics are placed at known layout
 * points with (0, 0) in the centre; after a frame has built the UI system's list of items, HitTest
 * or queued pointer actions show which object receives a point. The cases cover sorting layers,
 * canvas groups, scale, masks, the drag threshold and buttons. The last one steps Input by hand to
 * see how long a key press lasts.
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {
// Records every pointer event it gets.
class Probe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
              public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Holds the events in the order they arrive, so the tests can compare whole sequences and not
    // just counts.
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// Makes a 200 x 200 image with a canvas of its own, at the top level when parent is null. The
// layer takes effect on a nested canvas only when overrideSorting is set.
Image* Square(const std::string& name, GameObject* parent, Vec2 pos, SortingLayer layer, bool overrideSorting) {
    GameObject* o = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    o->transform().SetAnchoredRect({0.5f, 0.5f}, pos, {200, 200});
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingLayer = layer;
    canvas->overrideSorting = overrideSorting;
    return o->AddComponent<Image>();
}

std::vector<std::string> DrawOrder() {
    std::vector<std::string> names;
    for (auto& item : UiSystem::Get().items())
        if (Graphic* g = item.graphic.Get()) names.push_back(g->name());
    return names;
}
}  // namespace

TEST_F(EngineTest, SortingLayersDecideDrawingOrderAndHitsGoToTheTop) {
    GameObject* root = Root("root");
    root->transform().Stretch();
    root->AddComponent<Canvas>();
    // Created first although it must be drawn last, so sibling order alone would fail the check.
    Square("upper", root, {0, 0}, SortingLayer::UpDailog, true);
    Square("plain", root, {50, 0}, SortingLayer::Dailog, false);  // no override: stays in the root's layer
    Square("dialog", root, {100, 0}, SortingLayer::Dailog, true);
    Frames(1);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"plain", "dialog", "upper"}));
    // x = 60 lies inside the three squares, which span -100 to 100, -50 to 150 and 0 to 200; the
    // one drawn last wins.
    EXPECT_EQ(UiSystem::Get().HitTest({60, 0})->name(), "upper");
    EXPECT_EQ(UiSystem::Get().HitTest({150, 0})->name(), "dialog");
    EXPECT_EQ(UiSystem::Get().HitTest({500, 500}), nullptr);
}

TEST_F(EngineTest, CanvasGroupsFadeAndStopRaycastsForTheirSubtree) {
    GameObject* group = Root("group");
    group->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* cg = group->AddComponent<CanvasGroup>();
    cg->alpha = 0.5f;
    GameObject* inner = GameObject::Create("inner", group);
    inner->transform().Stretch();
    // Alphas multiply down the tree: 0.5 * 0.5 = 0.25 for the image.
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->AddComponent<Image>();
    Frames(1);
    ASSERT_EQ(UiSystem::Get().items().size(), 1u);
    EXPECT_FLOAT_EQ(UiSystem::Get().items()[0].alpha, 0.25f);
    EXPECT_EQ(UiSystem::Get().HitTest({0, 0}), inner);
    // Turned off on the outer group only; the inner group does not bring the raycasts back for its
    // own image.
    cg->blocksRaycasts = false;
    Frames(1);
    EXPECT_EQ(UiSystem::Get().HitTest({0, 0}), nullptr);
}

TEST_F(EngineTest, AGraphicScaledToNothingCatchesNoPointer) {
    GameObject* o = Root("growing");
    o->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {200, 200});
    o->transform().localScale = {0, 0, 1};
    o->AddComponent<Image>();
    Frames(1);
    // A point far outside is tried as well as the centre, since a scale of zero has no inverse to
    // map a screen point back into the rectangle.
    EXPECT_EQ(UiSystem::Get().HitTest({500, -800}), nullptr);
    EXPECT_EQ(UiSystem::Get().HitTest({0, 0}), nullptr);
    // At half scale the square covers 100 x 100 around the centre, so the same point hits again.
    o->transform().localScale = {0.5f, 0.5f, 1};
    Frames(1);
    EXPECT_EQ(UiSystem::Get().HitTest({0, 0}), o);
}

TEST_F(EngineTest, ClippedPartsOfAViewportCatchNoPointer) {
    GameObject* viewport = Root("viewport");
    viewport->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    GameObject* row = GameObject::Create("row", viewport);
    row->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 150}, {200, 200});  // half outside the mask
    row->AddComponent<Image>();
    Frames(1);
    // The row spans y from 50 to 250 and the mask ends at 100: y = 80 is inside both, while y =
    // 200 is in the row but clipped.
    EXPECT_EQ(UiSystem::Get().HitTest({0, 80}), row);
    EXPECT_EQ(UiSystem::Get().HitTest({0, 200}), nullptr);
}

TEST_F(EngineTest, PressBecomesADragOnlyPastTheThreshold) {
    GameObject* o = Root("o");
    o->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {400, 400});
    o->AddComponent<Image>();
    auto* probe = o->AddComponent<Probe>();
    // Set here so that the distances of 9 and 12 below do not depend on the default threshold.
    EventSystem::Get().pixelDragThreshold = 10;
    Frames(1);
    Input::QueuePointer(Input::PointerAction::Down, {0, 0});
    Input::QueuePointer(Input::PointerAction::Move, {9, 0});  // below the threshold
    // Actions queued for one frame are handled one after another, so a complete press and release
    // fits into a single frame.
    Input::QueuePointer(Input::PointerAction::Up, {9, 0});
    Frames(1);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down", "up", "click"}));
    probe->events.clear();
    Input::QueuePointer(Input::PointerAction::Down, {0, 0});
    Input::QueuePointer(Input::PointerAction::Move, {12, 0});
    Input::QueuePointer(Input::PointerAction::Move, {30, 0});
    Input::QueuePointer(Input::PointerAction::Up, {30, 0});
    Frames(1);
    // The move that crosses the threshold gives both begin and drag, the next one just drag. The
    // release is still over the pressed object, so the click comes as well, between up and end.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
    // Releasing somewhere else is no click.
    probe->events.clear();
    Input::QueuePointer(Input::PointerAction::Down, {0, 0});
    // The up goes to the object that was pressed, even though the pointer is outside its 400 x 400
    // square. Without a move no drag begins, however far away the release is.
    Input::QueuePointer(Input::PointerAction::Up, {500, 500});
    Frames(1);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(EngineTest, ButtonsClickOnlyWhenInteractable) {
    GameObject* o = Root("button");
    o->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {300, 100});
    o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // The button is switched on again so that the group alone can be what stops the next click.
    button->interactable = true;
    o->AddComponent<CanvasGroup>()->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EngineTest, BackKeyIsSeenForOneFrame) {
    Input::QueueKey(KeyCode::Escape);
    // Calls BeginFrame directly instead of running the frame loop: the first call makes the queued
    // key current and the second one clears it.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

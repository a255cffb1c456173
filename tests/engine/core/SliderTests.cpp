/*
 * Drives a slider through simulated pointer input and direct setter calls, then checks its value,
 * its change notifications and the anchors of its fill and handle. The fixture builds the object
 * tree anew for each test and records notified values in changes. Queued pointer actions are each
 * followed by a stepped frame before the result is read.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {

/// A 400 x 40 slider from x = -200 to 200 (layout), values 0..10.
class SliderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Root("Slider");
        root->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {400, 40});
        root->AddComponent<Image>();
        slider = root->AddComponent<Slider>();
        fill = GameObject::Create("Fill", root);
        fill->transform().Stretch();
        // The fill covers the track, so it is taken out of raycasts and a press cannot land on it.
        fill->AddComponent<Image>()->raycastTarget = false;
        handle = GameObject::Create("Handle", root);
        handle->transform().SetAnchoredRect({0, 0.5f}, {0, 0}, {40, 40});
        handle->AddComponent<Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->SetMaxValue(10);
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        Frames(1);
    }
    GameObject* root = nullptr;
    GameObject* fill = nullptr;
    GameObject* handle = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;
};

}  // namespace

TEST_F(SliderTest, PressSetsValueFromPositionAndMovesFillAndHandle) {
    Tap({-100, 0});
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], 2.5f, 1e-4);
    EXPECT_NEAR(fill->transform().anchorMax.x, 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(fill->transform().anchorMin.x, 0);
    EXPECT_NEAR(handle->transform().LayoutPosition().x, -100, 0.01);

    // Past the end clamps to the maximum.
    Tap({190, 0});
    Input::QueuePointer(Input::PointerAction::Down, {150, 0});
    Frames(1);
    Input::QueuePointer(Input::PointerAction::Move, {400, 0});
    Frames(1);
    Input::QueuePointer(Input::PointerAction::Up, {400, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(SliderTest, WholeNumbersRound) {
    slider->SetWholeNumbers(true);
    struct Case {
        float x;
        float value;
    };
    // The points map to raw values 3.3, 3.7, 0.025 and 9.975. They also stay clear of the 40-unit
    // handle where the previous tap left it: x = -52 is 28 from the handle at -80, beyond its half
    // width of 20.
    for (Case c : {Case{-200 + 400 * 0.33f, 3}, Case{-200 + 400 * 0.37f, 4}, Case{-199, 0}, Case{199, 10}}) {
        Tap({c.x, 0});
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.x;
    }
    slider->SetValue(6.4f);
    EXPECT_FLOAT_EQ(slider->value(), 6);
}

TEST_F(SliderTest, DraggingTheHandleKeepsItUnderTheFinger) {
    slider->SetValue(5);
    changes.clear();
    Frames(1);
    // Grab the handle 10 units right of its centre, then drag 100 to the right.
    Input::QueuePointer(Input::PointerAction::Down, {10, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 5) << "grabbing the handle does not move it";
    Input::QueuePointer(Input::PointerAction::Move, {60, 0});
    Frames(1);
    // The grab offset of 10 is kept, so pointer 110 puts the handle centre at 100, and (100 + 200)
    // / 400 of the range is 7.5. Without the offset the result would be 7.75.
    Input::QueuePointer(Input::PointerAction::Move, {110, 0});
    Frames(1);
    Input::QueuePointer(Input::PointerAction::Up, {110, 0});
    Frames(1);
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4);
    EXPECT_GE(changes.size(), 2u);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
    slider->interactable = false;
    Tap({100, 0});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // Restored so that the second tap can be blocked by the CanvasGroup alone.
    slider->interactable = true;
    root->AddComponent<CanvasGroup>()->interactable = false;
    Tap({100, 0});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, ReversedDirectionAndFilledImage) {
    slider->direction = Slider::Direction::RightToLeft;
    // Measured from the right end, x = -100 is 0.75 along the track, so the fill spans anchors
    // 0.25 to 1.
    Tap({-100, 0});
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4);
    EXPECT_NEAR(fill->transform().anchorMin.x, 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(fill->transform().anchorMax.x, 1);

    Image* image = fill->GetComponent<Image>();
    image->type = Image::Type::Filled;
    slider->direction = Slider::Direction::LeftToRight;
    slider->SetValue(4);
    EXPECT_NEAR(image->fillAmount, 0.4f, 1e-5);
}

TEST_F(SliderTest, SetValueClampsAndNotifiesOnlyOnChange) {
    slider->SetValue(12);
    slider->SetValue(10);
    // Stores 3 without an entry in changes. The following -1 clamps to 0, which differs from 3 and
    // so makes the second entry.
    slider->SetValueWithoutNotify(3);
    slider->SetValue(-1);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(changes[0], 10);
    EXPECT_FLOAT_EQ(changes[1], 0);
    slider->SetMinValue(2);
    EXPECT_FLOAT_EQ(slider->value(), 2) << "a new minimum pulls the value up";
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
}

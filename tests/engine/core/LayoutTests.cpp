#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {
void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
}  // namespace

TEST_F(EngineTest, AnchorsAndPivotPlaceRectanglesInTheirParent) {
    GameObject* panel = Root("panel");
    panel->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {400, 200});
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Vec2 expectCentre, expectSize;
    };
    const Case cases[] = {
        // top-left corner anchor, pivot top-left, 10 right and 10 down
        {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 20}, {-200 + 10 + 25, 100 - 10 - 10}, {50, 20}},
        // stretched horizontally with 20 units taken off in total, bottom anchored
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-20, 30}, {0, -100 + 15}, {380, 30}},
        // full stretch
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {400, 200}},
        // right edge, pivot right
        {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 100}, {150, 0}, {100, 100}},
    };
    for (const Case& c : cases) {
        GameObject* child = GameObject::Create("child", panel);
        RectTransform& rt = child->transform();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.pos;
        rt.sizeDelta = c.size;
        Rect bounds = rt.LayoutBounds();
        ExpectNear(bounds.Center(), c.expectCentre);
        ExpectNear({bounds.w, bounds.h}, c.expectSize);
    }
}

TEST_F(EngineTest, ScaleAndRotationCompose) {
    GameObject* parent = Root("parent");
    parent->transform().SetAnchoredRect({0.5f, 0.5f}, {100, 0}, {100, 100});
    parent->transform().localRotation = 90;
    parent->transform().localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("child", parent);
    child->transform().SetAnchoredRect({0.5f, 0.5f}, {10, 0}, {10, 10});
    // 10 along the parent's x becomes 20 along the screen's y after the quarter turn and doubling.
    ExpectNear(child->transform().LayoutPosition(), {100, 20});
    EXPECT_TRUE(child->transform().ContainsLayoutPoint({100, 29}));
    EXPECT_FALSE(child->transform().ContainsLayoutPoint({100, 31}));
    child->transform().SetLayoutPosition({0, 0});
    ExpectNear(child->transform().LayoutPosition(), {0, 0});
}

TEST_F(EngineTest, WorldUnitsShowTenUnitsVertically) {
    EXPECT_FLOAT_EQ(Screen::layoutPerWorld(), 192);
    GameObject* o = Root("o");
    o->transform().SetPosition({2.7f, -1});
    ExpectNear(o->transform().LayoutPosition(), {2.7f * 192, -192});
    ExpectNear(o->transform().position(), {2.7f, -1});
    // A half-size window keeps the layout and the world mapping; only pixels change.
    Screen::SetPixelSize(540, 960);
    EXPECT_FLOAT_EQ(Screen::scaleFactor(), 0.5f);
    ExpectNear(Screen::PixelToLayout({0, 0}), {-540, 960});
    ExpectNear(Screen::LayoutToPixel({540, -960}), {540, 960});
    // A wider screen grows the canvas sideways.
    Screen::SetPixelSize(1440, 1920);
    ExpectNear(Screen::canvasSize(), {1440, 1920});
    Screen::SetPixelSize(1080, 1920);
}

TEST_F(EngineTest, TextReportsEveryCharacterPositionInOrder) {
    GameObject* o = Root("label");
    o->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {600, 100});
    auto* text = o->AddComponent<Text>();
    text->fontSize = 50;
    text->SetText("AB <color=#ff0000>C</color>");
    const auto& chars = text->Characters();
    ASSERT_EQ(chars.size(), 4u);  // A, B, space, C: tags take no place
    EXPECT_EQ(chars[0].ch, U'A');
    EXPECT_EQ(chars[3].ch, U'C');
    for (size_t i = 1; i < chars.size(); ++i) EXPECT_GT(chars[i].center.x, chars[i - 1].center.x);
    // Centred: the run is balanced around the middle.
    float left = chars.front().rect.x, right = chars.back().rect.x + chars.back().rect.w;
    EXPECT_NEAR(left + right, 0, 1);
    EXPECT_FALSE(chars[3].baseColor);
    EXPECT_EQ(text->plainText(), "AB C");

    // Wrapping moves whole words to the next line, below the first.
    o->transform().SetSize({150, 300});
    text->SetText("one two three");
    const auto& wrapped = text->Characters();
    ASSERT_EQ(wrapped.size(), 13u);
    EXPECT_LT(wrapped[4].center.y, wrapped[0].center.y);  // "two" starts a new line
    EXPECT_LT(wrapped[4].rect.x, wrapped[2].rect.x);
}

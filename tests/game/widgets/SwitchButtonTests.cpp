/*
 * Drives the plain and the animated on/off switch through pointer taps and direct calls.
 * MakeSwitch builds the objects by hand, fills in the fields and only then adds the listener,
 * which sets the starting state to off and records every report in m_calls. The plain switch
 * changes its pictures on the tap, while the animated one reports at once, slides its knob and
 * shows its mark when the slide is over.
 */
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "tests/game/widgets/WidgetFixture.h"
#include "widgets/SwitchAniButton.h"
#include "widgets/SwitchButton.h"

namespace {

using eng::GameObject;
using eng::Vec2;

class SwitchTest : public WidgetTest {
protected:
    /// A 160 x 80 switch at the screen centre with a knob and, when asked, marks and a background.
    template <class T>
    T* MakeSwitch(bool marks, bool background) {
        GameObject* root = GameObject::Create("Canvas");
        root->transform().Stretch();
        root->AddComponent<eng::Canvas>();
        GameObject* holder = GameObject::Create("Switch", root);
        holder->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {160, 80});
        auto* image = holder->AddComponent<eng::Image>();
        holder->AddComponent<eng::Button>();
        T* sw = holder->AddComponent<T>();
        sw->m_Image = image;
        sw->m_SpriteOn = eng::Resources::LoadSprite("Textures/ui/toggle_on");
        sw->m_SpriteOff = eng::Resources::LoadSprite("Textures/ui/toggle_off");
        if (background) {
            GameObject* bg = GameObject::Create("Bg", root);
            sw->m_Backgroud = bg->AddComponent<eng::Image>();
            // The background is created after the switch under the same root and so lies over it;
            // as a raycast target it could take the taps meant for the switch.
            sw->m_Backgroud->raycastTarget = false;
            sw->m_BgOn = eng::Resources::LoadSprite("Textures/ui/toggle_bg_on");
            sw->m_BgOff = eng::Resources::LoadSprite("Textures/ui/toggle_bg_off");
        }
        // Decided at compile time, so the plain switch type does not need the knob and mark fields
        // used inside.
        if constexpr (std::is_same_v<T, SwitchAniButton>) {
            GameObject* knob = GameObject::Create("Handler", holder);
            knob->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {72, 72});
            sw->m_Handler = knob;
            // Left unset when not asked for, which lets a test run the slide without any marks.
            if (marks) {
                sw->m_OnMark = GameObject::Create("OnMark", holder);
                sw->m_OffMark = GameObject::Create("OffMark", holder);
            }
        }
        // Comes after the fields are filled because it shows the starting state straight away. The
        // frame that follows gives the hit tests a layout to read.
        sw->AddListener(false, [this](bool on) { m_calls.push_back(on); });
        Frames(1);
        return sw;
    }
    static Vec2 Knob(const SwitchAniButton& sw) { return sw.m_Handler->transform().anchoredPosition; }

    // Reports in the order they arrive, so the contents also show how often the switch called
    // back.
    std::vector<bool> m_calls;
};

TEST_F(SwitchTest, PlainSwitchFlipsPicturesAndReports) {
    auto* sw = MakeSwitch<SwitchButton>(false, true);
    EXPECT_EQ(sw->m_Image->sprite, sw->m_SpriteOff);
    EXPECT_EQ(sw->m_Backgroud->sprite, sw->m_BgOff);
    Tap();
    EXPECT_TRUE(sw->isOn);
    EXPECT_EQ(m_calls, std::vector<bool>{true});
    EXPECT_EQ(sw->m_Image->sprite, sw->m_SpriteOn);
    EXPECT_EQ(sw->m_Backgroud->sprite, sw->m_BgOn);
    EXPECT_EQ(sw->m_Image->transform().sizeDelta, (Vec2{160, 80})) << "natural size of the picture";

    sw->Enabled(false);
    EXPECT_FALSE(sw->Enabled());
    Tap();
    EXPECT_EQ(m_calls.size(), 1u) << "a disabled switch takes no taps";
}

TEST_F(SwitchTest, AnimatedSwitchSlidesLinearlyThenShowsItsMark) {
    auto* sw = MakeSwitch<SwitchAniButton>(true, false);
    sw->m_HandlerOnPosX = {50, 0};
    // The new knob position is only applied when the state is set up, hence the second call. It
    // replaces the earlier listener: the tap below yields one report, not two. The off position is
    // the mirror of the on position, here -50.
    sw->AddListener(false, [this](bool on) { m_calls.push_back(on); });
    EXPECT_EQ(Knob(*sw), (Vec2{-50, 0})) << "placed at once";
    EXPECT_FALSE(sw->m_OnMark->activeSelf());
    EXPECT_TRUE(sw->m_OffMark->activeSelf());

    Tap();
    ASSERT_TRUE(sw->m_IsPlaying);
    EXPECT_EQ(m_calls, std::vector<bool>{true}) << "reported when the slide starts";
    EXPECT_FALSE(sw->m_OnMark->activeSelf());
    EXPECT_FALSE(sw->m_OffMark->activeSelf());
    // Tap() has already stepped one frame, so that frame is taken off the wait. The slide covers
    // 100 units in 0.2 s, or about 8.3 units a frame, so a tolerance of 3 is tighter than one
    // frame of travel.
    Seconds(0.1 - 1.0 / 60);  // t = 0.1 s: halfway
    EXPECT_NEAR(Knob(*sw).x, 0, 3);
    EXPECT_TRUE(sw->m_IsPlaying);
    Seconds(0.11);
    EXPECT_FALSE(sw->m_IsPlaying);
    EXPECT_EQ(Knob(*sw), (Vec2{50, 0}));
    EXPECT_TRUE(sw->m_OnMark->activeSelf());
    EXPECT_FALSE(sw->m_OffMark->activeSelf());
}

TEST_F(SwitchTest, TapsDuringASlideAndRepeatedStatesDoNothing) {
    auto* sw = MakeSwitch<SwitchAniButton>(false, false);  // no marks, no background
    Tap();
    ASSERT_TRUE(sw->m_IsPlaying);
    Tap();
    sw->SwitchState();
    // The return value is the state the switch is in afterwards, not whether the request was
    // accepted: asking for off in mid-slide returns true because the switch stays on.
    EXPECT_EQ(sw->ChangeState(false), true) << "no switch while sliding";
    EXPECT_EQ(m_calls, std::vector<bool>{true});
    Seconds(0.3);
    EXPECT_EQ(Knob(*sw), (Vec2{50, 0}));

    EXPECT_TRUE(sw->ChangeState(true));
    EXPECT_FALSE(sw->m_IsPlaying) << "the state already shown does not animate";
    EXPECT_EQ(m_calls.size(), 1u);
    EXPECT_FALSE(sw->ChangeState(false));
    EXPECT_TRUE(sw->m_IsPlaying);
    EXPECT_EQ(m_calls, (std::vector<bool>{true, false}));
}

TEST_F(SwitchTest, HidingASlidingSwitchEndsTheSlide) {
    auto* sw = MakeSwitch<SwitchAniButton>(true, false);
    Tap();
    ASSERT_TRUE(sw->m_IsPlaying);
    // Hiding finishes the slide at its end position. If the playing flag stayed set, the tap after
    // showing the switch again would be ignored like any tap during a slide.
    sw->gameObject().SetActive(false);
    EXPECT_FALSE(sw->m_IsPlaying);
    EXPECT_EQ(Knob(*sw), sw->m_HandlerOnPosX);
    sw->gameObject().SetActive(true);
    Tap();
    EXPECT_EQ(m_calls, (std::vector<bool>{true, false}));
}

} // namespace

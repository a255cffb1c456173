/*
 * Drives the lives display in the game header frame by frame and reads its two texts, its flying
 * hearts and the events it sends. A test stores a life count, builds the display on the shared
 * canvas, then changes lives through the player module or triggers a heart event with a source
 * object as payload. Simulated time is then advanced to points just before and just after a heart
 * should land. The player module, preferences and event manager are shared state, so lives must be
 * stored before the module and display are created.
 */
#include "core/StoredKeys.h"
#include "core/UiBuild.h"
#include "data/LifeNumGrower.h"
#include "engine/ui/Text.h"
#include "widgets/hud/LifeNumButton.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

using eng::GameObject;
using eng::Ref;
using playertest::EventLog;

class LifeNumButtonTest : public ScreensTest {
protected:
    // The order matters: lives are stored first, then the player module is touched, then the
    // display is built, so its first text already shows `lives`. One frame runs before the caller
    // gets the pointer. The canvas holds the display, so the caller must not delete it.
    LifeNumButton* MakeDisplay(int lives) {
        StoreLives(lives);
        Player();
        LifeNumButton* display = LifeNumButton::Create(m_canvas);
        Frames(1);
        return display;
    }
    static std::string Count(const LifeNumButton& b) { return b.m_LifeNumText->text(); }
    static std::string Countdown(const LifeNumButton& b) { return b.m_LifeCDText->text(); }
    /// A rectangle somewhere lower on the screen, as a dialog's heart or a level button would be.
    GameObject* Spot() { return UiBuild::Node("Spot", m_canvas, {120, -300}, {200, 200}); }
};

TEST_F(LifeNumButtonTest, CountTextCapsAt99Plus) {
    // The cap starts at 99 itself and not above it: 98 reads "98", while 99 and 250 both read
    // "99+".
    for (auto [lives, text] : std::vector<std::pair<int, std::string>>{{0, "0"}, {9, "9"}, {98, "98"}, {99, "99+"},
                                                                        {250, "99+"}}) {
        eng::Prefs::Get().SetInt(StoredKeys::PlayerLifeNum, lives);
        // Dropping the module makes the next access load the count just stored; without it each
        // pass would still see the lives of the pass before.
        PlayerDataModule::ResetInstance();
        EXPECT_EQ(LifeNumButton::GetLifeNum(), text) << lives;
    }
}

TEST_F(LifeNumButtonTest, CountdownFollowsRegenerationAndReadsFullOtherwise) {
    LifeNumButton* display = MakeDisplay(10);
    EXPECT_EQ(Count(*display), "10");
    EXPECT_EQ(Countdown(*display), "FULL");

    ASSERT_TRUE(Player().UseLifeNum());
    EXPECT_EQ(Count(*display), "9");
    EXPECT_EQ(Countdown(*display), "05:00");
    // The countdown starts from 300 s. After 1 s it reads 04:59, and after 61 s in total 239 s are
    // left, which is 03:59.
    RunSeconds(1.0);
    EXPECT_EQ(Countdown(*display), "04:59");
    RunSeconds(60.0);
    EXPECT_EQ(Countdown(*display), "03:59");

    Player().AddLifeNum(1, true);  // back to 10: regeneration stops without a further tick
    EXPECT_EQ(Count(*display), "10");
    EXPECT_EQ(Countdown(*display), "FULL");
    RunSeconds(1.0);
    EXPECT_EQ(Countdown(*display), "FULL");
}

TEST_F(LifeNumButtonTest, ArrivingHeartsRefreshTheCountAsTheSecondLands) {
    LifeNumButton* display = MakeDisplay(9);
    Player().AddLifeNum(2, false);
    // The log opens after the lives were added, so it counts only the refresh that the hearts
    // bring. The `false` above withheld the earlier one, which is why the text still reads "9"
    // while 11 lives are already held.
    EventLog log({EventName::UI_EVENT_REFRESH_LIFE_NUM});
    EventManager::Instance().TriggerEvent(EventName::LIFE_ADD_ANI, Ref<GameObject>(Spot()));
    EXPECT_EQ(display->FlyingHeartCount(), 2);

    // The two hearts land one after the other: at 0.45 s one is still in the air and the text is
    // unchanged, and by 0.65 s both are down and 9 + 2 shows as "11".
    RunSeconds(0.45);
    EXPECT_EQ(display->FlyingHeartCount(), 1) << "the first heart has landed";
    EXPECT_EQ(Count(*display), "9");
    RunSeconds(0.2);
    EXPECT_EQ(display->FlyingHeartCount(), 0);
    EXPECT_EQ(Count(*display), "11");
    EXPECT_EQ(log.Count(EventName::UI_EVENT_REFRESH_LIFE_NUM), 1);
}

TEST_F(LifeNumButtonTest, HeartsStartAtTheSourceAndEndOnTheIcon) {
    LifeNumButton* display = MakeDisplay(5);
    GameObject* spot = Spot();
    EventManager::Instance().TriggerEvent(EventName::LIFE_ADD_ANI, spot);
    // This is a reference to the live child list, not a copy, so `copies.back()` further down
    // finds whichever heart is still flying after the first has gone.
    const auto& copies = display->m_LifeAniParent->children();
    ASSERT_EQ(copies.size(), 2u);
    const eng::Vec2 from = spot->transform().LayoutPosition();
    EXPECT_LT(eng::Vec2::Distance(copies[0]->transform().LayoutPosition(), from), 1.f);
    EXPECT_FLOAT_EQ(copies[0]->transform().localScale.x, 2.f);
    // Chosen to fall after the first landing and just before the second, so the remaining heart
    // can be measured near the end of its path. It has not quite arrived, hence the tolerances of
    // 15 units and 1.5 degrees.
    RunSeconds(0.58);
    ASSERT_EQ(display->FlyingHeartCount(), 1);
    const GameObject* second = copies.back().get();
    const eng::Vec2 icon = display->m_LifeIconRect->transform().LayoutPosition();
    EXPECT_LT(eng::Vec2::Distance(second->transform().LayoutPosition(), icon), 15.f);
    EXPECT_NEAR(second->transform().localRotation, LifeNumButton::kHeartTilt, 1.5f);
}

TEST_F(LifeNumButtonTest, LeavingHeartAnswersWhenItArrives) {
    LifeNumButton* display = MakeDisplay(10);
    EventLog log({EventName::LIFE_USE_ANI_OVER});
    GameObject* spot = Spot();
    EventManager::Instance().TriggerEvent(EventName::LIFE_USE_ANI, eng::Ref<GameObject>(spot));
    ASSERT_EQ(display->FlyingHeartCount(), 1);
    const GameObject* heart = display->m_LifeAniParent->children().front().get();
    EXPECT_FLOAT_EQ(heart->transform().localRotation, LifeNumButton::kHeartTilt);
    RunSeconds(0.3);
    EXPECT_EQ(log.Count(EventName::LIFE_USE_ANI_OVER), 0);
    // The answer is due between 0.3 s and 0.45 s of flight.
    RunSeconds(0.15);
    EXPECT_EQ(log.Count(EventName::LIFE_USE_ANI_OVER), 1);
    // The heart may outlive its answer by a frame, so the count is read only after one more.
    Frames(1);
    EXPECT_EQ(display->FlyingHeartCount(), 0);
}

TEST_F(LifeNumButtonTest, UnusablePayloadsFlyNothing) {
    LifeNumButton* display = MakeDisplay(10);
    EventLog log({EventName::LIFE_USE_ANI_OVER, EventName::UI_EVENT_REFRESH_LIFE_NUM});
    GameObject* gone = Spot();
    // The reference is taken while the object lives and used after its destruction has gone
    // through a frame, so the event carries a reference whose target is gone.
    Ref<GameObject> goneRef = gone;
    GameObject::Destroy(gone);
    Frames(1);
    EventManager::Instance().TriggerEvent(EventName::LIFE_ADD_ANI, std::string("heart"));
    EventManager::Instance().TriggerEvent(EventName::LIFE_ADD_ANI, goneRef);
    EXPECT_EQ(display->FlyingHeartCount(), 0);
    // The screen waiting for the heart goes on instead of hanging.
    EventManager::Instance().TriggerEvent(EventName::LIFE_USE_ANI, 42);
    // A departing heart has a screen waiting for its end, so even an integer payload must be
    // answered once, though nothing flies.
    EXPECT_EQ(log.Count(EventName::LIFE_USE_ANI_OVER), 1);
    EXPECT_EQ(display->FlyingHeartCount(), 0);
}

TEST_F(LifeNumButtonTest, TapOpensTheRefillDialog) {
    LifeNumButton* display = MakeDisplay(3);
    Tap(display->m_Btn->gameObject());
    UIBase* panel = UIManager::Instance().GetUI(AddLifePanel::kPath);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(dynamic_cast<AddLifePanel*>(panel), nullptr);

    // The dialog has to be closed first, or the final null check could not tell a disabled button
    // from a dialog left open by the first tap.
    UIManager::Instance().CloseUI(AddLifePanel::kPath);
    RunSeconds(0.5);
    display->ControllerBtnEnable(false);
    Tap(display->m_Btn->gameObject());
    EXPECT_EQ(UIManager::Instance().GetUI(AddLifePanel::kPath), nullptr);
}

} // namespace

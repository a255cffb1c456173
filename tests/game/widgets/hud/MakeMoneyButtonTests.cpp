/*
 * Checks the button that a banknote flies into, and its repeating attention effect. Flights are
 * started either directly with a callback or through the balance event, and are followed by
 * counting the banknote children of the button. The effect is observed through its particles and
 * animator state while simulated time passes its five-second period.
 */
#include "engine/ui/Animator.h"
#include "engine/ui/ParticleBurst.h"
#include "widgets/hud/AddCoinInfo.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

class MakeMoneyButtonTest : public ScreensTest {
protected:
    MakeMoneyButton* MakeButton() {
        MakeMoneyButton* button = MakeMoneyButton::Create(m_canvas);
        Frames(1);
        return button;
    }
    static int Notes(const MakeMoneyButton& b) {
        int n = 0;
        // Each matching child adds 1. Notes already marked for destruction can still be in the
        // list, so they are left out.
        for (auto& child : b.gameObject().children()) n += child->name() == "Banknote" && !child->IsDestroying();
        return n;
    }
};

TEST_F(MakeMoneyButtonTest, BanknoteFliesIntoTheButtonAndTheCallbackFollows) {
    MakeMoneyButton* button = MakeButton();
    int called = 0;
    button->StartFlyBalanceAnimation(eng::Vec3{0, -2, 0}, [&called] { ++called; });
    ASSERT_EQ(Notes(*button), 1);
    const eng::GameObject* note = button->gameObject().children().back().get();
    RunSeconds(0.8);
    EXPECT_EQ(called, 0);
    RunSeconds(0.07);
    EXPECT_EQ(called, 1);
    eng::Vec2 last = note->transform().LayoutPosition();
    // The note's last position is taken before each frame, because the note can be gone after it.
    // `Notes` is checked before the pointer is used again, and the time limit ends the loop if the
    // note never disappears.
    while (Notes(*button) > 0 && eng::Time::time() < 5) {
        last = note->transform().LayoutPosition();
        Frames(1);
    }
    EXPECT_LT(eng::Vec2::Distance(last, button->transform().LayoutPosition()), 2.f);
    EXPECT_EQ(SoundCount("coin_collect"), 1);
    EXPECT_EQ(called, 1);
}

TEST_F(MakeMoneyButtonTest, RequestsWithoutAPositionOrWhileHiddenFlyNothing) {
    MakeMoneyButton* button = MakeButton();
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_BALANCE_ANIMATION, AddBalanceInfo(std::nullopt, 0.5));
    EXPECT_EQ(Notes(*button), 0);
    // The same event with a position does launch a note, which shows that the zero above came from
    // the missing position and not from an absent listener.
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_BALANCE_ANIMATION, AddBalanceInfo(eng::Vec3{1, 1, 0}, 0.5));
    EXPECT_EQ(Notes(*button), 1);
    button->gameObject().SetActive(false);
    int called = 0;
    button->StartFlyBalanceAnimation(eng::Vec3{1, 1, 0}, [&called] { ++called; });
    EXPECT_EQ(called, 1) << "nothing flies, so the caller goes on at once";
}

TEST_F(MakeMoneyButtonTest, EffectRepeatsEveryFiveSecondsUntilStopped) {
    MakeMoneyButton* button = MakeButton();
    button->PlayEffect();
    EXPECT_TRUE(button->IsPlayIng);
    EXPECT_TRUE(button->Particle->isPlaying());
    Frames(2);
    EXPECT_EQ(button->Ani->currentState(), "Wobble");
    RunSeconds(2.0);
    EXPECT_FALSE(button->Particle->isPlaying());
    // Together with the 2 s above this passes 5 s since `PlayEffect`, so the second burst has just
    // begun.
    RunSeconds(3.05);
    EXPECT_TRUE(button->Particle->isPlaying()) << "again after 5 s";
    button->StopEffect();
    EXPECT_FALSE(button->IsPlayIng);
    EXPECT_FALSE(button->Particle->isPlaying());
    // Longer than one whole period, so a repeat left scheduled after `StopEffect` would show up
    // here.
    RunSeconds(5.5);
    EXPECT_FALSE(button->Particle->isPlaying());
}

} // namespace

/*
 * Checks a praise banner that pops up, fades and removes itself: how its picture is chosen, when
 * its callback runs, and that destroying it early drops the callback.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "puzzle/EncourageEffect.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

using namespace eng;

TEST(EncourageBanner, OutOfRangeSceneryNumbersPickTheFirstPicture) {
    struct Case {
        int enBgIndex, expected;
    };
    // Scenery numbers count from 1, so 6 of 6 pictures maps to index 5; 0, 7 and -2 fall outside
    // and give 0.
    for (Case c : {Case{1, 0}, Case{3, 2}, Case{6, 5}, Case{0, 0}, Case{7, 0}, Case{-2, 0}})
        EXPECT_EQ(EncourageEffect::BannerIndex(c.enBgIndex, 6), c.expected) << c.enBgIndex;
}

namespace {
class EncourageTest : public puzzletest::PuzzleTest {
protected:
    EncourageEffect* Make() {
        GameObject* go = EncourageEffect::BuildPrefab(board->gameObject().parent());
        return go->GetComponent<EncourageEffect>();
    }
};
} // namespace

TEST_F(EncourageTest, PopsHoldsSinksThenCallsBackAndGoes) {
    EncourageEffect* fx = Make();
    // The Ref turns false once the object is destroyed, while fx would dangle, so the final check
    // uses the handle.
    Ref<GameObject> handle(&fx->gameObject());
    int called = 0;
    fx->ShowEffect(9, "Great", [&called] { ++called; });
    EXPECT_FLOAT_EQ(fx->m_FadeGroup->alpha, 0.3f);
    Seconds(0.35);
    EXPECT_NEAR(fx->transform().localScale.x, 1.3f, 0.01f);
    EXPECT_NEAR(fx->m_FadeGroup->alpha, 1.f, 0.01f);
    Seconds(1.0);
    ASSERT_TRUE(handle);
    EXPECT_NEAR(fx->m_FadeGroup->alpha, 0.f, 0.01f) << "faded out while sinking";
    EXPECT_EQ(called, 0) << "still holding";
    Seconds(0.8);
    Frames(2);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(handle);
}

TEST_F(EncourageTest, DestroyedEarlyNeverCallsBack) {
    EncourageEffect* fx = Make();
    int called = 0;
    fx->ShowEffect(2, "Nice", [&called] { ++called; });
    Seconds(0.5);
    GameObject::Destroy(&fx->gameObject());
    // Runs on to 3.0 s, past the roughly 2.2 s by which an undisturbed banner has called back.
    Seconds(2.5);
    EXPECT_EQ(called, 0);
}

/*
 * Exercises a particle burst from emission to its finished event, with a fixed random seed and
 * hand-stepped time. Each test adjusts the default burst made in SetUp, plays it, and then reads
 * the particle list, the finished counter or the number of quads drawn. Settings must be in place
 * before Play for the emitted particles to reflect them.
 */
#include "engine/ui/ParticleBurst.h"

#include "engine/core/Random.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {

class ParticleBurstTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = Root("Burst");
        burst = object->AddComponent<ParticleBurst>();
        burst->count = 12;
        burst->lifetimeMin = 0.5f;
        burst->lifetimeMax = 1.0f;
        burst->onFinished.AddListener([this] { ++finished; });
        Random::Seed(7);
    }
    static size_t QuadsDrawn(ParticleBurst& b) {
        DrawContext ctx(Affine{}, 1);
        b.Draw(ctx);
        size_t n = 0;
        // A quad is two triangles, so six indices: 12 particles give 72 indices and a result of
        // 12.
        for (auto& batch : ctx.batches()) n += batch.indices.size() / 6;
        return n;
    }
    GameObject* object = nullptr;
    ParticleBurst* burst = nullptr;
    int finished = 0;
};

}  // namespace

TEST_F(ParticleBurstTest, EmitsCountAndEndsAfterTheLongestLifetime) {
    burst->Play();
    EXPECT_TRUE(burst->isPlaying());
    ASSERT_EQ(burst->particleCount(), 12);
    float longest = 0;
    for (auto& p : burst->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
        EXPECT_EQ(p.position, (Vec2{0, 0}));
        longest = std::max(longest, p.lifetime);
    }
    EXPECT_EQ(QuadsDrawn(*burst), 12u);

    // At 60 frames a second this is about 0.517 s, just over the 0.5 s minimum.
    Frames(31);  // past the shortest possible lifetime
    EXPECT_LT(burst->particleCount(), 12);
    EXPECT_EQ(finished, 0);
    // Runs on to just past the longest lifetime. For 0.95 s that is 57 + 2 - 31 = 28 more frames;
    // the extra two cover the fraction lost in the cast.
    Frames(static_cast<int>(longest * 60) + 2 - 31);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(QuadsDrawn(*burst), 0u);
    Frames(5);
    EXPECT_EQ(finished, 1) << "finishing is reported once";
}

TEST_F(ParticleBurstTest, SameSeedSameBurst) {
    burst->Play();
    // Plain auto makes a copy, which the comparison needs because Stop and the second Play change
    // the burst's own list.
    auto first = burst->particles();
    burst->Stop();
    EXPECT_FALSE(burst->isPlaying());
    Random::Seed(7);
    burst->Play();
    ASSERT_EQ(burst->particles().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(burst->particles()[i].velocity, first[i].velocity);
        EXPECT_EQ(burst->particles()[i].lifetime, first[i].lifetime);
    }
}

TEST_F(ParticleBurstTest, MotionFollowsSpeedAndGravity) {
    burst->count = 1;
    burst->angleMin = burst->angleMax = 90;
    burst->speedMin = burst->speedMax = 600;
    burst->gravity = {0, -1200};
    burst->lifetimeMin = burst->lifetimeMax = 2;
    burst->Play();
    for (int i = 0; i < 30; ++i) burst->Step(1 / 60.f);
    const auto& p = burst->particles().at(0);
    EXPECT_NEAR(p.position.x, 0, 1e-3);
    // After 0.5 s the exact height is 300 - 150 = 150. Integrating in 1/60 s steps can be about 5
    // units off, hence the wide tolerance.
    EXPECT_NEAR(p.position.y, 600 * 0.5f - 0.5f * 1200 * 0.25f, 10);
    EXPECT_NEAR(p.velocity.y, 0, 1e-2);
}

TEST_F(ParticleBurstTest, DestroyWhenDoneRemovesTheObject) {
    burst->destroyWhenDone = true;
    Ref<GameObject> ref(object);
    burst->Play();
    // The longest lifetime is 60 frames, leaving two for the object to be removed.
    Frames(62);
    EXPECT_FALSE(ref);
}

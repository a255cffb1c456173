#include "engine/storage/Database.h"
#include "tests/game/data/PlayerDataTestSupport.h"

namespace {

// When the player's writes reach the disk: at the end of the frame, or at once when the app leaves the front.
class SaveTimingTests : public playertest::PlayerDataTest {
protected:
    void SetUp() override {
        playertest::PlayerDataTest::SetUp();
        ASSERT_TRUE(eng::Prefs::Get().Open((m_dataDir / "prefs.db").string()));
    }
    void TearDown() override {
        eng::Prefs::Get().Close();
        playertest::PlayerDataTest::TearDown();
    }
    // Today's score as a second handle on the score database reads it from the file.
    long StoredScore() const {
        auto reader = eng::Database::Open((m_dataDir / "Database").string(), 17);
        if (!reader) return -1;
        return static_cast<long>(eng::DbInt(
            reader->QueryValue("SELECT Socre FROM t_dateaddscore WHERE Key = ?", {std::string("2030-04-10")})
                .value_or(std::int64_t{0})));
    }
};

TEST_F(SaveTimingTests, AFramesWritesAreCommittedAtItsEnd) {
    PlayerDataModule& p = Player();
    p.UpdateMoney(5, true);
    p.SetDateAddIntelligenceNum(4);
    EXPECT_TRUE(eng::Prefs::Get().HasPending());
    EXPECT_EQ(StoredScore(), 0) << "not before the frame ends";
    Frames(1);
    EXPECT_FALSE(eng::Prefs::Get().HasPending());
    EXPECT_EQ(StoredScore(), 4);
    EXPECT_EQ(p.DateAddIntelligenceNum(), 4);
}

TEST_F(SaveTimingTests, GoingToTheBackgroundCommitsWithoutWaitingForAFrame) {
    PlayerDataModule& p = Player();
    Frames(1);
    p.UpdateMoney(-50, true);
    p.SetDateAddIntelligenceNum(9);
    eng::Engine::Get().SetFocus(false);
    EXPECT_FALSE(eng::Prefs::Get().HasPending());
    EXPECT_EQ(StoredScore(), 9);
    eng::Prefs other;
    ASSERT_TRUE(other.Open((m_dataDir / "prefs.db").string()));
    EXPECT_EQ(other.GetInt("PlayerMoney", -1), 150);
}

} // namespace

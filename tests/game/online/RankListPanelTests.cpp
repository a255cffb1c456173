/*
 * Checks how the ranking panel turns a server list and the player's local data into rows, first
 * through RankListPage::Arrange alone and then on the opened panel. Arrange drops rows without a
 * positive score, puts the local score in place of the server's own entry and works out the place
 * for the pinned row. The panel tests need no network: Raise sends the refresh event that would
 * follow an answer, and each page takes only the list whose type is its own. The fixture registers
 * the prefab and sets the player, uid 9, before the panel is opened.
 */
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/TimeUtil.h"
#include "data/DBManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/RankListPanel.h"
#include "tests/game/screens/ScreensFixture.h"
#include "widgets/CircularScrollRect.h"

namespace {

// Takes the score before the rank, the reverse of the order in RankData, because most tests care
// only about the score.
RankData Row(std::int64_t uid, std::int64_t score, std::int64_t rank = 0) {
    return RankData{uid, rank, score, "p" + std::to_string(uid), "head_01"};
}

std::vector<std::int64_t> Uids(const std::vector<RankData>& rows) {
    std::vector<std::int64_t> out;
    for (const auto& r : rows) out.push_back(r.uid);
    return out;
}

TEST(RankRows, TheOwnEntryReplacesTheServersJoinsWhenMissingAndZeroScoresStayOut) {
    struct Case {
        const char* what;
        std::vector<RankData> server;
        std::int64_t selfScore;
        std::vector<std::int64_t> rows;
        int selfRank;
    };
    const Case cases[] = {
        {"replaces the stale server entry and moves up", {Row(1, 50), Row(9, 40), Row(2, 30)}, 60, {9, 1, 2}, 0},
        {"appended when the server does not list it", {Row(1, 50), Row(2, 30)}, 40, {1, 9, 2}, 1},
        {"zero rows are skipped", {Row(1, 50), Row(3, 0), Row(2, -5)}, 10, {1, 9}, 1},
        {"a zero own score keeps the server's entry", {Row(1, 50), Row(9, 40)}, 0, {1, 9}, 6},
        {"listed twice by the server, shown once", {Row(9, 40), Row(9, 40), Row(1, 10)}, 45, {9, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RankListData data;
        data.rank_list = c.server;
        // The own entry always has uid 9 and server rank 7; the cases vary its local score. In the
        // first case 60 replaces the server's 40 and moves above 50, so the place is 0. In the
        // fourth case the local score is 0, so the server's row stays and the place is the
        // server's 7 less one.
        RankData self = Row(9, c.selfScore, 7);
        const auto arranged = RankListPage::Arrange(data, self);
        EXPECT_EQ(Uids(arranged.rows), c.rows);
        EXPECT_EQ(arranged.selfRank, c.selfRank);
    }
}

TEST(RankRows, BeyondTheFirstTwoHundredThePinnedRowTakesTheServersPlace) {
    RankListData data;
    // Scores run from 10000 down to 9741, so the own score of 1 sorts last, at place 260 counted
    // from 0. That is beyond the first 200, and the server's rank is used instead.
    for (int i = 0; i < 260; ++i) data.rank_list.push_back(Row(100 + i, 10000 - i));
    const auto arranged = RankListPage::Arrange(data, Row(9, 1, 250));
    EXPECT_EQ(arranged.rows.size(), 261u);
    EXPECT_EQ(arranged.selfRank, 249) << "server rank 250 is place 249 counted from 0";
}

class RankListPanelTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The prefab has to be registered before ShowUI can build the panel from its path.
        RankListPanel::RegisterPrefab();
        PlayerDataModule& p = PlayerDataModule::Instance();
        // The same uid as the own rows in the test lists; the match is what marks a row as the
        // player's.
        p.SetUID(9);
        p.SetName("Me");
        p.SetHeadUrl("head_02");
        p.SetIntelligenceNum(1234);
    }
    RankListPanel* Open() {
        auto* panel = dynamic_cast<RankListPanel*>(UIManager::Instance().ShowUI(RankListPanel::kPath, ParamList{}));
        // Gives the panel half a second to open. The timeout test has to count this time in.
        RunSeconds(0.5);
        return panel;
    }
    static void Raise(const RankListData& data) {
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_RANKLIST, data);
        // The frames let the list lay out its cells before they are examined.
        Frames(2);
    }
    static RankListPageCell* Cell(RankListPage* page, int index) {
        // A row may have no cell at the moment, as the list reuses its cells while scrolling; the
        // result is then null.
        eng::GameObject* go = page->m_RankScrollRect->CellOf(index);
        return go ? go->GetComponent<RankListPageCell>() : nullptr;
    }
};

TEST_F(RankListPanelTest, ShowsAtMostTwoHundredRowsWithMedalsStripesAndTheClosingLineUnderTheLast) {
    RankListPanel* panel = Open();
    RankListPage* page = panel->m_AllRankList.Get();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->m_Loading->activeSelf());
    RankListData data;
    // A weekly answer while the overall page waits: the page must stay in its loading state.
    data.rank_type = "WeekRank";
    data.rank_list = {Row(1, 5)};
    Raise(data);
    EXPECT_FALSE(page->IsLoaded()) << "the other list's answer is not taken";

    data.rank_type = "AllRank";
    data.rank_list.clear();
    for (int i = 0; i < 250; ++i) data.rank_list.push_back(Row(100 + i, 100000 - i));
    data.self_rank = Row(9, 5, 321);
    Raise(data);
    EXPECT_TRUE(page->IsLoaded());
    EXPECT_FALSE(page->m_Loading->activeSelf());
    // 250 server rows and the own one are cut to 200 on screen.
    EXPECT_EQ(page->m_RankScrollRect->m_MaxCount, 200);
    for (int i = 0; i < 5; ++i) {
        RankListPageCell* c = Cell(page, i);
        ASSERT_NE(c, nullptr) << i;
        SCOPED_TRACE(i);
        // The first three places show a medal in place of the number. The background is missing at
        // index 3 and back at index 4, where the stripes begin to alternate.
        EXPECT_EQ(c->m_JiangPaiImage->gameObject().activeSelf(), i < 3);
        EXPECT_EQ(c->m_RankText->gameObject().activeSelf(), i >= 3);
        EXPECT_EQ(c->m_Background->gameObject().activeSelf(), i != 3) << "stripes from the fourth place";
        EXPECT_FALSE(c->m_XianImage->activeSelf());
    }
    EXPECT_EQ(Cell(page, 0)->m_Background->color, Palette::RankFirst);
    EXPECT_EQ(Cell(page, 4)->m_Background->color, Palette::RankCommon);
    EXPECT_EQ(Cell(page, 4)->m_RankText->text(), "5");
    // An offset far past the end brings the last row into view; before that, row 199 need not have
    // a cell.
    page->m_RankScrollRect->SetScrollOffset(1e9f);
    Frames(2);
    RankListPageCell* last = Cell(page, 199);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->m_XianImage->activeSelf());
    EXPECT_EQ(last->m_RankText->text(), "200");

    // The pinned row: local total 1234 sorts below every listed score, beyond 200, so the server's place shows.
    RankListPageCell* self = page->m_SelfRank.Get();
    EXPECT_EQ(self->m_ScoreText->text(), "1234");
    EXPECT_EQ(self->m_NameText->text(), "Me");
    EXPECT_EQ(self->m_RankText->text(), "321");
    EXPECT_EQ(self->m_Background->color, Palette::RankSelf);

    // A new name while the list is open shows at once.
    PlayerDataModule::Instance().SetName("Renamed");
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_MODIFY_NAME_HEAD);
    // Checked without running a frame, so the handler itself must have changed the text.
    EXPECT_EQ(self->m_NameText->text(), "Renamed");
}

TEST_F(RankListPanelTest, TheWeeklyOwnScoreIsTheSumOfThisWeeksLocalDaysAndTabsSwapPagesAndColours) {
    // The fixture's clock is Wednesday 2030-04-10: Monday and today count, last Sunday does not.
    DBManager::Instance().SetDateScore("2030-04-08", 30, 1);
    DBManager::Instance().SetDateScore("2030-04-10", 12, 1);
    // A large score on the day before the week starts, so that counting it by mistake could not be
    // missed.
    DBManager::Instance().SetDateScore("2030-04-07", 500, 0);
    RankListPanel* panel = Open();
    Tap(panel->m_WeekRankBtn->gameObject());
    RunSeconds(0.5);
    EXPECT_FALSE(panel->m_AllRankList->gameObject().activeSelf());
    EXPECT_TRUE(panel->m_WeekRankList->gameObject().activeSelf());
    EXPECT_TRUE(panel->m_WeekRankSelect->activeSelf());
    EXPECT_FALSE(panel->m_AllRankSelect->activeSelf());
    EXPECT_EQ(panel->m_WeekRankText->color, Palette::White);
    EXPECT_EQ(panel->m_AllRankText->color, Palette::TabNoSelect);

    RankListData data;
    data.rank_type = "WeekRank";
    // The server's own entry with 3 points is out of date. The local sum is 30 + 12 = 42, which
    // belongs between 100 and 20, at index 1.
    data.rank_list = {Row(1, 100), Row(9, 3), Row(2, 20)};
    Raise(data);
    RankListPage* page = panel->m_WeekRankList.Get();
    ASSERT_EQ(page->m_RankList.size(), 3u);
    EXPECT_EQ(page->m_RankList[1].uid, 9);
    EXPECT_EQ(page->m_RankList[1].score, 42);
    EXPECT_EQ(page->m_SelfRank->m_ScoreText->text(), "42");
    EXPECT_FALSE(page->m_SelfRank->m_RankText->gameObject().activeSelf()) << "second place wears silver";
    EXPECT_TRUE(page->m_SelfRank->m_JiangPaiImage->gameObject().activeSelf());
}

TEST_F(RankListPanelTest, WithoutAnAnswerTheSpinnerGivesWayToAShortLineAndALateListStillShows) {
    RankListPanel* panel = Open();
    RankListPage* page = panel->m_AllRankList.Get();
    // With the half second from Open, the page has now waited half a second less than the timeout.
    // The 1.5 seconds below take it one second past.
    RunSeconds(RankListPage::kLoadTimeoutSeconds - 1);
    EXPECT_TRUE(page->m_Loading->activeSelf());
    EXPECT_FALSE(page->m_FailText->gameObject().activeSelf());
    RunSeconds(1.5);
    EXPECT_FALSE(page->m_Loading->activeSelf());
    EXPECT_TRUE(page->m_FailText->gameObject().activeSelf());
    EXPECT_EQ(page->m_FailText->text(), RankListPage::kUnreachableText);

    RankListData data;
    data.rank_type = "AllRank";
    data.rank_list = {Row(1, 100)};
    Raise(data);
    EXPECT_FALSE(page->m_FailText->gameObject().activeSelf());
    // Two rows: the one from the server and the player's own, added with the local total of 1234.
    EXPECT_EQ(page->m_RankScrollRect->m_MaxCount, 2);
}

} // namespace

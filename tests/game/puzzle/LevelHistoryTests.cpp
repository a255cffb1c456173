/*
 * Checks that a level's saved progress turns into JSON and back without loss, and that text which
 * cannot be read yields no record.
 */
#include <gtest/gtest.h>

#include "puzzle/LevelHistory.h"

TEST(LevelHistory, StoredFormHasTheMembersInOrder) {
    LevelHistory h("12", "tac", "3_1_cat,1,0,0");
    // GetOrAdd creates the entry and gives it its key as the answer, which is why "cat" appears
    // twice in the text. The comparison is exact, so a new or moved member changes the stored form
    // and fails here.
    h.answerDic.GetOrAdd("cat").indexList = {0, 1, 2};
    h.extraList.push_back("act");
    EXPECT_EQ(h.ToJson(),
              R"({"level":"12","answerDic":{"cat":{"answer":"cat","indexList":[0,1,2]}},"extraList":["act"],)"
              R"("letterString":"tac","answerLayout":"3_1_cat,1,0,0","specialCell":null,"starCount":0,)"
              R"("starLineWordAnswer":""})");
}

TEST(LevelHistory, RoundTripKeepsEntryOrderIndexOrderAndSpecialCell) {
    LevelHistory h("40", "abcde", "5_5_x");
    // Neither the words nor the indexes are in sorted order, so a container that sorts would be
    // caught.
    h.answerDic.GetOrAdd("zeta").indexList = {3, 0, 2};
    h.answerDic.GetOrAdd("alpha").indexList = {1};
    h.extraList = {"bed", "cab"};
    h.specialCell = "2,3";
    h.AddStarCount();
    h.starLineWordAnswer = "zeta";
    auto back = LevelHistory::FromJson(h.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), h.ToJson());
    ASSERT_EQ(back->answerDic.size(), 2u);
    EXPECT_EQ(back->answerDic.entries()[0].first, "zeta");
    EXPECT_EQ(back->answerDic.entries()[0].second.indexList, (std::vector<int>{3, 0, 2}));
    EXPECT_EQ(back->specialCell.value_or(""), "2,3");
    EXPECT_EQ(back->starCount, 1);
}

TEST(LevelHistory, UnreadableTextIsNoRecordAndMissingListsAreEmpty) {
    EXPECT_FALSE(LevelHistory::FromJson(""));
    EXPECT_FALSE(LevelHistory::FromJson("{not json"));
    // Valid JSON that is not an object is refused like broken text.
    EXPECT_FALSE(LevelHistory::FromJson("[1,2]"));
    auto sparse = LevelHistory::FromJson(R"({"level":"3","letterString":"abc","answerLayout":"x"})");
    ASSERT_TRUE(sparse);
    EXPECT_TRUE(sparse->answerDic.empty());
    EXPECT_TRUE(sparse->extraList.empty());
    EXPECT_FALSE(sparse->specialCell);
    EXPECT_EQ(sparse->starLineWordAnswer, "");
}

TEST(AnswerHistory, AddsEachIndexOnce) {
    AnswerHistory a{"cat", {}};
    EXPECT_TRUE(a.AddIndex(2));
    // The result tells whether the index was new; a repeat returns false and leaves the list in
    // its order of arrival, 2 then 0.
    EXPECT_FALSE(a.AddIndex(2));
    EXPECT_TRUE(a.AddIndex(0));
    EXPECT_EQ(a.indexList, (std::vector<int>{2, 0}));
}

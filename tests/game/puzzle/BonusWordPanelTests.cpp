/*
 * Opens the bonus word panel with different word lists and checks its rows, the empty tip, the
 * dictionary button and scrolling. Each test gets a panel from Make and passes the words through
 * OnShow as a single parameter. Frames are run before the rows or the layout are read. Scrolling
 * is tested through queued pointer events, so it takes the same input path as a finger.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/BonusWordPanel.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {

// Builds on PuzzleTest for its board, whose parent object also serves as the parent of the panel.
class BonusPanelTest : public puzzletest::PuzzleTest {
protected:
    // Registers the prefab, creates the panel and lets one frame pass before handing it out. The
    // panel stays in the scene until it is destroyed, so tests that make several remove each one
    // themselves.
    BonusWordPanel* Make() {
        BonusWordPanel::RegisterPrefab();
        GameObject* go = Prefabs::Instantiate(BonusWordPanel::kPath, board->gameObject().parent());
        Frames(1);
        return go->GetComponent<BonusWordPanel>();
    }
    static bool DicEnabled(BonusWordPanel* p) { return p->m_DicBtn->GetComponent<Button>()->enabled(); }
};

} // namespace

TEST_F(BonusPanelTest, RowsShowTheFoundWordsInCapitals) {
    BonusWordPanel* panel = Make();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->m_IsShowDic);
    // std::any gives a value back only as the exact type stored, so the words are wrapped as a
    // vector of std::string, not as a braced list of literals.
    panel->OnShow(ParamList{std::any(std::vector<std::string>{"aye", "yea"})});
    Frames(1);
    auto rows = panel->Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The row's object name keeps the word as it was passed, while the text on screen is in
    // capitals.
    EXPECT_EQ(rows[0]->FindDeep("Word_aye")->GetComponent<Text>()->text(), "AYE");
    EXPECT_EQ(rows[1]->FindDeep("Word_yea")->GetComponent<Text>()->text(), "YEA");
    EXPECT_TRUE(DicEnabled(panel));

    // Shown again: the old rows go.
    panel->OnShow(ParamList{std::any(std::vector<std::string>{"ear"})});
    Frames(1);
    EXPECT_EQ(panel->Rows().size(), 1u);
}

TEST_F(BonusPanelTest, NoWordsNoRowsAndTheDictionaryButtonIsOff) {
    // A missing parameter and an empty list must look the same to the player, so both go through
    // the same checks.
    for (const ParamList& parm : {ParamList{}, ParamList{std::any(std::vector<std::string>{})}}) {
        BonusWordPanel* panel = Make();
        panel->OnShow(parm);
        Frames(1);
        EXPECT_TRUE(panel->Rows().empty());
        EXPECT_FALSE(DicEnabled(panel));
        GameObject::Destroy(&panel->gameObject());
        Frames(1);
    }
}

TEST_F(BonusPanelTest, DictionaryButtonRemembersTheFirstWordAndAWordRemembersItself) {
    BonusWordPanel* panel = Make();
    panel->OnShow(ParamList{std::any(std::vector<std::string>{"aye", "yea"})});
    panel->OnClickDictionaryBtn();
    EXPECT_TRUE(panel->m_IsShowDic);
    // No word has been clicked yet, so the first one in the list is remembered. A later click on a
    // word replaces it.
    EXPECT_EQ(panel->m_CheckedExtra, "aye");
    panel->OnClickWord("yea");
    EXPECT_EQ(panel->m_CheckedExtra, "yea");
}

TEST_F(BonusPanelTest, AnEmptyListSaysWhereBonusWordsWillAppear) {
    BonusWordPanel* panel = Make();
    ASSERT_TRUE(panel->m_EmptyTip);
    panel->OnShow(ParamList{std::any(std::vector<std::string>{})});
    Frames(1);
    EXPECT_TRUE(panel->m_EmptyTip->activeInHierarchy());
    EXPECT_EQ(panel->m_EmptyTip->GetComponent<Text>()->text(), BonusWordPanel::kEmptyText);
    // The same panel is shown again with a word, which checks that the tip is switched off and not
    // merely left out at creation.
    panel->OnShow(ParamList{std::any(std::vector<std::string>{"aye"})});
    Frames(1);
    EXPECT_FALSE(panel->m_EmptyTip->activeInHierarchy()) << "rows take its place";
}

TEST_F(BonusPanelTest, ADragAnywhereInTheListScrollsIt) {
    std::vector<std::string> words;
    // Sixteen words, "waa" to "wpp", make the list long enough to scroll by more than the distance
    // checked below.
    for (char c = 'a'; c < 'a' + 16; ++c) words.push_back(std::string("w") + c + c);
    GameObject* view = nullptr;
    GameObject* list = nullptr;
    // From the gap between the two columns (no row there) and from a row's word.
    for (const bool fromRow : {false, true}) {
        SCOPED_TRACE(fromRow ? "from a row" : "from between the rows");
        BonusWordPanel* panel = Make();
        panel->OnShow(ParamList{std::any(words)});
        Frames(2);
        list = panel->m_ItemParent.Get();
        view = list->parent();
        const float before = list->transform().anchoredPosition.y;
        // The start point is read after two frames, from the layout position of the third row or
        // from 150 below the position of the view.
        const Vec2 start = fromRow ? panel->Rows()[2]->transform().LayoutPosition()
                                   : view->transform().LayoutPosition() + Vec2{0, -150};
        Input::QueuePointer(Input::PointerAction::Down, start);
        Frames(1);
        // The drag goes up 30 at a time, one move per frame, to 300 in total. The release happens
        // at that same point and adds no jump.
        for (int step = 1; step <= 10; ++step) {
            Input::QueuePointer(Input::PointerAction::Move, start + Vec2{0, 30.f * static_cast<float>(step)});
            Frames(1);
        }
        Input::QueuePointer(Input::PointerAction::Up, start + Vec2{0, 300});
        Frames(1);
        // Only 100 of the 300 is demanded, so the check does not depend on how much of the drag
        // goes into starting the scroll.
        EXPECT_GT(list->transform().anchoredPosition.y, before + 100) << "the rows moved up with the finger";
        GameObject::Destroy(&panel->gameObject());
        Frames(1);
    }
}

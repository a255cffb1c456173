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

class BonusPanelTest : public puzzletest::PuzzleTest {
protected:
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
    panel->OnShow(ParamList{std::any(std::vector<std::string>{"aye", "yea"})});
    Frames(1);
    auto rows = panel->Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->FindDeep("Word_aye")->GetComponent<Text>()->text(), "AYE");
    EXPECT_EQ(rows[1]->FindDeep("Word_yea")->GetComponent<Text>()->text(), "YEA");
    EXPECT_TRUE(DicEnabled(panel));

    // Shown again: the old rows go.
    panel->OnShow(ParamList{std::any(std::vector<std::string>{"ear"})});
    Frames(1);
    EXPECT_EQ(panel->Rows().size(), 1u);
}

TEST_F(BonusPanelTest, NoWordsNoRowsAndTheDictionaryButtonIsOff) {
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
    EXPECT_EQ(panel->m_CheckedExtra, "aye");
    panel->OnClickWord("yea");
    EXPECT_EQ(panel->m_CheckedExtra, "yea");
}

#include "tests/game/puzzle/CompleteFixture.h"

#include "core/MessagePanel.h"
#include "engine/ui/Canvas.h"

namespace completetest {
namespace {

float SuccessAlpha(const GameCompletePanel& panel) {
    const auto* group = panel.View().m_SuccessObj->GetComponent<eng::CanvasGroup>();
    return group ? group->alpha : 1.f;
}

// A dialog over the complete screen hangs its ribbon where the success ribbon is, and a toast rests across it:
// the success ribbon makes way while either is up and comes back when they have gone.
TEST_F(CompleteTest, TheSuccessRibbonMakesWayForADialogAndForAToast) {
    GameScenery scenery = MakeScenery("2", 10, 6);
    panel->Show(scenery.levelList[2], scenery, false, 0);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(SuccessAlpha(*panel), 1.f);

    UIManager::Instance().ShowUI(AddLifePanel::kPath, ParamList{});
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(SuccessAlpha(*panel), 0.f) << "hidden under the refill dialog";
    UIManager::Instance().CloseUI(AddLifePanel::kPath);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(SuccessAlpha(*panel), 1.f) << "back once the dialog has closed";

    MessagePanel::Show("Retry Show Ads");
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(SuccessAlpha(*panel), 0.f) << "hidden under the toast";
    RunSeconds(2.5);
    EXPECT_FLOAT_EQ(SuccessAlpha(*panel), 1.f) << "back once the toast has gone";
}

} // namespace
} // namespace completetest

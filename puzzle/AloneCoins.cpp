#include "puzzle/AloneCoins.h"

#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "puzzle/LineWord.h"
#include "puzzle/WordRegionBase.h"
#include "widgets/hud/MoneyButton.h"

void AloneCoins::Show() {
    if (m_board.IsPlayOldLevel) return;
    if (LineWord* word = m_board.GetAloneLineWord()) word->ShowAloneCellCoin();
}

void AloneCoins::Fly(eng::Vec3 startPos, float size, int addMoney) {
    if (m_board.IsPlayOldLevel) return;
    PlayerDataModule::Instance().UpdateMoney(addMoney, false);
    // Without a coin counter there is nothing to animate; the coins are credited all the same.
    MoneyButton* counter = m_board.m_MoneyBtn ? m_board.m_MoneyBtn->GetComponent<MoneyButton>() : nullptr;
    if (counter) counter->StartCoinAnimation(startPos, nullptr, size, kFlyTime);
}

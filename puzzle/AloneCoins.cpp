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

void AloneCoins::Credit(int coins) {
    if (m_board.IsPlayOldLevel || coins <= 0) return;
    PlayerDataModule::Instance().UpdateMoney(coins, false);
}

void AloneCoins::Fly(eng::Vec3 startPos, float size, int coins) {
    if (m_board.IsPlayOldLevel) return;
    // Without a coin counter there is nothing to animate; the coins were credited all the same.
    MoneyButton* counter = m_board.m_MoneyBtn ? m_board.m_MoneyBtn->GetComponent<MoneyButton>() : nullptr;
    for (int i = 0; i < coins && counter; ++i) counter->StartCoinAnimation(startPos, nullptr, size, kFlyTime);
}

#pragma once
#include <string>

#include "core/UIBase.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class ParticleBurst;
class Text;
} // namespace eng
class ButtonTouchEffect;

/// How the cash dialog opens: to view the balance, or to credit an amount and show it.
enum class MakeMoneyShowType { Common = 0, AddBalance = 1 };

/// The cash dialog "Prefabs/MakeMoneyPanel": the balance, how far the next cash step is, and the exchange and
/// cash-out buttons, which only explain the threshold (nothing is ever paid out).
class MakeMoneyPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/MakeMoneyPanel";
    static constexpr const char* kLimitReached =
        "<size=50>The number of withdrawal has reached the maximum limit today</size>";
    static constexpr const char* kInterPlacement = "Level_Complete";

    eng::Ref<eng::Text> m_MoneyBigText;
    eng::Ref<ButtonTouchEffect> m_ExchangeBtn;
    eng::Ref<ButtonTouchEffect> m_CashOutBtn;
    eng::Ref<ButtonTouchEffect> m_CloseBtn;
    eng::Ref<eng::GameObject> m_CommonTipNode;
    eng::Ref<eng::GameObject> m_AddBalanceTipNode;
    eng::Ref<eng::Text> m_MoneyRedText;
    eng::Ref<eng::Text> m_NextMakeMoneyLevel;
    eng::Ref<eng::Text> m_CashOutTip;
    eng::Ref<eng::ParticleBurst> m_MoneyFullParticle;
    std::string ExchangeStr = "You need to have ${0} to exchange\nAmazon Gift Card or cash out with PayPal";
    bool IsAddBalance = false;

    /// Registers the "Prefabs/MakeMoneyPanel" template (once).
    static void RegisterPrefab();
    /// "$12.50": an amount of cash rounded to cents.
    [[nodiscard]] static std::string FormatMoney(double amount);
    /// The stored cash-out threshold in whole dollars ("CashTotal"; 0 when absent or damaged).
    [[nodiscard]] static int CashThreshold();
    /// The exchange and cash-out answer for a balance against the threshold.
    [[nodiscard]] static std::string ExchangeMessage(double balance, int threshold);
    /// Shows that answer for the player's balance.
    static void ShowExchangeMessage();
    /// The tip under the balance: "{n} level{s} left to get more!".
    [[nodiscard]] static std::string NextLevelTip(int balanceLevel, int stepLevel);
    /// Whether an interstitial follows a crediting dialog at `level`.
    [[nodiscard]] static bool InterFollows(int level, int startLevel, int step);

    /// Parameter 0: the MakeMoneyShowType (0 or 1); with AddBalance, parameter 1 is the amount.
    void OnShow(const ParamList& Parm) override;
    void OnCloseOver() override;
    void Start() override;

private:
    double m_Added = 0;
};

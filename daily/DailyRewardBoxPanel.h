#pragma once
#include <vector>

#include "core/UIBase.h"
#include "daily/RewardCardData.h"
#include "engine/core/Routine.h"

class ButtonTouchEffect;
class DailyRewardBoxCell;
struct EventInfo;
namespace eng {
class GameObject;
class ParticleBurst;
} // namespace eng

/// The reward box dialog "Prefabs/DailyRewardBoxPanel": the box jumps in, three cards are dealt (two face up,
/// one secret), turned over and shuffled; each opens for one rewarded video.
class DailyRewardBoxPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/DailyRewardBoxPanel";
    /// Chance of a cash card per box without one, cumulative.
    static constexpr double kCashStep = 0.1418052;
    static constexpr float kCashMin = 0.15f, kCashMax = 0.20f;
    /// Positive values are coins, negative values hint kinds.
    static inline const std::vector<int> RewardPool = {100, 150, 200, -500, -600, -700};

    eng::Ref<eng::GameObject> GiftObj, RewardCG, CardGroup, TipPanel1, TipPanel2;
    eng::Ref<eng::ParticleBurst> GiftParticle, GiftLightParticle;
    eng::Ref<ButtonTouchEffect> CloseBtn, TipBtn, BackgroundBtn;
    std::vector<eng::Ref<DailyRewardBoxCell>> CardList;
    int ClickCardIndex = 0;
    std::vector<RewardCardData> RewardDataList;

    /// Registers the template (once).
    static void RegisterPrefab();
    [[nodiscard]] static int NoRewardBalanceDays();
    static void SetNoRewardBalanceDays(int days);
    /// Draws the three cards (and updates NoRewardBalanceDays): shuffled, one of them secret.
    [[nodiscard]] static std::vector<RewardCardData> FillReward(bool cashAvailable);

    /// `Parm[0]`: the marker object on the grid (Ref<GameObject>), where the box starts.
    void OnShow(const ParamList& Parm) override;
    void ClickCard(const EventInfo& info);
    void RefreshCardBtnEnable(const EventInfo& info);
    void ClickCloseBtn();
    /// Whether the deal has ended and the cards can be opened.
    [[nodiscard]] bool IsDealt() const { return m_Dealt; }

    void Start() override;

private:
    void ShowGiftAni();
    eng::Routine ShowCardAni();
    eng::Routine CloseLater();
    eng::RoutineHandle m_CloseRoutine;
    bool m_Dealt = false;
};

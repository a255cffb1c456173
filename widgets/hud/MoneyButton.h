#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng
class ButtonTouchEffect;
struct EventInfo;

/// The scene's coin counter: shows the coins, counts up when they grow, is the shop button and the one receiver of
/// coin flight requests (UI_EVENT_COIN_ANIMATION), which it credits and then flies in.
///
/// Place one per scene with MoneyButton::Create(headerParent). The owner binds the shop action with AddListener.
class MoneyButton final : public eng::Component {
public:
    /// Pays coins through the scene's coin counter (a flight from `from`), or straight to the player when there is none.
    static void PayCoins(eng::Vec3 from, int coins);
    /// What the text shows from 100000 coins up.
    static constexpr const char* MaxMoney = "99999+";
    /// Pictures of one coin request, whatever the amount.
    static constexpr int kRequestCoinNum = 8;
    /// Wait after the last coin of a request started before the text refreshes.
    static constexpr float kRequestRefreshDelay = 0.5f;
    /// A rise above this counts up; smaller ones show at once.
    static constexpr int kCountUpThreshold = 20;
    static constexpr float kCountUpSeconds = 1.f;
    /// Spacing of the coins of a burst.
    static constexpr float kBurstInterval = 0.05f;
    /// Scatter range of a burst coin, layout units, half-open [-220, 220).
    static constexpr int kScatterRange = 220;
    static constexpr float kScatterSeconds = 0.4f;
    static constexpr float kHomeSeconds = 0.3f;
    static constexpr float kBurstStartScale = 1.3f;
    /// Layout size of a coin picture at scale 1 (the counter's coin icon).
    static constexpr float kCoinSize = 84.f;

    /// The coin count text.
    eng::Ref<eng::Text> CoinText;
    /// The shop button (touch feedback over the counter bar).
    eng::Ref<ButtonTouchEffect> ShoppingButton;
    /// The coin icon the flights end at.
    eng::Ref<eng::GameObject> CoinIconTrf;
    /// Builds one coin picture under the given layer.
    std::function<eng::GameObject*(eng::GameObject* parent)> m_CoinObj;
    /// The layer the coins fly in (drawn above dialogs).
    eng::Ref<eng::GameObject> m_CoinCollectParent;
    /// The running count-up.
    eng::TweenPtr tweener;

    /// Builds a counter under `parent` (a header), anchored at `anchor` with its centre at `pos`.
    static MoneyButton* Create(eng::GameObject* parent, eng::Vec2 pos = {-206, -100}, eng::Vec2 anchor = {1, 1});

    /// Binds the shop action (a tap on the counter).
    void AddListener(std::function<void()> ShoppingCartButtonClick);
    /// Enables or disables the shop button.
    void ControllerBtnEnable(bool State);
    /// The number in decimal below 100000, else "99999+".
    [[nodiscard]] static std::string GetMoneyStr(int Money);

    /// UI_EVENT_REFRESH_MONEY_NUM: counts up to the balance, or shows it at once.
    void MoneyChange(const EventInfo& info);
    /// UI_EVENT_COIN_ANIMATION: credits an AddCoinInfo (when asked) and flies 8 coins from its position.
    void AddCoinAnimation(const EventInfo& info);
    /// One coin along a curve from a world position to the coin icon; refreshes the text when it lands.
    void StartCoinAnimation(eng::Vec3 startPosition, std::function<void()> completeCallback, float coinSize = 1.f,
                            float flyTime = 0.6f);
    /// A burst of `number` coins from a world position; refreshes the text `callbackDelayTime` after the last started,
    /// and runs `completeCallback` 0.3 s later. Only refreshes when the counter is hidden.
    void StartCoinAnimationUpDialog(eng::Vec3 startPosition, int number, float callbackDelayTime,
                                    std::function<void()> completeCallback, bool upDialog);

    /// The coin icon's centre in the flight layer's space.
    [[nodiscard]] eng::Vec2 IconInFlightLayer() const;
    /// Coin pictures in flight now.
    [[nodiscard]] int FlyingCoinCount() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Whether this counter credits requests: the oldest counter alive, so a request is paid once however many exist.
    [[nodiscard]] bool IsCreditingCounter() const;
    void ShowMoneyNow();
    eng::GameObject* MakeCoin(eng::Vec3 worldPosition, float scale);
    void LaunchBurstCoin(const eng::Ref<eng::GameObject>& coin);

    bool m_Registered = false;

    static inline std::vector<eng::Ref<MoneyButton>> s_Counters;
};

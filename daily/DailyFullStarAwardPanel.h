#pragma once
#include <functional>

#include "core/UIBase.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
}
class ButtonTouchEffect;

/// The award "Prefabs/DailyFullStarAwardPanel" for a daily puzzle solved with 3 stars: 5 lives and 200 coins.
/// The calendar opens it with ShowUIAndResiterCallback; the first callback runs after the dialog has closed.
class DailyFullStarAwardPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/DailyFullStarAwardPanel";
    static constexpr int kLives = 5;
    static constexpr int kCoins = 200;
    /// Seconds from receiving to closing.
    static constexpr float kCloseDelay = 0.2f;

    eng::Ref<ButtonTouchEffect> ReceiveBtn;
    /// Where the lives fly from.
    eng::Ref<eng::GameObject> LifeIcon;
    /// Where the coins fly from.
    eng::Ref<eng::GameObject> CoinIcon;
    /// The light turning behind the stars.
    eng::Ref<eng::GameObject> m_LightRect;
    /// Runs after the close animation.
    std::function<void()> CloseCallBack;

    /// Registers the "Prefabs/DailyFullStarAwardPanel" template (once).
    static void RegisterPrefab();

    /// The first callback becomes CloseCallBack.
    void OnResiterCallback(const CallbackList& Callbacks) override;
    /// Pays 5 lives and 200 coins (once) and closes 0.2 s later.
    void ReceiveClick();
    void OnCloseOver() override;

    void Start() override;

private:
    eng::Routine CloseLater();
    bool m_Received = false;
};

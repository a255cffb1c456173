/*
 * Offers a coin reward for watching a rewarded video from the board. Wire writes the amount and
 * connects the button, Refresh dims it by ad readiness, and Click starts the video or shows a
 * message. The coins are sent as an animation event from the video's callback.
 */
#include "puzzle/WatchAdButton.h"

#include <string>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameManager.h"
#include "core/MessagePanel.h"
#include "core/services/Services.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "puzzle/WordRegionBase.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/hud/AddCoinInfo.h"

using namespace eng;

namespace {
constexpr float kDimmedAlpha = 0.6f;
} // namespace

void WatchAdButton::Wire() {
    WordRegionBase& b = m_board;
    if (b.m_WatchAdCoinText) b.m_WatchAdCoinText->SetText("+" + std::to_string(WordRegionBase::kWatchAdCoins));
    if (!b.m_WatchADBtn) return;
    Ref<WordRegionBase> self(&b);
    auto click = [self] {
        if (self) self->ClickWatchADReward();
    };
    // Only one of the two components gets the listener, so a button that has both does not react
    // twice to one press.
    if (auto* touch = b.m_WatchADBtn->GetComponent<ButtonTouchEffect>()) touch->AddListener(click);
    else if (auto* button = b.m_WatchADBtn->GetComponent<Button>()) button->onClick.AddListener(click);
}

void WatchAdButton::Refresh() {
    GameObject* button = m_board.m_WatchADBtn.Get();
    if (!button) return;
    CanvasGroup* group = button->GetComponent<CanvasGroup>();
    if (!group) group = button->AddComponent<CanvasGroup>();
    group->alpha = Services::Ads().IsRewardAdReady() ? 1.f : kDimmedAlpha;
}

void WatchAdButton::Click() {
    // Readiness is tested again at the press, because dimming changes only the alpha and the
    // button still takes clicks.
    if (!Services::Ads().IsRewardAdReady()) {
        MessagePanel::Show("Oops! The short video is not ready!");
        return;
    }
    GameManager* root = GameManager::Instance();
    if (!root) return;
    // The callback holds the button by Ref and not this object. If the button is gone when the
    // video closes, the coins start from the origin.
    Ref<GameObject> button = m_board.m_WatchADBtn;
    // The root pays after a rewarded close only; the coins fly from the button to the counter.
    root->ShowVideo(
        [button] {
            const Vec2 at = button ? button->transform().position() : Vec2{0, 0};
            EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION,
                                                  AddCoinInfo(Vec3{at.x, at.y, 0}, WordRegionBase::kWatchAdCoins));
        },
        "Game_Screen");
}

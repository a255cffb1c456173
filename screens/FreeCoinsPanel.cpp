/*
 * Runs the coin shop dialog, which pays coins for a rewarded video and for offer wall rewards.
 * BuildPanel lays out the widgets and stores them in the panel's Refs; Start then hooks up the
 * buttons and subscribes to two bus events, and OnDestroy takes the subscriptions back. A video
 * reward returns through a closure handed to GameManager, offer wall answers return through the
 * bus, and both kinds of payment end in MoneyButton::PayCoins with the dialog's position as the
 * starting point.
 */
#include "screens/FreeCoinsPanel.h"
#include "core/Palette.h"
#include "widgets/hud/MoneyButton.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameManager.h"
#include "core/MessagePanel.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/TurningLight.h"

using namespace eng;

namespace {

/// A number carried by a bus payload, whatever its arithmetic type or decimal text.
bool PayloadNumber(const std::any& value, double& out) {
    // The pointer form of any_cast matches only the exact stored type and gives null otherwise, so
    // each accepted type needs its own test. A payload of a type not tested here gives false.
    if (const auto* v = std::any_cast<int>(&value)) out = *v;
    else if (const auto* v = std::any_cast<double>(&value)) out = *v;
    else if (const auto* v = std::any_cast<float>(&value)) out = *v;
    else if (const auto* v = std::any_cast<long>(&value)) out = static_cast<double>(*v);
    else if (const auto* v = std::any_cast<long long>(&value)) out = static_cast<double>(*v);
    else if (const auto* v = std::any_cast<std::string>(&value)) {
        // stod throws when the text holds no number or one out of range, and it stops at the first
        // character it can't use. Comparing used with the length rejects leftovers: "12.5" gives
        // 12.5, while "12abc" uses 2 of 5 characters and fails.
        try {
            size_t used = 0;
            out = std::stod(*v, &used);
            if (used != v->size()) return false;
        } catch (const std::exception&) {
            return false;
        }
    } else return false;
    // stod also reads "inf" and "nan", and a floating payload can hold them, so they are turned
    // away here. By then out is already written; callers may use it only after a true result.
    return std::isfinite(out);
}

// The panel component goes on the root first, and its Refs are filled at the end, once the widgets
// they point to exist.
GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("FreeCoinsPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<FreeCoinsPanel>();
    panel->UiType = UIType::Dailog;
    panel->ShowType = PanelShowType::Largen;
    panel->EscapeType = WindowEscapeType::Close;

    UiBuild::DialogParts dialog = UiBuild::Dialog(root, {0, 10}, {860, 1100}, "Textures/ui/ribbon_gold", "FREE COINS", Palette::AmberOutline);
    GameObject* content = dialog.content;

    ButtonTouchEffect* close = ButtonTouchEffect::CreateCloseButton("CloseButton", content, {860, 1100});

    // Light and coin share the centre {0, 260}; the light is created first so that the coin is
    // drawn over it.
    Image* light = UiBuild::Picture("m_LightRect", content, "Textures/ui/light_rays", {0, 260}, {600, 600});
    light->raycastTarget = false;
    Image* coin = UiBuild::Picture("CoinImage", content, "Textures/reward/ad_result_jinbi", {0, 260}, {270, 270});
    coin->raycastTarget = false;

    // Left empty because Start writes the amount.
    Text* amount = UiBuild::Label("CoinText", content, "", {0, 50}, {400, 130}, 104);
    amount->wrap = false;
    amount->outlineColor = Palette::GoldOutline;
    amount->outlineWidth = 6;
    amount->shadowColor = Palette::DeepShadow;

    Text* tip = UiBuild::Label("Tip", content, "Watch a short video for free coins!", {0, -65}, {720, 80}, 42,
                               Palette::Ink);
    tip->wrap = false;
    tip->bestFit = true;
    tip->minSize = 24;

    ButtonTouchEffect* watch = ButtonTouchEffect::CreatePicture("WatchButton", content, "Textures/ui/btn_orange", {0, -205}, {500, 150});
    UiBuild::Picture("Video", &watch->gameObject(), "Textures/icons/watch_ad", {-150, 6}, {96, 96})->raycastTarget =
        false;
    UiBuild::Label("Label", &watch->gameObject(), "WATCH", {40, 6}, {260, 90}, TextStyles::ButtonLabel);

    ButtonTouchEffect* offers = ButtonTouchEffect::CreatePicture("OffersButton", content, "Textures/ui/btn_blue", {0, -375}, {500, 130});
    UiBuild::Picture("Coin", &offers->gameObject(), "Textures/icons/coin", {-150, 4}, {78, 78})->raycastTarget = false;
    UiBuild::Label("Label", &offers->gameObject(), "MORE COINS", {40, 4}, {290, 80}, TextStyles::ButtonLabel);
    // Shown by the dialog's start.
    offers->gameObject().SetActive(false);

    panel->m_Content = content;
    panel->CloseButton = close;
    panel->WatchButton = watch;
    panel->OffersButton = offers;
    panel->CoinImage = &coin->gameObject();
    panel->CoinText = amount;
    panel->m_LightRect = &light->gameObject();
    // At 30 degrees per second a full turn takes 12 seconds.
    light->gameObject().AddComponent<TurningLight>()->turnSpeed = FreeCoinsPanel::kLightTurnSpeed;
    return root;
}

} // namespace

void FreeCoinsPanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

void FreeCoinsPanel::Start() {
    Ref<FreeCoinsPanel> self = this;
    // Each listener keeps a Ref instead of a raw this and looks it up again on every tap, so a tap
    // after the panel is gone does nothing.
    auto bind = [&self](const Ref<ButtonTouchEffect>& button, void (FreeCoinsPanel::*action)()) {
        if (ButtonTouchEffect* b = button.Get())
            b->AddListener([self, action] {
                if (FreeCoinsPanel* p = self.Get()) (p->*action)();
            });
    };
    bind(CloseButton, &FreeCoinsPanel::OnCloseClick);
    bind(WatchButton, &FreeCoinsPanel::OnWatchClick);
    bind(OffersButton, &FreeCoinsPanel::OnOffersClick);
    if (Text* t = CoinText.Get()) t->SetText("+50");
    AnalyticsManager::Instance().SendEvent("Show_FreeCoins");

    if (ButtonTouchEffect* b = OffersButton.Get()) b->gameObject().SetActive(true);

    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::OFFER_WALL_REWARD_EVENT,
                      EventDelegateCallback(this, &FreeCoinsPanel::OfferWallRewardEvent));
    bus.RegisterEvent(EventName::OFFER_WALL_REQUEST_EVENT,
                      EventDelegateCallback(this, &FreeCoinsPanel::OfferWallRequestEvent));
    m_Subscribed = true;
}

void FreeCoinsPanel::OnDestroy() {
    // The flag limits removal to a panel whose Start has subscribed, and CheckInstance comes
    // before Instance so that the bus is touched only while it exists. The delegates must name the
    // same object and methods as in Start.
    if (m_Subscribed && EventManager::CheckInstance()) {
        EventManager& bus = EventManager::Instance();
        bus.RemoveEvent(EventName::OFFER_WALL_REWARD_EVENT,
                        EventDelegateCallback(this, &FreeCoinsPanel::OfferWallRewardEvent));
        bus.RemoveEvent(EventName::OFFER_WALL_REQUEST_EVENT,
                        EventDelegateCallback(this, &FreeCoinsPanel::OfferWallRequestEvent));
    }
    m_Subscribed = false;
}

bool FreeCoinsPanel::IsOpen() const {
    // Compares the object, not just the path: a shop opened later under the same path is a
    // different panel and doesn't make this one open.
    return UIManager::CheckInstance() && UIManager::Instance().GetUI(kPath) == this;
}

Vec3 FreeCoinsPanel::ContentPosition() const {
    // Falls back to the panel's own position when the content node is missing.
    const GameObject* content = m_Content.Get();
    const Vec2 p = content ? content->transform().position() : transform().position();
    return {p.x, p.y, 0};
}

// The closure may outlive the panel, so it holds only a Ref and tests the panel when the reward
// arrives, not when the video starts.
std::function<void()> FreeCoinsPanel::VideoRewardHandler(Ref<FreeCoinsPanel> panel) {
    return [panel] {
        FreeCoinsPanel* shop = panel.Get();
        if (!shop || !shop->IsOpen()) {
            AnalyticsManager::Instance().SendEvent("Click_FreeCoins_WatchAd_Error");
            return;
        }
        AnalyticsManager::Instance().SendEvent("Click_FreeCoins_WatchAd_Success");
        MoneyButton::PayCoins(shop->ContentPosition(), kVideoCoins);
    };
}

void FreeCoinsPanel::OnWatchClick() {
    GameManager* root = GameManager::Instance();
    // ShowVideo needs both a loaded ad and the GameManager; if either is missing, the player gets
    // the same message.
    if (!Services::Ads().IsRewardAdReady() || !root) {
        AnalyticsManager::Instance().SendEvent("Click_FreeCoins_WatchAd_Error");
        MessagePanel::Show(kVideoNotReady);
        return;
    }
    root->ShowVideo(VideoRewardHandler(this), kVideoPlacement);
}

void FreeCoinsPanel::OnOffersClick() {
    // A wall that is ready opens at once. Otherwise one is requested, and the answer comes back
    // through OfferWallRequestEvent.
    if (Services::OfferWall().IsOfferWallAvailable()) {
        Services::OfferWall().ShowOfferWall();
        return;
    }
    // The loading dialog goes up before the request, so that an answer arriving at once still
    // finds it there to close. Without a registered template the request goes out with no dialog.
    if (Prefabs::Has(kAdLoadingPath)) UIManager::Instance().ShowUI(kAdLoadingPath, ParamList{});
    Services::OfferWall().RequestOfferWall();
}

void FreeCoinsPanel::OfferWallRequestEvent(const EventInfo& info) {
    // Closed before the payload is read, so that an unreadable answer or an unknown code can't
    // leave the loading dialog standing.
    UIManager::Instance().CloseUI(kAdLoadingPath);
    double result = 0;
    if (!PayloadNumber(info.Value, result)) return;
    switch (static_cast<int>(result)) {
    case 1: Services::OfferWall().ShowOfferWall(); break;
    case 2: MessagePanel::Show(kOfferWallNotAvailable); break;
    case -1: MessagePanel::Show(kConnectFailed); break;
    default: break;
    }
}

int FreeCoinsPanel::OfferWallCoins(const EventInfo& info) {
    double delta = 0;
    // An unreadable, zero or negative delta pays nothing.
    if (!PayloadNumber(info.Value, delta) || delta <= 0) return 0;
    // std::round takes halves away from zero: 2.5 pays 3 coins, 2.4 pays 2 and 0.4 pays 0.
    const double whole = std::round(delta);
    if (whole != delta) Log::Info("offer wall delta " + AnyToText(info.Value) + " paid as " +
                                  std::to_string(static_cast<int64_t>(whole)) + " coins");
    // The cap of 1,000,000,000 keeps the conversion inside the range of int.
    return whole > 1e9 ? 1'000'000'000 : static_cast<int>(whole);
}

void FreeCoinsPanel::OfferWallRewardEvent(const EventInfo& info) { MoneyButton::PayCoins(ContentPosition(), OfferWallCoins(info)); }

void FreeCoinsPanel::OnCloseClick() {
    AnalyticsManager::Instance().SendEvent("Click_FreeCoins_Close");
    UIManager::Instance().CloseUI(kPath);
}

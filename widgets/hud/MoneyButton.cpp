/*
 * Shows the player's coin balance and animates coins flying into its icon. A coin request arrives
 * on the bus, is credited to PlayerDataModule first, and then a burst of pictures flies; the burst
 * later triggers the refresh event, which makes the counters update their text. The balance is
 * therefore right before the text is, and the pictures carry no value. Awake enters the counter in
 * the static s_Counters list, which decides who credits a request when several counters listen.
 * The flights are tween sequences that hold Refs, so an object may go away while they run.
 */
#include "widgets/hud/MoneyButton.h"

#include <algorithm>
#include <any>
#include <charconv>

#include "core/Palette.h"
#include "core/ParseNumber.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/UiBuild.h"
#include "data/AudioModule.h"
#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/hud/AddCoinInfo.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {

constexpr const char* kCoinSprite = "Textures/icons/coin";

/// The number a text shows, when it is a plain decimal number.
bool ParseShown(const std::string& text, int& out) {
    // On failure out keeps its old value, so callers must check the result before using it.
    const std::optional<int> shown = ParseNumber<int>(text);
    if (shown) out = *shown;
    return shown.has_value();
}

GameObject* DefaultCoin(GameObject* parent) {
    Image* coin = UiBuild::Picture("Coin", parent, kCoinSprite, {0, 0}, {MoneyButton::kCoinSize, MoneyButton::kCoinSize});
    coin->raycastTarget = false;
    return &coin->gameObject();
}

} // namespace

MoneyButton* MoneyButton::Create(GameObject* parent, Vec2 pos, Vec2 anchor) {
    GameObject* root = UiBuild::Node("MoneyButton", parent, pos, {300, 84}, anchor);

    // The bar is the shop button; the icon and the number sit on it so they press with it.
    Image* bar = UiBuild::Picture("ShoppingButton", root, "Textures/ui/counter_bar", {0, 0}, {300, 84});
    bar->transform().Stretch();
    bar->gameObject().AddComponent<Button>();
    auto* touch = bar->gameObject().AddComponent<ButtonTouchEffect>();

    Image* icon = UiBuild::Picture("CoinIconTrf", &bar->gameObject(), kCoinSprite, {-146, 2}, {kCoinSize + 12, kCoinSize + 12});
    icon->raycastTarget = false;

    Text* text = UiBuild::Label("CoinText", &bar->gameObject(), "", {4, 0}, {190, 72}, 46);
    text->bestFit = true;
    text->minSize = 26;
    text->wrap = false;
    text->outlineColor = Palette::BrownOutline;
    text->outlineWidth = 3;

    Image* plus = UiBuild::Picture("Plus", &bar->gameObject(), "Textures/icons/plus", {142, 0}, {64, 64});
    plus->raycastTarget = false;

    // Coins fly above dialogs: they usually start on one.
    GameObject* layer = UiBuild::Fill("m_CoinCollectParent", root);
    auto* canvas = layer->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayer = SortingLayer::UpDailog;
    canvas->sortingOrder = 10;

    auto* counter = root->AddComponent<MoneyButton>();
    counter->CoinText = text;
    counter->ShoppingButton = touch;
    counter->CoinIconTrf = &icon->gameObject();
    counter->m_CoinCollectParent = layer;
    counter->m_CoinObj = DefaultCoin;
    counter->ShowMoneyNow();
    return counter;
}

void MoneyButton::Awake() {
    // New counters go to the end, so the list stays in the order of their Awake calls;
    // IsCreditingCounter relies on this to find the oldest.
    s_Counters.emplace_back(this);
    if (!m_CoinObj) m_CoinObj = DefaultCoin;
    // Awake runs when the counter first becomes active; it then listens until destroyed, hidden or not.
    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM, EventDelegateCallback(this, &MoneyButton::MoneyChange));
    bus.RegisterEvent(EventName::UI_EVENT_COIN_ANIMATION, EventDelegateCallback(this, &MoneyButton::AddCoinAnimation));
    m_Registered = true;
}

void MoneyButton::Start() { ShowMoneyNow(); }

void MoneyButton::OnDestroy() {
    // Entries whose counter is already gone are dropped along with this one.
    std::erase_if(s_Counters, [this](const Ref<MoneyButton>& r) { return !r || r.Get() == this; });
    if (tweener) tweener->Kill();
    if (m_Registered && EventManager::CheckInstance()) {
        EventManager& bus = EventManager::Instance();
        bus.RemoveEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM, EventDelegateCallback(this, &MoneyButton::MoneyChange));
        bus.RemoveEvent(EventName::UI_EVENT_COIN_ANIMATION, EventDelegateCallback(this, &MoneyButton::AddCoinAnimation));
    }
    m_Registered = false;
}

void MoneyButton::AddListener(std::function<void()> ShoppingCartButtonClick) {
    if (ButtonTouchEffect* button = ShoppingButton.Get()) button->AddListener(std::move(ShoppingCartButtonClick));
}

void MoneyButton::ControllerBtnEnable(bool State) {
    if (ButtonTouchEffect* button = ShoppingButton.Get()) button->ControllerBtnEnable(State);
}

// 99999 is still shown in full, while 100000 becomes "99999+". That text is no plain number, which
// matters to MoneyChange, as it reads the label back.
std::string MoneyButton::GetMoneyStr(int Money) { return Money < 100000 ? std::to_string(Money) : MaxMoney; }

void MoneyButton::ShowMoneyNow() {
    // A count-up still running would overwrite the text set below on its next step.
    if (tweener) {
        tweener->Kill();
        tweener.reset();
    }
    if (Text* text = CoinText.Get()) text->SetText(GetMoneyStr(PlayerDataModule::Instance().Money()));
}

void MoneyButton::MoneyChange(const EventInfo& /*info*/) {
    Text* text = CoinText.Get();
    if (!text) return;
    const int money = PlayerDataModule::Instance().Money();
    int start = 0;
    // The count starts from what the label shows, not from a stored balance. If a count from 100
    // to 200 is at 150 when the balance becomes 300, the new one runs from 150 to 300. A text that
    // cannot be parsed gives no starting point, so the balance is shown directly.
    if (!ParseShown(text->text(), start)) {
        ShowMoneyNow();
        return;
    }
    if (tweener) {
        tweener->Kill();
        tweener.reset();
    }
    // The difference is signed, so every fall is shown at once too. From 100, a balance of 120 or
    // 40 appears directly, while 121 counts up.
    if (money - start <= kCountUpThreshold) {
        text->SetText(GetMoneyStr(money));
        return;
    }
    Ref<Text> label = text;
    // The steps are floats cut down to whole numbers, so OnComplete writes the exact integer
    // balance at the end. The label is held by Ref because it may be destroyed while the count
    // runs.
    tweener = Tweens::Float(static_cast<float>(start), static_cast<float>(money), kCountUpSeconds, [label](float v) {
                  if (Text* t = label.Get()) t->SetText(GetMoneyStr(static_cast<int>(v)));
              })
                  ->SetLink(Life())
                  ->SetTarget(this)
                  ->OnComplete([label, money] {
                      if (Text* t = label.Get()) t->SetText(GetMoneyStr(money));
                  });
}

// Each listening counter receives the same request, and crediting in all of them would pay it
// several times. The first entry that is alive and not being destroyed wins, so a counter on its
// way out does not take the credit.
bool MoneyButton::IsCreditingCounter() const {
    for (const Ref<MoneyButton>& r : s_Counters) {
        MoneyButton* counter = r.Get();
        if (counter && !counter->gameObject().IsDestroying()) return counter == this;
    }
    return false;
}

void MoneyButton::AddCoinAnimation(const EventInfo& info) {
    const auto* request = std::any_cast<AddCoinInfo>(&info.Value);
    if (!request) return;
    // The credit comes before the flight, so the coins are kept even if the animation is cut
    // short. Counters that do not credit still fly their pictures.
    if (request->addCoin && IsCreditingCounter()) PlayerDataModule::Instance().UpdateMoney(request->coin, false);
    StartCoinAnimationUpDialog(request->vector3, kRequestCoinNum, kRequestRefreshDelay, nullptr, false);
}

Vec2 MoneyButton::IconInFlightLayer() const {
    GameObject* layer = m_CoinCollectParent.Get();
    GameObject* icon = CoinIconTrf.Get();
    // Without an icon the flights end at the layer's origin.
    if (!layer || !icon) return {};
    return layer->transform().LocalToLayout().Inverse().Apply(icon->transform().LayoutPosition());
}

int MoneyButton::FlyingCoinCount() const {
    GameObject* layer = m_CoinCollectParent.Get();
    if (!layer) return 0;
    int n = 0;
    // A destroyed coin can still be in the child list for a while, so those marked as being
    // destroyed are not counted.
    for (auto& child : layer->children())
        if (!child->IsDestroying()) ++n;
    return n;
}

// The position is given in world space, but the coin is a child of the flight layer, so the
// callers read localPosition afterwards to plan their paths. Returns null without a layer or a
// builder, or when the builder makes nothing.
GameObject* MoneyButton::MakeCoin(Vec3 worldPosition, float scale) {
    GameObject* layer = m_CoinCollectParent.Get();
    if (!layer || !m_CoinObj) return nullptr;
    GameObject* coin = m_CoinObj(layer);
    if (!coin) return nullptr;
    coin->transform().SetPosition(worldPosition.xy());
    coin->transform().localScale = {scale, scale, 1};
    return coin;
}

void MoneyButton::LaunchBurstCoin(const Ref<GameObject>& coinRef) {
    GameObject* coin = coinRef.Get();
    if (!coin) return;
    coin->SetActive(true);
    RectTransform& rt = coin->transform();
    const Vec2 local = rt.localPosition();
    const Vec2 scatter = local + Vec2{static_cast<float>(Random::Range(-kScatterRange, kScatterRange)),
                                      static_cast<float>(Random::Range(-kScatterRange, kScatterRange))};
    const Vec2 icon = IconInFlightLayer();
    // The curve starts where the scatter move ends, so its control points are taken from scatter
    // and not from the coin's first position. It leaves vertically and reaches the icon
    // horizontally.
    const Vec2 c1{scatter.x, scatter.y + (icon.y - scatter.y) / 3.f};
    const Vec2 c2{icon.x - (icon.x - scatter.x) / 3.f, icon.y};

    auto seq = Tweens::Sequence();
    seq->Pause();
    seq->Append(DoLocalMove(rt, scatter, kScatterSeconds));
    seq->Append(DoLocalPath(rt, {icon, c1, c2}, kHomeSeconds, PathType::CubicBezier));
    // Join runs the shrink from 1.3 to 1 alongside the flight home, so the coin lands at its
    // normal size.
    seq->Join(DoScale(rt, 1.f, kHomeSeconds));
    seq->AppendCallback([coinRef] {
        AudioModule::Instance().PlayAudioEffect("coin_collect");
        if (GameObject* c = coinRef.Get()) GameObject::Destroy(c);
    });
    seq->SetLink(coin->Life());
    seq->Play();
}

// For a bus request (8 coins, delay 0.5) the last coin starts at 7 * 0.05 = 0.35 s, the refresh
// follows at 0.85 s and completeCallback at 1.15 s. A coin needs 0.4 + 0.3 = 0.7 s, so the first
// is home before the refresh and the last lands at 1.05 s. With no coins t stays 0 and the refresh
// comes after callbackDelayTime alone.
void MoneyButton::StartCoinAnimationUpDialog(Vec3 startPosition, int number, float callbackDelayTime,
                                             std::function<void()> completeCallback, bool /*upDialog*/) {
    if (!gameObject().activeInHierarchy()) {
        ShowMoneyNow();
        // Callers may be waiting to go on; nothing flies, so they go on now.
        if (completeCallback) completeCallback();
        return;
    }
    AudioModule::Instance().PlayAudioEffect("coin_collect_start");
    std::vector<Ref<GameObject>> coins;
    for (int i = 0; i < number; ++i) {
        if (GameObject* coin = MakeCoin(startPosition, kBurstStartScale)) {
            // All coins are built up front but stay hidden at the start point until
            // LaunchBurstCoin activates them in turn.
            coin->SetActive(false);
            coins.emplace_back(coin);
        }
    }

    // A sequence rather than a routine: it keeps running if the counter is hidden meanwhile.
    auto seq = Tweens::Sequence();
    seq->Pause();
    float t = 0;
    for (size_t i = 0; i < coins.size(); ++i) {
        t = static_cast<float>(i) * kBurstInterval;
        Ref<GameObject> coin = coins[i];
        Ref<MoneyButton> self = this;
        seq->InsertCallback(t, [self, coin] {
            if (MoneyButton* counter = self.Get()) counter->LaunchBurstCoin(coin);
        });
    }
    const float refreshAt = t + callbackDelayTime;
    // The refresh goes over the bus, so every listening counter updates, not just this one.
    seq->InsertCallback(refreshAt, [] { EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM); });
    seq->InsertCallback(refreshAt + 0.3f, [completeCallback] {
        if (completeCallback) completeCallback();
    });
    seq->SetLink(gameObject().Life());
    seq->Play();
}

void MoneyButton::StartCoinAnimation(Vec3 startPosition, std::function<void()> completeCallback, float coinSize,
                                     float flyTime) {
    GameObject* coin = MakeCoin(startPosition, coinSize * 0.5f);
    if (!coin) {
        // No coin can fly, so the refresh and the callback that normally follow the landing happen
        // right away.
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM);
        if (completeCallback) completeCallback();
        return;
    }
    RectTransform& rt = coin->transform();
    const Vec2 start = rt.localPosition();
    const Vec2 icon = IconInFlightLayer();
    // Used for both control points, it lies 30% past the icon horizontally, so the coin swings
    // wide and curls back. From (300, -500) to an icon at (-100, 0) it is (-220, -300).
    const Vec2 control{start.x + (icon.x - start.x) * 1.3f, start.y + (icon.y - start.y) / 2.5f};
    Ref<GameObject> coinRef = coin;

    auto seq = Tweens::Sequence();
    seq->Pause();
    // The coin pops from 0.5 to 2.3 times coinSize in 0.2 s and holds for 0.2 s. From 0.4 s on it
    // flies and shrinks to coinSize together, landing at 1 s with the default flyTime.
    seq->Append(DoScale(rt, coinSize * 2.3f, 0.2f));
    seq->AppendInterval(0.2f);
    seq->Insert(0.4f, DoLocalPath(rt, {icon, control, control}, flyTime, PathType::CubicBezier)
                          ->SetEase(Ease::Linear)
                          ->OnStart([] { AudioModule::Instance().PlayAudioEffect("coin_collect_start"); }));
    seq->Insert(0.4f, DoScale(rt, coinSize, flyTime));
    // The refresh is sent before completeCallback, so the counters have handled the new balance
    // when the caller goes on. The coin is destroyed last because the sequence is linked to its
    // life.
    seq->AppendCallback([coinRef, completeCallback] {
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM);
        AudioModule::Instance().PlayAudioEffect("coin_collect");
        if (completeCallback) completeCallback();
        if (GameObject* c = coinRef.Get()) GameObject::Destroy(c);
    });
    seq->SetLink(coin->Life());
    seq->Play();
}

// Amounts of 0 or less are ignored, so this cannot take coins away. The payment takes one of two
// ways: a listening counter credits it in AddCoinAnimation, or, with no listener, it goes to the
// player data here. Doing both would pay twice.
void MoneyButton::PayCoins(eng::Vec3 from, int coins) {
    if (coins <= 0) return;
    EventManager& bus = EventManager::Instance();
    if (bus.HasEvent(EventName::UI_EVENT_COIN_ANIMATION))
        bus.TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, AddCoinInfo(from, coins, true));
    else PlayerDataModule::Instance().UpdateMoney(coins, true);
}


/*
 * Exercises the coin counter in the header, from a request for flying coins to the text that
 * finally shows the new total. A request event credits the player at once if it asks for credit,
 * launches eight coins, and refreshes the text only when they arrive. Larger rises then count up
 * over a second, while small rises, falls and changes from a capped text show immediately. The
 * tests separate these stages by comparing the player's money, the displayed text, the coin count
 * and the sounds at chosen moments. Money lives in the shared player module, so several counters
 * can display one balance.
 */
#include <map>

#include "core/StoredKeys.h"

#include "widgets/hud/AddCoinInfo.h"
#include "widgets/hud/MoneyButton.h"
#include "engine/ui/Text.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using playertest::EventLog;

class MoneyButtonTest : public ScreensTest {
protected:
    /// A counter in the header showing `coins`.
    MoneyButton* MakeCounter(int coins) {
        // `UpdateMoney` takes a difference, so the wanted total is turned into one: with 80 held
        // and 200 wanted it passes 120. This happens before the counter exists, so its first text
        // is the total without any count-up.
        Player().UpdateMoney(coins - Player().Money(), false);
        MoneyButton* counter = MoneyButton::Create(m_canvas);
        Frames(1);
        return counter;
    }
    static std::string CoinTextOf(const MoneyButton& counter) { return counter.CoinText->text(); }
    // `coins` is the amount of money, not the number of coins that fly: the tests see eight in the
    // air for both 50 and 500. With `credit` false the coins are for show only.
    static void Request(int coins, bool credit = true, Vec3 from = {0, -2, 0}) {
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, AddCoinInfo(from, coins, credit));
    }
};

TEST_F(MoneyButtonTest, MoneyTextCapsAt99999) {
    EXPECT_EQ(MoneyButton::GetMoneyStr(0), "0");
    EXPECT_EQ(MoneyButton::GetMoneyStr(99999), "99999");
    // The cap begins one above the largest plain value: 99999 is still exact and 100000 becomes
    // "99999+".
    EXPECT_EQ(MoneyButton::GetMoneyStr(100000), "99999+");
    EXPECT_EQ(MoneyButton::GetMoneyStr(2500000), "99999+");
}

TEST_F(MoneyButtonTest, RequestCreditsAtOnceFliesEightCoinsAndCountsUpToTheNewTotal) {
    MoneyButton* counter = MakeCounter(200);
    EXPECT_EQ(CoinTextOf(*counter), "200");
    EventLog log({EventName::UI_EVENT_REFRESH_MONEY_NUM});

    Request(50);
    EXPECT_EQ(Player().Money(), 250);
    EXPECT_EQ(eng::Prefs::Get().GetInt(StoredKeys::PlayerMoney, 0), 250);
    EXPECT_EQ(log.Count(EventName::UI_EVENT_REFRESH_MONEY_NUM), 0) << "credit without an immediate refresh";
    EXPECT_EQ(counter->FlyingCoinCount(), 8);
    EXPECT_EQ(SoundCount("coin_collect_start"), 1);

    RunSeconds(0.8);
    EXPECT_EQ(CoinTextOf(*counter), "200") << "the text waits for the coins";
    RunSeconds(0.35);  // refresh at 0.85 s: the count-up runs for a second
    // This is 1.15 s after the request, about 0.3 s into the count-up from 200 to 250, so the text
    // must lie strictly between the two.
    int midway = std::stoi(CoinTextOf(*counter));
    EXPECT_GT(midway, 200);
    EXPECT_LT(midway, 250);
    EXPECT_EQ(counter->FlyingCoinCount(), 0) << "every coin has landed by 1.05 s";
    EXPECT_EQ(SoundCount("coin_collect"), 8);

    RunSeconds(1.0);
    EXPECT_EQ(CoinTextOf(*counter), "250");
    // Eight coins landed, yet the burst as a whole sends one refresh.
    EXPECT_EQ(log.Count(EventName::UI_EVENT_REFRESH_MONEY_NUM), 1);
    EXPECT_EQ(Player().Money(), 250) << "credited exactly once";
}

TEST_F(MoneyButtonTest, SmallRiseShowsAtOnceWhenTheCoinsArrive) {
    MoneyButton* counter = MakeCounter(200);
    Request(15);
    RunSeconds(0.8);
    EXPECT_EQ(CoinTextOf(*counter), "200");
    // At 0.9 s the refresh at 0.85 s has only just passed. A rise of 15 already shows in full,
    // whereas a rise of 50 would still be counting.
    RunSeconds(0.1);
    EXPECT_EQ(CoinTextOf(*counter), "215");
}

TEST_F(MoneyButtonTest, CoinsLandOnTheCoinIcon) {
    MoneyButton* counter = MakeCounter(200);
    Request(100, true, {1.5f, -3, 0});
    const eng::Vec2 icon = counter->CoinIconTrf->transform().LayoutPosition();
    std::map<const GameObject*, eng::Vec2> last;
    std::map<const GameObject*, eng::Vec2> first;
    // The first pass is let in without asking for flying coins, and the loop then runs until none
    // are left, with 120 frames as the upper bound.
    for (int frame = 0; frame < 120 && (frame == 0 || counter->FlyingCoinCount() > 0); ++frame) {
        for (auto& coin : counter->m_CoinCollectParent->children()) {
            // Coins that are not active yet or already on their way out would give positions that
            // are not part of the flight.
            if (!coin->activeSelf() || coin->IsDestroying()) continue;
            last[coin.get()] = coin->transform().LayoutPosition();
            // `try_emplace` keeps the first position seen for a coin, while the assignment above
            // overwrites on every frame. After the loop the two maps hold the start and end of
            // each path; the pointers serve only as keys, since the coins are gone by then.
            first.try_emplace(coin.get(), coin->transform().LayoutPosition());
        }
        Frames(1);
    }
    ASSERT_EQ(last.size(), 8u);
    const eng::Vec2 start = eng::Screen::WorldToLayout({1.5f, -3});
    for (auto& [coin, at] : last) {
        EXPECT_LT(eng::Vec2::Distance(at, icon), 2.f) << "a coin ended away from the icon";
        EXPECT_LT(eng::Vec2::Distance(first[coin], start), 20.f) << "a coin started away from the request's position";
    }
}

TEST_F(MoneyButtonTest, TwoCountersAliveCreditARequestOnce) {
    MoneyButton* header = MakeCounter(200);
    MoneyButton* second = MoneyButton::Create(m_canvas, {0, 0}, {0.5f, 0.5f});
    Frames(1);
    // Both counters are alive when the event goes out, so a credit from each would give 300
    // instead of 250. Both texts must still follow the new balance.
    Request(50);
    EXPECT_EQ(Player().Money(), 250);
    RunSeconds(2.5);
    EXPECT_EQ(CoinTextOf(*header), "250");
    EXPECT_EQ(CoinTextOf(*second), "250");

    // The crediting one goes; the other takes over.
    GameObject::Destroy(&header->gameObject());
    Frames(1);
    // With the header destroyed, the credit must come from the second counter: 250 + 30 = 280.
    Request(30);
    EXPECT_EQ(Player().Money(), 280);
}

TEST_F(MoneyButtonTest, HiddenCounterCreditsAndOnlyRefreshes) {
    MoneyButton* counter = MakeCounter(200);
    counter->gameObject().SetActive(false);
    bool called = false;
    Request(50);
    // Asked directly while hidden, the burst is skipped but its callback must still run, or a
    // dialog waiting for it would never continue.
    counter->StartCoinAnimationUpDialog({0, 0, 0}, 8, 0.5f, [&called] { called = true; }, true);
    EXPECT_EQ(Player().Money(), 250);
    EXPECT_EQ(CoinTextOf(*counter), "250");
    EXPECT_EQ(counter->FlyingCoinCount(), 0);
    EXPECT_EQ(SoundCount("coin_collect_start"), 0);
    EXPECT_TRUE(called) << "a caller waiting for the burst goes on";
}

TEST_F(MoneyButtonTest, RequestWithoutCreditFliesCoinsOnly) {
    MoneyButton* counter = MakeCounter(200);
    Request(500, false);
    EXPECT_EQ(Player().Money(), 200);
    EXPECT_EQ(counter->FlyingCoinCount(), 8);
    RunSeconds(2.5);
    EXPECT_EQ(CoinTextOf(*counter), "200");
    EXPECT_EQ(SoundCount("coin_collect"), 8);
}

TEST_F(MoneyButtonTest, CappedTextChangesWithoutCountUp) {
    MoneyButton* counter = MakeCounter(100000);
    EXPECT_EQ(CoinTextOf(*counter), "99999+");
    Request(500);
    RunSeconds(0.9);
    EXPECT_EQ(CoinTextOf(*counter), "99999+");
    // 100000 + 500 - 60000 = 40500. The old text "99999+" is no plain number to count from, so the
    // new value appears without steps.
    Player().UpdateMoney(-60000, true);
    EXPECT_EQ(CoinTextOf(*counter), "40500") << "from a capped text the change shows at once";
    Player().UpdateMoney(-500, true);
    EXPECT_EQ(CoinTextOf(*counter), "40000") << "a fall shows at once";
}

TEST_F(MoneyButtonTest, ANewCountUpReplacesTheRunningOne) {
    MoneyButton* counter = MakeCounter(200);
    Player().UpdateMoney(100, true);
    RunSeconds(0.3);
    const int shown = std::stoi(CoinTextOf(*counter));
    EXPECT_GT(shown, 200);
    // 200 + 100 + 200 = 500. The first count-up is still running, and the new one must go on from
    // the number shown without the old one writing over it.
    Player().UpdateMoney(200, true);  // 500, from wherever the text is
    RunSeconds(0.5);
    EXPECT_GT(std::stoi(CoinTextOf(*counter)), shown);
    // Now 1.1 s after the second change, just past the one-second count-up.
    RunSeconds(0.6);
    EXPECT_EQ(CoinTextOf(*counter), "500");
}

TEST_F(MoneyButtonTest, SingleCoinFliesToTheIconThenRefreshes) {
    MoneyButton* counter = MakeCounter(200);
    // Credited without a refresh, so the text stays at 200 until the landing coin triggers one;
    // this flight credits nothing itself.
    Player().UpdateMoney(40, false);
    EventLog log({EventName::UI_EVENT_REFRESH_MONEY_NUM});
    int callbacks = 0;
    counter->StartCoinAnimation({0, 1, 0}, [&callbacks] { ++callbacks; }, 1.f, 0.6f);
    EXPECT_EQ(counter->FlyingCoinCount(), 1);
    RunSeconds(0.3);
    EXPECT_EQ(SoundCount("coin_collect_start"), 0) << "the flight sound plays as the path starts at 0.4 s";
    RunSeconds(0.2);
    EXPECT_EQ(SoundCount("coin_collect_start"), 1);
    EXPECT_EQ(callbacks, 0);
    // Brings the flight to 1.1 s, by which time the coin has landed and the callback, refresh and
    // landing sound must each have happened once.
    RunSeconds(0.6);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(log.Count(EventName::UI_EVENT_REFRESH_MONEY_NUM), 1);
    EXPECT_EQ(SoundCount("coin_collect"), 1);
    Frames(1);
    EXPECT_EQ(counter->FlyingCoinCount(), 0);
    // Allows the one-second count-up from 200 to 240 to finish.
    RunSeconds(1.1);
    EXPECT_EQ(CoinTextOf(*counter), "240");
}

TEST_F(MoneyButtonTest, ShopButtonRunsTheBoundActionAndCanBeSwitchedOff) {
    MoneyButton* counter = MakeCounter(200);
    int taps = 0;
    counter->AddListener([&taps] { ++taps; });
    Tap(counter->ShoppingButton->gameObject());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(SoundCount("click"), 1);
    RunSeconds(0.5);
    counter->ControllerBtnEnable(false);
    Tap(counter->ShoppingButton->gameObject());
    EXPECT_EQ(taps, 1);
}

} // namespace

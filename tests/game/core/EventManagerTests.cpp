/*
 * Checks the event bus: registering, removing and raising handlers, changes made while a raise is
 * running, and what happens to handlers whose object is destroyed. The Bus tests write every
 * handler call into one log, so the order of its entries is the proof of which handlers ran and
 * when. Each Bus test starts and ends with a reset of the EventManager singleton, which all code
 * in the process shares. Two short suites check the event name table and the conversion of
 * std::any to text. The last test needs real game objects and frames, so it runs on the headless
 * engine instead of the plain fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "engine/core/Component.h"
#include "tests/game/core/CoreFixture.h"

namespace {

// Resetting on both sides of a test matters because handlers capture the fixture: one left in the
// singleton would write to a `log` that no longer exists.
class Bus : public ::testing::Test {
protected:
    void SetUp() override { EventManager::ResetInstance(); }
    void TearDown() override { EventManager::ResetInstance(); }
    static EventManager& bus() { return EventManager::Instance(); }
    std::vector<std::string> log;

    // The lambda holds `this`, so the callback is valid only as long as the fixture. The operation
    // text is "record" for each one made here; the tag changes only what is logged.
    EventDelegateCallback Recorder(const void* owner, const std::string& tag) {
        return EventDelegateCallback(owner, "record", [this, tag](const EventInfo&) { log.push_back(tag); });
    }
};

// A plain object with two operations that log differently, so an entry names both the owner and
// the method: tag "a" on event "E" gives "a:E" from OnEvent and "a:other" from Other.
struct Listener {
    std::vector<std::string>* log;
    std::string tag;
    void OnEvent(const EventInfo& info) { log->push_back(tag + ":" + info.Name); }
    void Other(const EventInfo&) { log->push_back(tag + ":other"); }
};

} // namespace

TEST_F(Bus, RaisingWithoutListenersOrBadRegistrationsDoesNothing) {
    bus().TriggerEvent("NOBODY", 3);
    bus().RegisterEvent("", Recorder(this, "a"));
    bus().RegisterEvent("X", EventDelegateCallback());
    // The cast gives the null pointer a type from which the method's class can be matched. A null
    // owner counts as no handler, like the empty callback above, and so "X" never becomes a known
    // event.
    bus().RegisterEvent("X", EventDelegateCallback(static_cast<Listener*>(nullptr), &Listener::OnEvent));
    EXPECT_FALSE(bus().HasEvent(""));
    EXPECT_FALSE(bus().HasEvent("X"));
    bus().TriggerEvent("X");
    EXPECT_TRUE(log.empty());
}

TEST_F(Bus, HandlersRunInRegistrationOrderWithTheOneValueForm) {
    std::any seen;
    bus().RegisterEvent("E", Recorder(this, "first"));
    // The single value arrives in Value and leaves ValueList empty. Capturing the local `seen` by
    // reference works because the raise calls its handlers before TriggerEvent returns.
    bus().RegisterEvent("E", EventDelegateCallback(this, "value", [&](const EventInfo& e) {
        seen = e.Value;
        log.push_back(e.Name);
        EXPECT_TRUE(e.ValueList.empty());
    }));
    bus().TriggerEvent("E", std::string("payload"));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "E"}));
    EXPECT_EQ(std::any_cast<std::string>(seen), "payload");
}

// A vector of std::any fills ValueList and leaves Value empty. `got` is copied inside the handler,
// so writing 99 into the sender's vector afterwards does not show: entry 0 still reads 1.
TEST_F(Bus, TheArrayFormDeliversACopyAndNoValue) {
    std::vector<std::any> values{1, std::string("two")};
    EventInfo got;
    bus().RegisterEvent("A", EventDelegateCallback(this, "copy", [&](const EventInfo& e) { got = e; }));
    bus().TriggerEvent("A", values);
    values[0] = 99;
    EXPECT_FALSE(got.Value.has_value());
    ASSERT_EQ(got.ValueList.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(got.ValueList[0]), 1);
    EXPECT_EQ(std::any_cast<std::string>(got.ValueList[1]), "two");
}

// The order is a, b, a. Dropping the later "a" leaves a, b, while dropping the earlier one would
// leave b, a, so the log tells the two apart. A handler matches for removal only if owner and
// operation both agree.
TEST_F(Bus, RemovingATwiceRegisteredHandlerDropsTheLaterOne) {
    Listener a{&log, "a"}, b{&log, "b"};
    bus().RegisterEvent("E", EventDelegateCallback(&a, &Listener::OnEvent));
    bus().RegisterEvent("E", EventDelegateCallback(&b, &Listener::OnEvent));
    bus().RegisterEvent("E", EventDelegateCallback(&a, &Listener::OnEvent));
    // Same owner, other operation; other owner, same operation: neither matches.
    bus().RemoveEvent("E", EventDelegateCallback(&a, &Listener::Other));
    EXPECT_EQ(bus().HandlerCount("E"), 3u);
    bus().RemoveEvent("E", EventDelegateCallback(&a, &Listener::OnEvent));
    bus().TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"a:E", "b:E"}));
}

// Removing the last handler makes HasEvent false. Removing it again, or from a name that was never
// registered, is harmless, and a later registration brings back none of the old handlers.
TEST_F(Bus, TheLastRemovalDropsTheNameAndANewRegistrationStartsFresh) {
    Listener a{&log, "a"};
    bus().RegisterEvent("E", EventDelegateCallback(&a, &Listener::OnEvent));
    bus().RemoveEvent("E", EventDelegateCallback(&a, &Listener::OnEvent));
    EXPECT_FALSE(bus().HasEvent("E"));
    bus().RemoveEvent("E", EventDelegateCallback(&a, &Listener::OnEvent));
    bus().RemoveEvent("NEVER", EventDelegateCallback(&a, &Listener::OnEvent));
    bus().RegisterEvent("E", EventDelegateCallback(&a, &Listener::Other));
    bus().TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"a:other"}));
}

TEST_F(Bus, ChangesMadeDuringARaiseCountFromTheNextRaise) {
    // Declared before it is assigned so that the lambda can capture it by reference and hand the
    // same callback to RemoveEvent.
    EventDelegateCallback self;
    self = EventDelegateCallback(this, "self", [&](const EventInfo&) {
        log.push_back("self");
        // The handler removes itself while it is running and still has to reach "self done". The
        // raise in progress goes on with the handlers it began with: "next" still runs, "late"
        // waits for the second raise.
        bus().RemoveEvent("E", self);
        bus().RegisterEvent("E", Recorder(this, "late"));
        log.push_back("self done");
    });
    bus().RegisterEvent("E", self);
    bus().RegisterEvent("E", Recorder(this, "next"));
    bus().TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"self", "self done", "next"}));
    log.clear();
    bus().TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"next", "late"}));
}

// A nested raise finishes before the outer handler continues, which is why "inner" lands between
// "outer" and "outer end".
TEST_F(Bus, HandlersMayRaiseFurtherEvents) {
    bus().RegisterEvent("OUTER", EventDelegateCallback(this, "outer", [&](const EventInfo&) {
        log.push_back("outer");
        bus().TriggerEvent("INNER");
        log.push_back("outer end");
    }));
    bus().RegisterEvent("INNER", Recorder(this, "inner"));
    bus().TriggerEvent("OUTER");
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "outer end"}));
}

TEST(EventNames, EveryNameHoldsItsOwnTextOnce) {
    EXPECT_STREQ(EventName::UI_EVENT_BACK_ESCAPE, "UI_EVENT_BACK_ESCAPE");
    EXPECT_STREQ(EventName::LIFE_GROW_REMAIN_CD, "LIFE_GROW_REMAIN_CD");
    EXPECT_STREQ(EventName::OFFER_WALL_REWARD_EVENT, "OFFER_WALL_REWARD_EVENT");
    // Copying into a set of strings compares the texts; 42 entries in both containers means that
    // no two names share one. Adding an event name means raising both counts.
    std::set<std::string> names(std::begin(EventName::All), std::end(EventName::All));
    EXPECT_EQ(std::size(EventName::All), 42u);
    EXPECT_EQ(names.size(), 42u);
}

TEST(AnyToText, NumbersStringsAndBooleans) {
    EXPECT_EQ(AnyToText(std::string("hi")), "hi");
    // A literal is held in std::any as a character pointer, not as std::string, so it is a
    // separate case from the line above.
    EXPECT_EQ(AnyToText("lit"), "lit");
    EXPECT_EQ(AnyToText(42), "42");
    EXPECT_EQ(AnyToText(2.5), "2.5");
    EXPECT_EQ(AnyToText(true), "True");
    EXPECT_EQ(AnyToText(std::any{}), "");
}

namespace {

/// A subscriber that never removes its handler: the bus must drop it when the object goes.
class ForgetfulListener final : public eng::Component {
public:
    // Borrowed from the test and used unchecked in OnEvent, so it must be set before the first
    // raise.
    std::vector<std::string>* log = nullptr;
    void Subscribe(const std::string& name) {
        EventManager::Instance().RegisterEvent(name, EventDelegateCallback(this, &ForgetfulListener::OnEvent));
    }
    void OnEvent(const EventInfo& info) { log->push_back(gameObject().name() + ":" + info.Name); }
};

// Built on CoreTest because destroying an object takes a live scene and a frame.
class ScopedBus : public CoreTest {};

} // namespace

TEST_F(ScopedBus, AnObjectsHandlersEndWithTheObject) {
    std::vector<std::string> log;
    auto listener = [&](const std::string& name) {
        auto* l = eng::GameObject::Create(name)->AddComponent<ForgetfulListener>();
        l->log = &log;
        l->Subscribe("E");
        return l;
    };
    ForgetfulListener* first = listener("first");
    listener("second");
    EventManager& bus = EventManager::Instance();
    // Neither listener ever calls RemoveEvent.
    bus.RegisterEvent("KILL", EventDelegateCallback(first, "kill", [&](const EventInfo&) {
        // Destroys the owner of the handler that is running. The test runs one frame before it
        // looks at the bus again, so it fixes nothing about raises made between Destroy and the
        // end of that frame.
        eng::GameObject::Destroy(&first->gameObject());
    }));
    bus.TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"first:E", "second:E"}));

    bus.TriggerEvent("KILL");
    Frames(1);
    log.clear();
    bus.TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"second:E"}));
    // The dead listener is gone from the list itself, not just skipped when the event is raised.
    EXPECT_EQ(bus.HandlerCount("E"), 1u);
    EXPECT_FALSE(bus.HasEvent("KILL")) << "a lambda registered under a destroyed object ends with it";
}

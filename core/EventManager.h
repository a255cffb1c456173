#pragma once
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Object.h"

/// What a bus handler receives.
struct EventInfo {
    /// The event name it was raised under.
    std::string Name;
    /// The single payload of the one-value form (empty for none).
    std::any Value;
    /// The payload of the array form, copied; empty for the one-value form.
    std::vector<std::any> ValueList;
};

/// A bus handler: an operation of an owner. Two handlers are the same when owner and operation match.
/// When the owner is an engine object the handler ends with it: it is never called after the owner is
/// destroyed and drops out of its chain by itself, whether or not the owner removed it.
class EventDelegateCallback final {
public:
    EventDelegateCallback() = default;
    /// An owner's member operation: `EventDelegateCallback(this, &HomePanel::OnRefresh)`.
    template <class T>
    EventDelegateCallback(T* owner, void (T::*operation)(const EventInfo&))
        : m_owner(owner), m_fn(owner ? std::function<void(const EventInfo&)>([owner, operation](const EventInfo& e) {
                                  (owner->*operation)(e);
                              })
                                     : nullptr) {
        static_assert(sizeof(operation) <= sizeof(m_op), "member pointer too large");
        std::memcpy(m_op.data(), &operation, sizeof(operation));
        if constexpr (std::is_base_of_v<eng::Object, T>)
            if (owner) m_life = static_cast<const eng::Object*>(owner)->Life();
    }
    /// Any callable under an owner and a name for its operation (lambdas, tests).
    EventDelegateCallback(const void* owner, const std::string& operation, std::function<void(const EventInfo&)> fn);
    /// The same, ending with an engine object that owns it.
    EventDelegateCallback(const eng::Object* owner, const std::string& operation,
                          std::function<void(const EventInfo&)> fn);

    /// Whether there is something to call.
    explicit operator bool() const { return static_cast<bool>(m_fn); }
    void operator()(const EventInfo& info) const { m_fn(info); }
    /// True once the owning engine object has been destroyed.
    [[nodiscard]] bool Expired() const { return m_life.Expired(); }
    /// Same owner and same operation.
    [[nodiscard]] bool SameAs(const EventDelegateCallback& o) const {
        return m_owner == o.m_owner && m_op == o.m_op && m_name == o.m_name;
    }

private:
    const void* m_owner = nullptr;
    std::array<unsigned char, 16> m_op{};
    std::string m_name;
    std::function<void(const EventInfo&)> m_fn;
    eng::LifeWatch m_life;
};

/// The process-wide publish/subscribe bus keyed by event names. Main thread only.
class EventManager final : public Singleton<EventManager> {
public:
    /// Appends the handler to the chain of `EventName` (ignored for an empty name or handler).
    void RegisterEvent(const std::string& EventName, const EventDelegateCallback& Callback);
    /// Calls every handler of the chain, in order, with { Name, Value }; nothing when the name has no chain.
    void TriggerEvent(const std::string& EventName, std::any Value = {});
    /// The same with ValueList = the elements of ValueDic and no Value.
    void TriggerEvent(const std::string& EventName, const std::vector<std::any>& ValueDic);
    /// Removes the last registration of the same handler; drops the name when its chain empties.
    void RemoveEvent(const std::string& EventName, const EventDelegateCallback& CallBack);

    /// Live handlers registered under a name (0 when absent).
    [[nodiscard]] size_t HandlerCount(const std::string& EventName) const;
    /// Whether the name has a live handler.
    [[nodiscard]] bool HasEvent(const std::string& EventName) const { return HandlerCount(EventName) > 0; }

private:
    void Raise(const std::string& EventName, const EventInfo& info);
    /// Drops the handlers whose owners are gone; drops the name when its chain empties.
    void Prune(const std::string& EventName);
    std::map<std::string, std::vector<EventDelegateCallback>> m_EventDict;
};

/// Text of a payload for logs and messages: strings, numbers and booleans; "" otherwise.
[[nodiscard]] std::string AnyToText(const std::any& value);

#pragma once
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"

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
    }
    /// Any callable under an owner and a name for its operation (lambdas, tests).
    EventDelegateCallback(const void* owner, const std::string& operation, std::function<void(const EventInfo&)> fn);

    /// Whether there is something to call.
    explicit operator bool() const { return static_cast<bool>(m_fn); }
    void operator()(const EventInfo& info) const { m_fn(info); }
    /// Same owner and same operation.
    [[nodiscard]] bool SameAs(const EventDelegateCallback& o) const {
        return m_owner == o.m_owner && m_op == o.m_op && m_name == o.m_name;
    }

private:
    const void* m_owner = nullptr;
    std::array<unsigned char, 16> m_op{};
    std::string m_name;
    std::function<void(const EventInfo&)> m_fn;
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

    /// Handlers registered under a name (0 when absent).
    [[nodiscard]] size_t HandlerCount(const std::string& EventName) const;
    /// Whether the name has a chain.
    [[nodiscard]] bool HasEvent(const std::string& EventName) const { return m_EventDict.count(EventName) > 0; }

private:
    void Raise(const std::string& EventName, const EventInfo& info);
    std::map<std::string, std::vector<EventDelegateCallback>> m_EventDict;
};

/// Text of a payload for logs and messages: strings, numbers and booleans; "" otherwise.
[[nodiscard]] std::string AnyToText(const std::any& value);

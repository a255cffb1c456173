/*
 * Keeps an ordered chain of handlers per event name and calls them synchronously. Both
 * TriggerEvent forms pack their payload into an EventInfo and pass it to Raise, which walks a copy
 * of the chain. A name stays in the map only while its chain has entries, so a failed lookup means
 * there is nobody to call. Handlers of destroyed owners are dropped lazily, at the next
 * registration under that name or after a raise that met one.
 */
#include "core/EventManager.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

EventDelegateCallback::EventDelegateCallback(const void* owner, const std::string& operation,
                                             std::function<void(const EventInfo&)> fn)
    : m_owner(owner), m_name(operation), m_fn(std::move(fn)) {}

EventDelegateCallback::EventDelegateCallback(const eng::Object* owner, const std::string& operation,
                                             std::function<void(const EventInfo&)> fn)
    : m_owner(owner), m_name(operation), m_fn(std::move(fn)) {
    // Only this overload and the member-operation template can tie a handler to an object's life;
    // the void pointer form cannot watch its owner.
    if (owner) m_life = owner->Life();
}

void EventManager::RegisterEvent(const std::string& EventName, const EventDelegateCallback& Callback) {
    if (EventName.empty() || !Callback || Callback.Expired()) return;
    Prune(EventName);
    // Looks the name up afresh because Prune may just have erased its entry; operator[] then
    // creates an empty chain.
    m_EventDict[EventName].push_back(Callback);
}

void EventManager::Prune(const std::string& EventName) {
    auto it = m_EventDict.find(EventName);
    if (it == m_EventDict.end()) return;
    std::erase_if(it->second, [](const EventDelegateCallback& h) { return h.Expired(); });
    if (it->second.empty()) m_EventDict.erase(it);
}

void EventManager::Raise(const std::string& EventName, const EventInfo& info) {
    auto it = m_EventDict.find(EventName);
    if (it == m_EventDict.end()) return;
    // The chain is fixed when the raise starts: changes made by handlers count from the next raise.
    const std::vector<EventDelegateCallback> chain = it->second;
    bool expired = false;
    for (const auto& handler : chain) {
        // An owner destroyed by an earlier handler of this raise is not called either.
        if (handler.Expired()) {
            expired = true;
            continue;
        }
        handler(info);
    }
    // Pruning waits for the end of the loop and searches by name again, since handlers may have
    // changed the map and left `it` dangling.
    if (expired) Prune(EventName);
}

void EventManager::TriggerEvent(const std::string& EventName, std::any Value) {
    // Saves building an EventInfo nobody would receive; Raise repeats the lookup itself.
    if (!m_EventDict.count(EventName)) return;
    EventInfo info;
    info.Name = EventName;
    info.Value = std::move(Value);
    Raise(EventName, info);
}

void EventManager::TriggerEvent(const std::string& EventName, const std::vector<std::any>& ValueDic) {
    if (!m_EventDict.count(EventName)) return;
    EventInfo info;
    info.Name = EventName;
    info.ValueList = ValueDic;
    Raise(EventName, info);
}

void EventManager::RemoveEvent(const std::string& EventName, const EventDelegateCallback& CallBack) {
    auto it = m_EventDict.find(EventName);
    if (it == m_EventDict.end()) return;
    auto& chain = it->second;
    for (auto r = chain.rbegin(); r != chain.rend(); ++r) {
        if (r->SameAs(CallBack)) {
            // A reverse iterator's base() lies one element past it, so next(r).base() is the
            // matched element itself. With the chain A, B, A, removing A leaves A, B. The erase
            // invalidates r, hence the immediate break.
            chain.erase(std::next(r).base());
            break;
        }
    }
    if (chain.empty()) m_EventDict.erase(it);
}

size_t EventManager::HandlerCount(const std::string& EventName) const {
    auto it = m_EventDict.find(EventName);
    if (it == m_EventDict.end()) return 0;
    // The chain's size would also count expired handlers that have not been pruned yet.
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                              [](const EventDelegateCallback& h) { return !h.Expired(); }));
}

// any_cast matches the exact stored type without conversions, so an unsigned int, for example,
// falls through to "". Floating-point values use the stream's default six significant digits:
// 1234567.0 gives 1.23457e+06.
std::string AnyToText(const std::any& value) {
    if (!value.has_value()) return "";
    if (auto* s = std::any_cast<std::string>(&value)) return *s;
    if (auto* c = std::any_cast<const char*>(&value)) return *c ? *c : "";
    if (auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
    if (auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (auto* l = std::any_cast<long>(&value)) return std::to_string(*l);
    if (auto* ll = std::any_cast<long long>(&value)) return std::to_string(*ll);
    if (auto* f = std::any_cast<float>(&value)) {
        std::ostringstream os;
        os << *f;
        return os.str();
    }
    if (auto* d = std::any_cast<double>(&value)) {
        std::ostringstream os;
        os << *d;
        return os.str();
    }
    return "";
}

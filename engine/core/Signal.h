#pragma once
#include <functional>
#include <vector>

namespace eng {

/// A list of listeners called in the order they were added (button clicks, value changes).
template <class... Args>
class Signal final {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the returned id removes it again.
    int AddListener(Listener fn) {
        m_listeners.push_back({++m_nextId, std::move(fn)});
        return m_nextId;
    }
    void RemoveListener(int id) {
        for (auto& l : m_listeners)
            if (l.id == id) l.fn = nullptr;
        m_dirty = true;
    }
    void RemoveAllListeners() {
        for (auto& l : m_listeners) l.fn = nullptr;
        m_dirty = true;
    }
    /// Calls every listener; listeners added meanwhile wait for the next call.
    void Invoke(Args... args) {
        size_t n = m_listeners.size();
        for (size_t i = 0; i < n && i < m_listeners.size(); ++i) {
            auto fn = m_listeners[i].fn;
            if (fn) fn(args...);
        }
        if (m_dirty) {
            std::erase_if(m_listeners, [](const Entry& e) { return !e.fn; });
            m_dirty = false;
        }
    }
    [[nodiscard]] size_t Count() const {
        size_t n = 0;
        for (auto& l : m_listeners) n += l.fn ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> m_listeners;
    int m_nextId = 0;
    bool m_dirty = false;
};

} // namespace eng

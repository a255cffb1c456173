/*
 * Keeps three separate lists of recent texts, shared by the whole program, and hands them out
 * oldest first as copies that later entries do not change.
 */
#pragma once
#include <deque>
#include <string>
#include <vector>

namespace eng {

/// What the player was shown and heard, and what the game reported: kept for the automation state dump.
class Journal final {
public:
    static constexpr size_t kCapacity = 200;

    static void Message(const std::string& text) { Push(s_messages, text); }
    static void Sound(const std::string& name) { Push(s_sounds, name); }
    static void Event(const std::string& name) { Push(s_events, name); }

    [[nodiscard]] static std::vector<std::string> Messages() { return {s_messages.begin(), s_messages.end()}; }
    [[nodiscard]] static std::vector<std::string> Sounds() { return {s_sounds.begin(), s_sounds.end()}; }
    [[nodiscard]] static std::vector<std::string> Events() { return {s_events.begin(), s_events.end()}; }
    static void Clear() {
        s_messages.clear();
        s_sounds.clear();
        s_events.clear();
    }

private:
    static void Push(std::deque<std::string>& list, const std::string& text) {
        list.push_back(text);
        // One entry is added at a time, so dropping one is enough: the 201st push removes the
        // first and leaves 200.
        if (list.size() > kCapacity) list.pop_front();
    }
    // Being inline gives all files that include this header the same three lists.
    static inline std::deque<std::string> s_messages, s_sounds, s_events;
};

} // namespace eng

/*
 * Keeps a bounded list of finished requests in static storage, with one mutex held around each
 * access to it.
 */
#include "online/NetJournal.h"

void NetJournal::Record(const std::string& method, const std::string& url, long status) {
    std::lock_guard lock(s_mutex);
    s_entries.push_back({method, PathOf(url), status});
    if (s_entries.size() > kCapacity) s_entries.pop_front();
}

std::vector<NetJournal::Entry> NetJournal::Entries() {
    std::lock_guard lock(s_mutex);
    // Copied while the lock is held, so the caller can walk the result as other threads keep
    // recording.
    return {s_entries.begin(), s_entries.end()};
}

void NetJournal::Clear() {
    std::lock_guard lock(s_mutex);
    s_entries.clear();
}

std::string NetJournal::PathOf(const std::string& url) {
    std::size_t start = 0;
    if (const auto scheme = url.find("://"); scheme != std::string::npos) {
        start = url.find('/', scheme + 3);
        if (start == std::string::npos) return "/";
    }
    const std::size_t end = url.find_first_of("?#", start);
    std::string path = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return path.empty() ? "/" : path;
}

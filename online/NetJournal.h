#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

/// The last requests the game sent (method, path, status), for the automation state dump; the HTTP client
/// tells it of every finished transfer. No bodies and no query strings are kept, so nothing secret lands here.
/// Safe from any thread: the session-end report finishes on its own.
class NetJournal final {
public:
    static constexpr std::size_t kCapacity = 200;

    /// One finished request; status 0 when no answer arrived.
    struct Entry {
        std::string method;
        std::string path;
        long status = 0;
    };

    /// Records a finished request to `url`; only its path is kept.
    static void Record(const std::string& method, const std::string& url, long status);
    /// The kept requests, oldest first.
    [[nodiscard]] static std::vector<Entry> Entries();
    static void Clear();
    /// The path part of a URL: no scheme, host, query or fragment ("/" when empty).
    [[nodiscard]] static std::string PathOf(const std::string& url);

private:
    static inline std::mutex s_mutex;
    static inline std::deque<Entry> s_entries;
};

/*
 * Gives the tests temporary folders, whole-file reads and writes, a local HTTP server, a form
 * decoder and a port without a listener. A test adds routes to the server, calls Start, points its
 * client at Url and then inspects Requests. Requests are served away from the test's own thread,
 * so routes and recorded requests share a mutex, while the stop flag and the reply count are
 * atomic.
 */
#pragma once
#include <httplib.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

/// A fresh folder under the system temp dir, removed with everything in it at scope end.
class TempDir final {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "wt-support-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
        // path is only known afterwards.
        if (!mkdtemp(tmpl.data()))
            std::abort();
        m_path = tmpl;
    }
    ~TempDir() {
        // With an error code remove_all does not throw for file system errors, which must not
        // escape a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& Path() const { return m_path; }
    [[nodiscard]] std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Replaces old content and writes the bytes untranslated. The parent folder must already exist.
inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// One request as the loopback server received it.
struct SeenRequest {
    std::string method;
    std::string path;
    // The part after the first '?', not decoded: "/a?x=1&y=2" gives "x=1&y=2".
    std::string query;
    std::map<std::string, std::string> headers; ///< names in lower case
    std::string body;
};

/// What a route answers.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    int delayMs = 0; ///< wait before answering (cut short when the server stops)
};

/// A cpp-httplib server on 127.0.0.1 at a free port, answering by path, for client tests.
class LoopbackServer final {
public:
    using Handler = std::function<Reply(const SeenRequest&)>;

    // The thread must be joined before the members go, since destroying a joinable std::thread
    // ends the program.
    ~LoopbackServer() { Stop(); }

    // Paths match exactly, and a second handler for the same path replaces the first. The lock
    // allows a route to be added while the server runs.
    void Route(const std::string& path, Handler handler) {
        std::lock_guard lock(m_mutex);
        m_routes[path] = std::move(handler);
    }

    /// Binds a free port and starts serving; returns the port (0 on failure).
    int Start() {
        auto serve = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
        // Both patterns take every path; the choice by path is made in Serve.
        m_server.Get(".*", serve);
        m_server.Post(".*", serve);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) return 0;
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() is ignored until the server runs, so a quick test must not stop it before then.
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return m_port;
    }

    void Stop() {
        // The first call sets the flag, which also cuts delayed replies short, and later calls
        // return at once. That lets a test stop the server itself before the destructor does so
        // again.
        if (m_stop.exchange(true)) return;
        m_server.stop();
        if (m_thread.joinable()) m_thread.join();
    }

    [[nodiscard]] int Port() const { return m_port; }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // Returns a copy made under the lock, so the caller can walk through it while more requests
    // arrive.
    [[nodiscard]] std::vector<SeenRequest> Requests() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    /// Number of replies fully handled so far.
    [[nodiscard]] int Answered() const { return m_answered.load(); }

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        SeenRequest seen;
        seen.method = req.method;
        seen.path = req.path;
        if (const std::size_t q = req.target.find('?'); q != std::string::npos) seen.query = req.target.substr(q + 1);
        for (auto& [name, value] : req.headers) {
            std::string lower = name;
            // The cast matters because tolower is undefined for negative char values.
            for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // If a header name is repeated, the value seen last stays.
            seen.headers[lower] = value;
        }
        seen.body = req.body;
        Handler handler;
        {
            // The request is recorded before it is answered, so it is visible even during a delay.
            // The handler is copied out and run without the lock, so a slow one does not hold up
            // other requests, and it may call Route or Requests without a deadlock.
            std::lock_guard lock(m_mutex);
            m_seen.push_back(seen);
            if (auto it = m_routes.find(seen.path); it != m_routes.end()) handler = it->second;
        }
        Reply reply = handler ? handler(seen) : Reply{404, "not found"};
        // Waits in steps of 10 ms to notice a stop soon; a delay of 25 is therefore rounded up to
        // 30.
        for (int waited = 0; waited < reply.delayMs && !m_stop; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
        // Counted when the reply is filled in; the library sends it after this function returns.
        ++m_answered;
    }

    httplib::Server m_server;
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, Handler> m_routes;
    std::vector<SeenRequest> m_seen;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_answered{0};
    int m_port = 0;
};

// Splits a form body into decoded name and value pairs, keeping their order and any repeated
// names: "a=1&b=x+y" gives (a, 1) and (b, "x y").
inline std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
    auto decode = [](const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+')
                out += ' ';
            else if (s[i] == '%' && i + 2 < s.size())
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)), i += 2;
            else
                out += s[i];
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t pos = 0;
    // An empty body gives no fields, but a trailing '&' does add one: after "a=1&" pos is 4, equal
    // to the size, and an empty pair follows.
    while (pos <= body.size() && !body.empty()) {
        std::size_t amp = body.find('&', pos);
        if (amp == std::string::npos)
            amp = body.size();
        const std::string pair = body.substr(pos, amp - pos);
        const std::size_t eq = pair.find('=');
        // Splitting comes before decoding, so an encoded '&' or '=' stays inside its field.
        // Without '=' the whole pair is the name and the value is empty.
        fields.emplace_back(decode(pair.substr(0, eq)), eq == std::string::npos ? "" : decode(pair.substr(eq + 1)));
        pos = amp + 1;
    }
    return fields;
}

/// A port nothing listens on: bound once to learn a free number, then closed.
inline int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is still 0, which asks the system for a free one; getsockname then reads
    // back the number chosen.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

} // namespace test

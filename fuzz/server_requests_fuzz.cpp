// The companion server's request readers (server/Server): raw bytes sent over loopback to a server started once
// per process on a scratch SQLite store, so httplib's request parsing, the routes and the form/JSON checks all run.
// Placeholders let inputs carry what they could not guess: @T and @t become the two players' session tokens,
// @U and @u their uids, @K the dictionary API key.
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <httplib.h>

#include "engine/json/Json.h"
#include "engine/util/Log.h"
#include "fuzz/FuzzSupport.h"
#include "server/Dates.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/dictionary/Dictionary.h"

namespace {

constexpr const char* kApiKey = "fz-api-key-5a7c9e";

struct Account {
    std::int64_t uid = 0;
    std::string token;
};

struct World {
    std::unique_ptr<srv::Dictionary> dictionary;
    srv::Server server;
    int port = 0;
    Account a, b;
};

World& TheWorld();

Account LoginOnce(int port, const std::string& role, int total) {
    httplib::Client client("127.0.0.1", port);
    auto r = client.Post("/www/tamsel/login.php", httplib::Params{{"role_id", role}, {"total_score", std::to_string(total)}});
    if (!r || r->status != 200) fuzz::Fail("seed login", role);
    const auto j = eng::ParseJson(r->body);
    if (!j) fuzz::Fail("seed login answer", r->body);
    return {(*j)["uid"].get<std::int64_t>(), (*j)["token"].get<std::string>()};
}

World& TheWorld() {
    static World* s_world = [] {
        auto* w = new World;
        w->dictionary = std::make_unique<srv::Dictionary>(srv::Dictionary::DefaultWordnetDir(),
                                                          srv::Dictionary::DefaultGlossaryPath());
        srv::ServerConfig config;
        config.storeUrl = "sqlite:" + fuzz::ScratchDir() + "/server.db";
        config.settings = {{"secret", "fz-secret"},       {"dictionary_api_key", kApiKey}, {"day_score_cap", 1000},
                           {"rank_cache_seconds", 0},     {"threads", 1},                  {"token_ttl_seconds", 3600},
                           {"max_body_bytes", 4096},      {"log_requests", true}};
        config.dictionary = w->dictionary.get();
        const std::int64_t now = srv::ParseDayKey("2026-12-23").value() * 86400 + 12 * 3600;
        config.clock = [now] { return now; };
        w->port = w->server.Start(config);
        w->a = LoginOnce(w->port, "fuzz-a", 50);
        w->b = LoginOnce(w->port, "fuzz-b", 0);
        return w;
    }();
    return *s_world;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

std::string Substitute(const World& w, std::string s) {
    ReplaceAll(s, "@T", w.a.token);
    ReplaceAll(s, "@t", w.b.token);
    ReplaceAll(s, "@U", std::to_string(w.a.uid));
    ReplaceAll(s, "@u", std::to_string(w.b.uid));
    ReplaceAll(s, "@K", kApiKey);
    return s;
}

/// The input with its placeholders filled in; a request's Content-Length follows its body's new length, so a
/// seed's body still ends where it did.
std::string Expand(const World& w, const std::string& in) {
    static const std::string kLength = "Content-Length: ";
    std::string out;
    std::size_t pos = 0;
    while (pos < in.size()) {
        const auto end = in.find("\r\n\r\n", pos);
        if (end == std::string::npos) {
            out += Substitute(w, in.substr(pos));
            break;
        }
        std::string head = in.substr(pos, end + 4 - pos);
        pos = end + 4;
        const auto at = head.find(kLength);
        if (at != std::string::npos) {
            const auto digits = at + kLength.size();
            std::size_t stop = digits;
            while (stop < head.size() && stop - digits < 9 && std::isdigit(static_cast<unsigned char>(head[stop]))) ++stop;
            const std::size_t length = stop > digits ? std::stoul(head.substr(digits, stop - digits)) : 0;
            if (stop > digits && length <= in.size() - pos) {
                const std::string body = Substitute(w, in.substr(pos, length));
                pos += length;
                head.replace(digits, stop - digits, std::to_string(body.size()));
                out += Substitute(w, head) + body;
                continue;
            }
        }
        out += Substitute(w, head);
    }
    return out;
}

/// Everything the server answers on one connection to `bytes`. Reading ends when the server closes (`closed`)
/// or when it has been quiet for a while: a kept-alive connection, or a request still waiting for its bytes.
/// The client never half-closes, since httplib answers nothing to a peer that has.
std::string Exchange(int port, const std::string& bytes, bool& closed, int firstWaitMs = 80) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) fuzz::Fail("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) fuzz::Fail("connect", std::strerror(errno));
    // Closing with a reset leaves no TIME_WAIT behind on either side: tens of thousands of runs would otherwise
    // use up the ephemeral ports.
    linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break; // the server may close early on a refused body
        sent += static_cast<std::size_t>(n);
    }
    std::string out;
    char buf[8192];
    closed = false;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, out.empty() ? firstWaitMs : 15) <= 0) break;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) {
            closed = true;
            break;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

/// With one server thread, an answer on a fresh connection means the previous connection is done with,
/// its log lines and store writes included.
void Settle(int port) {
    bool closed = false;
    const std::string answer =
        Exchange(port, "GET /consent/config.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", closed, 9000);
    if (answer.rfind("HTTP/1.1 200", 0) != 0) fuzz::Fail("the server stopped answering", answer);
}

struct Answer {
    int status = 0;
    std::string body;
};

/// The answers in the stream, in order; stops at the first one that is not complete.
std::vector<Answer> SplitAnswers(const std::string& stream, bool closed) {
    std::vector<Answer> out;
    std::size_t at = 0;
    while (at < stream.size()) {
        const auto head = stream.find("\r\n\r\n", at);
        if (head == std::string::npos && !closed) break; // cut short by the quiet wait
        if (head == std::string::npos || stream.compare(at, 9, "HTTP/1.1 ") != 0) fuzz::Fail("not an HTTP answer", stream);
        Answer a;
        a.status = std::atoi(stream.c_str() + at + 9);
        std::size_t length = 0;
        const std::string headers = stream.substr(at, head - at);
        if (const auto cl = headers.find("Content-Length: "); cl != std::string::npos)
            length = std::strtoull(headers.c_str() + cl + 16, nullptr, 10);
        if (head + 4 + length > stream.size() && !closed) break;
        if (head + 4 + length > stream.size()) fuzz::Fail("answer shorter than its Content-Length", stream);
        a.body = stream.substr(head + 4, length);
        out.push_back(std::move(a));
        at = head + 4 + length;
    }
    return out;
}

struct Snapshot {
    std::optional<srv::Player> a, b;
    std::optional<srv::RankEntry> weekA, weekB;
    std::map<std::string, std::size_t> reports;
};

Snapshot Take(World& w) {
    srv::Store& store = *w.server.GetStore();
    Snapshot s;
    s.a = store.FindPlayer(w.a.uid);
    s.b = store.FindPlayer(w.b.uid);
    const std::string week = srv::WeekKey(srv::ParseDayKey("2026-12-23").value() * 86400);
    s.weekA = store.SelfWeek(w.a.uid, week);
    s.weekB = store.SelfWeek(w.b.uid, week);
    for (const char* kind : {"attr", "st", "se", "impression"}) s.reports[kind] = store.Reports(kind).size();
    return s;
}

bool SamePlayer(const std::optional<srv::Player>& x, const std::optional<srv::Player>& y) {
    if (!x || !y) return x.has_value() == y.has_value();
    return x->roleId == y->roleId && x->name == y->name && x->headUrl == y->headUrl && x->totalScore == y->totalScore &&
           x->level == y->level && x->balance == y->balance && x->balanceLevel == y->balanceLevel;
}

bool SameWeek(const std::optional<srv::RankEntry>& x, const std::optional<srv::RankEntry>& y) {
    if (!x || !y) return x.has_value() == y.has_value();
    return x->score == y->score;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = TheWorld();
    const std::string request = Expand(w, std::string(fuzz::AsText(data, size)));

    eng::Log::ClearRecent();
    const Snapshot before = Take(w);
    bool closed = false;
    const std::string stream = Exchange(w.port, request, closed);
    Settle(w.port);
    const std::vector<Answer> answers = SplitAnswers(stream, closed);
    const Snapshot after = Take(w);

    // httplib's own refusals of a request line past 8 KiB (414) and of a Range header it cannot parse (416) join ours.
    static const std::set<int> kRefusals = {400, 401, 404, 409, 413, 414, 416, 422};
    bool anyAccepted = false;
    std::vector<std::string> issued;
    for (const Answer& a : answers) {
        FUZZ_CHECK(a.status == 200 || kRefusals.count(a.status), std::to_string(a.status) + " " + a.body);
        if (a.status != 200) continue;
        anyAccepted = true;
        const auto j = eng::ParseJson(a.body);
        FUZZ_CHECK(j.has_value(), a.body);
        if (j->is_object())
            if (const eng::Json* t = eng::FindMember(*j, "token"); t && t->is_string()) issued.push_back(t->get<std::string>());
    }
    // A word total never goes down.
    if (before.a && after.a) FUZZ_CHECK(after.a->totalScore >= before.a->totalScore, request);
    if (before.b && after.b) FUZZ_CHECK(after.b->totalScore >= before.b->totalScore, request);
    // What the server refused left the store as it was (known only when it closed: a quiet connection may still
    // be working on a request).
    if (!anyAccepted && closed) {
        FUZZ_CHECK(SamePlayer(before.a, after.a) && SamePlayer(before.b, after.b), request);
        FUZZ_CHECK(SameWeek(before.weekA, after.weekA) && SameWeek(before.weekB, after.weekB), request);
        FUZZ_CHECK(before.reports == after.reports, request);
    }
    // No session token or API key in a log line.
    std::vector<std::string> secrets = {w.a.token, w.b.token, kApiKey};
    secrets.insert(secrets.end(), issued.begin(), issued.end());
    for (const std::string& line : eng::Log::Recent())
        for (const std::string& secret : secrets)
            FUZZ_CHECK(line.find(secret) == std::string::npos, line);
    return 0;
}

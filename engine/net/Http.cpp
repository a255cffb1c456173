/*
 * Runs HTTP GET and form POST requests over libcurl, either asynchronously through HttpClient's
 * multi handle or blocking on a one-off easy handle. An asynchronous request sits in m_requests
 * while curl works on it, moves to m_delivering when Poll sees it finished, and is dropped once
 * its callback has run. Such requests make no progress unless Poll is called, and their callbacks
 * run inside it. Both routes share Transfer, which configures the handle, owns the buffers curl
 * uses and turns the outcome into an HttpResponse.
 */
#include "engine/net/Http.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include <curl/curl.h>

#include "engine/util/Log.h"
#include "engine/util/Settings.h"

namespace eng {
namespace {

// Both the client and the blocking functions come through here, and call_once makes the first of
// them do the setup whichever thread it is on.
void GlobalInit() {
    static std::once_flag s_once;
    std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Returning anything but the chunk's size would make curl abort the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Loopback traffic (local services, test peers) must never be sent to a proxy from the environment.
const std::string& NoProxyList() {
    // CURLOPT_NOPROXY overrides the environment's list, so its entries are merged in here. The
    // lower-case variable wins and an empty one counts as unset.
    static const std::string s_list = [] {
        std::string list = "localhost,127.0.0.1,::1";
        for (const char* name : {"no_proxy", "NO_PROXY"})
            if (const char* env = std::getenv(name); env && *env) {
                list = std::string(env) + "," + list;
                break;
            }
        return list;
    }();
    return s_list;
}

/// What one transfer needs to stay alive while curl works on it.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string method;
    std::string postBody;
    std::string received;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    // Curl holds raw pointers to errorBuffer, received and postBody, so a Transfer must stay at
    // one address.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The handle goes first because it still refers to the header list.
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // A non-null form selects POST, even with no fields; null selects GET. On false, url and
    // method are still empty.
    bool Setup(const std::string& address, const HttpFields* form, double timeoutSeconds,
               const std::vector<std::string>& extraHeaders) {
        GlobalInit();
        easy = curl_easy_init();
        if (!easy)
            return false;
        url = address;
        method = form ? "POST" : "GET";
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "WordTamsel/1.0");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, NoProxyList().c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
        // Adding 0.5 rounds to the nearest millisecond: 0.0127 s gives 13.2, cut to 13. Zero or
        // less sets no overall limit.
        if (timeoutSeconds > 0)
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000.0 + 0.5));
        for (const std::string& h : extraHeaders)
            headers = curl_slist_append(headers, h.c_str());
        if (form) {
            postBody = EncodeForm(*form);
            headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
            // Without this curl waits a second for "100 Continue" on larger bodies.
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // Curl does not copy this data, so postBody must stay unchanged until the transfer
            // ends.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        if (headers)
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        return true;
    }

    // Call once, while easy is alive, since the body is moved out. A curl error takes precedence
    // over the status; otherwise 200 to 299 succeeds and 404 gives "HTTP 404". The body is kept on
    // failure too.
    HttpResponse Finish(CURLcode code) {
        HttpResponse r;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        r.body = std::move(received);
        if (code != CURLE_OK) {
            // The buffer starts zeroed, so an empty one means curl gave no detail and its generic
            // text is used.
            r.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
        } else if (r.status < 200 || r.status >= 300) {
            r.error = "HTTP " + std::to_string(r.status);
        } else {
            r.ok = true;
        }
        return r;
    }
};

HttpResponse SetupFailed() {
    HttpResponse r;
    r.error = "cannot create a transfer";
    return r;
}

std::atomic<HttpClient::Observer> s_observer{nullptr};

// Failures are logged whatever trace says, successes only with it. The observer is told of both
// and gets the URL as requested.
void LogOutcome(const Transfer& t, const HttpResponse& r, bool trace) {
    if (const HttpClient::Observer observe = s_observer.load()) observe(t.method, t.url, r.status);
    if (!r.ok)
        Log::Info("HTTP " + t.method + " " + RedactUrl(t.url) + " failed: " + r.error);
    else if (trace)
        Log::Info("HTTP " + t.method + " " + RedactUrl(t.url) + " -> " + std::to_string(r.status) + ", " +
                  std::to_string(r.body.size()) + " bytes");
}

// Touches none of HttpClient's state, so it needs no Poll; the calling thread waits until the
// transfer ends.
HttpResponse Blocking(const std::string& url, const HttpFields* fields, double timeoutSeconds) {
    Transfer t;
    if (!t.Setup(url, fields, timeoutSeconds, {}))
        return SetupFailed();
    const CURLcode code = curl_easy_perform(t.easy);
    HttpResponse r = t.Finish(code);
    LogOutcome(t, r, false);
    return r;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

} // namespace

// Held by unique_ptr so its address stays fixed as it moves from m_requests to m_delivering; curl
// keeps that address and pointers into transfer.
struct HttpClient::Request {
    HttpRequestId id = 0;
    Transfer transfer;
    HttpCallback callback;
    HttpResponse result;
    bool cancelled = false;
    bool delivered = false;
};

// Works byte by byte: a space becomes %20, and é in UTF-8 (C3 A9) becomes %C3%A9.
std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Where char is signed, a byte above 0x7F would otherwise be negative and index outside
        // kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

// Separators are added after encoding, so the field a with value 1&2 becomes a=1%262 and stays one
// field.
std::string EncodeForm(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        out += UrlEncode(name);
        out += '=';
        out += UrlEncode(value);
    }
    return out;
}

std::string RedactUrl(std::string_view url) {
    std::string out(url);
    // user:password@host
    if (const std::size_t scheme = out.find("://"); scheme != std::string::npos) {
        const std::size_t hostStart = scheme + 3;
        const std::size_t hostEnd = out.find_first_of("/?#", hostStart);
        // Takes the last @ before the path, query or fragment, so a password containing @ is
        // masked whole.
        const std::size_t at = out.rfind('@', hostEnd == std::string::npos ? out.size() : hostEnd);
        if (at != std::string::npos && at >= hostStart)
            out.replace(hostStart, at - hostStart, "***");
    }
    const std::size_t query = out.find('?');
    if (query == std::string::npos)
        return out;
    const std::size_t fragment = out.find('#', query);
    const std::size_t end = fragment == std::string::npos ? out.size() : fragment;
    std::string redacted = out.substr(0, query + 1);
    std::size_t pos = query + 1;
    // Masks values pair by pair and keeps the names. If k counts as a secret key, ?a=1&k=2#f
    // becomes ?a=1&k=***#f; capping amp at end keeps the fragment out of the last pair.
    while (pos <= end) {
        std::size_t amp = out.find('&', pos);
        if (amp == std::string::npos || amp > end)
            amp = end;
        const std::string_view pair(out.data() + pos, amp - pos);
        const std::size_t eq = pair.find('=');
        if (eq != std::string_view::npos && Settings::IsSecretKey(pair.substr(0, eq))) {
            redacted.append(pair.substr(0, eq + 1));
            redacted += "***";
        } else {
            redacted.append(pair);
        }
        if (amp == end)
            break;
        redacted += '&';
        pos = amp + 1;
    }
    redacted.append(out, end, std::string::npos);
    return redacted;
}

std::string DescribeFields(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += ", ";
        out += name;
        out += '=';
        out += Settings::IsSecretKey(name) ? std::string("***") : value;
    }
    return out;
}

HttpClient& HttpClient::Get() {
    static HttpClient s_client;
    return s_client;
}

HttpClient::HttpClient() {
    GlobalInit();
    m_multi = curl_multi_init();
}

bool HttpClient::Tracing() const { return m_trace || Settings::Get().Bool("log.http", false); }

HttpClient::~HttpClient() {
    auto* multi = static_cast<CURLM*>(m_multi);
    // Easy handles must leave the multi handle before they are cleaned up, and the multi handle
    // goes last.
    for (auto& [id, request] : m_requests)
        curl_multi_remove_handle(multi, request->transfer.easy);
    m_requests.clear();
    m_delivering.clear();
    if (multi)
        curl_multi_cleanup(multi);
}

HttpRequestId HttpClient::Start(std::unique_ptr<Request> request) {
    const HttpRequestId id = m_nextId++;
    request->id = id;
    auto* multi = static_cast<CURLM*>(m_multi);
    // Get and PostForm ignore Setup's result; a failed one shows up here as a null easy handle.
    const bool added = multi && request->transfer.easy &&
                       curl_multi_add_handle(multi, request->transfer.easy) == CURLM_OK;
    if (Tracing())
        Log::Info("HTTP " + request->transfer.method + " " + RedactUrl(request->transfer.url));
    if (!added) {
        // Reported through the callback like any other failure, on the next Poll().
        request->result = SetupFailed();
        m_delivering.push_back(std::move(request));
        return id;
    }
    // Curl reports a finished transfer by its easy handle, and this pointer leads Poll back to the
    // request.
    curl_easy_setopt(request->transfer.easy, CURLOPT_PRIVATE, request.get());
    m_requests.emplace(id, std::move(request));
    return id;
}

HttpRequestId HttpClient::Get(const std::string& url, HttpCallback callback, const HttpOptions& options) {
    auto request = std::make_unique<Request>();
    request->callback = std::move(callback);
    const double timeout = options.timeoutSeconds > 0 ? options.timeoutSeconds : m_defaultTimeout;
    request->transfer.Setup(url, nullptr, timeout, options.headers);
    return Start(std::move(request));
}

HttpRequestId HttpClient::PostForm(const std::string& url, const HttpFields& fields, HttpCallback callback,
                                   const HttpOptions& options) {
    auto request = std::make_unique<Request>();
    request->callback = std::move(callback);
    const double timeout = options.timeoutSeconds > 0 ? options.timeoutSeconds : m_defaultTimeout;
    request->transfer.Setup(url, &fields, timeout, options.headers);
    if (Tracing())
        Log::Info("HTTP form " + RedactUrl(url) + ": " + DescribeFields(fields));
    return Start(std::move(request));
}

// Returns true if the callback will now not run, false for an unknown id or one whose callback has
// already begun.
bool HttpClient::Cancel(HttpRequestId id) {
    if (const auto it = m_requests.find(id); it != m_requests.end()) {
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), it->second->transfer.easy);
        m_requests.erase(it);
        return true;
    }
    for (auto& request : m_delivering)
        if (request->id == id && !request->cancelled && !request->delivered) {
            // Flagged rather than erased, because a callback may call this while Poll is walking
            // m_delivering.
            request->cancelled = true;
            return true;
        }
    return false;
}

void HttpClient::CancelAll() {
    auto* multi = static_cast<CURLM*>(m_multi);
    for (auto& [id, request] : m_requests)
        curl_multi_remove_handle(multi, request->transfer.easy);
    m_requests.clear();
    for (auto& request : m_delivering)
        if (!request->delivered)
            request->cancelled = true;
}

void HttpClient::CloseConnections() {
    // This empties the multi handle before its cleanup, so waiting requests are dropped without
    // their callbacks.
    CancelAll();
    // The connection cache belongs to the multi handle: a fresh one starts with no connection open.
    if (m_multi)
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    m_multi = curl_multi_init();
}

// Advances the transfers without waiting, collects those that finished, then runs their callbacks.
// Returns how many requests were delivered, including those with no callback.
int HttpClient::Poll() {
    auto* multi = static_cast<CURLM*>(m_multi);
    // A callback that polls again would deliver out of order; its requests wait for the next frame instead.
    if (m_polling)
        return 0;

    if (multi && !m_requests.empty()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Request* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
            // Read before the handle is removed, because removal invalidates msg.
            const CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            if (!raw)
                continue;
            const auto it = m_requests.find(raw->id);
            if (it == m_requests.end())
                continue;
            it->second->result = it->second->transfer.Finish(code);
            LogOutcome(it->second->transfer, it->second->result, Tracing());
            m_delivering.push_back(std::move(it->second));
            m_requests.erase(it);
        }
    }

    int delivered = 0;
    m_polling = true;
    // Clears the flag even if a callback throws; otherwise every later Poll would return 0.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_polling};
    // A callback may start a request that fails at once and is appended here, which could
    // invalidate iterators. The index stays valid, and so does the reference, since the vector
    // holds pointers.
    for (std::size_t i = 0; i < m_delivering.size(); ++i) {
        Request& request = *m_delivering[i];
        if (request.cancelled || request.delivered)
            continue;
        // Set before the callback, so Cancel and PendingCount called from within it treat this
        // request as done.
        request.delivered = true;
        if (request.callback) {
            // Moved out so a callback that destroys captured state cannot pull the function from under itself.
            HttpCallback callback = std::move(request.callback);
            callback(request.result);
        }
        ++delivered;
    }
    m_delivering.clear();
    return delivered;
}

void HttpClient::SetObserver(Observer observer) { s_observer = observer; }

// Counts running transfers plus finished ones whose callback is still due.
std::size_t HttpClient::PendingCount() const {
    std::size_t count = m_requests.size();
    for (const auto& request : m_delivering)
        if (!request->cancelled && !request->delivered)
            ++count;
    return count;
}

HttpResponse HttpClient::PostFormBlocking(const std::string& url, const HttpFields& fields, double timeoutSeconds) {
    return Blocking(url, &fields, timeoutSeconds);
}

HttpResponse HttpClient::GetBlocking(const std::string& url, double timeoutSeconds) {
    return Blocking(url, nullptr, timeoutSeconds);
}

} // namespace eng

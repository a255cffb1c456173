#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

/// The outcome of one request. ok: the transfer completed and the status is 2xx.
struct HttpResponse {
    bool ok = false;
    /// HTTP status, 0 when no answer arrived (refused, timed out, cancelled).
    long status = 0;
    std::string body;
    /// Why it failed (transport error text, or "HTTP <status>"); empty on success.
    std::string error;
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpFields = std::vector<std::pair<std::string, std::string>>;
/// Names one request of a client; 0 is never used.
using HttpRequestId = std::uint64_t;

/// Per-request options.
struct HttpOptions {
    /// Whole-transfer limit in seconds; 0 uses the client's default (which is 0: no limit).
    double timeoutSeconds = 0.0;
    /// Extra header lines ("Name: value").
    std::vector<std::string> headers;
};

/// Percent-encodes everything but RFC 3986 unreserved characters (space becomes %20); bytes pass as UTF-8.
[[nodiscard]] std::string UrlEncode(std::string_view text);
/// name=value pairs joined by '&', both sides encoded: an application/x-www-form-urlencoded body.
[[nodiscard]] std::string EncodeForm(const HttpFields& fields);
/// The URL with user info and the values of secret query parameters replaced by "***", fit for logs.
[[nodiscard]] std::string RedactUrl(std::string_view url);
/// The fields as "a=1, key=***" with secret values hidden, fit for logs.
[[nodiscard]] std::string DescribeFields(const HttpFields& fields);

/// Asynchronous HTTP on libcurl's multi interface. Transfers advance and callbacks run only inside Poll(),
/// which the engine calls once per frame on the main thread; everything but the Blocking calls is main-thread only.
class HttpClient final {
public:
    /// The process-wide client that the engine polls.
    [[nodiscard]] static HttpClient& Get();

    HttpClient();
    /// Drops unfinished requests without calling their callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET; the callback runs inside a later Poll().
    HttpRequestId Get(const std::string& url, HttpCallback callback, const HttpOptions& options = {});
    /// Starts a form POST (application/x-www-form-urlencoded).
    HttpRequestId PostForm(const std::string& url, const HttpFields& fields, HttpCallback callback,
                           const HttpOptions& options = {});
    /// Forgets a request: its callback will not run. False when it is not pending.
    bool Cancel(HttpRequestId id);
    /// Cancels every pending request.
    void CancelAll();
    /// Cancels every pending request and closes the kept-alive connections (before a server they reach stops).
    void CloseConnections();
    /// Advances transfers and runs the callbacks of the finished ones; returns how many callbacks ran.
    int Poll();
    /// Requests started and neither finished (delivered) nor cancelled.
    [[nodiscard]] std::size_t PendingCount() const;

    /// Default whole-transfer limit for requests that set none; 0 = no limit.
    void SetDefaultTimeout(double seconds) { m_defaultTimeout = seconds; }
    /// When on (or when the setting "log.http" is true), each request and its outcome is logged, secrets hidden.
    void SetTrace(bool enabled) { m_trace = enabled; }

    /// Told of every finished transfer (method, URL, status; 0 when no answer came), from the thread that ran it.
    using Observer = void (*)(const std::string& method, const std::string& url, long status);
    /// Sets the one observer (null for none); set it before requests start.
    static void SetObserver(Observer observer);

    /// A form POST that waits for its answer; safe on any thread, independent of Poll().
    [[nodiscard]] static HttpResponse PostFormBlocking(const std::string& url, const HttpFields& fields,
                                                       double timeoutSeconds);
    /// A GET that waits for its answer; safe on any thread.
    [[nodiscard]] static HttpResponse GetBlocking(const std::string& url, double timeoutSeconds);

private:
    struct Request;

    HttpRequestId Start(std::unique_ptr<Request> request);
    [[nodiscard]] bool Tracing() const;

    void* m_multi = nullptr;
    HttpRequestId m_nextId = 1;
    std::unordered_map<HttpRequestId, std::unique_ptr<Request>> m_requests;
    /// Finished requests whose callbacks the running Poll() has yet to call.
    std::vector<std::unique_ptr<Request>> m_delivering;
    double m_defaultTimeout = 0.0;
    bool m_trace = false;
    bool m_polling = false;
};

} // namespace eng

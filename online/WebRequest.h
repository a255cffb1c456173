#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/Http.h"

/// One HTTP request with automatic re-sending and success/error callbacks. It keeps itself alive while a
/// transfer is in flight; the callbacks run on the main thread inside the engine's per-frame HTTP poll.
class WebRequest final : public std::enable_shared_from_this<WebRequest> {
public:
    using Callback = std::function<void(const std::string& body)>;

    /// A form POST of `form` to `url`.
    [[nodiscard]] static std::shared_ptr<WebRequest> Create(std::string url, eng::HttpFields form, Callback onSuccess,
                                                            Callback onError);
    /// A GET of `url`.
    [[nodiscard]] static std::shared_ptr<WebRequest> Create(std::string url, Callback onSuccess, Callback onError);

    /// How many times a failed request is sent again.
    void SetErrorReSendNum(int n) { m_MaxErrorNum = n; }
    /// Aborts the transfer in flight, if any, and sends afresh (same counters).
    void Start();
    /// Aborts the transfer in flight, if any; no callback runs for it.
    void Stop();

    [[nodiscard]] int MaxErrorNum() const { return m_MaxErrorNum; }
    [[nodiscard]] int CurErrorNum() const { return m_CurErrorNum; }
    [[nodiscard]] const std::string& Url() const { return m_Url; }

    /// Runs once before every send on the main thread (the embedded server follows the game's clock with it).
    static void SetBeforeSend(std::function<void()> hook) { s_beforeSend = std::move(hook); }

private:
    WebRequest(std::string url, std::optional<eng::HttpFields> form, Callback onSuccess, Callback onError);
    void Finished(const eng::HttpResponse& response);

    int m_MaxErrorNum = 1;
    int m_CurErrorNum = 0;
    std::string m_Url;
    std::optional<eng::HttpFields> m_WwwForm;
    Callback m_SucCallBack;
    Callback m_ErrCallBack;
    eng::HttpRequestId m_InFlight = 0;

    static inline std::function<void()> s_beforeSend;
};

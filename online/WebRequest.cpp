/*
 * Sends one GET or form POST and sends it again after failures until the allowed number of repeats
 * is used up. Start gives the HTTP client a completion callback that leads into Finished, which
 * either calls Start again or runs the success or error callback. m_InFlight ties them together: 0
 * means there is nothing to cancel.
 */
#include "online/WebRequest.h"


std::shared_ptr<WebRequest> WebRequest::Create(std::string url, eng::HttpFields form, Callback onSuccess,
                                               Callback onError) {
    return std::shared_ptr<WebRequest>(
        new WebRequest(std::move(url), std::move(form), std::move(onSuccess), std::move(onError)));
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, Callback onSuccess, Callback onError) {
    return std::shared_ptr<WebRequest>(
        new WebRequest(std::move(url), std::nullopt, std::move(onSuccess), std::move(onError)));
}

WebRequest::WebRequest(std::string url, std::optional<eng::HttpFields> form, Callback onSuccess, Callback onError)
    : m_Url(std::move(url)), m_WwwForm(std::move(form)), m_SucCallBack(std::move(onSuccess)),
      m_ErrCallBack(std::move(onError)) {}

void WebRequest::Start() {
    Stop();
    if (s_beforeSend) s_beforeSend();
    eng::HttpClient& http = eng::HttpClient::Get();
    // The transfer holds the only lasting reference: the request lives exactly as long as it is in flight.
    auto self = shared_from_this();
    auto done = [self](const eng::HttpResponse& response) { self->Finished(response); };
    m_InFlight = m_WwwForm ? http.PostForm(m_Url, *m_WwwForm, std::move(done)) : http.Get(m_Url, std::move(done));
}

void WebRequest::Stop() {
    if (m_InFlight == 0) return;
    eng::HttpClient::Get().Cancel(m_InFlight);
    m_InFlight = 0;
}

void WebRequest::Finished(const eng::HttpResponse& response) {
    // Cleared first, so that the Stop inside a repeated Start does not cancel a transfer that is
    // already over.
    m_InFlight = 0;
    if (!response.ok) {
        ++m_CurErrorNum;
        // With the default limit of 1, the first failure compares 1 > 1 and sends again; the
        // second compares 2 > 1 and reports the error.
        if (m_CurErrorNum > m_MaxErrorNum) {
            if (m_ErrCallBack) m_ErrCallBack(response.body.empty() ? response.error : response.body);
            return;
        }
        Start();
        return;
    }
    if (m_SucCallBack) m_SucCallBack(response.body);
}

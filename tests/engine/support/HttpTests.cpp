/*
 * Runs the HTTP client against a loopback server with fixed routes. A request is started with a
 * callback, and the response is delivered when Poll is called, so Run and PollUntil imitate the
 * frame loop by polling until the callback has fired. The tests cover form encoding, failures,
 * timeout, cancelling, starting requests from callbacks and the blocking variant, which needs no
 * polling. The last ones check that sensitive values are masked in log text.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/Http.h"
#include "engine/util/Log.h"
#include "tests/engine/support/TestSupport.h"

namespace {

using eng::HttpClient;
using eng::HttpFields;
using eng::HttpResponse;
using Clock = std::chrono::steady_clock;

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::ClearRecent();
        m_server.Route("/hello", [](const test::SeenRequest&) { return test::Reply{200, "world"}; });
        m_server.Route("/echo", [](const test::SeenRequest& r) { return test::Reply{200, r.body}; });
        m_server.Route("/missing", [](const test::SeenRequest&) { return test::Reply{404, "not here"}; });
        m_server.Route("/broken", [](const test::SeenRequest&) { return test::Reply{500, "server fault"}; });
        // The reply is held back for 3000 ms, well beyond the 0.3 s timeouts used with this route.
        m_server.Route("/slow", [](const test::SeenRequest&) { return test::Reply{200, "late", "text/plain", 3000}; });
        ASSERT_NE(m_server.Start(), 0);
    }

    /// Polls like the frame loop until pred holds or the time is up.
    template <class Pred>
    bool PollUntil(Pred pred, double seconds = 5.0) {
        // The steady clock keeps the limit independent of changes to the system time. pred is
        // tested before each Poll, so nothing is polled once it holds.
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (Clock::now() > end)
                return false;
            m_client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    /// Runs one request to completion and returns its response.
    template <class StartFn>
    HttpResponse Run(StartFn start) {
        // start receives the callback and passes it to the request it makes. If no response
        // arrives in time, the expectation fails and a default HttpResponse is returned, so the
        // caller's checks can still run.
        std::optional<HttpResponse> got;
        start([&](const HttpResponse& r) { got = r; });
        EXPECT_TRUE(PollUntil([&] { return got.has_value(); }));
        return got.value_or(HttpResponse{});
    }

    test::LoopbackServer m_server;
    // Declared after m_server and therefore destroyed first, so its requests are dropped while the
    // server still exists.
    HttpClient m_client;
};

TEST_F(HttpTest, GetDeliversTheBody) {
    const HttpResponse r = Run([&](auto cb) { m_client.Get(m_server.Url("/hello"), cb); });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "world");
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(m_client.PendingCount(), 0u);
    ASSERT_EQ(m_server.Requests().size(), 1u);
    EXPECT_EQ(m_server.Requests()[0].method, "GET");
}

TEST_F(HttpTest, FormFieldsAreUrlEncoded) {
    // Each field covers one encoding rule: a space becomes %20 and not a plus sign, a real plus
    // becomes %2B, a percent sign is encoded again (%20 to %2520), and Chinese text is encoded
    // byte by byte from UTF-8. An empty value keeps its name and equals sign, and letters, digits
    // and - _ . ~ stay as they are.
    const HttpFields fields = {{"name", "a b&c=d"},      {"word", "金币出错了!!"}, {"plus", "1+1"},
                               {"empty", ""},            {"odd key", "%20"},      {"safe", "AZaz09-_.~"}};
    const HttpResponse r = Run([&](auto cb) { m_client.PostForm(m_server.Url("/echo"), fields, cb); });
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "name=a%20b%26c%3Dd&word=%E9%87%91%E5%B8%81%E5%87%BA%E9%94%99%E4%BA%86%21%21&plus=1%2B1"
                      "&empty=&odd%20key=%2520&safe=AZaz09-_.~");
    const auto seen = m_server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].headers.at("content-type"), "application/x-www-form-urlencoded");
    // Decoding must give back the same pairs in the same order.
    EXPECT_EQ(test::DecodeForm(seen[0].body), fields);
}

TEST_F(HttpTest, HttpErrorsAreNotOkButKeepStatusAndBody) {
    struct Case {
        const char* path;
        long status;
        const char* body;
    };
    for (const Case& c : {Case{"/missing", 404, "not here"}, Case{"/broken", 500, "server fault"}}) {
        SCOPED_TRACE(c.path);
        const HttpResponse r = Run([&](auto cb) { m_client.PostForm(m_server.Url(c.path), {{"a", "1"}}, cb); });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        // A completed exchange with an error status still counts as failed, but unlike a
        // connection failure it keeps its real status and body.
        EXPECT_EQ(r.error, "HTTP " + std::to_string(c.status));
    }
}

TEST_F(HttpTest, RefusedConnectionGivesStatusZeroAndAnError) {
    // Nothing listens on this port, so the connection is refused and no HTTP status exists; 0
    // stands for that.
    const std::string url = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/x";
    const HttpResponse r = Run([&](auto cb) { m_client.Get(url, cb); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpTest, CallbacksRunOnlyInsidePollOnTheCallingThread) {
    int calls = 0;
    std::thread::id where;
    bool insidePoll = false;
    bool sawInsidePoll = false;
    m_client.Get(m_server.Url("/hello"), [&](const HttpResponse&) {
        ++calls;
        where = std::this_thread::get_id();
        sawInsidePoll = insidePoll;
    });
    // Let the server answer; without Poll nothing may be delivered.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The request still counts as pending even if the server has answered, because delivery
    // happens in Poll.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m_client.PendingCount(), 1u);
    // Polled only here, marked: PollUntil's own polling would deliver outside the mark.
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (calls == 0 && Clock::now() < end) {
        insidePoll = true;
        m_client.Poll();
        insidePoll = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(sawInsidePoll);
    EXPECT_EQ(where, std::this_thread::get_id());
    // Further polls must not deliver the same response again.
    for (int i = 0; i < 20; ++i)
        m_client.Poll();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, TimeoutEndsASlowRequest) {
    eng::HttpOptions options;
    options.timeoutSeconds = 0.3;
    const auto start = Clock::now();
    const HttpResponse r = Run([&](auto cb) { m_client.Get(m_server.Url("/slow"), cb, options); });
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    // The server would answer after 3 s, so ending before 2.5 s shows that the timeout closed the
    // request and not the reply.
    EXPECT_LT(elapsed, 2.5);
}

TEST_F(HttpTest, CancelledRequestsNeverCallBack) {
    int calls = 0;
    const auto slow = m_client.Get(m_server.Url("/slow"), [&](const HttpResponse&) { ++calls; });
    // Gets the request under way, so that Cancel is tested on a running transfer.
    m_client.Poll();
    EXPECT_TRUE(m_client.Cancel(slow));
    // The id is no longer known after the first cancel, so a repeated one returns false and does
    // no harm.
    EXPECT_FALSE(m_client.Cancel(slow));
    EXPECT_EQ(m_client.PendingCount(), 0u);

    // Two requests finishing in the same Poll (curl rejects an unknown scheme at once): the first callback cancels
    // the second, which must then stay silent.
    eng::HttpRequestId second = 0;
    int secondCalls = 0;
    // second is captured by reference and is still 0 here. It holds the real id by the time the
    // callback runs, because callbacks wait for Poll.
    m_client.Get("nosuchscheme://x/1", [&](const HttpResponse&) { m_client.Cancel(second), ++calls; });
    second = m_client.Get("nosuchscheme://x/2", [&](const HttpResponse&) { ++secondCalls; });
    // Poll returns the number of callbacks it ran: one, as the cancelled request is not counted.
    EXPECT_EQ(m_client.Poll(), 1);
    for (int i = 0; i < 20; ++i)
        m_client.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(m_client.PendingCount(), 0u);
}

TEST_F(HttpTest, CallbackMayStartTheNextAttempt) {
    // The re-send pattern: a failed request starts a fresh one from its own callback.
    int attempts = 0;
    std::optional<HttpResponse> final;
    // A std::function is used so that the lambda can refer to itself. Calls do not nest: Get
    // returns before its callback runs, and the next attempt starts from a later delivery.
    // Attempts 1 and 2 go to /broken and attempt 3 to /hello.
    std::function<void()> send = [&] {
        ++attempts;
        m_client.Get(m_server.Url(attempts < 3 ? "/broken" : "/hello"), [&](const HttpResponse& r) {
            if (!r.ok)
                send();
            else
                final = r;
        });
    };
    send();
    ASSERT_TRUE(PollUntil([&] { return final.has_value(); }));
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(final->body, "world");
}

TEST_F(HttpTest, DestroyingTheClientDropsPendingRequests) {
    int calls = 0;
    {
        HttpClient client;
        client.Get(m_server.Url("/slow"), [&](const HttpResponse&) { ++calls; });
        // Polled once so that the client is destroyed with a transfer under way; its destructor
        // must drop the request without calling back.
        client.Poll();
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpTest, BlockingPostWorksFromAnotherThread) {
    HttpResponse fromThread;
    std::thread worker([&] { fromThread = HttpClient::PostFormBlocking(m_server.Url("/echo"), {{"k y", "v&1"}}, 5.0); });
    // Joining before the read makes the worker's write to fromThread visible here without a lock.
    worker.join();
    EXPECT_TRUE(fromThread.ok) << fromThread.error;
    EXPECT_EQ(fromThread.body, "k%20y=v%261");

    // With no callback to report through, timeouts and refused connections come back in the
    // returned response, again with ok false.
    const HttpResponse slow = HttpClient::PostFormBlocking(m_server.Url("/slow"), {}, 0.3);
    EXPECT_FALSE(slow.ok);
    EXPECT_EQ(slow.status, 0);
    const HttpResponse refused = HttpClient::PostFormBlocking(
        "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/", {}, 2.0);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
}

TEST_F(HttpTest, TraceNeverLogsSecretValues) {
    m_client.SetTrace(true);
    const std::string url = m_server.Url("/missing") + "?api_key=QUERYSECRET&level=3";
    Run([&](auto cb) { m_client.PostForm(url, {{"token", "FIELDSECRET"}, {"uid", "12"}}, cb); });
    // The search for leaked values would also pass on an empty log. This flag and the last check
    // prove that the trace was written, with names and harmless values left readable.
    bool sawFields = false;
    for (const auto& line : eng::Log::Recent()) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        sawFields = sawFields || line.find("token=***, uid=12") != std::string::npos;
    }
    EXPECT_TRUE(sawFields);
    EXPECT_TRUE(eng::Log::RecentContains("api_key=***&level=3"));
}

TEST(HttpText, UrlEncodeAndRedaction) {
    EXPECT_EQ(eng::UrlEncode(""), "");
    EXPECT_EQ(eng::UrlEncode("a b"), "a%20b");
    EXPECT_EQ(eng::UrlEncode("&=?/#+%"), "%26%3D%3F%2F%23%2B%25");
    EXPECT_EQ(eng::UrlEncode("金"), "%E9%87%91");
    // The length is passed explicitly because a plain literal would end at the NUL byte.
    EXPECT_EQ(eng::UrlEncode(std::string("\0\n", 2)), "%00%0A");

    struct Case {
        const char* in;
        const char* out;
    };
    // Only the value is replaced: names, other parameters and the fragment stay. Credentials
    // before the @ are masked as a whole, the name match ignores case (Secret), and an empty value
    // is masked too.
    for (const Case& c : {
             Case{"http://h/p", "http://h/p"},
             Case{"http://h/p?a=1&app_key=x&b=2", "http://h/p?a=1&app_key=***&b=2"},
             Case{"http://h/p?token=x#frag", "http://h/p?token=***#frag"},
             Case{"http://user:pw@h:8/p?x=1", "http://***@h:8/p?x=1"},
             Case{"http://h/p?flag&Secret=", "http://h/p?flag&Secret=***"},
         })
        EXPECT_EQ(eng::RedactUrl(c.in), c.out) << c.in;
}

} // namespace

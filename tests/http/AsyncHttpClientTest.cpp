/*
 * Tests the asynchronous HTTP client against local HTTPS servers. Each request comes from the
 * fixture's request(), whose callbacks fill a future<Outcome> that await() collects. Settings
 * changed and applied with useSettings() affect only requests started afterwards. The tests cover
 * which replies count as success, the text of each kind of failure, the order of headers and query
 * parameters, that two gets on one client never run together, and that every path leaves the
 * client able to serve a later request.
 */
#include "http/AsyncHttpClient.hpp"
#include "http/HttpClientFixture.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <stdexcept>
#include <thread>

using brakmor::AsyncHttpClient;
using brakmor::HttpRequestParams;
using brakmor::test::HttpClientFixture;
using brakmor::test::Outcome;
using engine::net::test::LocalHttpsServer;
using engine::net::test::TestAuthority;
using namespace std::chrono_literals;

namespace {

/// Waits (with a guard against a hang) until `server` has received `count` requests.
void awaitRequests(const LocalHttpsServer& server, std::size_t count) {
    // Polls every millisecond, at most 20,000 times, so a missing request fails instead of
    // hanging.
    for (int i = 0; i < 20'000 && server.requests().size() < count; ++i)
        std::this_thread::sleep_for(1ms);
    // An ASSERT in a void helper ends only the helper, not the calling test.
    ASSERT_GE(server.requests().size(), count);
}

} // namespace

using AsyncHttpClientTest = HttpClientFixture;

TEST_F(AsyncHttpClientTest, AcceptedRepliesReachSuccessAsStatus200) {
    // A 204 with no body is expected as success with status 200 and an empty text, like the two
    // 200 replies.
    const std::map<std::string, std::string> replies{
        {"/body", LocalHttpsServer::reply(200, R"({"latest":"1.3.0"})")},
        {"/empty", LocalHttpsServer::reply(200, "")},
        {"/none", "HTTP/1.1 204 No Content\r\n\r\n"},
    };
    const std::map<std::string, std::string> bodies{
        {"/body", R"({"latest":"1.3.0"})"}, {"/empty", ""}, {"/none", ""}};
    LocalHttpsServer server(localhost, LocalHttpsServer::byPath(replies, std::nullopt));
    AsyncHttpClient client;
    for (const auto& [path, body] : bodies) {
        std::future<Outcome> outcome;
        client.get(request(server.url(path), outcome));
        const Outcome result = await(outcome);
        EXPECT_TRUE(result.success) << path << ": " << result.text;
        EXPECT_EQ(result.status, 200) << path;
        EXPECT_EQ(result.text, body) << path;
    }
}

TEST_F(AsyncHttpClientTest, FailuresReachErrorWithTheirText) {
    // A server certificate from an authority the client does not trust; the case expects it to be
    // refused.
    const TestAuthority stranger("Stranger Root");
    LocalHttpsServer server(
        localhost, LocalHttpsServer::byPath(
                       {{"/missing", LocalHttpsServer::reply(404, "no")},
                        {"/moved", "HTTP/1.1 302 Found\r\nLocation: /\r\nContent-Length: 5\r\n\r\nmoved"},
                        {"/big", LocalHttpsServer::reply(200, std::string(9000, 'x'))}},
                       std::nullopt));
    LocalHttpsServer impostor(
        stranger.issue("localhost"),
        LocalHttpsServer::byPath({{"/", LocalHttpsServer::reply(200, "hi")}}, std::nullopt));
    // Lowered so that the 9000-byte "/big" reply exceeds the limit.
    settings.maxReplyBytes = 4096;
    const std::chrono::milliseconds usual = settings.readTimeout;

    struct Case {
        std::string url;
        const char* text;
        std::chrono::milliseconds readTimeout;
    };
    // "/slow" has no entry in the server's map and is expected to time out; the last URL contains
    // CR LF and is rejected as a request address.
    const Case cases[] = {
        {server.url("/missing"), "HTTP status 404", usual},
        {server.url("/moved"), "HTTP status 302 (redirects are not followed)", usual},
        {server.url("/slow"), "timed out", 200ms},
        {server.url("/big"), "larger than 4096 bytes", usual},
        {impostor.url("/"), "Certificate of localhost refused", usual},
        {"https://127.0.0.1:1/\r\nX: y", "Request address", usual},
    };
    AsyncHttpClient client;
    for (const auto& [url, text, readTimeout] : cases) {
        // Each request takes the settings of the moment it starts.
        settings.readTimeout = readTimeout;
        // Only the "/slow" case gets the short 200 ms read timeout.
        useSettings();
        std::future<Outcome> outcome;
        client.get(request(url, outcome));
        const Outcome result = await(outcome);
        EXPECT_FALSE(result.success) << url;
        EXPECT_NE(result.text.find(text), std::string::npos) << url << ": " << result.text;
    }
}

TEST_F(AsyncHttpClientTest, SendsHeadersAndParamsInKeyOrder) {
    LocalHttpsServer server(localhost, LocalHttpsServer::always(LocalHttpsServer::reply(200, "")));
    std::future<Outcome> outcome;
    HttpRequestParams params = request(server.url("/q"), outcome);
    params.headers = {{"X-B", "2"}, {"X-A", "1"}};
    params.params = {{"b", "2"}, {"a", "x y"}};
    AsyncHttpClient().get(params);
    EXPECT_TRUE(await(outcome).success);
    const auto heads = server.requests();
    ASSERT_EQ(heads.size(), 1u);
    // The query is sorted by key and the space is encoded as %20, so "a" comes first although "b"
    // was given first; the headers are sorted the same way.
    EXPECT_EQ(heads[0].rfind("GET /q?a=x%20y&b=2 HTTP/1.1\r\n", 0), 0u) << heads[0];
    EXPECT_NE(heads[0].find("X-A: 1\r\nX-B: 2\r\n"), std::string::npos) << heads[0];
}

// If the two gets overlapped, the second request or callback would arrive while the first callback
// lingers and set overlapped; if they run one at a time, each linger waits its full 300 ms.
TEST_F(AsyncHttpClientTest, TwoGetsOnOneClientNeverOverlap) {
    // Each callback lingers until it sees the other request or the other callback (or a short while
    // passes); the server notes whether a request arrived while a callback ran, and the callbacks
    // whether they ran together.
    std::mutex mutex;
    std::condition_variable signal;
    int callbacksInside = 0;
    int callbacksEntered = 0;
    bool overlapped = false;
    int served = 0;
    LocalHttpsServer server(localhost, [&](const std::string&) -> std::optional<std::string> {
        const std::lock_guard<std::mutex> hold(mutex);
        // The server records whether any callback is running when a request arrives.
        overlapped = overlapped || callbacksInside > 0;
        ++served;
        signal.notify_all();
        return LocalHttpsServer::reply(200, "ok");
    });
    auto linger = [&] {
        std::unique_lock<std::mutex> hold(mutex);
        overlapped = overlapped || callbacksInside > 0;
        ++callbacksInside;
        ++callbacksEntered;
        signal.notify_all();
        // Both counts reach 2 during one callback only if the second request was sent before this
        // callback returned.
        signal.wait_for(hold, 300ms, [&] { return served == 2 && callbacksEntered == 2; });
        --callbacksInside;
    };

    AsyncHttpClient client;
    std::future<Outcome> first;
    std::future<Outcome> second;
    HttpRequestParams one = request(server.url("/1"), first);
    HttpRequestParams two = request(server.url("/2"), second);
    for (HttpRequestParams* params : {&one, &two})
        params->success = [linger, report = params->success](int status, const std::string& body) {
            linger();
            report(status, body);
        };
    client.get(one);
    client.get(two);
    EXPECT_TRUE(await(first).success);
    EXPECT_TRUE(await(second).success);
    EXPECT_EQ(server.requests().size(), 2u);
    // The server thread also writes overlapped, so it is read under the mutex.
    const std::lock_guard<std::mutex> hold(mutex);
    EXPECT_FALSE(overlapped);
}

// Every case is followed by another request; if a path kept the client's lock, that request would
// hang and its await would fail.
TEST_F(AsyncHttpClientTest, TheLockIsReleasedOnEveryPath) {
    LocalHttpsServer server(localhost,
                            LocalHttpsServer::byPath({{"/ok", LocalHttpsServer::reply(200, "ok")},
                                                      {"/missing", LocalHttpsServer::reply(404, "no")}},
                                                     std::nullopt));
    AsyncHttpClient client;

    // An error callback that throws a standard exception.
    std::future<Outcome> outcome;
    HttpRequestParams params = request(server.url("/missing"), outcome);
    params.error = [report = params.error](const std::string& message) {
        report(message);
        // Reports first and then throws a standard exception.
        throw std::runtime_error("callback failed");
    };
    client.get(params);
    EXPECT_FALSE(await(outcome).success);

    // A success callback that throws something else.
    params = request(server.url("/ok"), outcome);
    params.success = [report = params.success](int status, const std::string& body) {
        report(status, body);
        // Throws something that is not a std::exception.
        throw 42;
    };
    client.get(params);
    EXPECT_TRUE(await(outcome).success);

    // A request that times out.
    settings.readTimeout = 200ms;
    useSettings();
    client.get(request(server.url("/slow"), outcome));
    // Restored right after the get; the "/slow" request keeps the 200 ms it started with.
    settings.readTimeout = 5s;
    useSettings();
    const Outcome timedOut = await(outcome);
    EXPECT_NE(timedOut.text.find("timed out"), std::string::npos) << timedOut.text;

    // A request without callbacks: it holds the lock once the server has its request.
    const std::size_t served = server.requests().size();
    HttpRequestParams bare;
    bare.url = server.url("/ok");
    client.get(bare);
    awaitRequests(server, served + 1);

    params = request(server.url("/ok"), outcome);
    client.get(params);
    const Outcome last = await(outcome);
    EXPECT_TRUE(last.success) << last.text;
    // The last request succeeds after the bare one, and the server has received both.
    EXPECT_EQ(server.requests().size(), served + 2);
}

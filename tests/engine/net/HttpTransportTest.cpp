#include "engine/net/HttpTransport.hpp"
#include "engine/net/LoopbackSocket.hpp"
#include "engine/net/RequestError.hpp"
#include "engine/net/TransportFixture.hpp"

#include <gtest/gtest.h>

#include <map>

using engine::net::HttpReply;
using engine::net::HttpRequest;
using engine::net::HttpTransport;
using engine::net::RequestError;
using engine::net::TransportSettings;
using engine::net::test::LocalHttpsServer;
using engine::net::test::LoopbackSocket;
using engine::net::test::TestAuthority;
using engine::net::test::TransportFixture;
using namespace std::chrono_literals;

namespace {

/// The kind of the failure of a GET of `url`; fails the test if the request succeeds.
RequestError::Kind failureOf(const std::string& url, const TransportSettings& settings) {
    try {
        HttpTransport(settings).get(HttpRequest{url, {}, {}});
    } catch (const RequestError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "succeeded: " << url;
    return RequestError::Kind::BadAddress;
}

} // namespace

using HttpTransportTest = TransportFixture;

TEST_F(HttpTransportTest, AcceptedRepliesComeBackWithTheirStatusAndBody) {
    struct Case {
        const char* path;
        std::string reply;
        int status;
        const char* body;
    };
    const Case cases[] = {
        {"/ok", LocalHttpsServer::reply(200, R"({"latest":"1.3.0"})"), 200, R"({"latest":"1.3.0"})"},
        {"/empty", LocalHttpsServer::reply(200, ""), 200, ""},
        {"/none", "HTTP/1.1 204 No Content\r\n\r\n", 204, ""},
        {"/chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n",
         200, "abcde"},
        {"/close", "HTTP/1.0 200 OK\r\n\r\nto the end", 200, "to the end"},
    };
    std::map<std::string, std::string> replies;
    for (const Case& c : cases)
        replies[c.path] = c.reply;
    LocalHttpsServer server(localhost,
                            LocalHttpsServer::byPath(replies, LocalHttpsServer::reply(404, "none")));
    const HttpTransport transport(settings);
    for (const Case& c : cases) {
        const HttpReply reply = transport.get(HttpRequest{server.url(c.path), {}, {}});
        EXPECT_EQ(reply.status, c.status) << c.path;
        EXPECT_EQ(reply.body, c.body) << c.path;
    }
    EXPECT_EQ(server.serverName(), "localhost");
}

TEST_F(HttpTransportTest, SendsTheRequestLineHostHeadersAndParams) {
    LocalHttpsServer server(localhost, LocalHttpsServer::always(LocalHttpsServer::reply(200, "ok")));
    HttpRequest request{server.url("/api/1/x/wharf/latest?target=orvamet/brakmor&channel_name=linux"),
                        {{"X-Test", "yes"}},
                        {{"extra", "a b&c"}}};
    HttpTransport(settings).get(request);
    const auto heads = server.requests();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0], "GET /api/1/x/wharf/latest?target=orvamet/brakmor&channel_name=linux&extra=a%20b%26c "
                        "HTTP/1.1\r\nHost: localhost:" +
                            std::to_string(server.port()) +
                            "\r\nConnection: close\r\nAccept-Encoding: identity\r\nX-Test: yes\r\n\r\n");
}

TEST_F(HttpTransportTest, PlainHttpWorksToo) {
    LocalHttpsServer server(localhost, LocalHttpsServer::always(LocalHttpsServer::reply(200, "plain")),
                            LocalHttpsServer::Mode::Plain);
    EXPECT_EQ(HttpTransport(settings).get(HttpRequest{server.url("/"), {}, {}}).body, "plain");
}

TEST_F(HttpTransportTest, StatusesOutside200To299AreFailures) {
    // Redirects are not followed, so a 3xx reply's body is not the resource: a failure as well.
    const auto redirect = [](int status) {
        return "HTTP/1.1 " + std::to_string(status) +
               " Moved\r\nLocation: /ok\r\nContent-Length: 5\r\n\r\nmoved";
    };
    LocalHttpsServer server(localhost,
                            LocalHttpsServer::byPath({{"/gone", LocalHttpsServer::reply(410, "gone")},
                                                      {"/broken", LocalHttpsServer::reply(500, "oops")},
                                                      {"/early", "HTTP/1.1 103 Early Hints\r\n\r\n"},
                                                      {"/301", redirect(301)},
                                                      {"/302", redirect(302)},
                                                      {"/304", "HTTP/1.1 304 Not Modified\r\n\r\n"},
                                                      {"/307", redirect(307)},
                                                      {"/308", redirect(308)}},
                                                     LocalHttpsServer::reply(404, "none")));
    for (const char* path :
         {"/missing", "/gone", "/broken", "/early", "/301", "/302", "/304", "/307", "/308"})
        EXPECT_EQ(failureOf(server.url(path), settings), RequestError::Kind::Status) << path;
    try {
        HttpTransport(settings).get(HttpRequest{server.url("/missing"), {}, {}});
    } catch (const RequestError& e) {
        EXPECT_STREQ(e.what(), "HTTP status 404");
    }
}

TEST_F(HttpTransportTest, RefusesACertificateThatDoesNotChainToTheTrustedRoots) {
    const TestAuthority stranger("Stranger Root");
    LocalHttpsServer server(stranger.issue("localhost"),
                            LocalHttpsServer::always(LocalHttpsServer::reply(200, "secret")));
    EXPECT_EQ(failureOf(server.url("/"), settings), RequestError::Kind::Certificate);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpTransportTest, RefusesACertificateThatNamesAnotherHost) {
    LocalHttpsServer server(authority.issue("store.example"),
                            LocalHttpsServer::always(LocalHttpsServer::reply(200, "secret")));
    try {
        HttpTransport(settings).get(HttpRequest{server.url("/"), {}, {}});
        ADD_FAILURE() << "accepted a certificate for another host";
    } catch (const RequestError& e) {
        EXPECT_EQ(e.kind(), RequestError::Kind::Certificate);
        EXPECT_NE(std::string(e.what()).find("CN"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpTransportTest, MissingTrustedRootsFailTheRequest) {
    LocalHttpsServer server(localhost, LocalHttpsServer::always(LocalHttpsServer::reply(200, "ok")));
    settings.trustedRoots = (folder.write("empty.pem", "").parent_path() / "absent.pem").string();
    EXPECT_EQ(failureOf(server.url("/"), settings), RequestError::Kind::Tls);
    settings.trustedRoots = folder.write("empty.pem", "").string();
    EXPECT_EQ(failureOf(server.url("/"), settings), RequestError::Kind::Tls);
}

TEST_F(HttpTransportTest, SlowServersTimeOut) {
    settings.readTimeout = 200ms;
    LocalHttpsServer replyless(localhost, [](const std::string&) { return std::nullopt; });
    EXPECT_EQ(failureOf(replyless.url("/"), settings), RequestError::Kind::TimedOut);
    LocalHttpsServer silent(localhost, LocalHttpsServer::always(""), LocalHttpsServer::Mode::Silent);
    EXPECT_EQ(failureOf(silent.url("/"), settings), RequestError::Kind::TimedOut);
    LocalHttpsServer plain(
        localhost, [](const std::string&) { return std::nullopt; }, LocalHttpsServer::Mode::Plain);
    EXPECT_EQ(failureOf(plain.url("/"), settings), RequestError::Kind::TimedOut);

    // The whole request has a deadline too, however long each wait may be.
    settings.readTimeout = 10s;
    settings.requestTimeout = 200ms;
    EXPECT_EQ(failureOf(replyless.url("/"), settings), RequestError::Kind::TimedOut);
}

TEST_F(HttpTransportTest, ConnectingTimesOutWhenTheServerNeverAccepts) {
    // A listener with a backlog of 0 takes one connection into its queue and drops the SYNs of the next.
    const LoopbackSocket listener;
    ASSERT_EQ(listen(listener.fd, 0), 0);
    const LoopbackSocket filler;
    ASSERT_EQ(
        connect(filler.fd, reinterpret_cast<const sockaddr*>(&listener.address), sizeof listener.address), 0);

    settings.connectTimeout = 200ms;
    EXPECT_EQ(failureOf(listener.url(), settings), RequestError::Kind::TimedOut);
}

TEST_F(HttpTransportTest, AClosedPortIsUnreachable) {
    // Bound but not listening: connections are refused.
    const LoopbackSocket probe;
    EXPECT_EQ(failureOf(probe.url(), settings), RequestError::Kind::Unreachable);
}

TEST_F(HttpTransportTest, OversizedRepliesAreRefused) {
    settings.maxReplyBytes = 4096;
    const std::string big(64 * 1024, 'x');
    LocalHttpsServer server(
        localhost, LocalHttpsServer::byPath(
                       {{"/announced", LocalHttpsServer::reply(200, big)},
                        {"/streamed", "HTTP/1.0 200 OK\r\n\r\n" + big},
                        {"/chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000\r\n" + big +
                                         "\r\n0\r\n\r\n"}},
                       LocalHttpsServer::reply(404, "none")));
    for (const char* path : {"/announced", "/streamed", "/chunked"})
        EXPECT_EQ(failureOf(server.url(path), settings), RequestError::Kind::TooLarge) << path;
}

TEST_F(HttpTransportTest, MalformedRepliesAndRequestsFail) {
    LocalHttpsServer server(
        localhost, LocalHttpsServer::byPath({{"/garbage", "SSH-2.0-OpenSSH\r\n\r\n"},
                                             {"/short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"}},
                                            LocalHttpsServer::reply(404, "none")));
    EXPECT_EQ(failureOf(server.url("/garbage"), settings), RequestError::Kind::BadReply);
    EXPECT_EQ(failureOf(server.url("/short"), settings), RequestError::Kind::BadReply);
    EXPECT_EQ(failureOf(server.url("/a b"), settings), RequestError::Kind::BadAddress);
    try {
        HttpTransport(settings).get(HttpRequest{server.url("/"), {{"X", "a\r\nHost: evil"}}, {}});
        ADD_FAILURE() << "sent a header with a line break";
    } catch (const RequestError& e) {
        EXPECT_EQ(e.kind(), RequestError::Kind::BadRequest);
    }
    EXPECT_EQ(server.requests().size(), 2u);
}

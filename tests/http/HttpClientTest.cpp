/*
 * Tests HttpClient against a local HTTPS server. They check that a request's callbacks report the
 * server's reply, that destroying the client neither blocks nor cancels a request still in flight,
 * and that leaving the program does not wait for a worker that is still running. Each fixture test
 * gets its transport settings installed by the fixture; `request` ties the callbacks to a future,
 * and `await` reads that future with a bounded wait.
 */
#include "http/HttpClient.hpp"
#include "http/HttpClientFixture.hpp"
#include "support/ScratchDir.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

using brakmor::HttpClient;
using brakmor::test::HttpClientFixture;
using brakmor::test::Outcome;
using engine::net::TransportSettings;
using engine::net::test::LocalHttpsServer;
using engine::net::test::TestAuthority;
using namespace std::chrono_literals;

using HttpClientTest = HttpClientFixture;

TEST_F(HttpClientTest, PassesTheRequestToItsClient) {
    LocalHttpsServer server(localhost, LocalHttpsServer::always(LocalHttpsServer::reply(200, "through")));
    std::future<Outcome> outcome;
    HttpClient().get(request(server.url("/"), outcome));
    const Outcome result = await(outcome);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.text, "through");
}

TEST_F(HttpClientTest, DestroyingTheClientNeitherWaitsForNorBreaksItsRequest) {
    // The server answers only once the client is gone; a client that waited for its worker would never
    // be gone, and the server would give up on it.
    std::promise<void> clientGone;
    // Atomic because the server's handler thread writes it while the test thread reads it.
    std::atomic<bool> goneInTime{false};
    // The handler blocks for up to 10 s until `clientGone` is set, then records whether it was set
    // in time and replies anyway.
    LocalHttpsServer server(localhost, [&, gone = clientGone.get_future().share()](const std::string&) {
        goneInTime = gone.wait_for(10s) == std::future_status::ready;
        return std::optional<std::string>(LocalHttpsServer::reply(200, "late"));
    });
    std::future<Outcome> outcome;
    {
        // Destroyed at the end of this block, before the server has answered. If the destructor
        // joined the worker, `set_value` below would run only after the handler's 10 s wait had
        // run out, and `goneInTime` would be false.
        HttpClient client;
        client.get(request(server.url("/"), outcome));
    }
    clientGone.set_value();
    // The callback still arrives after the client is gone, so the request outlives its client.
    const Outcome result = await(outcome);
    EXPECT_TRUE(goneInTime);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.text, "late");
}

TEST(HttpClientExit, AWorkerStillRunningDoesNotHoldUpTheExit) {
    // The "threadsafe" style re-runs the test binary for the child instead of only forking, which
    // is the style gtest advises when threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The server never answers; if leaving the program waited for the worker, the worker's time-out
    // would end the request and its callback would exit with 1 instead.
    EXPECT_EXIT(
        {
            const TestAuthority authority("Brakmor Test Root");
            auto folder = std::make_unique<testsupport::ScratchDir>();
            TransportSettings settings;
            settings.trustedRoots = folder->write("roots.pem", authority.certificatePem()).string();
            settings.readTimeout = 5s;
            TransportSettings::replaceForTests(settings);
            LocalHttpsServer server(authority.issue("localhost"),
                                    [](const std::string&) { return std::optional<std::string>(); });
            brakmor::HttpRequestParams params;
            params.url = server.url("/");
            params.success = [](int, const std::string&) { std::_Exit(1); };
            params.error = [](const std::string&) { std::_Exit(1); };
            HttpClient().get(params);
            while (server.requests().empty())
                std::this_thread::sleep_for(1ms);
            folder.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

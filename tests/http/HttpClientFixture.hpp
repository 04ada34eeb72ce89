#pragma once

#include "engine/net/TransportFixture.hpp"
#include "engine/net/TransportSettings.hpp"
#include "http/HttpRequestParams.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace brakmor::test {

/// What a request's callbacks reported.
struct Outcome {
    bool success = false;
    int status = 0;
    std::string text; // the body, or the failure's text
};

/// The transport fixture with its settings made the process's own for the test's duration.
class HttpClientFixture : public engine::net::test::TransportFixture {
protected:
    void SetUp() override { useSettings(); }
    void TearDown() override { engine::net::TransportSettings::replaceForTests(std::nullopt); }

    /// Makes the current `settings` the process's own (again, after a test changed them).
    void useSettings() { engine::net::TransportSettings::replaceForTests(settings); }

    /// A request for `url` whose callbacks report to the returned future.
    static HttpRequestParams request(const std::string& url, std::future<Outcome>& outcome) {
        auto promise = std::make_shared<std::promise<Outcome>>();
        outcome = promise->get_future();
        HttpRequestParams params;
        params.url = url;
        params.success = [promise](int status, const std::string& body) {
            promise->set_value({true, status, body});
        };
        params.error = [promise](const std::string& message) { promise->set_value({false, 0, message}); };
        return params;
    }

    /// The outcome, once reported; a generous bound only guards against a hang.
    static Outcome await(std::future<Outcome>& outcome) {
        if (outcome.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "no callback ran";
            return {};
        }
        return outcome.get();
    }
};

} // namespace brakmor::test

/*
 * Runs each request on a detached thread that copies everything it needs and holds the client's
 * shared mutex for the whole request. The outcome goes to exactly one of the request's two
 * callbacks.
 */
#include "http/AsyncHttpClient.hpp"

#include "engine/net/HttpTransport.hpp"
#include "engine/net/TransportSettings.hpp"

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace brakmor {

namespace {

/// Calls a request's callback; what it throws is logged, never passed on, so the lock is always released.
template <class Callback, class... Args> void deliver(const Callback& callback, const Args&... args) {
    if (!callback)
        return;
    try {
        callback(args...);
    } catch (const std::exception& e) {
        std::cerr << "HTTP request callback threw: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "HTTP request callback threw a non-standard exception\n";
    }
}

void run(std::mutex& lock, const HttpRequestParams& params, const engine::net::TransportSettings& settings) {
    const std::lock_guard<std::mutex> hold(lock);
    // The optional tells a failed request apart from an empty body, so a reply of "" still goes to
    // `success`.
    std::optional<std::string> body;
    std::string failure;
    try {
        const engine::net::HttpRequest request{params.url,
                                               {params.headers.begin(), params.headers.end()},
                                               {params.params.begin(), params.params.end()}};
        body = engine::net::HttpTransport(settings).get(request).body;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (body)
        deliver(params.success, 200, *body);
    else
        deliver(params.error, failure);
}

} // namespace

AsyncHttpClient::AsyncHttpClient() : lock_(std::make_shared<std::mutex>()) {}

void AsyncHttpClient::get(const HttpRequestParams& params) {
    try {
        // The transport settings are read here, on the calling thread, so a later change to the
        // current settings does not affect a request already started.
        std::thread([lock = lock_, params, settings = engine::net::TransportSettings::current()] {
            run(*lock, params, settings);
        }).detach();
    } catch (const std::system_error& e) {
        deliver(params.error, std::string("Could not start the request: ") + e.what());
    }
}

} // namespace brakmor

/*
 * Fetches the store's latest-build reply over HTTP and turns it into a pending string result. The
 * HTTP callbacks only post to the main-thread queue; parsing and settling happen when that queue
 * is drained. A process-wide host override, guarded by a mutex, replaces the store host in the
 * URL.
 */
#include "update/StoreUpdate.hpp"

#include "GameConstants.hpp"
#include "engine/data/Record.hpp"
#include "http/HttpClient.hpp"

#include <exception>
#include <mutex>
#include <utility>

namespace brakmor {

namespace {

// Shared by `url` and `replaceHostForTests`. The mutex guards `host` against calls from different
// threads.
struct HostOverride {
    std::mutex mutex;
    std::optional<std::string> host;
};

// A function-local static, built on first use.
HostOverride& hostOverride() {
    static HostOverride instance;
    return instance;
}

} // namespace

std::shared_ptr<engine::Pending<std::string>>
StoreUpdate::getLatest(const std::shared_ptr<engine::CompletionQueue>& mainThread) {
    auto result = std::make_shared<engine::Pending<std::string>>();
    HttpRequestParams params;
    params.url = url();
    // Runs on the main thread, from the queue.
    auto settle = [result](const std::string& body) {
        std::optional<std::string> latest;
        try {
            latest = readLatest(body);
        } catch (const std::exception& e) {
            result->fail(e.what());
            return;
        }
        // A missing or non-text "latest" completes with nullptr rather than failing.
        result->complete(latest ? std::make_shared<std::string>(std::move(*latest)) : nullptr);
    };
    // The status code is ignored: any body passed to `success` is parsed.
    params.success = [mainThread, settle](int, const std::string& body) {
        mainThread->post([settle, body] { settle(body); });
    };
    // Failures are posted too, so `fail` also runs on the main thread.
    params.error = [mainThread, result](const std::string& message) {
        mainThread->post([result, message] { result->fail(message); });
    };
    HttpClient().get(params);
    return result;
}

std::optional<std::string> StoreUpdate::readLatest(const std::string& body) {
    const engine::data::Record reply = engine::data::Record::parse(body);
    const engine::data::Record& latest = engine::data::field(reply, "latest");
    if (!latest.is_string())
        return std::nullopt;
    return latest.get<std::string>();
}

std::string StoreUpdate::url() {
    std::string host;
    {
        HostOverride& replaced = hostOverride();
        const std::lock_guard<std::mutex> hold(replaced.mutex);
        // The host is copied under the lock, and the URL is built after the lock is released.
        host = replaced.host.value_or(std::string(kStoreHost));
    }
    return "https://" + host + std::string(PATH) + "?target=" + std::string(TARGET) +
           "&channel_name=" + std::string(CHANNEL);
}

void StoreUpdate::replaceHostForTests(std::optional<std::string> host) {
    HostOverride& replaced = hostOverride();
    const std::lock_guard<std::mutex> hold(replaced.mutex);
    // Passing `nullopt` clears the override, and `url` falls back to `kStoreHost`.
    replaced.host = std::move(host);
}

} // namespace brakmor

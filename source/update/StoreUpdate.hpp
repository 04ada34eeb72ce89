#pragma once

#include "engine/CompletionQueue.hpp"
#include "engine/assets/Pending.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brakmor {

/// Asks the store's latest-build service for the newest published version of our channel.
/// Threads: the request's worker only posts the raw outcome (body or failure text) to `mainThread`, a
/// queue it co-owns; the reply is read and the pending result settled when that queue is drained, so the
/// result and every callback on it belong to the main thread. The worker touches nothing else.
class StoreUpdate {
public:
    static constexpr std::string_view PATH = "/api/1/x/wharf/latest";
    static constexpr std::string_view TARGET = "orvamet/brakmor";
    /// The update channel: the platform the game runs on.
    static constexpr std::string_view CHANNEL = "linux";

    /// Starts the request and returns its pending result: completes with the reply's "latest" text
    /// (nullptr when the reply has no such text field) or fails with the request's or the JSON parser's
    /// error. It settles during a `drain` of `mainThread`.
    static std::shared_ptr<engine::Pending<std::string>>
    getLatest(const std::shared_ptr<engine::CompletionQueue>& mainThread);

    /// Reads a reply body: the text of its field "latest", nothing when the field is absent or not text.
    /// Throws the parser's error when the body is not JSON.
    static std::optional<std::string> readLatest(const std::string& body);

    /// "https://<store host>/api/1/x/wharf/latest?target=orvamet/brakmor&channel_name=linux".
    static std::string url();
    /// Test-only: asks `host` ("localhost:<port>") instead of the store; nothing gives the store back.
    static void replaceHostForTests(std::optional<std::string> host);
};

} // namespace brakmor

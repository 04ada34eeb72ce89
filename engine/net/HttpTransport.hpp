#pragma once

#include "engine/net/HttpReply.hpp"
#include "engine/net/HttpRequest.hpp"
#include "engine/net/TransportSettings.hpp"

#include <utility>

namespace engine::net {

/// Makes GET requests over HTTPS (or plain HTTP) and waits for the reply, on the calling thread. One
/// connection per request ("Connection: close"); redirects are not followed. Stateless: one transport
/// may serve several threads at once.
class HttpTransport {
public:
    explicit HttpTransport(TransportSettings settings) : settings_(std::move(settings)) {}

    /// The reply when its status is from 200 to 299. Throws RequestError for a bad address or header,
    /// a host that cannot be reached, a refused handshake or certificate, a time-out, a reply over the
    /// size cap or malformed, and any other status (kind Status). A redirect (3xx) is such a failure for
    /// every caller: it is not followed, so its body is not the resource asked for.
    HttpReply get(const HttpRequest& request) const;

private:
    TransportSettings settings_;
};

} // namespace engine::net

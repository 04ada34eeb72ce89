#pragma once

#include "engine/net/RequestAddress.hpp"

#include <string>
#include <utility>
#include <vector>

namespace engine::net {

/// A GET request: the address, extra headers in the order given and parameters added to the query.
struct HttpRequest {
    using Fields = std::vector<std::pair<std::string, std::string>>;

    std::string url;
    Fields headers;
    Fields params;

    /// The HTTP/1.1 request text for `address` (the parsed `url`): "Connection: close", the Host header,
    /// identity encoding, then `headers`; `params` are URL-encoded and appended to the query. Throws
    /// RequestError (kind BadRequest) for a header name that is not a token, a value with CR, LF or NUL,
    /// or a header the transport sets itself (Host, Connection, Content-Length, Transfer-Encoding,
    /// Accept-Encoding).
    std::string text(const RequestAddress& address) const;
};

} // namespace engine::net

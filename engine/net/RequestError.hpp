#pragma once

#include <stdexcept>
#include <string>

namespace engine::net {

/// A request that did not produce an accepted reply. The message is the text handed to the caller's
/// error callback; the kind lets code and tests tell the failures apart.
class RequestError : public std::runtime_error {
public:
    enum class Kind {
        BadAddress,  // the address did not parse
        BadRequest,  // a header or parameter would change the request's shape
        Unreachable, // name lookup, connection refused or lost
        Tls,         // handshake or TLS set-up failed
        Certificate, // the server's certificate was refused
        TimedOut,    // connect, read or whole-request time-out
        TooLarge,    // the reply exceeds the size cap
        BadReply,    // the reply is not well-formed HTTP/1.x
        Status,      // a status outside 200 to 299, a redirect (3xx) included
    };

    RequestError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace engine::net

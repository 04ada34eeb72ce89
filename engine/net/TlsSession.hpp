#pragma once

#include "engine/net/Deadline.hpp"
#include "engine/net/TcpConnection.hpp"
#include "engine/net/TransportSettings.hpp"

#include <cstddef>
#include <memory>
#include <string_view>

namespace engine::net {

/// A TLS client session over a connection, on mbedTLS's client defaults with TLS 1.2 at least. The
/// server's certificate must chain to the trusted roots of the settings and name the host, which is also
/// sent for server-name indication. Random numbers come from a CTR-DRBG seeded from the system's entropy.
/// Each wait on the server lasts at most the read time-out and ends at the request's deadline.
class TlsSession {
public:
    /// Performs the handshake; throws RequestError: Tls, Certificate, TimedOut or Unreachable.
    TlsSession(TcpConnection& connection, const TransportSettings& settings, const Deadline& deadline);
    ~TlsSession();
    TlsSession(const TlsSession&) = delete;
    TlsSession& operator=(const TlsSession&) = delete;

    void sendAll(std::string_view bytes);
    /// Bytes read into `buffer`, 0 once the server has closed; throws RequestError.
    std::size_t receive(unsigned char* buffer, std::size_t size);

private:
    struct Contexts;
    std::unique_ptr<Contexts> contexts_;
};

} // namespace engine::net

#pragma once

#include "engine/net/Deadline.hpp"
#include "engine/net/RequestError.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::net {

/// A client TCP connection with time-outs. Connecting tries each address of the host in turn without
/// blocking past the deadline (name lookup itself is bounded only by the resolver's own time-outs);
/// TCP_NODELAY is on; sends never raise SIGPIPE. The socket stays non-blocking.
class TcpConnection {
public:
    /// Throws RequestError: Unreachable when the name does not resolve or no address accepts,
    /// TimedOut when `connectBy` passes first.
    TcpConnection(const std::string& host, std::uint16_t port, const Deadline& connectBy);
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    const std::string& host() const { return host_; }

    // In mbedTLS's convention, for its transport callbacks: a count of bytes (0 at the end of the
    // stream), MBEDTLS_ERR_SSL_TIMEOUT, MBEDTLS_ERR_SSL_WANT_READ, or another negative error.
    int sendSome(const unsigned char* bytes, std::size_t size, const Deadline& by);
    int receiveSome(unsigned char* buffer, std::size_t size, std::uint32_t timeoutMilliseconds);

    /// Sends all of `bytes` by `by`; throws RequestError.
    void sendAll(std::string_view bytes, const Deadline& by);
    /// Bytes read into `buffer` (0 at the end of the stream), waiting at most until `by`; throws
    /// RequestError.
    std::size_t receive(unsigned char* buffer, std::size_t size, const Deadline& by);

    /// The error for a failed send or receive of mbedTLS code `code`.
    RequestError failure(int code) const;

private:
    std::string host_;
    int fd_ = -1;
};

} // namespace engine::net

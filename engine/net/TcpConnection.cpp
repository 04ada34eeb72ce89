/*
 * Opens a client TCP connection and moves bytes over it, with every wait bounded by a Deadline.
 * The constructor resolves the host, then tries each address with a non-blocking connect that poll
 * waits on; the first that succeeds keeps its socket in fd_. sendSome and receiveSome follow
 * mbedTLS's transport convention so a TLS session can use them directly, while sendAll and receive
 * loop over them for plain connections. failure maps their mbedTLS codes to RequestError kinds,
 * and the destructor closes the socket.
 */
#include "engine/net/TcpConnection.hpp"

#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::net {

namespace {

// strerror_r rather than std::system_category(): a request thread may still run while statics are destroyed.
std::string systemText(int error) {
    char text[128];
    return strerror_r(error, text, sizeof text);
}

struct AddressListDeleter {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

/// Waits for `events` on `fd` until `by`: 1 when ready, 0 when the time is up, -1 with errno on failure.
int waitFor(int fd, short events, const Deadline& by) {
    // poll's time-out is worked out again from the deadline on each pass, so a retry after EINTR
    // never waits past `by`.
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, static_cast<int>(by.millisecondsLeft()));
        if (ready >= 0 || errno != EINTR)
            return ready;
    }
}

} // namespace

TcpConnection::TcpConnection(const std::string& host, std::uint16_t port, const Deadline& connectBy)
    : host_(host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    // The port goes in as a decimal service string, so every returned address already carries it.
    const int looked = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (looked != 0)
        throw RequestError(RequestError::Kind::Unreachable,
                           "Could not look up " + host + ": " + gai_strerror(looked));
    // Frees the list on every way out of the constructor, throws included.
    const std::unique_ptr<addrinfo, AddressListDeleter> addresses(found);

    const std::string where = host + ":" + std::to_string(port);
    std::string lastError = "no address";
    // Addresses are tried in the resolver's order; "no address" is the message only if no attempt
    // ran.
    for (const addrinfo* address = found; address; address = address->ai_next) {
        // Checked before each attempt, so no later address is tried once the time is up.
        if (connectBy.passed())
            break;
        // Non-blocking so that connect returns at once and poll can bound the wait.
        const int fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                              address->ai_protocol);
        if (fd < 0) {
            lastError = systemText(errno);
            continue;
        }
        int error = 0;
        if (::connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
            error = errno;
            // A pending connect completes when the socket turns writable; SO_ERROR then holds its
            // outcome, 0 meaning connected.
            if (error == EINPROGRESS) {
                const int ready = waitFor(fd, POLLOUT, connectBy);
                socklen_t length = sizeof error;
                if (ready < 0)
                    error = errno;
                else if (ready == 0)
                    error = ETIMEDOUT;
                else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                    error = errno;
            }
        }
        // A failed socket is closed before the next address is tried, so only the successful one
        // is kept.
        if (error != 0) {
            close(fd);
            lastError = systemText(error);
            continue;
        }
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        fd_ = fd;
        return;
    }
    // A passed deadline wins over the last error, so running out of time is reported as TimedOut.
    if (connectBy.passed())
        throw RequestError(RequestError::Kind::TimedOut, "Connecting to " + where + " timed out");
    throw RequestError(RequestError::Kind::Unreachable, "Could not connect to " + where + ": " + lastError);
}

TcpConnection::~TcpConnection() {
    // Wrapping fd_ in an mbedTLS context lets mbedtls_net_free close it.
    mbedtls_net_context net{fd_};
    mbedtls_net_free(&net);
}

int TcpConnection::sendSome(const unsigned char* bytes, std::size_t size, const Deadline& by) {
    // Capped so the byte count fits the int that mbedTLS expects back.
    size = std::min<std::size_t>(size, INT_MAX);
    for (;;) {
        // MSG_NOSIGNAL turns a closed peer into EPIPE instead of a SIGPIPE that would stop the
        // process.
        const ssize_t sent = ::send(fd_, bytes, size, MSG_NOSIGNAL);
        if (sent >= 0)
            return static_cast<int>(sent);
        if (errno == EINTR)
            continue;
        if (errno == EPIPE || errno == ECONNRESET)
            return MBEDTLS_ERR_NET_CONN_RESET;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return MBEDTLS_ERR_NET_SEND_FAILED;
        // A full send buffer waits for room until `by`, then the send is tried again.
        const int ready = waitFor(fd_, POLLOUT, by);
        if (ready == 0)
            return MBEDTLS_ERR_SSL_TIMEOUT;
        if (ready < 0)
            return MBEDTLS_ERR_NET_SEND_FAILED;
    }
}

int TcpConnection::receiveSome(unsigned char* buffer, std::size_t size, std::uint32_t timeoutMilliseconds) {
    mbedtls_net_context net{fd_};
    return mbedtls_net_recv_timeout(&net, buffer, std::min<std::size_t>(size, INT_MAX), timeoutMilliseconds);
}

void TcpConnection::sendAll(std::string_view bytes, const Deadline& by) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t done = 0;
    // A send may take only part of the bytes; `done` moves on by each count until all are sent.
    while (done < bytes.size()) {
        const int sent = sendSome(data + done, bytes.size() - done, by);
        if (sent < 0)
            throw failure(sent);
        done += static_cast<std::size_t>(sent);
    }
}

std::size_t TcpConnection::receive(unsigned char* buffer, std::size_t size, const Deadline& by) {
    for (;;) {
        // Each read waits only for the time left; for example, with 2500 ms left, receiveSome
        // waits at most 2500 ms.
        const std::uint32_t left = by.millisecondsLeft();
        if (left == 0)
            throw failure(MBEDTLS_ERR_SSL_TIMEOUT);
        const int got = receiveSome(buffer, size, left);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        // WANT_READ means nothing arrived yet without a failure, so the read is tried again under
        // the new time left.
        if (got != MBEDTLS_ERR_SSL_WANT_READ)
            throw failure(got);
    }
}

// Timeouts become TimedOut; resets and every other code become Unreachable, with the host in the
// message.
RequestError TcpConnection::failure(int code) const {
    if (code == MBEDTLS_ERR_SSL_TIMEOUT)
        return RequestError(RequestError::Kind::TimedOut, "Timed out waiting for " + host_);
    if (code == MBEDTLS_ERR_NET_CONN_RESET)
        return RequestError(RequestError::Kind::Unreachable, "Connection to " + host_ + " was reset");
    return RequestError(RequestError::Kind::Unreachable, "Connection to " + host_ + " failed");
}

} // namespace engine::net

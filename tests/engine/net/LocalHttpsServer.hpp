#pragma once

#include "engine/net/TestPki.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::net::test {

/// A server on 127.0.0.1 (a port the system picks) run by a test on a thread of its own, over TLS with
/// the given identity or over plain TCP. It serves one connection at a time: reads the request head,
/// asks the handler and sends its bytes as they stand, then closes.
class LocalHttpsServer {
public:
    /// The raw reply for a request head; nothing holds the connection open without a reply until the
    /// client leaves or the server stops.
    using Handler = std::function<std::optional<std::string>(const std::string& head)>;

    enum class Mode {
        Tls,
        Plain,
        Silent, // accepts connections but never says anything, not even a TLS handshake
    };

    LocalHttpsServer(const TestIdentity& identity, Handler handler, Mode mode = Mode::Tls);
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    std::uint16_t port() const { return port_; }
    /// "https://localhost:<port>" (or http in plain mode) followed by `pathAndQuery`: a name, as https to an
    /// address is refused.
    std::string url(const std::string& pathAndQuery) const;

    /// The request heads received so far, in order.
    std::vector<std::string> requests() const;
    /// The server name the last client asked for in its TLS handshake.
    std::string serverName() const;

    /// A reply with `status`, a Content-Length and `body`.
    static std::string reply(int status, const std::string& body);
    /// A handler answering each path of `replies` with its reply (query excluded), other paths with
    /// `otherwise`.
    static Handler byPath(std::map<std::string, std::string> replies, std::optional<std::string> otherwise);
    /// A handler answering every request with `reply`.
    static Handler always(std::string reply);

private:
    struct Tls;

    void serve();
    void serveConnection(int fd);

    Handler handler_;
    Mode mode_;
    std::unique_ptr<Tls> tls_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::string serverName_;
    std::thread thread_;
};

} // namespace engine::net::test

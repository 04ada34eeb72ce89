#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace engine::net {

/// How requests are made: where the trusted root certificates are, the time-outs and the reply's size cap.
/// A client copies the process's settings when it starts a request, so a request in flight never reads
/// them again.
struct TransportSettings {
    /// PEM file of the certificate authorities a server's certificate must chain to.
    std::string trustedRoots = "/etc/ssl/certs/ca-certificates.crt";
    /// For each connection attempt's TCP handshake.
    std::chrono::milliseconds connectTimeout{10'000};
    /// For each wait on the server (TLS handshake and reply).
    std::chrono::milliseconds readTimeout{10'000};
    /// For the whole request, name lookup excepted; bounds the life of a request thread.
    std::chrono::milliseconds requestTimeout{30'000};
    /// Status line, headers and body together (chunk framing not counted).
    std::size_t maxReplyBytes = 1 << 20;

    /// The settings of this process: the defaults above unless a test replaced them.
    static TransportSettings current();
    /// Test-only: replaces the process's settings (a test's own CA, short time-outs); nothing gives the
    /// defaults back.
    static void replaceForTests(std::optional<TransportSettings> settings);
};

} // namespace engine::net

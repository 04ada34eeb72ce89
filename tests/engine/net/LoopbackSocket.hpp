#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::net::test {

/// A TCP socket bound to a port of 127.0.0.1 that the system picks. Until it listens, connections to
/// that port are refused: the port of a host that is not there.
struct LoopbackSocket {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};

    LoopbackSocket() {
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "could not bind to 127.0.0.1";
    }
    ~LoopbackSocket() { close(fd); }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    std::uint16_t port() const { return ntohs(address.sin_port); }
    std::string url() const { return "https://localhost:" + std::to_string(port()) + "/"; }
};

} // namespace engine::net::test

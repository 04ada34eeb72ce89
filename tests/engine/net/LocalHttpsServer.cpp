#include "engine/net/LocalHttpsServer.hpp"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/pk.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>

#include <cerrno>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::net::test {

namespace {

int sendQuietly(void* context, const unsigned char* bytes, std::size_t size) {
    const int fd = static_cast<mbedtls_net_context*>(context)->fd;
    const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
    return sent < 0 ? MBEDTLS_ERR_NET_SEND_FAILED : static_cast<int>(sent);
}

/// Waits up to 20 ms for `fd` to become readable (or closed).
bool readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, 20) > 0;
}

} // namespace

struct LocalHttpsServer::Tls {
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context random;
    mbedtls_x509_crt certificate;
    mbedtls_pk_context key;
    mbedtls_ssl_config config;

    Tls() {
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&random);
        mbedtls_x509_crt_init(&certificate);
        mbedtls_pk_init(&key);
        mbedtls_ssl_config_init(&config);
    }
    ~Tls() {
        mbedtls_ssl_config_free(&config);
        mbedtls_pk_free(&key);
        mbedtls_x509_crt_free(&certificate);
        mbedtls_ctr_drbg_free(&random);
        mbedtls_entropy_free(&entropy);
    }
};

LocalHttpsServer::LocalHttpsServer(const TestIdentity& identity, Handler handler, Mode mode)
    : handler_(std::move(handler)), mode_(mode), tls_(std::make_unique<Tls>()) {
    Tls& t = *tls_;
    int rc = mbedtls_ctr_drbg_seed(&t.random, mbedtls_entropy_func, &t.entropy, nullptr, 0);
    if (rc == 0)
        rc = mbedtls_x509_crt_parse(&t.certificate,
                                    reinterpret_cast<const unsigned char*>(identity.certificatePem.c_str()),
                                    identity.certificatePem.size() + 1);
    if (rc == 0)
        rc = mbedtls_pk_parse_key(&t.key, reinterpret_cast<const unsigned char*>(identity.keyPem.c_str()),
                                  identity.keyPem.size() + 1, nullptr, 0);
    if (rc == 0)
        rc = mbedtls_ssl_config_defaults(&t.config, MBEDTLS_SSL_IS_SERVER, MBEDTLS_SSL_TRANSPORT_STREAM,
                                         MBEDTLS_SSL_PRESET_DEFAULT);
    if (rc == 0)
        rc = mbedtls_ssl_conf_own_cert(&t.config, &t.certificate, &t.key);
    if (rc != 0)
        throw std::runtime_error("Test server set-up failed: " + std::to_string(rc));
    mbedtls_ssl_conf_rng(&t.config, mbedtls_ctr_drbg_random, &t.random);
    mbedtls_ssl_conf_read_timeout(&t.config, 2000);
    mbedtls_ssl_conf_sni(
        &t.config,
        [](void* self, mbedtls_ssl_context*, const unsigned char* name, std::size_t length) {
            auto& server = *static_cast<LocalHttpsServer*>(self);
            const std::lock_guard<std::mutex> hold(server.mutex_);
            server.serverName_.assign(reinterpret_cast<const char*>(name), length);
            return 0;
        },
        this);

    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("Test server could not listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

LocalHttpsServer::~LocalHttpsServer() {
    stopping_ = true;
    thread_.join();
    close(listener_);
}

std::string LocalHttpsServer::url(const std::string& pathAndQuery) const {
    return std::string(mode_ == Mode::Plain ? "http" : "https") + "://localhost:" + std::to_string(port_) +
           pathAndQuery;
}

std::vector<std::string> LocalHttpsServer::requests() const {
    const std::lock_guard<std::mutex> hold(mutex_);
    return requests_;
}

std::string LocalHttpsServer::serverName() const {
    const std::lock_guard<std::mutex> hold(mutex_);
    return serverName_;
}

std::string LocalHttpsServer::reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

LocalHttpsServer::Handler LocalHttpsServer::byPath(std::map<std::string, std::string> replies,
                                                   std::optional<std::string> otherwise) {
    return [replies = std::move(replies), otherwise = std::move(otherwise)](const std::string& head) {
        const std::size_t start = head.find(' ') + 1;
        const std::string path = head.substr(start, head.find_first_of(" ?", start) - start);
        const auto found = replies.find(path);
        return found != replies.end() ? std::optional<std::string>(found->second) : otherwise;
    };
}

LocalHttpsServer::Handler LocalHttpsServer::always(std::string reply) {
    return [reply = std::move(reply)](const std::string&) { return std::optional<std::string>(reply); };
}

void LocalHttpsServer::serve() {
    while (!stopping_) {
        if (!readable(listener_))
            continue;
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        serveConnection(fd);
        close(fd);
    }
}

void LocalHttpsServer::serveConnection(int fd) {
    mbedtls_net_context net{fd};
    mbedtls_ssl_context ssl;
    mbedtls_ssl_init(&ssl);
    const bool tls = mode_ == Mode::Tls;
    // Reads some bytes: a count, or 0 once the client has gone (or on any failure).
    auto receive = [&](unsigned char* buffer, std::size_t size) -> int {
        for (;;) {
            const int got = tls ? mbedtls_ssl_read(&ssl, buffer, size)
                                : mbedtls_net_recv_timeout(&net, buffer, size, 2000);
            if (got != MBEDTLS_ERR_SSL_WANT_READ && got != MBEDTLS_ERR_SSL_WANT_WRITE)
                return got > 0 ? got : 0;
        }
    };
    auto send = [&](const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + done;
            const int sent = tls ? mbedtls_ssl_write(&ssl, data, bytes.size() - done)
                                 : sendQuietly(&net, data, bytes.size() - done);
            if (sent == MBEDTLS_ERR_SSL_WANT_READ || sent == MBEDTLS_ERR_SSL_WANT_WRITE)
                continue;
            if (sent <= 0)
                return;
            done += static_cast<std::size_t>(sent);
        }
    };
    // Holds the connection until the client leaves or the server stops.
    auto hold = [&] {
        unsigned char buffer[512];
        while (!stopping_)
            if (readable(fd) && receive(buffer, sizeof buffer) == 0)
                return;
    };

    if (mode_ == Mode::Silent) {
        hold();
        return;
    }
    bool ready = !tls;
    if (tls && mbedtls_ssl_setup(&ssl, &tls_->config) == 0) {
        mbedtls_ssl_set_bio(&ssl, &net, sendQuietly, nullptr, mbedtls_net_recv_timeout);
        int rc = 0;
        do {
            rc = mbedtls_ssl_handshake(&ssl);
        } while (rc == MBEDTLS_ERR_SSL_WANT_READ || rc == MBEDTLS_ERR_SSL_WANT_WRITE);
        ready = rc == 0;
    }
    std::string head;
    unsigned char buffer[4096];
    while (ready && head.find("\r\n\r\n") == std::string::npos) {
        const int got = receive(buffer, sizeof buffer);
        if (got == 0)
            ready = false;
        head.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(got));
    }
    if (ready) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(head);
        }
        if (const auto answer = handler_(head)) {
            send(*answer);
            if (tls)
                mbedtls_ssl_close_notify(&ssl);
        } else {
            hold();
        }
    }
    mbedtls_ssl_free(&ssl);
}

} // namespace engine::net::test

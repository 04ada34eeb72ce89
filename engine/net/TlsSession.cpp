/*
 * Runs a TLS client session over a TcpConnection. The constructor seeds a random generator, loads
 * the trusted roots, configures a client that verifies the peer, and handshakes. All mbedTLS state
 * sits in one heap-held Contexts whose static send and receive callbacks route I/O through the
 * connection under the request's deadline. sendAll and receive loop over mbedtls_ssl_write and
 * mbedtls_ssl_read, and every failure is turned into a RequestError by Contexts::fail.
 */
#include "engine/net/TlsSession.hpp"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/error.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>

#include <algorithm>
#include <string>

namespace engine::net {

namespace {

std::string mbedtlsText(int code) {
    char text[200];
    mbedtls_strerror(code, text, sizeof text);
    return text;
}

// A read time-out of 0 means no time-out to mbedTLS, so it is clamped to at least 1 ms; 24 hours
// is the ceiling.
std::uint32_t milliseconds(std::chrono::milliseconds duration) {
    return static_cast<std::uint32_t>(std::clamp<long long>(duration.count(), 1, 24LL * 3600 * 1000));
}

} // namespace

// mbedTLS keeps pointers between these, so they live together on the heap and never move.
struct TlsSession::Contexts {
    // Held by reference; the connection must outlive the session.
    TcpConnection& connection;
    Deadline deadline;
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context random;
    mbedtls_x509_crt roots;
    mbedtls_ssl_config config;
    mbedtls_ssl_context ssl;

    // Each context is initialised here and freed in reverse order in the destructor, so it is safe
    // to free one that was never set up.
    Contexts(TcpConnection& connection, const Deadline& deadline)
        : connection(connection), deadline(deadline) {
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&random);
        mbedtls_x509_crt_init(&roots);
        mbedtls_ssl_config_init(&config);
        mbedtls_ssl_init(&ssl);
    }
    ~Contexts() {
        mbedtls_ssl_free(&ssl);
        mbedtls_ssl_config_free(&config);
        mbedtls_x509_crt_free(&roots);
        mbedtls_ctr_drbg_free(&random);
        mbedtls_entropy_free(&entropy);
    }

    // The transport callbacks: every wait ends at the request's deadline as well.
    static int send(void* self, const unsigned char* bytes, std::size_t size) {
        auto& c = *static_cast<Contexts*>(self);
        return c.connection.sendSome(bytes, size, c.deadline);
    }
    // Waits for the shorter of mbedTLS's time-out and the time left; with 10000 and 3000 left it
    // waits 3000, and a time-out of 0 waits for the time left.
    static int receive(void* self, unsigned char* buffer, std::size_t size, std::uint32_t timeout) {
        auto& c = *static_cast<Contexts*>(self);
        const std::uint32_t left = c.deadline.millisecondsLeft();
        if (left == 0)
            return MBEDTLS_ERR_SSL_TIMEOUT;
        return c.connection.receiveSome(buffer, size, timeout == 0 ? left : std::min(timeout, left));
    }

    // Transport errors go through the connection's failure(), so they read the same as on plain
    // connections; timeouts become TimedOut and everything else becomes Tls.
    [[noreturn]] void fail(const std::string& what, int code) const {
        if (code == MBEDTLS_ERR_SSL_TIMEOUT)
            throw RequestError(RequestError::Kind::TimedOut, what + " timed out");
        if (code == MBEDTLS_ERR_NET_CONN_RESET || code == MBEDTLS_ERR_NET_SEND_FAILED ||
            code == MBEDTLS_ERR_NET_RECV_FAILED || code == MBEDTLS_ERR_SSL_CONN_EOF)
            throw connection.failure(code);
        throw RequestError(RequestError::Kind::Tls, what + " failed: " + mbedtlsText(code));
    }
};

TlsSession::TlsSession(TcpConnection& connection, const TransportSettings& settings, const Deadline& deadline)
    : contexts_(std::make_unique<Contexts>(connection, deadline)) {
    Contexts& c = *contexts_;
    const std::string& host = connection.host();
    // sizeof counts the terminating NUL, which the -1 leaves out of the seed.
    static constexpr unsigned char personal[] = "engine::net TLS client";
    int rc =
        mbedtls_ctr_drbg_seed(&c.random, mbedtls_entropy_func, &c.entropy, personal, sizeof personal - 1);
    if (rc != 0)
        c.fail("Seeding the random generator for " + host, rc);

    // A bundle may hold certificates mbedTLS cannot read (a positive count); the rest still count.
    rc = mbedtls_x509_crt_parse_file(&c.roots, settings.trustedRoots.c_str());
    // A version of 0 means no certificate was read at all, so an empty or unreadable bundle is
    // refused.
    if (rc < 0 || c.roots.version == 0)
        throw RequestError(RequestError::Kind::Tls, "Could not read trusted root certificates from " +
                                                        settings.trustedRoots +
                                                        (rc < 0 ? ": " + mbedtlsText(rc) : std::string()));

    rc = mbedtls_ssl_config_defaults(&c.config, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM,
                                     MBEDTLS_SSL_PRESET_DEFAULT);
    if (rc != 0)
        c.fail("Setting up TLS for " + host, rc);
    // Major 3, minor 3 is TLS 1.2, the lowest version accepted.
    mbedtls_ssl_conf_min_version(&c.config, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_3);
    // VERIFY_REQUIRED fails the handshake when the chain or the name does not check out.
    mbedtls_ssl_conf_authmode(&c.config, MBEDTLS_SSL_VERIFY_REQUIRED);
    mbedtls_ssl_conf_ca_chain(&c.config, &c.roots, nullptr);
    mbedtls_ssl_conf_rng(&c.config, mbedtls_ctr_drbg_random, &c.random);
    mbedtls_ssl_conf_read_timeout(&c.config, milliseconds(settings.readTimeout));

    rc = mbedtls_ssl_setup(&c.ssl, &c.config);
    if (rc == 0)
        rc = mbedtls_ssl_set_hostname(&c.ssl, host.c_str());
    if (rc != 0)
        c.fail("Setting up TLS for " + host, rc);
    // `&c` stays valid because Contexts is on the heap and never moves; passing no
    // receive-without-timeout callback makes mbedTLS use the timed one.
    mbedtls_ssl_set_bio(&c.ssl, &c, &Contexts::send, nullptr, &Contexts::receive);

    // WANT_READ and WANT_WRITE are repeated until the handshake ends, each wait still bounded by
    // the callbacks.
    do {
        rc = mbedtls_ssl_handshake(&c.ssl);
    } while (rc == MBEDTLS_ERR_SSL_WANT_READ || rc == MBEDTLS_ERR_SSL_WANT_WRITE);
    const std::uint32_t flags = mbedtls_ssl_get_verify_result(&c.ssl);
    // A chain or name failure is reported as Certificate, with mbedTLS's reasons for the
    // verification flags.
    if (rc == MBEDTLS_ERR_X509_CERT_VERIFY_FAILED || (rc == 0 && flags != 0)) {
        char info[512];
        mbedtls_x509_crt_verify_info(info, sizeof info, "", flags);
        std::string reason(info);
        // The reasons come one per line; joining them keeps the message on one line and trims the
        // trailing space.
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        while (!reason.empty() && reason.back() == ' ')
            reason.pop_back();
        throw RequestError(RequestError::Kind::Certificate, "Certificate of " + host + " refused: " +
                                                                (reason.empty() ? "unknown reason" : reason));
    }
    if (rc != 0)
        c.fail("TLS handshake with " + host, rc);
}

TlsSession::~TlsSession() = default;

// mbedtls_ssl_write may accept fewer bytes than given; `done` advances by each count until all are
// sent.
void TlsSession::sendAll(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int sent = mbedtls_ssl_write(&contexts_->ssl, data + done, bytes.size() - done);
        if (sent == MBEDTLS_ERR_SSL_WANT_READ || sent == MBEDTLS_ERR_SSL_WANT_WRITE)
            continue;
        if (sent < 0)
            contexts_->fail("Sending to " + contexts_->connection.host(), sent);
        done += static_cast<std::size_t>(sent);
    }
}

// A read of 0 bytes is returned as is; WANT_READ and WANT_WRITE repeat the read.
std::size_t TlsSession::receive(unsigned char* buffer, std::size_t size) {
    for (;;) {
        const int got = mbedtls_ssl_read(&contexts_->ssl, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        // Servers often close without a close_notify alert: an end of the stream either way.
        if (got == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY || got == MBEDTLS_ERR_SSL_CONN_EOF)
            return 0;
        if (got != MBEDTLS_ERR_SSL_WANT_READ && got != MBEDTLS_ERR_SSL_WANT_WRITE)
            contexts_->fail("Reading from " + contexts_->connection.host(), got);
    }
}

} // namespace engine::net

/*
 * Carries out one GET. It parses the address, builds the request text and opens a TCP connection,
 * with a TLS session over it for https. It then sends the text and feeds the received bytes into a
 * ReplyParser until the reply is complete. One deadline covers the whole request, and connecting
 * and each read are further capped by their own time-outs. Failures leave as RequestError; the
 * connection and session are local to the call.
 */
#include "engine/net/HttpTransport.hpp"

#include "engine/net/Deadline.hpp"
#include "engine/net/ReplyParser.hpp"
#include "engine/net/RequestError.hpp"
#include "engine/net/TcpConnection.hpp"
#include "engine/net/TlsSession.hpp"

#include <array>

namespace engine::net {

namespace {

void checkStatus(int status) {
    // 3xx is checked first, for its own message. 1xx and 400 and above fail too, so only 200 to
    // 299 pass.
    if (status >= 300 && status < 400)
        throw RequestError(RequestError::Kind::Status,
                           "HTTP status " + std::to_string(status) + " (redirects are not followed)");
    if (status < 200 || status >= 400)
        throw RequestError(RequestError::Kind::Status, "HTTP status " + std::to_string(status));
}

/// Sends the request and reads the reply; `send` and `receive` go over TLS or the bare connection.
template <class Send, class Receive>
HttpReply exchange(const std::string& request, std::size_t maxBytes, Send send, Receive receive) {
    send(request);
    ReplyParser parser(maxBytes);
    std::array<unsigned char, 16 * 1024> buffer;
    while (!parser.done()) {
        const std::size_t got = receive(buffer.data(), buffer.size());
        // Zero bytes means the peer closed: finish completes a body read to the connection's end,
        // or throws for a cut-short reply.
        if (got == 0)
            parser.finish();
        else
            parser.feed(std::string_view(reinterpret_cast<const char*>(buffer.data()), got));
        // A refused status ends the request without reading the body.
        if (parser.headComplete())
            checkStatus(parser.status());
    }
    return parser.take();
}

} // namespace

HttpReply HttpTransport::get(const HttpRequest& request) const {
    const RequestAddress address = RequestAddress::parse(request.url);
    const std::string text = request.text(address);
    const Deadline deadline(settings_.requestTimeout);
    // The connect time-out can only shorten the overall deadline, never extend it.
    TcpConnection connection(address.host(), address.port(), deadline.capped(settings_.connectTimeout));
    if (address.secure()) {
        TlsSession tls(connection, settings_, deadline);
        return exchange(
            text, settings_.maxReplyBytes, [&](std::string_view bytes) { tls.sendAll(bytes); },
            [&](unsigned char* buffer, std::size_t size) { return tls.receive(buffer, size); });
    }
    return exchange(
        text, settings_.maxReplyBytes, [&](std::string_view bytes) { connection.sendAll(bytes, deadline); },
        [&](unsigned char* buffer, std::size_t size) {
            return connection.receive(buffer, size, deadline.capped(settings_.readTimeout));
        });
}

} // namespace engine::net

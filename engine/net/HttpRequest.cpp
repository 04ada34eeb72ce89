/*
 * Turns a GET request into HTTP/1.1 request text. The parameters are URL-encoded onto the
 * address's target, and the transport's own headers come first. Each caller header is checked as
 * it is written, so one bad header throws and no text is returned.
 */
#include "engine/net/HttpRequest.hpp"

#include "engine/data/UrlCoding.hpp"
#include "engine/net/HttpSyntax.hpp"
#include "engine/net/RequestError.hpp"

#include <array>
#include <string_view>

namespace engine::net {

namespace {

void checkHeader(const std::string& name, const std::string& value) {
    if (!isToken(name))
        throw RequestError(RequestError::Kind::BadRequest,
                           "Request header name is not a token: \"" + engine::data::urlEncode(name) + "\"");
    // A CR or LF would end the header line early and start a new header or the body. The explicit
    // length keeps the NUL in the searched set.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        throw RequestError(RequestError::Kind::BadRequest,
                           "Request header " + name + " has a line break or NUL in its value");
    constexpr std::array<std::string_view, 5> ours{"Host", "Connection", "Content-Length",
                                                   "Transfer-Encoding", "Accept-Encoding"};
    // Compared in lower case, so "content-length" is refused like "Content-Length".
    for (const std::string_view own : ours)
        if (lowerCase(name) == lowerCase(own))
            throw RequestError(RequestError::Kind::BadRequest,
                               "Request header " + name + " is set by the transport");
}

} // namespace

std::string HttpRequest::text(const RequestAddress& address) const {
    std::string target = address.target();
    // For a target "/p?a=1", the parameter x=2 makes "/p?a=1&x=2"; for "/p" it makes "/p?x=2".
    char separator = address.query().empty() ? '?' : '&';
    for (const auto& [name, value] : params) {
        target += separator;
        target += engine::data::urlEncode(name) + "=" + engine::data::urlEncode(value);
        separator = '&';
    }

    std::string out = "GET " + target + " HTTP/1.1\r\n";
    out += "Host: " + address.authority() + "\r\n";
    out += "Connection: close\r\n";
    out += "Accept-Encoding: identity\r\n";
    for (const auto& [name, value] : headers) {
        checkHeader(name, value);
        out += name + ": " + value + "\r\n";
    }
    out += "\r\n";
    return out;
}

} // namespace engine::net

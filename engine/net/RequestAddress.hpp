#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::net {

/// A request address "scheme://host[:port][/path][?query]", checked strictly so that text from outside
/// cannot change what a request does: only http and https; the host is a DNS name (labels of letters,
/// digits and hyphens, the last one starting with a letter) or, for http only, an IPv4 address of four
/// decimal parts from 0 to 255 without leading zeros (no other numeric form the resolver would read as an
/// address; https to an address is refused, as its certificate could not be verified); no user
/// information, fragment, spaces, control characters or non-ASCII bytes; path and query hold only URI
/// characters and well-formed percent escapes.
class RequestAddress {
public:
    /// The parsed address; throws RequestError (kind BadAddress) saying what is wrong.
    static RequestAddress parse(std::string_view text);

    /// "http" or "https", lower case.
    const std::string& scheme() const { return scheme_; }
    /// Lower case.
    const std::string& host() const { return host_; }
    /// The given port, or 443 for https and 80 for http.
    std::uint16_t port() const { return port_; }
    /// Starts with "/"; "/" when the address has none.
    const std::string& path() const { return path_; }
    /// The text after "?", without it; empty when there is none.
    const std::string& query() const { return query_; }

    bool secure() const { return scheme_ == "https"; }
    /// The request target: path, then "?" and the query when there is one.
    std::string target() const;
    /// The Host header's value: the host, with ":port" when the port is not the scheme's own.
    std::string authority() const;

private:
    RequestAddress() = default;

    std::string scheme_;
    std::string host_;
    std::uint16_t port_ = 0;
    std::string path_;
    std::string query_;
};

} // namespace engine::net

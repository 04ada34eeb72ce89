#include "engine/net/RequestAddress.hpp"

#include "engine/data/Regex.hpp"
#include "engine/net/HttpSyntax.hpp"
#include "engine/net/RequestError.hpp"

namespace engine::net {

namespace {

constexpr std::size_t maxLength = 8192;
constexpr std::size_t maxHostLength = 253;

[[noreturn]] void refuse(const std::string& why) {
    throw RequestError(RequestError::Kind::BadAddress, "Request address " + why);
}

std::string group(const engine::data::Regex::Match& match, std::size_t index) {
    return std::string(match.group(index).value_or(std::string_view()));
}

} // namespace

RequestAddress RequestAddress::parse(std::string_view text) {
    if (text.empty())
        refuse("is empty");
    if (text.size() > maxLength)
        refuse("is longer than " + std::to_string(maxLength) + " bytes");
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c >= 0x7F)
            refuse("has a space, control character or non-ASCII byte at position " + std::to_string(i));
    }

    // The patterns are compiled per call, not kept in statics: a request thread may still be parsing
    // while the program exits and static objects are destroyed.
    const engine::data::Regex shape(R"(^([^:/?#]+)://([^/?#]*)([^?#]*)(\?[^#]*)?(#.*)?\z)");
    const auto parts = shape.search(text);
    if (!parts)
        refuse("is not of the form scheme://host/path?query");
    if (parts->group(5))
        refuse("may not carry a fragment");

    RequestAddress address;
    address.scheme_ = lowerCase(group(*parts, 1));
    if (address.scheme_ != "http" && address.scheme_ != "https")
        refuse("scheme must be http or https, not \"" + group(*parts, 1) + "\"");

    const std::string authority = group(*parts, 2);
    if (authority.find('@') != std::string::npos)
        refuse("may not carry user information");
    const std::size_t colon = authority.find(':');
    address.host_ = lowerCase(authority.substr(0, colon));
    if (address.host_.empty())
        refuse("has no host");
    // A name's last label starts with a letter (no top-level domain starts otherwise), so a host whose
    // last label does not is an address: it must then be four decimal parts from 0 to 255, without
    // leading zeros. The system resolver also reads "2130706433", "0x7f.1", "0177.0.0.1" or "1.2.3" as
    // addresses; none of them is let through as a name.
    const engine::data::Regex hostName(
        R"(^(?:[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?\.)*[a-z](?:[a-z0-9-]{0,61}[a-z0-9])?\z)");
    const std::string part = "(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])";
    const engine::data::Regex ipv4("^(?:" + part + "\\.){3}" + part + "\\z");
    const bool isAddress = ipv4.matches(address.host_);
    if (address.host_.size() > maxHostLength || (!isAddress && !hostName.matches(address.host_)))
        refuse("host is neither a host name nor an IPv4 address of four decimal parts from 0 to 255: \"" +
               address.host_ + "\"");
    // A certificate names its host; the TLS library checks only names, never an address, so a secure
    // request to an address could never be verified.
    if (isAddress && address.secure())
        refuse("host is an IPv4 address, which https cannot verify: \"" + address.host_ +
               "\" (use the server's host name)");

    address.port_ = address.secure() ? 443 : 80;
    if (colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        const engine::data::Regex digits(R"(^[0-9]{1,5}\z)");
        const long value = digits.matches(port) ? std::stol(port) : 0;
        if (value < 1 || value > 65535)
            refuse("port is not a number from 1 to 65535: \"" + port + "\"");
        address.port_ = static_cast<std::uint16_t>(value);
    }

    const engine::data::Regex pathCharacters(R"(^(?:[A-Za-z0-9\-._~!$&'()*+,;=:@/]|%[0-9A-Fa-f]{2})*\z)");
    address.path_ = group(*parts, 3);
    if (!pathCharacters.matches(address.path_))
        refuse("path has a character that must be percent-encoded, or a broken escape");
    // Not `= "/"`: g++ 12 flags that with a false -Wrestrict when optimising.
    if (address.path_.empty())
        address.path_.push_back('/');

    const engine::data::Regex queryCharacters(R"(^(?:[A-Za-z0-9\-._~!$&'()*+,;=:@/?]|%[0-9A-Fa-f]{2})*\z)");
    const std::string query = group(*parts, 4);
    address.query_ = query.empty() ? std::string() : query.substr(1);
    if (!queryCharacters.matches(address.query_))
        refuse("query has a character that must be percent-encoded, or a broken escape");
    return address;
}

std::string RequestAddress::target() const {
    return query_.empty() ? path_ : path_ + "?" + query_;
}

std::string RequestAddress::authority() const {
    const std::uint16_t own = secure() ? 443 : 80;
    return port_ == own ? host_ : host_ + ":" + std::to_string(port_);
}

} // namespace engine::net

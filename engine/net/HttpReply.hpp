#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::net {

/// A server's reply: the status, the headers as received (names in the server's case) and the decoded body.
struct HttpReply {
    int status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

} // namespace engine::net

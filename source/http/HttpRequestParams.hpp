#pragma once

#include <functional>
#include <map>
#include <string>

namespace brakmor {

/// One GET request as the caller describes it. An empty `headers` or `params` is the same as an absent
/// one. Both callbacks run on the request's worker thread; an absent (empty) callback is skipped.
struct HttpRequestParams {
    /// The request address, scheme included: http or https (checked against the system's root certificates).
    std::string url;
    /// Each entry is sent as a request header, in key order.
    std::map<std::string, std::string> headers;
    /// Each entry is added to the query as a URL-encoded name=value pair, in key order.
    std::map<std::string, std::string> params;
    /// Called with 200, whatever accepted status the server sent, and the reply's body.
    std::function<void(int status, const std::string& body)> success;
    /// Called with the failure's text.
    std::function<void(const std::string& message)> error;
};

} // namespace brakmor

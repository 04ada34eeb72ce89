#pragma once

#include "http/IHttpClient.hpp"

#include <memory>

namespace brakmor {

/// The client callers create: hands each request to the AsyncHttpClient it owns. Destroying it does not
/// wait for or cancel requests already started.
class HttpClient : public IHttpClient {
public:
    HttpClient();
    void get(const HttpRequestParams& params) override;

private:
    std::unique_ptr<IHttpClient> client_;
};

} // namespace brakmor

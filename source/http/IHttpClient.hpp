#pragma once

#include "http/HttpRequestParams.hpp"

namespace brakmor {

/// Something that makes GET requests and reports through the request's callbacks.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual void get(const HttpRequestParams& params) = 0;
};

} // namespace brakmor

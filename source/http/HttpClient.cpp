/*
 * Forwards every request unchanged to the AsyncHttpClient created with the client.
 */
#include "http/HttpClient.hpp"

#include "http/AsyncHttpClient.hpp"

namespace brakmor {

HttpClient::HttpClient() : client_(std::make_unique<AsyncHttpClient>()) {}

void HttpClient::get(const HttpRequestParams& params) {
    client_->get(params);
}

} // namespace brakmor

/*
 * Tests the text HttpRequest writes for a parsed address. It writes a GET line with the path, the
 * query and the percent-encoded params, then Host, Connection: close and Accept-Encoding:
 * identity, then the caller's headers, and ends with an empty line. Headers that could split the
 * request, or that the writer sets itself, make text() throw RequestError of kind BadRequest.
 */
#include "engine/net/HttpRequest.hpp"
#include "engine/net/RequestError.hpp"

#include <gtest/gtest.h>

using engine::net::HttpRequest;
using engine::net::RequestAddress;
using engine::net::RequestError;

namespace {

// The address is parsed from the request's own url, so each case only sets url, headers and
// params.
std::string textOf(const HttpRequest& request) {
    return request.text(RequestAddress::parse(request.url));
}

} // namespace

TEST(HttpRequest, WritesAnHttp11GetWithHostHeadersAndEncodedParams) {
    HttpRequest request;
    request.url = "https://store.example:8443/api/latest?target=orvamet/brakmor";
    request.headers = {{"Accept", "application/json"}, {"X-Note", "a: b"}};
    request.params = {{"channel name", "linux&x=1"}, {"q", "\r\nHost: evil"}};
    // Params follow the url's own query after an '&', with names and values encoded, so the CR LF
    // in q cannot start a header line. The header value "a: b" is kept as it is.
    EXPECT_EQ(textOf(request),
              "GET /api/latest?target=orvamet/brakmor&channel%20name=linux%26x%3D1&q=%0D%0AHost%3A%20evil "
              "HTTP/1.1\r\n"
              "Host: store.example:8443\r\n"
              "Connection: close\r\n"
              "Accept-Encoding: identity\r\n"
              "Accept: application/json\r\n"
              "X-Note: a: b\r\n"
              "\r\n");

    // With no path the request line uses '/', and Host carries no port when the url gives none.
    request.url = "http://store.example";
    request.headers.clear();
    request.params = {{"a", "1"}};
    EXPECT_EQ(textOf(request), "GET /?a=1 HTTP/1.1\r\nHost: store.example\r\nConnection: close\r\n"
                               "Accept-Encoding: identity\r\n\r\n");
}

TEST(HttpRequest, RefusesHeadersThatWouldChangeTheRequest) {
    // Each case holds one header: a value with a line break or NUL, a name with a line break,
    // space or colon, an empty name, or a name the writer sets itself in any letter case.
    const HttpRequest::Fields cases[] = {
        {{"X-Test", "a\r\nHost: evil.example"}},
        {{"X-Test", "a\nb"}},
        {{"X-Test", std::string("a\0b", 3)}},
        {{"X-Test\r\nHost", "evil"}},
        {{"X Test", "a"}},
        {{"X-Test:", "a"}},
        {{"", "a"}},
        {{"host", "evil.example"}},
        {{"Connection", "keep-alive"}},
        {{"content-length", "5"}},
        {{"Transfer-Encoding", "chunked"}},
        {{"Accept-Encoding", "gzip"}},
    };
    for (const auto& headers : cases) {
        HttpRequest request{"https://store.example/", headers, {}};
        try {
            textOf(request);
            ADD_FAILURE() << "accepted header " << headers.front().first;
        } catch (const RequestError& e) {
            EXPECT_EQ(e.kind(), RequestError::Kind::BadRequest) << headers.front().first;
            // The error text holds no CR or LF, even when the rejected header did.
            EXPECT_EQ(std::string(e.what()).find_first_of("\r\n"), std::string::npos);
        }
    }
}

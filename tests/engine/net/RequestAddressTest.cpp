#include "engine/net/RequestAddress.hpp"
#include "engine/net/RequestError.hpp"

#include <gtest/gtest.h>

using engine::net::RequestAddress;
using engine::net::RequestError;

TEST(RequestAddress, SplitsSchemeHostPortPathAndQuery) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
        const char* query;
        const char* authority;
    };
    const Case cases[] = {
        {"https://store.example/api/1/x/wharf/latest?target=orvamet/brakmor&channel_name=linux", "https",
         "store.example", 443, "/api/1/x/wharf/latest", "target=orvamet/brakmor&channel_name=linux",
         "store.example"},
        {"HTTPS://Store.EXAMPLE", "https", "store.example", 443, "/", "", "store.example"},
        {"http://127.0.0.1:8080/a%2Fb?", "http", "127.0.0.1", 8080, "/a%2Fb", "", "127.0.0.1:8080"},
        {"https://a-b.c0.example:443/x:y@z/?q=1?2", "https", "a-b.c0.example", 443, "/x:y@z/", "q=1?2",
         "a-b.c0.example"},
        {"http://h:443/", "http", "h", 443, "/", "", "h:443"},
    };
    for (const Case& c : cases) {
        const RequestAddress address = RequestAddress::parse(c.text);
        EXPECT_EQ(address.scheme(), c.scheme) << c.text;
        EXPECT_EQ(address.host(), c.host) << c.text;
        EXPECT_EQ(address.port(), c.port) << c.text;
        EXPECT_EQ(address.path(), c.path) << c.text;
        EXPECT_EQ(address.query(), c.query) << c.text;
        EXPECT_EQ(address.authority(), c.authority) << c.text;
    }
    EXPECT_EQ(RequestAddress::parse("https://h/p?a=1").target(), "/p?a=1");
    EXPECT_EQ(RequestAddress::parse("https://h").target(), "/");
}

TEST(RequestAddress, RefusesAnythingThatCouldChangeTheRequest) {
    const std::string cases[] = {
        // Line breaks, spaces and other bytes that could split or extend the request line.
        "https://store.example/latest\r\nX-Evil: 1",
        "https://store.example/latest?a=1\nHost: evil.example",
        "https://store.example/a b",
        "https://store.example/a\tb",
        "https://store.example\r\n/",
        std::string("https://store.example/a\0b", 26),
        "https://store.example/\x7F",
        "https://st\xC3\xB6re.example/",
        " https://store.example/",
        // User information, which would make the visible host a decoy.
        "https://store.example@evil.example/",
        "https://store.example:443@evil.example/",
        "https://user:pass@store.example/",
        "https://store.example\\@evil.example/",
        "https://@store.example/",
        // Schemes and shapes.
        "ftp://store.example/",
        "file:///etc/passwd",
        "javascript://store.example/",
        "store.example/latest",
        "//store.example/",
        "https:/store.example/",
        "https:///latest",
        "https://",
        "",
        // Hosts: only names and IPv4 addresses.
        "https://store_example/",
        "https://-store.example/",
        "https://store-.example/",
        "https://store..example/",
        "https://store.example./",
        "https://[::1]/",
        "https://%73tore.example/",
        "https://" + std::string(64, 'a') + ".example/",
        "https://" + std::string(250, 'a') + ".example/",
        // Ports.
        "https://store.example:/",
        "https://store.example:0/",
        "https://store.example:65536/",
        "https://store.example:123456/",
        "https://store.example:-1/",
        "https://store.example:443:80/",
        "https://store.example:8o/",
        // Paths, queries and fragments.
        "https://store.example/%zz",
        "https://store.example/%4",
        "https://store.example/a\"b",
        "https://store.example/a<b>",
        "https://store.example/?a=%",
        "https://store.example/?a={b}",
        "https://store.example/#top",
        "https://store.example/a?b#c",
        "https://store.example/" + std::string(9000, 'a'),
    };
    for (const std::string& text : cases) {
        try {
            RequestAddress::parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const RequestError& e) {
            EXPECT_EQ(e.kind(), RequestError::Kind::BadAddress) << text;
            EXPECT_EQ(std::string(e.what()).find_first_of("\r\n"), std::string::npos) << text;
        }
    }
}

TEST(RequestAddress, HostsAreNamesOrDottedQuadsAndNothingTheResolverWouldReadOtherwise) {
    // Numeric forms the system resolver takes for IPv4 addresses (the first three for 127.0.0.1), and
    // other names whose last label does not start with a letter.
    const char* numeric[] = {"2130706433", "0x7f.1",     "0177.0.0.01", "256.1.1.1",    "1.2.3",
                             "0x7f000001", "0x7f.0.0.1", "127.1",       "127.0.1",      "127.0.0.01",
                             "01.2.3.4",   "1.2.3.4.5",  "1.2.3.256",   "300.0.0.1",    "1..2.3",
                             "1.2.3.4.",   ".1.2.3.4",   "0",           "4294967296",   "1e3",
                             "a.1",        "store.7up",  "0x7f",        "017700000001", "1.2.3.0x4"};
    for (const char* host : numeric) {
        for (const char* scheme : {"http", "https"}) {
            const std::string text = std::string(scheme) + "://" + host + "/";
            try {
                RequestAddress::parse(text);
                ADD_FAILURE() << "accepted: " << text;
            } catch (const RequestError& e) {
                EXPECT_NE(std::string(e.what()).find("neither a host name nor an IPv4 address"),
                          std::string::npos)
                    << text << ": " << e.what();
            }
        }
    }

    const char* names[] = {"localhost",     "h",        "store.example",  "x1", "7up.example", "0x7f.example",
                           "1.2.3.example", "xn--p1ai", "a-1.b-2.example"};
    for (const char* host : names)
        for (const char* scheme : {"http", "https"})
            EXPECT_EQ(RequestAddress::parse(std::string(scheme) + "://" + host + "/").host(), host) << host;

    const char* quads[] = {"127.0.0.1", "0.0.0.0", "255.255.255.255", "10.0.200.9", "192.168.1.100"};
    for (const char* host : quads) {
        EXPECT_EQ(RequestAddress::parse(std::string("http://") + host + ":8080/").host(), host);
        // A certificate names a host, and the TLS library matches names only: https to an address could
        // never be verified, so the address is refused before anything is sent.
        try {
            RequestAddress::parse(std::string("https://") + host + "/");
            ADD_FAILURE() << "accepted https to " << host;
        } catch (const RequestError& e) {
            EXPECT_EQ(e.kind(), RequestError::Kind::BadAddress);
            EXPECT_NE(std::string(e.what()).find("IPv4 address, which https cannot verify"),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(RequestAddress, ErrorsSayWhatIsWrong) {
    auto message = [](const char* text) {
        try {
            RequestAddress::parse(text);
        } catch (const RequestError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_NE(message("https://a@b/").find("user information"), std::string::npos);
    EXPECT_NE(message("https://b/ x").find("position 10"), std::string::npos);
    EXPECT_NE(message("gopher://b/").find("scheme"), std::string::npos);
    EXPECT_NE(message("https://b:99999/").find("port"), std::string::npos);
    EXPECT_NE(message("https://b/#x").find("fragment"), std::string::npos);
}

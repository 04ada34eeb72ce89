#include "engine/net/ReplyParser.hpp"
#include "engine/net/RequestError.hpp"

#include <gtest/gtest.h>

using engine::net::HttpReply;
using engine::net::ReplyParser;
using engine::net::RequestError;

namespace {

enum class Split { Whole, ByteByByte };

/// Feeds `text` whole or a byte at a time, then ends the connection unless the reply completed.
HttpReply parse(const std::string& text, Split split, std::size_t maxBytes = 1024) {
    ReplyParser parser(maxBytes);
    if (split == Split::Whole) {
        parser.feed(text);
    } else {
        for (const char c : text)
            parser.feed(std::string_view(&c, 1));
    }
    if (!parser.done())
        parser.finish();
    return parser.take();
}

RequestError::Kind failure(const std::string& text, Split split, std::size_t maxBytes = 1024) {
    try {
        parse(text, split, maxBytes);
    } catch (const RequestError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "accepted: " << text;
    return RequestError::Kind::BadAddress;
}

} // namespace

TEST(ReplyParser, ReadsEveryBodyFraming) {
    struct Case {
        std::string text;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", 200, "hello"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 200, ""},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcEXTRA", 200, "abc"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\ncontent-length: 3\r\n\r\nabc", 200, "abc"},
        {"HTTP/1.1 204 No Content\r\nContent-Length: 9\r\n\r\n", 204, ""},
        {"HTTP/1.1 304 Not Modified\r\n\r\n", 304, ""},
        {"HTTP/1.1 302 Found\r\nLocation: /x\r\nContent-Length: 5\r\n\r\nmoved", 302, "moved"},
        {"HTTP/1.1 200\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5;ext=1\r\npedia\r\n0\r\n\r\n", 200,
         "Wikipedia"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\nContent-Length: 99\r\n\r\n"
         "A \r\n0123456789\r\n0\r\nX-Trailer: t\r\n\r\n",
         200, "0123456789"},
        {"HTTP/1.0 200 OK\r\nServer: old\r\n\r\nuntil the end", 200, "until the end"},
        {"HTTP/1.1 200 OK\nContent-Length: 2\n\nok", 200, "ok"},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope", 404, "nope"},
    };
    for (const Case& c : cases) {
        for (const Split split : {Split::Whole, Split::ByteByByte}) {
            const HttpReply reply = parse(c.text, split);
            EXPECT_EQ(reply.status, c.status) << c.text;
            EXPECT_EQ(reply.body, c.body) << c.text;
        }
    }
    const HttpReply reply = parse("HTTP/1.1 200 OK\r\nX-One:  a b \r\n\r\n", Split::Whole);
    ASSERT_EQ(reply.headers.size(), 1u);
    EXPECT_EQ(reply.headers[0].first, "X-One");
    EXPECT_EQ(reply.headers[0].second, "a b");
}

TEST(ReplyParser, RefusesMalformedAndTruncatedReplies) {
    const std::string cases[] = {
        "garbage\r\n\r\n",
        "HTTP/2 200 OK\r\n\r\n",
        "HTTP/1.1 20 OK\r\n\r\n",
        "HTTP/1.1 2000 OK\r\n\r\n",
        "HTTP/1.1 abc OK\r\n\r\n",
        "HTTP/1.1 099 Low\r\n\r\n",
        "HTTP/1.1 200 OK\r\nNo colon here\r\n\r\n",
        "HTTP/1.1 200 OK\r\n Folded: value\r\n\r\n",
        "HTTP/1.1 200 OK\r\nBad Name: value\r\n\r\n",
        "HTTP/1.1 200 OK\r\nX: a\rb\r\n\r\n",
        std::string("HTTP/1.1 200 OK\r\nX: a\0b\r\n\r\n", 27),
        "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello",
        "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 1e2\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 5, 5\r\n\r\nhello",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nZ\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n -1\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcd\r\n0\r\n\r\n",
        // Cut short: the connection ends before the reply does.
        "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n",
        "",
    };
    for (const std::string& text : cases)
        for (const Split split : {Split::Whole, Split::ByteByByte})
            EXPECT_EQ(failure(text, split), RequestError::Kind::BadReply) << text;
}

TEST(ReplyParser, RefusesRepliesOverTheCapBeforeStoringThem) {
    const std::string big(200, 'x');
    const std::string cases[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n" + big,
        "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999999\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nc8\r\n" + big + "\r\n0\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffffffffff\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(30, '1') + "\r\n",
        "HTTP/1.0 200 OK\r\n\r\n" + big,
        "HTTP/1.1 200 OK\r\nX-Long: " + big + "\r\n\r\n",
        "HTTP/1.1 200 OK\r\nX-Unended: " + big,
    };
    for (const std::string& text : cases)
        for (const Split split : {Split::Whole, Split::ByteByByte})
            EXPECT_EQ(failure(text, split, 128), RequestError::Kind::TooLarge) << text;

    // A reply of exactly the cap is fine.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n";
    EXPECT_EQ(parse(head + "0123456789", Split::Whole, head.size() + 10).body, "0123456789");
    EXPECT_EQ(failure(head + "0123456789", Split::Whole, head.size() + 9), RequestError::Kind::TooLarge);
}

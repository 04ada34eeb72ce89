/*
 * Tests the percent-encoding pair. urlEncode leaves letters, digits and the marks -_.!~*'() as
 * they are and writes every other byte as %XX in capital hex. urlDecode undoes it, also reads '+'
 * as a space, and throws FormatError on an escape that is cut short or not hex.
 */
#include "engine/data/UrlCoding.hpp"
#include "engine/data/FormatError.hpp"

#include <gtest/gtest.h>

using engine::data::urlDecode;
using engine::data::urlEncode;

TEST(UrlCoding, EncodesAllButLettersDigitsAndTheUnreservedMarks) {
    EXPECT_EQ(urlEncode("assets/bundle/beach/crab.png"), "assets%2Fbundle%2Fbeach%2Fcrab.png");
    EXPECT_EQ(urlEncode("a b+c&d=e%f"), "a%20b%2Bc%26d%3De%25f");
    EXPECT_EQ(urlEncode("-_.!~*'()"), "-_.!~*'()");
    EXPECT_EQ(urlEncode("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(urlEncode(""), "");
}

TEST(UrlCoding, DecodingReversesEveryByteAndRejectsBrokenEscapes) {
    std::string every;
    for (int c = 0; c < 256; ++c)
        every.push_back(static_cast<char>(c));
    // All 256 byte values round-trip, including NUL and bytes above 127.
    EXPECT_EQ(urlDecode(urlEncode(every)), every);
    EXPECT_EQ(urlDecode("a+b%2fc%2F"), "a b/c/");

    for (const char* bad : {"%", "%2", "abc%", "%G0", "%0g", "%%41"})
        EXPECT_THROW(urlDecode(bad), engine::data::FormatError) << bad;
}

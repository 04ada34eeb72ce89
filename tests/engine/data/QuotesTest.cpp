/*
 * Tests stripQuotes. One pair of the same quote character at both ends is removed, and only once.
 * Anything else comes back unchanged, including a lone quote, mismatched ends or inner quotes.
 */
#include "engine/data/Quotes.hpp"

#include <gtest/gtest.h>

TEST(Quotes, StripsOneMatchingPairAroundTheWholeValue) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"\"My game\"", "My game"},
                 {"'853'", "853"},
                 {"\"\"", ""},
                 {"\"a\nb\"", "a\nb"},
                 {"\"\"x\"\"", "\"x\""},
                 {"plain", "plain"},
                 {"\"open", "\"open"},
                 {"\"mixed'", "\"mixed'"},
                 {"in\"side\"", "in\"side\""},
                 {"\"", "\""},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(engine::data::stripQuotes(c.in), c.out) << c.in;
}

/*
 * Tests the helpers over Record. field yields null for a missing key or a non-object. The
 * conversions to number, 32-bit integer and text follow fixed rules for out-of-range and
 * non-numeric input.
 */
#include "engine/data/Record.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::data::Record;

TEST(Record, AbsentFieldsReadAsNullAndAsZeroWhereANumberIsExpected) {
    const Record record = {{"points", 12.5}, {"name", "x"}, {"inner", {{"level", 3}}}};
    EXPECT_TRUE(engine::data::field(record, "missing").is_null());
    EXPECT_TRUE(engine::data::field(engine::data::field(record, "missing"), "deeper").is_null());
    // Looking up a key in a value that is not an object gives null rather than failing, so lookups
    // can be chained safely past a missing level.
    EXPECT_TRUE(engine::data::field(Record(5), "points").is_null());
    EXPECT_EQ(engine::data::field(engine::data::field(record, "inner"), "level"), 3);

    EXPECT_EQ(engine::data::toNumber(engine::data::field(record, "points")), 12.5);
    EXPECT_EQ(engine::data::toNumber(engine::data::field(record, "missing")), 0.0);
    // Text is not parsed as a number; any non-numeric value reads as 0.
    EXPECT_EQ(engine::data::toNumber(engine::data::field(record, "name")), 0.0);
    EXPECT_EQ(engine::data::toInt(engine::data::field(record, "missing")), 0);
    // The integer conversion truncates 12.5 to 12 rather than rounding.
    EXPECT_EQ(engine::data::toInt(engine::data::field(record, "points")), 12);
}

TEST(Record, IntConversionCutsTowardZeroAndSaturatesOutsideTheRange) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        std::int32_t out;
    } cases[] = {{3.7, 3},
                 {-3.7, -3},
                 {-0.5, 0},
                 {std::nan(""), 0},
                 {inf, highest},
                 {-inf, lowest},
                 {1e10, highest},
                 {-1e10, lowest},
                 {2147483647.9, highest},
                 {-2147483648.9, lowest},
                 {-2147483647.5, -2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(engine::data::toInt(c.in), c.out) << c.in;

    // Integer records clamp the same way: 2^40 and 2^63 both exceed the range. A boolean reads as
    // 0, like other non-numbers.
    EXPECT_EQ(engine::data::toInt(Record(std::int64_t{1} << 40)), highest);
    EXPECT_EQ(engine::data::toInt(Record(-(std::int64_t{1} << 40))), lowest);
    EXPECT_EQ(engine::data::toInt(Record(std::uint64_t{1} << 63)), highest);
    EXPECT_EQ(engine::data::toInt(Record(true)), 0);
}

TEST(Record, TextConversionsFollowTheGamesConventions) {
    const struct {
        Record in;
        const char* out;
    } cases[] = {{Record(), "null"},
                 {Record(true), "true"},
                 {Record(false), "false"},
                 {Record(-42), "-42"},
                 {Record(1.0), "1"},
                 {Record(0.2), "0.2"},
                 {Record(0.1 + 0.2), "0.3"},
                 {Record(1.0 / 3.0), "0.333333333333333"},
                 {Record(123456789012345678.0), "1.23456789012346e+17"},
                 {Record(std::nan("")), "nan"},
                 {Record(-std::numeric_limits<double>::infinity()), "-inf"},
                 {Record("text"), "text"},
                 {Record::array({1, "a"}), "[1,\"a\"]"}};
    for (const auto& c : cases)
        EXPECT_EQ(engine::data::toText(c.in), c.out);
}

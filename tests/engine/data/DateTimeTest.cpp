/*
 * Tests DateTime. parse accepts a date, a date with a space-separated time, or a T-separated time
 * ending in Z with an optional three-digit millisecond part, all read as UTC, and rejects anything
 * else. toString writes date and time to the second and drops milliseconds. wholeDaysBetween
 * counts complete 24-hour spans and gives the same count in either direction.
 */
#include "engine/data/DateTime.hpp"

#include <gtest/gtest.h>

using engine::data::DateTime;

namespace {

// Reports a failed parse and falls back to the epoch, so the test keeps running past one bad case.
DateTime at(const char* text) {
    const auto parsed = DateTime::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(DateTime::fromUnixMilliseconds(0));
}

} // namespace

TEST(DateTime, ParsesTheThreeFormsAsUtcAndWritesDateAndTime) {
    EXPECT_EQ(at("1970-01-01").unixMilliseconds(), 0);
    // One day is 86,400,000 ms; one more second makes 86,401,000.
    EXPECT_EQ(at("1970-01-02 00:00:01").unixMilliseconds(), 86'401'000);
    EXPECT_EQ(at("2023-01-01T12:30:45.250Z").unixMilliseconds() -
                  at("2023-01-01 12:30:45").unixMilliseconds(),
              250);
    EXPECT_EQ(at("2023-01-01T12:30:45Z").toString(), "2023-01-01 12:30:45");
    EXPECT_EQ(at("2023-01-01").toString(), "2023-01-01 00:00:00");
    EXPECT_EQ(at("2024-02-29 23:59:59").toString(), "2024-02-29 23:59:59");
    // 2000-02-29 parses here, while 1900-02-29 is rejected in the invalid list below.
    EXPECT_EQ(at("2000-02-29").toString(), "2000-02-29 00:00:00");
    EXPECT_EQ(at("1969-12-31 23:59:59").toString(), "1969-12-31 23:59:59");
    EXPECT_EQ(at("0001-01-01 00:00:00").toString(), "0001-01-01 00:00:00");
    EXPECT_EQ(at("9999-12-31 23:59:59").toString(), "9999-12-31 23:59:59");

    const DateTime now = DateTime::now();
    EXPECT_GT(now.unixMilliseconds(), at("2023-01-01").unixMilliseconds());
    // toString drops milliseconds on both sides, so parsing its output and writing it again gives
    // the same text.
    EXPECT_EQ(at(now.toString().c_str()).toString(), now.toString());
}

TEST(DateTime, InvalidTextGivesNothing) {
    // Refused forms include single-digit fields, hour 24, minute or second 60, and the T form
    // without Z or with a one-digit or comma fraction. Any leading or trailing space is refused
    // too.
    for (const char* bad : {"",
                            "2023-1-01",
                            "2023-01-1",
                            "2023/01/01",
                            "2023-02-29",
                            "1900-02-29",
                            "2023-04-31",
                            "2023-13-01",
                            "2023-00-10",
                            "2023-01-00",
                            "2023-01-01 24:00:00",
                            "2023-01-01 23:60:00",
                            "2023-01-01 23:59:60",
                            "2023-01-01 1:02:03 ",
                            "2023-01-01x12:00:00",
                            "2023-01-01 12-00-00",
                            "2023-01-01T12:00:00",
                            "2023-01-01T12:00:00.5Z",
                            "2023-01-01T12:00:00,500Z",
                            "2023-01-01 ",
                            " 2023-01-01",
                            "+023-01-01",
                            "2023-01-0a",
                            "abcd-ef-gh"})
        EXPECT_FALSE(DateTime::parse(bad).has_value()) << '"' << bad << '"';
}

TEST(DateTime, WholeDaysCountFullDaysInEitherDirection) {
    const struct {
        const char* from;
        const char* to;
        std::int64_t days;
    } cases[] = {{"2023-01-31 23:00:00", "2023-02-01 22:59:59", 0},
                 {"2023-01-31 23:00:00", "2023-02-01 23:00:00", 1},
                 {"2023-01-31", "2023-03-01", 29},
                 {"2024-01-31", "2024-03-01", 30},
                 {"2023-02-28", "2023-03-01", 1},
                 {"2024-02-28", "2024-03-01", 2},
                 {"2023-12-31 12:00:00", "2024-01-01 11:59:59", 0},
                 {"2023-12-31", "2024-01-01", 1},
                 {"2023-01-01", "2024-01-01", 365},
                 {"2024-01-01", "2025-01-01", 366},
                 {"2023-01-01T00:00:00.999Z", "2023-01-02", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DateTime::wholeDaysBetween(at(c.from), at(c.to)), c.days) << c.from << " .. " << c.to;
        // Swapping the arguments must give the same non-negative count.
        EXPECT_EQ(DateTime::wholeDaysBetween(at(c.to), at(c.from)), c.days) << c.to << " .. " << c.from;
    }
}

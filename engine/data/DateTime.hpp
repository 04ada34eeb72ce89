#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::data {

/// A UTC date-time with millisecond precision, kept as milliseconds since 1970-01-01 00:00:00.
class DateTime {
public:
    /// Reads "YYYY-MM-DD" (at 00:00:00), "YYYY-MM-DD hh:mm:ss" or "YYYY-MM-DDThh:mm:ss[.SSS]Z", all UTC.
    /// Every field must have its exact number of digits and lie in its range (the day within its
    /// month, leap years counted, hours 0-23, minutes and seconds 0-59); otherwise nothing.
    static std::optional<DateTime> parse(std::string_view text);
    /// The current time in UTC, with milliseconds.
    static DateTime now();
    static DateTime fromUnixMilliseconds(std::int64_t milliseconds) { return DateTime(milliseconds); }

    /// Whole days between two date-times in either order: the absolute difference cut toward zero to
    /// a multiple of 24 hours.
    static std::int64_t wholeDaysBetween(const DateTime& a, const DateTime& b);

    /// "YYYY-MM-DD hh:mm:ss" (milliseconds dropped).
    std::string toString() const;
    std::int64_t unixMilliseconds() const { return milliseconds_; }

private:
    explicit DateTime(std::int64_t milliseconds) : milliseconds_(milliseconds) {}

    std::int64_t milliseconds_;
};

} // namespace engine::data

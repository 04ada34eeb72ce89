/*
 * Parses, prints and compares UTC date-times held as milliseconds since the Unix epoch. parse
 * checks the fixed layout by length and separator positions, validates the calendar date through
 * std::chrono::year_month_day, and adds the time of day. toString floors to whole days so that
 * negative values print correctly. wholeDaysBetween works in unsigned arithmetic.
 */
#include "engine/data/DateTime.hpp"

#include <chrono>
#include <cstdio>

namespace engine::data {

namespace {

constexpr std::int64_t millisecondsPerDay = 86'400'000;

// The number made of `count` digits at `at`, or -1 when any of them is not a digit.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    // Callers pass positions inside the text, whose length parse has already checked.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::optional<DateTime> DateTime::parse(std::string_view text) {
    using namespace std::chrono;
    // The length picks the layout: 10 is a date alone, 19 has a space before the time, and 20 or
    // 24 has 'T', an optional ".SSS", and a closing 'Z'.
    const bool dateOnly = text.size() == 10;
    const bool spaced = text.size() == 19 && text[10] == ' ';
    const bool stamped = (text.size() == 20 || text.size() == 24) && text[10] == 'T' && text.back() == 'Z';
    if (!dateOnly && !spaced && !stamped)
        return std::nullopt;
    if (text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const int yearValue = digitsAt(text, 0, 4);
    const int monthValue = digitsAt(text, 5, 2);
    const int dayValue = digitsAt(text, 8, 2);
    if (yearValue < 0 || monthValue < 0 || dayValue < 0)
        return std::nullopt;
    const year_month_day date{year(yearValue), month(static_cast<unsigned>(monthValue)),
                              day(static_cast<unsigned>(dayValue))};
    // ok() rejects impossible days, such as 2023-02-29 or a month of 13.
    if (!date.ok())
        return std::nullopt;
    int hours = 0, minutes = 0, seconds = 0, millis = 0;
    if (!dateOnly) {
        if (text[13] != ':' || text[16] != ':')
            return std::nullopt;
        hours = digitsAt(text, 11, 2);
        minutes = digitsAt(text, 14, 2);
        seconds = digitsAt(text, 17, 2);
        if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
            return std::nullopt;
        // Only the 24-character layout has milliseconds; at length 20, position 19 is the 'Z'
        // already checked.
        if (text.size() == 24) {
            if (text[19] != '.')
                return std::nullopt;
            millis = digitsAt(text, 20, 3);
            if (millis < 0)
                return std::nullopt;
        }
    }
    const auto days = sys_days(date).time_since_epoch().count();
    // Example: "1970-01-02 00:00:01" is day 1, giving 86,400,000 + 1,000 = 86,401,000.
    return DateTime(days * millisecondsPerDay + ((hours * 60 + minutes) * 60 + seconds) * 1000LL + millis);
}

DateTime DateTime::now() {
    using namespace std::chrono;
    return DateTime(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::int64_t DateTime::wholeDaysBetween(const DateTime& a, const DateTime& b) {
    const auto first = static_cast<std::uint64_t>(a.milliseconds_);
    const auto second = static_cast<std::uint64_t>(b.milliseconds_);
    // The subtraction is done unsigned, so it cannot overflow even when the two values are far
    // apart and of opposite signs.
    const std::uint64_t difference = a.milliseconds_ > b.milliseconds_ ? first - second : second - first;
    return static_cast<std::int64_t>(difference / millisecondsPerDay);
}

std::string DateTime::toString() const {
    using namespace std::chrono;
    // Floor to whole days so times before 1970 still give a time of day from 0 to 23:59:59.
    std::int64_t days = milliseconds_ / millisecondsPerDay;
    // Example: -1 ms divides to day 0 with remainder -1, so the day becomes -1, which prints as
    // 1969-12-31 23:59:59.
    if (milliseconds_ % millisecondsPerDay < 0)
        --days;
    const std::int64_t secondsOfDay = (milliseconds_ - days * millisecondsPerDay) / 1000;
    const year_month_day date{sys_days(std::chrono::days(days))};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(secondsOfDay / 3600), static_cast<int>(secondsOfDay / 60 % 60),
                  static_cast<int>(secondsOfDay % 60));
    return buffer;
}

} // namespace engine::data

/*
 * Converts Record values into numbers, clamped 32-bit integers, and text, without throwing on the
 * wrong kind of value.
 */
#include "engine/data/Record.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::data {

namespace {

std::string digits(double value, int precision) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

} // namespace

const Record& field(const Record& record, std::string_view key) {
    // Missing keys and non-objects give one shared default Record, so lookups can be chained
    // without checks.
    static const Record absent;
    if (!record.is_object())
        return absent;
    const auto it = record.find(std::string(key));
    return it == record.end() ? absent : *it;
}

double toNumber(const Record& value) {
    // Any value that is not a number reads as 0.
    return value.is_number() ? value.get<double>() : 0.0;
}

std::int32_t toInt(double value) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    // NaN gives 0, and values beyond the 32-bit range clamp to its ends: 3e9 gives 2147483647.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(lowest))
        return lowest;
    if (value >= static_cast<double>(highest))
        return highest;
    return static_cast<std::int32_t>(value);
}

std::int32_t toInt(const Record& value) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    // Integers are clamped directly, without passing through double, which could round large
    // 64-bit values.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        return n > static_cast<std::uint64_t>(highest) ? highest : static_cast<std::int32_t>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n < lowest ? lowest : n > highest ? highest : static_cast<std::int32_t>(n);
    }
    return toInt(toNumber(value));
}

std::string toText(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // 15 significant digits hide binary noise: 0.1 + 0.2 prints "0.3".
    return digits(value, 15);
}

std::string toText(const Record& value) {
    switch (value.type()) {
    case Record::value_t::null:
        return "null";
    case Record::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Record::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case Record::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case Record::value_t::number_float:
        return toText(value.get<double>());
    case Record::value_t::string:
        return value.get<std::string>();
    default:
        // Arrays and objects become compact JSON, with invalid UTF-8 replaced instead of throwing.
        return value.dump(-1, ' ', false, Record::error_handler_t::replace);
    }
}

std::string exactText(double value) {
    std::string text = digits(value, 15);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    // 17 digits are used only when 15 do not read back as the same value: 0.1 + 0.2 gives
    // "0.30000000000000004".
    return back == value ? text : digits(value, 17);
}

} // namespace engine::data

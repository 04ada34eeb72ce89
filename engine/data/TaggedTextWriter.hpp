#pragma once

#include "engine/data/Record.hpp"
#include "engine/data/TaggedTextLimits.hpp"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace engine::data {

/// Writes a record as tagged value text: one letter per value ("n" null, "z" zero, "i" other whole
/// numbers, "d" other floats, "k"/"p"/"m" NaN and the infinities, "t"/"f", "y<len>:<url-encoded>" texts
/// with "R<n>" for a text written before, "o...g" records, "a...h" lists), no separators, no line end.
/// A float that is a whole number from -1 to 255 is written as a whole number. Other floats use 15
/// significant digits, or 17 when 15 would not read back exactly. Whole numbers beyond 32 bits are
/// written as floats. Throws FormatError for binary values and for anything the reader would refuse
/// under the same limits (too deep, too long, too many values).
class TaggedTextWriter {
public:
    static std::string write(const Record& value, const TaggedTextLimits& limits = {});

private:
    explicit TaggedTextWriter(const TaggedTextLimits& limits) : limits_(limits) {}
    void value(const Record& value, std::size_t depth);
    void number(double value);
    void wholeNumber(std::int64_t value);
    void text(const std::string& text);

    const TaggedTextLimits& limits_;
    std::string out_;
    std::size_t values_ = 0;
    std::size_t textBytes_ = 0;
    std::unordered_map<std::string, std::size_t> written_;
};

} // namespace engine::data

/*
 * Turns a Record into tagged value text by a recursive walk that appends to one output string,
 * choosing the shortest tag that reads back to the same value. Each text, key or string, is
 * written in full once and is then referred to by the index of its first writing, kept in
 * written_. The walk tallies values and text bytes just as the reader does. write compares these
 * totals with the limits only after the whole walk, so no text is returned that the reader would
 * refuse.
 */
#include "engine/data/TaggedTextWriter.hpp"

#include "engine/data/FormatError.hpp"
#include "engine/data/UrlCoding.hpp"

#include <cmath>
#include <limits>

namespace engine::data {

std::string TaggedTextWriter::write(const Record& value, const TaggedTextLimits& limits) {
    TaggedTextWriter writer(limits);
    // Only the depth limit is checked during the walk; length, value count and text bytes are
    // checked below, once they are known.
    writer.value(value, 0);
    // Never write what the reader would refuse: such a file could not be read back.
    if (writer.out_.size() > limits.maxLength || writer.values_ > limits.maxValues ||
        writer.textBytes_ > limits.maxTextBytes)
        throw FormatError("Tagged text: the value is too large to be written");
    return std::move(writer.out_);
}

void TaggedTextWriter::value(const Record& value, std::size_t depth) {
    ++values_;
    switch (value.type()) {
    case Record::value_t::null:
        out_ += 'n';
        break;
    case Record::value_t::boolean:
        out_ += value.get<bool>() ? 't' : 'f';
        break;
    case Record::value_t::number_integer: {
        const auto n = value.get<std::int64_t>();
        // The reader parses "i" as int32, so larger values go out as "d" digits: 3000000000
        // becomes "d3000000000".
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            wholeNumber(n);
        else
            out_ += 'd' + std::to_string(n);
        break;
    }
    case Record::value_t::number_unsigned: {
        const auto n = value.get<std::uint64_t>();
        // The same bound for unsigned values: only up to INT32_MAX is written as a whole number.
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            wholeNumber(static_cast<std::int64_t>(n));
        else
            out_ += 'd' + std::to_string(n);
        break;
    }
    case Record::value_t::number_float:
        number(value.get<double>());
        break;
    case Record::value_t::string:
        text(value.get_ref<const std::string&>());
        break;
    case Record::value_t::object:
    case Record::value_t::array: {
        if (depth >= limits_.maxDepth)
            throw FormatError("Tagged text: records nested deeper than " + std::to_string(limits_.maxDepth));
        const bool record = value.is_object();
        out_ += record ? 'o' : 'a';
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (record) {
                // Each key counts as one value, matching the reader's countValue for keys.
                ++values_;
                text(it.key());
            }
            this->value(*it, depth + 1);
        }
        out_ += record ? 'g' : 'h';
        break;
    }
    default:
        throw FormatError("Tagged text: binary values cannot be written");
    }
}

void TaggedTextWriter::number(double value) {
    if (std::isnan(value)) {
        out_ += 'k';
    } else if (std::isinf(value)) {
        out_ += value > 0 ? 'p' : 'm';
    } else if (value >= -1 && value <= 255 && value == std::trunc(value)) {
        wholeNumber(static_cast<std::int64_t>(value));
    } else {
        out_ += 'd';
        out_ += exactText(value);
    }
}

void TaggedTextWriter::wholeNumber(std::int64_t value) {
    // Zero has its own letter with no digits.
    if (value == 0)
        out_ += 'z';
    else
        out_ += 'i' + std::to_string(value);
}

void TaggedTextWriter::text(const std::string& text) {
    // Added before the repeat check, so every occurrence counts, as in the reader's textAfterTag.
    textBytes_ += text.size();
    // A new text gets the number of distinct texts written so far. For example, "a" gets 0 and "b"
    // gets 1, so a second "a" is written as "R0".
    const auto [it, fresh] = written_.try_emplace(text, written_.size());
    if (!fresh) {
        out_ += 'R' + std::to_string(it->second);
        return;
    }
    const std::string encoded = urlEncode(text);
    // The length is that of the encoded text, which is what the reader counts.
    out_ += 'y' + std::to_string(encoded.size()) + ':';
    out_ += encoded;
}

} // namespace engine::data

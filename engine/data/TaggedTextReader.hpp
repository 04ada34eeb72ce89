#pragma once

#include "engine/data/Record.hpp"
#include "engine/data/TaggedTextLimits.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::data {

/// Reads tagged value text (see TaggedTextWriter) into a record. "z" and "i" read as whole numbers, "d"
/// as a float. The whole text must be exactly one value. Throws FormatError, naming the offset, for
/// truncated text, unknown letters, bad numbers (an "i" beyond 32 bits included), bad escapes, a
/// back-reference to a text not yet read, trailing characters and text beyond the limits.
class TaggedTextReader {
public:
    static Record read(std::string_view text, const TaggedTextLimits& limits = {});

private:
    TaggedTextReader(std::string_view text, const TaggedTextLimits& limits) : in_(text), limits_(limits) {}
    Record value(std::size_t depth);
    std::string text();
    std::string textAfterTag(char tag);
    template <class Number> Number number(bool (*accepts)(char), const char* what);
    double floatNumber();
    std::int32_t wholeNumber();
    std::size_t count();
    char next();
    char peek() const;
    void countValue();
    [[noreturn]] void fail(const std::string& what) const;

    std::string_view in_;
    const TaggedTextLimits& limits_;
    std::size_t at_ = 0;
    std::size_t values_ = 0;
    std::size_t textBytes_ = 0;
    std::vector<std::string> texts_;
};

} // namespace engine::data

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::data {

/// Splits comma-separated text (the locale files) into rows of fields. A field is either plain (no
/// comma, quote or line break) or quoted ("..."), and a quoted field may hold commas, line breaks and
/// doubled quotes (""), which read as one quote. Rows end with "\n" or "\r\n"; empty lines and a leading
/// UTF-8 byte-order mark are skipped.
class CsvSplitter {
public:
    /// Throws FormatError, naming the line, for a quote inside a plain field or an unclosed quote.
    static std::vector<std::vector<std::string>> split(std::string_view text);
};

} // namespace engine::data

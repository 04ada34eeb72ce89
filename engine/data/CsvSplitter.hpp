#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::data {

/// Splits comma-separated text (the locale files) into rows of fields. A field is either plain (no
/// comma, quote or line break) or quoted ("..."), and a quoted field may hold commas, line breaks and
/// doubled quotes (""), which read as one quote. Rows end with "\n" or "\r\n"; empty lines and a leading
/// UTF-8 byte-order mark are skipped.
///
/// A malformed row (a quote inside a plain field, text after a closing quote, a lone "\r", or a quote
/// that never closes) does not stop the split: the row is dropped and reported with the line it starts
/// on, and reading goes on at the next line. So a stray quote costs the row it is in; a quote that opens a
/// field and is never closed costs only its own row, not the rest of the file.
class CsvSplitter {
public:
    struct Row {
        std::size_t line = 0; // where the row starts, counted from 1
        std::vector<std::string> fields;
        bool operator==(const Row&) const = default;
    };
    struct BadRow {
        std::size_t line = 0;
        std::string reason;
    };
    struct Result {
        std::vector<Row> rows;
        std::vector<BadRow> badRows;
    };

    static Result split(std::string_view text);
};

} // namespace engine::data

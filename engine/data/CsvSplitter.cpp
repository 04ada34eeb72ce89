#include "engine/data/CsvSplitter.hpp"

#include "engine/data/Regex.hpp"

#include <algorithm>

namespace engine::data {

namespace {

// One field at the current position and what ends it: 1 = quoted content, 2 = plain content,
// 3 = a comma, 4 = a line break (neither: the end of the text).
const Regex& fieldPattern() {
    static const Regex pattern(R"re(\G(?:"((?:[^"]++|"")*+)"|([^",\r\n]*+))(?:(,)|(\r?\n)|\z))re");
    return pattern;
}

std::string unquote(std::string_view quoted) {
    std::string out;
    out.reserve(quoted.size());
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        out.push_back(quoted[i]);
        if (quoted[i] == '"')
            ++i; // the second quote of a doubled pair
    }
    return out;
}

std::size_t lineBreaks(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

CsvSplitter::Result CsvSplitter::split(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    Result result;
    std::vector<std::string> row;
    bool rowQuoted = false;
    std::size_t rowStart = 0; // where the current row starts
    std::size_t rowLine = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto match = fieldPattern().search(text, at);
        if (!match) {
            result.badRows.push_back(
                {rowLine, text[at] == '"'
                              ? "a quoted field that does not end with a quote before a comma or "
                                "the end of the line"
                              : "a quote or a lone carriage return inside a field not in quotes"});
            // Go on at the line after the row's first line: a quote that never closes must not take the
            // rows after it along.
            const std::size_t end = text.find('\n', rowStart);
            at = end == std::string_view::npos ? text.size() : end + 1;
            row.clear();
            rowQuoted = false;
            rowStart = at;
            ++rowLine;
            continue;
        }
        if (const auto quoted = match->group(1)) {
            row.push_back(unquote(*quoted));
            rowQuoted = true;
        } else {
            row.emplace_back(*match->group(2));
        }
        at = match->end();
        if (match->group(3)) {
            if (at == text.size())
                row.emplace_back(); // a comma at the very end leaves one empty field
            else
                continue;
        }
        const bool emptyLine = row.size() == 1 && row.front().empty() && !rowQuoted;
        if (!emptyLine)
            result.rows.push_back({rowLine, std::move(row)});
        row.clear();
        rowQuoted = false;
        rowLine += lineBreaks(text.substr(rowStart, at - rowStart));
        rowStart = at;
    }
    return result;
}

} // namespace engine::data

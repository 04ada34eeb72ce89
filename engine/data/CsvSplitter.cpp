#include "engine/data/CsvSplitter.hpp"

#include "engine/data/FormatError.hpp"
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

} // namespace

std::vector<std::vector<std::string>> CsvSplitter::split(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    bool rowQuoted = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto match = fieldPattern().search(text, at);
        if (!match) {
            const auto line =
                1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
            throw FormatError("CSV: malformed field on line " + std::to_string(line));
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
            rows.push_back(std::move(row));
        row.clear();
        rowQuoted = false;
    }
    return rows;
}

} // namespace engine::data

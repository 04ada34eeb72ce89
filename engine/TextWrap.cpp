/*
 * Counts, cuts and wraps UTF-8 text by characters rather than bytes: a character is a lead byte
 * plus any following continuation bytes, so counting skips continuation bytes and byteOffset steps
 * over them. wrapToColumns splits the text at '\n' and hands each paragraph to wrapParagraph,
 * which packs space-separated words into lines of at most `columns` characters and appends them to
 * one list that is then joined with '\n'.
 */
#include "engine/TextWrap.hpp"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// The byte offset just after the first `count` characters of `text` (its size when it has fewer).
std::size_t byteOffset(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size() && seen < count; ++seen) {
        ++at;
        while (at < text.size() && continuationByte(text[at]))
            ++at;
    }
    return at;
}

void wrapParagraph(std::string_view paragraph, std::size_t columns, std::vector<std::string>& lines) {
    std::string line;
    std::size_t lineLength = 0;
    const auto flush = [&] {
        lines.push_back(std::move(line));
        line.clear();
        lineLength = 0;
    };
    std::size_t at = 0;
    bool any = false;
    // Runs of spaces give empty words, which are skipped, so they shrink to the single space put
    // between words; `at` reaching size + 1 ends the loop after the last word.
    while (at <= paragraph.size()) {
        const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
        std::string_view word = paragraph.substr(at, space - at);
        at = space + 1;
        if (word.empty())
            continue;
        any = true;
        std::size_t length = countCharacters(word);
        while (length > columns) {
            if (lineLength > 0)
                flush();
            std::size_t cut = byteOffset(word, columns);
            const std::size_t slash = word.substr(0, cut).find_last_of('/');
            // With 10 columns, "assets/images/bg.png" is first cut at "assets/ima"; its last '/'
            // leaves "assets/", 7 characters and at least 5, so that line is "assets/", then
            // "images/", and "bg.png" goes on.
            if (slash != std::string_view::npos && countCharacters(word.substr(0, slash + 1)) >= columns / 2)
                cut = slash + 1;
            line.assign(word.substr(0, cut));
            flush();
            word.remove_prefix(cut);
            length = countCharacters(word);
        }
        if (word.empty())
            continue;
        if (lineLength > 0 && lineLength + 1 + length > columns)
            flush();
        if (lineLength > 0) {
            line += ' ';
            ++lineLength;
        }
        line += word;
        lineLength += length;
    }
    // An empty or all-space paragraph still yields one empty line, so blank lines in the text are
    // kept.
    if (lineLength > 0 || !any)
        flush();
}

} // namespace

std::size_t countCharacters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !continuationByte(c); }));
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    return text.substr(0, byteOffset(text, count));
}

std::string_view lastCharacters(std::string_view text, std::size_t count) {
    const std::size_t total = countCharacters(text);
    return total <= count ? text : text.substr(byteOffset(text, total - count));
}

std::string wrapToColumns(std::string_view text, std::size_t columns) {
    columns = std::max<std::size_t>(columns, 1);
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        wrapParagraph(text.substr(at, end - at), columns, lines);
        at = end + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += lines[i];
    }
    return out;
}

} // namespace engine

/*
 * Checks the text-wrapping helpers. It runs wrapToColumns on fixed cases, then uses errorBoxText
 * and errorBoxColumns to fit a long parse error to several screen widths, and finally tests the
 * character-counting helpers on multi-byte UTF-8 text. linesOf splits a result into lines.
 * squeezed drops spaces and newlines, so a wrapped result can be compared with its input to show
 * that nothing was lost or added.
 */
#include "engine/TextWrap.hpp"
#include "engine/platform/ErrorBox.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    // getline yields no empty last line after a final newline, so "a\n\nb\n" gives "a", "" and
    // "b".
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// The text without its line breaks and spaces: what wrapping must leave unchanged.
std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n')
            out += c;
    return out;
}

} // namespace

TEST(TextWrap, LinesBreakAtSpacesThenInsideLongWordsPreferablyAfterASlash) {
    const struct {
        std::string text;
        std::size_t columns;
        std::string wrapped;
    } cases[] = {
        {"short", 10, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"one two three four", 7, "one two\nthree\nfour"},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"see /home/player/games/stage_1.json now", 16, "see\n/home/player/\ngames/stage_1.js\non now"},
        {"kept\nbreaks  and   spaces", 20, "kept\nbreaks and spaces"},
        {"", 5, ""},
        {"a\n\nb\n", 5, "a\n\nb\n"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xE2\x82\xAC", 4,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n\xE2\x82\xAC"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9\n\xC3\xA9"}, // never inside a character
        {"ab", 0, "a\nb"},
    };
    // Notes on the cases: "one two" fits 7 columns exactly, so 7 and 9 wrap alike. "ab" at 0
    // columns still gets one character per line. Runs of spaces collapse while existing breaks
    // stay. The multi-byte cases count each encoded character as one column.
    for (const auto& c : cases)
        EXPECT_EQ(engine::wrapToColumns(c.text, c.columns), c.wrapped) << c.text << " at " << c.columns;
}

TEST(TextWrap, ALongErrorFitsTheScreenWithTheFileNameOnItsFirstLine) {
    // What a broken stage file makes the game say, with the JSON parser's text.
    const std::string message =
        "Stage file assets/data/stage/stage_7.json is not valid JSON: [json.exception.parse_error.101] parse "
        "error at line 12, column 18: syntax error while parsing object separator - invalid literal; last "
        "read: '\"density\": 0.5 \"'; expected ':' at /home/player/games/brakmor-1.2.0-linux-x86_64/"
        "assets/data/stage/stage_7.json";
    for (const int screen : {800, 1024, 1280, 1920, 3840}) {
        SCOPED_TRACE(screen);
        const std::string shown = engine::errorBoxText(message, screen);
        const auto lines = linesOf(shown);
        ASSERT_GT(lines.size(), 1u);
        EXPECT_TRUE(lines.front().starts_with("Stage file assets/data/stage/stage_7.json")) << lines.front();
        for (const auto& line : lines) {
            // Each line must fit both the column limit and three quarters of the screen in pixels,
            // at kErrorBoxCharacterPixels per character.
            EXPECT_LE(line.size(), engine::errorBoxColumns(screen)) << line;
            EXPECT_LE(static_cast<int>(line.size()) * engine::kErrorBoxCharacterPixels, screen * 3 / 4)
                << line;
        }
        // Equal squeezed forms mean wrapping only moved spaces and line breaks.
        EXPECT_EQ(squeezed(shown), squeezed(message)) << "nothing lost, nothing added";
    }
    EXPECT_EQ(engine::errorBoxColumns(1280), 96u);
    // errorBoxColumns clamps its result: 320 pixels still get 30 columns, and 8000 get no more
    // than 100.
    EXPECT_EQ(engine::errorBoxColumns(320), 30u) << "a narrow screen still gets readable lines";
    EXPECT_EQ(engine::errorBoxColumns(8000), 100u) << "a wide one no endless lines";
    // A message within the limit comes back unchanged.
    EXPECT_EQ(engine::errorBoxText("Unknown enemy type", 1280), "Unknown enemy type");
}

TEST(TextWrap, FirstAndLastCharactersCountCharactersNotBytes) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x8A"
                             "b"; // a é € 🌊 b
    EXPECT_EQ(engine::countCharacters(text), 5u);
    EXPECT_EQ(engine::firstCharacters(text, 0), "");
    EXPECT_EQ(engine::firstCharacters(text, 3), "a\xC3\xA9\xE2\x82\xAC");
    // Asking for more characters than the text has (9 of 5) returns the whole text, and
    // lastCharacters does the same.
    EXPECT_EQ(engine::firstCharacters(text, 9), text);
    EXPECT_EQ(engine::lastCharacters(text, 2), "\xF0\x9F\x8C\x8A"
                                               "b");
    EXPECT_EQ(engine::lastCharacters(text, 9), text);
}

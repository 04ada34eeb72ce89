/*
 * Tests the CSV splitter. split takes a whole text and returns rows, each with its fields and the
 * line it starts on, plus bad rows, each with a line and a reason. The helpers reduce a result to
 * plain vectors so that a whole table can be compared in one expectation. The first test covers
 * quoting, line endings and skipped empty lines. The second shows that a malformed row is dropped
 * and reported, and that splitting resumes on the line after that row's start.
 */
#include "engine/data/CsvSplitter.hpp"

#include <gtest/gtest.h>

using engine::data::CsvSplitter;
using Fields = std::vector<std::vector<std::string>>;

namespace {

// Keeps only the field lists, in row order, so a whole result compares against one nested vector
// literal.
Fields fieldsOf(const CsvSplitter::Result& result) {
    Fields out;
    for (const auto& row : result.rows)
        out.push_back(row.fields);
    return out;
}

// Start lines count from 1, as the expected line vectors below show.
std::vector<std::size_t> linesOf(const CsvSplitter::Result& result) {
    std::vector<std::size_t> out;
    for (const auto& row : result.rows)
        out.push_back(row.line);
    return out;
}

// Bad rows carry their own start line, kept apart from the good rows' lines.
std::vector<std::size_t> badLinesOf(const CsvSplitter::Result& result) {
    std::vector<std::size_t> out;
    for (const auto& bad : result.badRows)
        out.push_back(bad.line);
    return out;
}

} // namespace

// The cases cover several things: a doubled quote inside a quoted field becomes one quote, a CRLF
// ends a row, and a quoted field runs over a line break. They also cover empty trailing fields,
// three leading bytes dropped before the header, blank lines skipped, and an empty text giving no
// rows.
TEST(CsvSplitter, SplitsPlainAndQuotedFields) {
    const struct {
        std::string text;
        Fields rows;
    } cases[] = {
        {"key,context,text\n$CONTINUE,ui,Continue\n",
         {{"key", "context", "text"}, {"$CONTINUE", "ui", "Continue"}}},
        {"$COST_X,ui,\"Cost: <x>, points\"\r\n$Q,ui,\"Say \"\"hi\"\"\"",
         {{"$COST_X", "ui", "Cost: <x>, points"}, {"$Q", "ui", "Say \"hi\""}}},
        {"a,\"two\nlines\",c\n", {{"a", "two\nlines", "c"}}},
        {"a,,\"\"\n,b,", {{"a", "", ""}, {"", "b", ""}}},
        {"\xEF\xBB\xBFkey,text\n\n\r\nx,y\n\n", {{"key", "text"}, {"x", "y"}}},
        {"\"\"\n", {{""}}},
        {"", {}},
        {"caf\xC3\xA9,\"\xE2\x82\xAC\"", {{"caf\xC3\xA9", "\xE2\x82\xAC"}}},
    };
    // Every case must also report no bad rows, so a row dropped silently would fail here.
    for (const auto& c : cases) {
        const auto result = CsvSplitter::split(c.text);
        EXPECT_EQ(fieldsOf(result), c.rows) << c.text;
        EXPECT_TRUE(result.badRows.empty()) << c.text;
    }
    // Each row knows the line it starts on, across empty lines and quoted line breaks.
    EXPECT_EQ(linesOf(CsvSplitter::split("a\n\nb,\"1\n2\n3\"\r\nc\n")), (std::vector<std::size_t>{1, 3, 6}));
}

TEST(CsvSplitter, AMalformedRowIsDroppedAndReportedAndTheRestStillSplits) {
    const struct {
        const char* what;
        std::string text;
        Fields rows;
        std::vector<std::size_t> badLines;
    } cases[] = {
        {"a quote inside a plain field", "a,b\nc,say \"hi\"\ne,f\n", {{"a", "b"}, {"e", "f"}}, {2}},
        {"text after a closing quote", "a,\"b\"x\nc,d", {{"c", "d"}}, {1}},
        {"a lone carriage return", "a\rb,c\nd,e\n", {{"d", "e"}}, {1}},
        {"a quote never closed, at the end", "a,b\nc,\"open", {{"a", "b"}}, {2}},
        // The open quote would run to the next quote further down; the rows after it still count.
        {"a quote never closed, mid-file",
         "a,\"open\nb,plain\nc,\"quoted, with a comma\"\nd,e\n",
         {{"b", "plain"}, {"c", "quoted, with a comma"}, {"d", "e"}},
         {1}},
        {"a stray quote closing a quoted field early",
         "a,\"two\nli\"nes\"\nb,c\n",
         {{"b", "c"}},
         {1, 2}}, // the row, then its second line read on its own
        {"several bad rows", "a\"b\nx,y\nc\"d\nw\n", {{"x", "y"}, {"w"}}, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = CsvSplitter::split(c.text);
        EXPECT_EQ(fieldsOf(result), c.rows);
        EXPECT_EQ(badLinesOf(result), c.badLines);
        for (const auto& bad : result.badRows)
            EXPECT_FALSE(bad.reason.empty());
    }
    const auto lines = CsvSplitter::split("a,\"open\nb,plain\nc,\"q\"\n");
    EXPECT_EQ(linesOf(lines), (std::vector<std::size_t>{2, 3})) << "rows after a bad one keep their lines";
}

#include "engine/data/CsvSplitter.hpp"
#include "engine/data/FormatError.hpp"

#include <gtest/gtest.h>

using engine::data::CsvSplitter;
using Rows = std::vector<std::vector<std::string>>;

TEST(CsvSplitter, SplitsPlainAndQuotedFields) {
    EXPECT_EQ(CsvSplitter::split("key,context,text\n$CONTINUE,ui,Continue\n"),
              (Rows{{"key", "context", "text"}, {"$CONTINUE", "ui", "Continue"}}));
    EXPECT_EQ(CsvSplitter::split("$COST_X,ui,\"Cost: <x>, points\"\r\n$Q,ui,\"Say \"\"hi\"\"\""),
              (Rows{{"$COST_X", "ui", "Cost: <x>, points"}, {"$Q", "ui", "Say \"hi\""}}));
    EXPECT_EQ(CsvSplitter::split("a,\"two\nlines\",c\n"), (Rows{{"a", "two\nlines", "c"}}));
    EXPECT_EQ(CsvSplitter::split("a,,\"\"\n,b,"), (Rows{{"a", "", ""}, {"", "b", ""}}));
    EXPECT_EQ(CsvSplitter::split("\xEF\xBB\xBFkey,text\n\n\r\nx,y\n\n"), (Rows{{"key", "text"}, {"x", "y"}}));
    EXPECT_EQ(CsvSplitter::split("\"\"\n"), (Rows{{""}}));
    EXPECT_EQ(CsvSplitter::split(""), Rows{});
    EXPECT_EQ(CsvSplitter::split("caf\xC3\xA9,\"\xE2\x82\xAC\""), (Rows{{"caf\xC3\xA9", "\xE2\x82\xAC"}}));
}

TEST(CsvSplitter, MalformedQuotingIsAnErrorNamingTheLine) {
    for (const char* bad : {"a\"b,c", "\"open,c\nd", "\"closed\"x,c", "a,b\nc,\"d\"\"", "a\rb"})
        EXPECT_THROW(CsvSplitter::split(bad), engine::data::FormatError) << bad;
    try {
        CsvSplitter::split("a,b\nc,d\ne,f\"g");
        FAIL();
    } catch (const engine::data::FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
    }
}

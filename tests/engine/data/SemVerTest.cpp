/*
 * Tests SemVer. parse and isValid accept only complete version text. Comparison ranks versions by
 * major, minor, patch and pre-release identifiers and ignores build metadata. The accessors return
 * each part as text.
 */
#include "engine/data/SemVer.hpp"

#include <gtest/gtest.h>

using engine::data::SemVer;

namespace {

// Reports a failed parse and falls back to 0.0.0, so the comparisons keep running.
SemVer version(const char* text) {
    const auto parsed = SemVer::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(*SemVer::parse("0.0.0"));
}

} // namespace

TEST(SemVer, PrecedenceFollowsTheSemVerRules) {
    // Each version ranks strictly above the one before it.
    const char* ascending[] = {"0.9.99",
                               "1.0.0-0",
                               "1.0.0-1",
                               "1.0.0-2",
                               "1.0.0-10",
                               "1.0.0-alpha",
                               "1.0.0-alpha.1",
                               "1.0.0-alpha.beta",
                               "1.0.0-beta",
                               "1.0.0-beta.2",
                               "1.0.0-beta.11",
                               "1.0.0-rc.1",
                               "1.0.0",
                               "1.0.1",
                               "1.2.0",
                               "1.3.0-beta",
                               "1.3.0",
                               "1.10.0",
                               "2.0.0",
                               "10.0.0",
                               "99999999999999999999.0.0"};
    // Neighbouring pairs show the rules. Numeric identifiers compare by value (2 before 10) and
    // rank below alphanumeric ones. A longer identifier list beats its own prefix (alpha before
    // alpha.1), and a pre-release ranks below its release. The last major exceeds 64 bits yet
    // still compares.
    for (std::size_t i = 1; i < std::size(ascending); ++i) {
        EXPECT_LT(version(ascending[i - 1]), version(ascending[i]))
            << ascending[i - 1] << " < " << ascending[i];
        // Both operators are checked, so < and > must agree on every pair.
        EXPECT_GT(version(ascending[i]), version(ascending[i - 1]));
    }
}

TEST(SemVer, BuildMetadataIsIgnoredInPrecedence) {
    const SemVer running = version("1.2.0");
    EXPECT_EQ(version("1.2.0+build.5"), running);
    // Equal precedence means neither greater nor less, even though the texts differ.
    EXPECT_FALSE(version("1.2.0+build.5") > running);
    EXPECT_EQ(version("1.2.0+a"), version("1.2.0+b"));
    EXPECT_EQ(version("1.0.0-rc.1+x"), version("1.0.0-rc.1"));
    EXPECT_LT(version("1.2.0-beta"), running);
    EXPECT_GT(version("1.3.0-beta"), running);
    EXPECT_GT(version("1.3.0"), running);

    const SemVer full = version("1.3.0-beta.2+exp.sha.5114f85");
    // The parts come back as strings, which is how a major beyond any integer type can still be
    // held.
    EXPECT_EQ(full.major(), "1");
    EXPECT_EQ(full.minor(), "3");
    EXPECT_EQ(full.patch(), "0");
    EXPECT_EQ(full.preRelease(), (std::vector<std::string>{"beta", "2"}));
    EXPECT_EQ(full.build(), "exp.sha.5114f85");
    EXPECT_EQ(full.text(), "1.3.0-beta.2+exp.sha.5114f85");
}

TEST(SemVer, OnlyTheWholeTextInSemVerFormIsValid) {
    for (const char* good : {"0.0.0", "1.2.0", "1.0.0-alpha-a.b-c", "1.0.0+0.build.1-rc.10000aaa",
                             "1.0.0-0A.is.legal", "1.0.0-x-y-z.--"})
        EXPECT_TRUE(SemVer::isValid(good)) << good;
    // Any of these makes the text invalid: leading zeros in a numeric part, an empty identifier or
    // empty build, an underscore, a fourth number, surrounding whitespace or newline, or a prefix.
    for (const char* bad : {"", "1", "1.2", "1.2.0\n", "1.2.0 ", " 1.2.0", "v1.2.0", "01.2.0", "1.02.0",
                            "1.2.00", "1.2.0-", "1.2.0+", "1.2.0-01", "1.2.0-beta..1", "1.2.0+a..b",
                            "1.2.0-beta_1", "1.2.3.4", "-1.2.0", "1.2.0\n1.3.0"})
        EXPECT_FALSE(SemVer::isValid(bad)) << '"' << bad << '"';
    // The zero byte inside the view counts as part of the text, so it is refused.
    EXPECT_FALSE(SemVer::isValid(std::string_view("1.2.0\0", 6)));
}

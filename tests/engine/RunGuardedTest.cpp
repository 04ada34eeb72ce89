/*
 * Checks that runGuarded returns the callable's own result when it finishes. When anything
 * escapes, runGuarded reports it through the callback under the title "Error", using the
 * exception's message or "Unknown error" for a throw that is not a std::exception, and returns -1.
 * Without a callback the report still reaches stderr.
 */
#include "engine/RunGuarded.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(RunGuarded, AnEscapingErrorIsReportedUnderErrorAndEndsWithMinusOne) {
    std::vector<std::string> reports;
    auto report = [&](const std::string& title, const std::string& text) {
        reports.push_back(title + "|" + text);
    };

    EXPECT_EQ(engine::runGuarded([] { return 3; }, report), 3);
    EXPECT_TRUE(reports.empty());

    EXPECT_EQ(engine::runGuarded([]() -> int { throw std::runtime_error("Unknown enemy type"); }, report),
              -1);
    // A thrown int has no message, so the report falls back to "Unknown error".
    EXPECT_EQ(engine::runGuarded([]() -> int { throw 42; }, report), -1);
    EXPECT_EQ(reports, (std::vector<std::string>{"Error|Unknown enemy type", "Error|Unknown error"}));

    // The default report goes to stderr when no display is there (tests run with the dummy driver).
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine::runGuarded([]() -> int { throw std::logic_error("broken"); }), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error: broken"), std::string::npos);
}

} // namespace

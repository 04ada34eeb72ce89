#include "support/ScratchDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// Two scratch folders of one test never share a name, and each goes with everything in it, folders that a
// test locked and never opened again included (only an unprivileged user sees those locks).
TEST(ScratchDir, EachFolderIsFreshAndLeavesNothingBehind) {
    fs::path first;
    fs::path second;
    {
        const testsupport::ScratchDir one;
        const testsupport::ScratchDir other;
        first = one.path();
        second = other.path();
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), fs::temp_directory_path());
        EXPECT_TRUE(fs::is_empty(first));

        one.write("Orvamet/locked/com.example.turret.sol", "a save");
        fs::permissions(first / "Orvamet" / "locked", fs::perms::none);
        fs::permissions(first / "Orvamet", fs::perms::owner_read | fs::perms::owner_exec);
        other.write("image.png", "not really");
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
}

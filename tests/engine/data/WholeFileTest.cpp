#include "engine/data/WholeFile.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;
using engine::data::FileTooLarge;
using engine::data::readWholeFile;

TEST(WholeFile, ReadsUpToTheLimitAndRefusesMoreWithoutReadingIt) {
    const fs::path file = fs::temp_directory_path() / ("brakmor_wholefile_" + std::to_string(::getpid()));
    std::ofstream(file, std::ios::binary) << "0123456789";
    EXPECT_EQ(readWholeFile(file, 10, "sample").size(), 10u);
    try {
        readWholeFile(file, 9, "sample");
        ADD_FAILURE() << "read past the limit";
    } catch (const FileTooLarge& e) {
        EXPECT_STREQ(e.what(), ("sample (" + file.string() + ") is larger than 9 bytes (10 bytes)").c_str());
    }
    // 3 GiB that take no disk: refused by its size, before any of it is read.
    fs::resize_file(file, std::uintmax_t{3} << 30);
    EXPECT_THROW(readWholeFile(file, 4u << 20, "sample"), FileTooLarge);
    fs::remove(file);

    // A file whose size is not known up front is cut off by the read itself.
    EXPECT_THROW(readWholeFile("/dev/zero", 1u << 20, "zeros"), FileTooLarge);
    // Files of /proc say they are empty and are not.
    EXPECT_FALSE(readWholeFile("/proc/self/status", 1u << 20, "status").empty());

    // What cannot be read carries its errno.
    for (const auto& [path, error] :
         {std::pair{file, ENOENT}, std::pair{fs::temp_directory_path(), EISDIR}}) {
        try {
            readWholeFile(path, 1u << 20, "sample");
            ADD_FAILURE() << path;
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code().value(), error) << e.what();
            EXPECT_NE(std::string(e.what()).find("sample (" + path.string() + ")"), std::string::npos)
                << e.what();
        }
    }
}

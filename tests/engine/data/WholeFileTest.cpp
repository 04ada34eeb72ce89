/*
 * Tests readWholeFile(path, limit, label), which returns a file's whole contents when they fit the
 * limit. It throws FileTooLarge, judged by size before reading, and NotARegularFile for FIFOs,
 * devices and directories without blocking on them. A failed open becomes a std::system_error that
 * carries errno. Each message names the label with the path after it in parentheses.
 */
#include "engine/data/WholeFile.hpp"
#include "support/FifoWatchdog.hpp"
#include "support/ScratchDir.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;
using engine::data::FileTooLarge;
using engine::data::NotARegularFile;
using engine::data::readWholeFile;

TEST(WholeFile, ReadsUpToTheLimitAndRefusesMoreWithoutReadingIt) {
    const testsupport::ScratchDir scratch;
    const fs::path file = scratch.path() / "sample";
    std::ofstream(file, std::ios::binary) << "0123456789";
    // Exactly ten bytes with a limit of ten is accepted, so the limit is inclusive; the next call
    // lowers it by one byte.
    EXPECT_EQ(readWholeFile(file, 10, "sample").size(), 10u);
    try {
        readWholeFile(file, 9, "sample");
        ADD_FAILURE() << "read past the limit";
    } catch (const FileTooLarge& e) {
        EXPECT_STREQ(e.what(), ("sample (" + file.string() + ") is larger than 9 bytes (10 bytes)").c_str());
    }
    // 3 GiB that take no disk: refused by its size, before any of it is read.
    fs::resize_file(file, std::uintmax_t{3} << 30);
    // The resize leaves the file sparse, so it is refused quickly only because the size is checked
    // first.
    EXPECT_THROW(readWholeFile(file, 4u << 20, "sample"), FileTooLarge);
    fs::remove(file);

    // Files of /proc say they are empty and are not.
    EXPECT_FALSE(readWholeFile("/proc/self/status", 1u << 20, "status").empty());

    // What cannot be opened carries its errno.
    try {
        // The file was removed just above, so the open fails with ENOENT and the message still
        // carries the label and path.
        readWholeFile(file, 1u << 20, "sample");
        ADD_FAILURE() << "read a file that is not there";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ENOENT) << e.what();
        EXPECT_NE(std::string(e.what()).find("sample (" + file.string() + ")"), std::string::npos)
            << e.what();
    }
}

TEST(WholeFile, AnythingButARegularFileIsRefusedWithoutWaitingOnIt) {
    const testsupport::ScratchDir scratch;
    const fs::path fifo = scratch.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path socketPath = scratch.path() / "socket";
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    // A FIFO with no writer would hold a blocking open for good; /dev/zero never ends.
    for (const fs::path& path : {fifo, fs::path("/dev/zero"), scratch.path()}) {
        // A new watchdog is made for each path; its stop() result tells whether that path's read
        // waited on the FIFO.
        testsupport::FifoWatchdog watchdog(fifo);
        try {
            readWholeFile(path, 1u << 20, "sample");
            ADD_FAILURE() << path;
        } catch (const NotARegularFile& e) {
            // The scratch directory itself is refused with the same message form as the FIFO and
            // /dev/zero.
            EXPECT_STREQ(e.what(), ("sample (" + path.string() + ") is not a regular file").c_str());
        }
        EXPECT_FALSE(watchdog.stop()) << path << ": the open waited on the FIFO";
    }
    // A socket cannot even be opened.
    try {
        readWholeFile(socketPath, 1u << 20, "sample");
        ADD_FAILURE() << socketPath;
    } catch (const std::system_error& e) {
        // Opening the path of a bound Unix socket fails with ENXIO, so this case is a system_error
        // from the open and not a NotARegularFile.
        EXPECT_EQ(e.code().value(), ENXIO) << e.what();
    }
    ::close(sock);
}

#include "engine/data/WholeFile.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine::data {

namespace {

/// Closes the descriptor when the read is over, however it ends.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

[[noreturn]] void tooLarge(const std::filesystem::path& path, std::size_t limit, std::string_view what,
                           const std::string& size = {}) {
    throw FileTooLarge(std::string(what) + " (" + path.string() + ") is larger than " + byteSizeText(limit) +
                       (size.empty() ? "" : " (" + size + ")"));
}

} // namespace

std::string byteSizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path, std::size_t limit,
                                        std::string_view what) {
    const auto fail = [&](const char* doing) {
        const int error = errno;
        throw std::system_error(error, std::generic_category(),
                                std::string("Cannot ") + doing + " " + std::string(what) + " (" +
                                    path.string() + ")");
    };
    const FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (file.fd < 0)
        fail("open");
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        fail("read");
    if (!S_ISREG(info.st_mode))
        throw NotARegularFile(std::string(what) + " (" + path.string() + ") is not a regular file");
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK); // plain reads from here on
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        tooLarge(path, limit, what, std::to_string(info.st_size) + " bytes");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Read to the end, not to the size seen above: the file may change while it is read. One byte past the
    // limit shows that there is more.
    std::uint8_t buffer[1 << 16];
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail("read");
        if (got == 0)
            return bytes;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    tooLarge(path, limit, what);
}

} // namespace engine::data

/*
 * Owns one read-only descriptor of a regular file. open makes the descriptor non-blocking, checks
 * its type with fstat, turns blocking back on and records the size. readAt reads by position with
 * pread, so reads never move a shared file position. The move operations hand the descriptor over,
 * and close or the destructor release it.
 */
#include "engine/data/RegularFile.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine::data {

namespace {

[[noreturn]] void fail(const char* doing, const std::string& name) {
    // errno is taken before the message is built, since building it may change errno.
    const int error = errno;
    throw std::system_error(error, std::generic_category(), std::string("Cannot ") + doing + " " + name);
}

} // namespace

RegularFile RegularFile::open(const std::filesystem::path& path, std::string_view what) {
    // The object owns the descriptor from here on, so each throw below closes it through the
    // destructor.
    RegularFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK),
                     std::string(what) + " (" + path.string() + ")");
    if (!file.isOpen())
        fail("open", file.name_);
    struct stat info {};
    if (::fstat(file.fd_, &info) != 0)
        fail("read", file.name_);
    if (!S_ISREG(info.st_mode))
        throw NotARegularFile(file.name_ + " is not a regular file");
    const int flags = ::fcntl(file.fd_, F_GETFL);
    if (flags < 0 || ::fcntl(file.fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) // plain reads from here on
        fail("open", file.name_);
    // The size is fixed at open; later growth of the file does not change it.
    file.size_ = static_cast<std::uint64_t>(info.st_size);
    return file;
}

RegularFile::~RegularFile() {
    close();
}

// The moved-from object gets -1, so its destructor closes nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)), name_(std::move(other.name_)) {
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
        name_ = std::move(other.name_);
    }
    return *this;
}

// pread may return fewer bytes than asked, so the loop goes on until count or end of file. EINTR
// retries, and 0 ends early. A 10-byte file read at offset 8 for 5 bytes returns 2.
std::size_t RegularFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(fd_, static_cast<char*>(buffer) + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail("read", name_);
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// Resets even when nothing is open, so a second call does nothing.
void RegularFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

} // namespace engine::data

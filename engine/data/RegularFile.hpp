#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine::data {

/// Thrown when what lies at a path is no regular file (a folder, a FIFO, a device).
class NotARegularFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A regular file opened for reading, owned: its descriptor is closed when it goes. `open` opens the path
/// non-blocking, so a FIFO cannot hold the caller, and judges the opened descriptor, not the path, so
/// nothing can be swapped in between the judgement and the reads; reads block as reads of files do.
class RegularFile {
public:
    /// Throws std::system_error carrying the errno when the path cannot be opened (or the opened file not
    /// looked at) and NotARegularFile when it is no regular file. Messages name `what` and `path`:
    /// "Cannot open <what> (<path>)", "<what> (<path>) is not a regular file".
    static RegularFile open(const std::filesystem::path& path, std::string_view what);

    /// No file.
    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    /// The size when it was opened.
    std::uint64_t size() const { return size_; }

    /// Reads up to `count` bytes at `offset` without moving the position: fewer only at the end of the file.
    /// Throws std::system_error carrying the errno, "Cannot read <what> (<path>)".
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const;
    void close();

private:
    RegularFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

    int fd_ = -1;
    std::uint64_t size_ = 0;
    /// "<what> (<path>)", for the messages.
    std::string name_;
};

} // namespace engine::data

#pragma once

#include "engine/data/RegularFile.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::data {

/// Thrown by readWholeFile when a file holds more bytes than its reader allows.
class FileTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the whole regular file at `path`, but never more than `limit` bytes: a file that holds more is
/// refused (FileTooLarge) before anything is read, or as soon as the read passes the limit should it grow
/// meanwhile, so memory stays bounded whatever lies at `path`. Anything but a regular file is refused
/// (NotARegularFile) without waiting: it is opened as RegularFile opens it, non-blocking, so a FIFO cannot
/// hold the caller, and judged by the opened descriptor. A file that cannot be opened or read throws
/// std::system_error carrying the errno. Every message names `what` (say, the asset) and `path`.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path, std::size_t limit,
                                        std::string_view what);

/// "4 MiB", "512 KiB" or "100 bytes": a limit as the messages show it.
std::string byteSizeText(std::size_t bytes);

} // namespace engine::data

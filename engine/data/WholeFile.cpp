#include "engine/data/WholeFile.hpp"

namespace engine::data {

namespace {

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
    const RegularFile file = RegularFile::open(path, what);
    if (file.size() > limit)
        tooLarge(path, limit, what, std::to_string(file.size()) + " bytes");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(file.size()));
    // Read to the end, not to the size seen above: the file may change while it is read. One byte past the
    // limit shows that there is more.
    std::uint8_t buffer[1 << 16];
    while (bytes.size() <= limit) {
        const std::size_t got = file.readAt(bytes.size(), buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    tooLarge(path, limit, what);
}

} // namespace engine::data

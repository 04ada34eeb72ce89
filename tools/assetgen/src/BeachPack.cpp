/*
 * Lays out the beach bundle's pack as a fixed header followed by every file of the slot table,
 * each padded to its slot's full length. This puts each file at an offset fixed by the table
 * alone. buildBeachPack walks the table's order, not the map's, and rejects missing, oversized or
 * unlisted files. beachPackReport shows how full each slot is.
 */
#include "BeachPack.hpp"

#include "source/BeachBundleFiles.hpp"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace assetgen {

namespace {
constexpr char HEADER[] = "BRAKMOR.PAK v1\n";
// Ties the header text, without its terminating NUL, to the header size the bundle reader expects.
static_assert(sizeof(HEADER) - 1 == brakmor::BEACH_BUNDLE_HEADER_SIZE);
} // namespace

std::vector<unsigned char> buildBeachPack(const std::map<std::string, std::vector<unsigned char>>& files) {
    std::vector<unsigned char> pack(HEADER, HEADER + brakmor::BEACH_BUNDLE_HEADER_SIZE);
    std::size_t known = 0;
    for (const auto& slot : brakmor::BEACH_BUNDLE_FILES) {
        const auto found = files.find(slot.path);
        if (found == files.end())
            throw std::runtime_error(std::string("beach pack: nothing was made for ") + slot.path);
        const auto& bytes = found->second;
        if (bytes.size() > slot.length)
            throw std::runtime_error(std::string("beach pack: ") + slot.path + " is " +
                                     std::to_string(bytes.size()) + " bytes, its slot holds " +
                                     std::to_string(slot.length) + "; make it smaller");
        pack.insert(pack.end(), bytes.begin(), bytes.end());
        // The padding byte depends only on the slot type: a space for "TEXT" slots, zero for any
        // other type.
        const unsigned char padding = std::strcmp(slot.type, "TEXT") == 0 ? ' ' : 0;
        pack.insert(pack.end(), slot.length - bytes.size(), padding);
        ++known;
    }
    // When every map entry matched a slot, the counts agree and this search is skipped; otherwise
    // it finds and names the first path that no slot lists.
    if (known != files.size())
        for (const auto& [path, bytes] : files) {
            bool listed = false;
            for (const auto& slot : brakmor::BEACH_BUNDLE_FILES)
                listed = listed || path == slot.path;
            if (!listed)
                throw std::runtime_error("beach pack: " + path + " has no slot");
        }
    return pack;
}

std::string beachPackReport(const std::map<std::string, std::vector<unsigned char>>& files) {
    std::string out;
    char line[160];
    for (const auto& slot : brakmor::BEACH_BUNDLE_FILES) {
        const auto found = files.find(slot.path);
        const std::size_t size = found == files.end() ? 0 : found->second.size();
        // A missing file is reported as 0 bytes; for example, 512 bytes in a 1024-byte slot prints
        // 50 %.
        std::snprintf(line, sizeof line, "  %-26s %8zu / %8llu bytes (%3.0f %%)\n", slot.path, size,
                      static_cast<unsigned long long>(slot.length), 100.0 * size / slot.length);
        out += line;
    }
    return out;
}

} // namespace assetgen

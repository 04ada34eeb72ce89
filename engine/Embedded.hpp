#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// Bytes carried inside the program (the menu and region music), found by asset id.
struct EmbeddedBlob {
    std::string_view id;
    const unsigned char* data;
    std::size_t size;
};

/// Installs the program's table of embedded blobs (generated at build time by tools/assetgen).
/// The table must outlive the program; calling it again replaces the table.
void setEmbeddedBlobs(const EmbeddedBlob* blobs, std::size_t count);

/// The blob with this id, or nullptr.
const EmbeddedBlob* findEmbedded(std::string_view id);

} // namespace engine

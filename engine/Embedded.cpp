/*
 * Keeps one installed blob table in file statics and finds entries by linear search on id; the
 * first match wins.
 */
#include "engine/Embedded.hpp"

namespace engine {

namespace {
const EmbeddedBlob* gBlobs = nullptr;
std::size_t gCount = 0;
} // namespace

void setEmbeddedBlobs(const EmbeddedBlob* blobs, std::size_t count) {
    gBlobs = blobs;
    // A null table forces the count to 0, so `findEmbedded` never reads through it.
    gCount = blobs ? count : 0;
}

const EmbeddedBlob* findEmbedded(std::string_view id) {
    for (std::size_t i = 0; i < gCount; ++i)
        if (gBlobs[i].id == id)
            return &gBlobs[i];
    return nullptr;
}

} // namespace engine

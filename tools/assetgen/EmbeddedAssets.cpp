/*
 * Exposes five assembled music tracks as a table of embedded blobs. Each blob pairs its asset path
 * with a pointer and a byte length, both taken from begin and end symbols defined outside C++. The
 * table is built on the first call, and the caller gets the entry count through the reference.
 */
#include "EmbeddedAssets.hpp"

// Bounds of the assembled music (EmbeddedMusic.S).
#define BRAKMOR_TRACK(name)                                                                                  \
    extern "C" const unsigned char brakmor_music_##name##_begin[];                                           \
    extern "C" const unsigned char brakmor_music_##name##_end[];
BRAKMOR_TRACK(dark)
BRAKMOR_TRACK(snow)
BRAKMOR_TRACK(grass)
BRAKMOR_TRACK(sand)
BRAKMOR_TRACK(menu)
#undef BRAKMOR_TRACK

namespace {

#define BRAKMOR_ENTRY(name)                                                                                  \
    engine::EmbeddedBlob {                                                                                   \
        "assets/music/" #name ".ogg", brakmor_music_##name##_begin,                                          \
            static_cast<std::size_t>(brakmor_music_##name##_end - brakmor_music_##name##_begin)              \
    }

const engine::EmbeddedBlob* table() {
    static const engine::EmbeddedBlob blobs[] = {BRAKMOR_ENTRY(dark), BRAKMOR_ENTRY(snow),
                                                 BRAKMOR_ENTRY(grass), BRAKMOR_ENTRY(sand),
                                                 BRAKMOR_ENTRY(menu)};
    return blobs;
}
#undef BRAKMOR_ENTRY

} // namespace

const engine::EmbeddedBlob* brakmor_embedded_assets(std::size_t& count) {
    // This count must match the number of entries listed in table(); adding a track means changing
    // both places.
    count = 5;
    return table();
}

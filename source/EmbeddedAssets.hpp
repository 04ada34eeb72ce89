#pragma once

#include "engine/Embedded.hpp"

#include <cstddef>

/// The table of assets carried inside the program (the menu and region music), generated at build time;
/// the library brakmor_embedded, which tools/assetgen builds, defines it.
const engine::EmbeddedBlob* brakmor_embedded_assets(std::size_t& count);

/// Hands the table to the engine, so engine::findEmbedded answers "assets/music/dark.ogg" and the rest.
/// Call once at start-up, before the first asset is loaded.
inline void brakmor_register_embedded_assets() {
    std::size_t count = 0;
    const engine::EmbeddedBlob* blobs = brakmor_embedded_assets(count);
    engine::setEmbeddedBlobs(blobs, count);
}

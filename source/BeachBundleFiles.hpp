#pragma once

// The beach bundle's files in pack order, as plain data: the game builds the bundle's manifest from this
// table and the asset generator lays out lib/beach.pak by it. Each file starts where the one before ends,
// the first right after the pack's header. Keep this header free of game code: the generator includes it.

#include <cstdint>

namespace brakmor {

struct BeachBundleFile {
    const char* path; // below BEACH_BUNDLE_FOLDER
    const char* type; // "IMAGE", "MUSIC", "SOUND" or "TEXT"
    std::uint64_t length;
};

inline constexpr BeachBundleFile BEACH_BUNDLE_FILES[] = {
    {"beach_background.png", "IMAGE", 24529},
    {"big-beach-parties.ogg", "MUSIC", 3424160},
    {"castle_large.png", "IMAGE", 580},
    {"castle_small.png", "IMAGE", 247},
    {"coconut.png", "IMAGE", 192},
    {"crab.png", "IMAGE", 619},
    {"hermit.png", "IMAGE", 957},
    {"sand_1.ogg", "SOUND", 24203},
    {"sand_2.ogg", "SOUND", 18310},
    {"sand_3.ogg", "SOUND", 17164},
    {"sand_4.ogg", "SOUND", 17460},
    {"sand_5.ogg", "SOUND", 22245},
    {"stage/beach_1.json", "TEXT", 430},
    {"stage/beach_2.json", "TEXT", 605},
    {"stage/beach_3.json", "TEXT", 1036},
    {"stage/beach_4.json", "TEXT", 581},
    {"stage/beach_5.json", "TEXT", 554},
    {"stage/beach_6.json", "TEXT", 482},
    {"stage/beach_7.json", "TEXT", 1026},
    {"stage/beach_8.json", "TEXT", 322},
    {"stage/beach_9.json", "TEXT", 1123},
    {"summer-wont-go-away.ogg", "MUSIC", 4413986},
    {"tree_large.png", "IMAGE", 1018},
    {"tree_large_coconuts.png", "IMAGE", 560},
    {"tree_small.png", "IMAGE", 597},
    {"tree_small_coconut.png", "IMAGE", 637},
};

/// Bytes before the first file: the pack's own header, which the manifest does not describe.
inline constexpr std::uint64_t BEACH_BUNDLE_HEADER_SIZE = 15;
/// Every file's asset id is this folder followed by its path.
inline constexpr const char* BEACH_BUNDLE_FOLDER = "assets/bundle/beach/";
/// The pack file below the asset root.
inline constexpr const char* BEACH_BUNDLE_PACK = "lib/beach.pak";

} // namespace brakmor

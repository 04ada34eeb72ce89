#pragma once

#include "../../SpawnerFixture.hpp"
#include "support/MemoryLibrary.hpp"
#include "support/PngBytes.hpp"

#include "engine/Image.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace beachtest {

/// The PNG bytes of an opaque strip of `frames` frames of w × h pixels, each frame a shade of its own.
inline std::string stripPng(int frames, int w, int h) {
    engine::Image image(frames * w, h, 0xFF000000);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(f * w + x, y, 0xFF000000u | static_cast<std::uint32_t>(f * 15) << 8);
    return testsupport::pngBytes(image);
}

/// A "beach" library in memory with the crab strip (8 frames of 26 × 15) and the hermit crab strip (16
/// frames of 21 × 15) under their bundle ids. Add more assets (stage files, say) before installing it.
inline std::shared_ptr<testsupport::MemoryLibrary> beachLibrary() {
    auto library = std::make_shared<testsupport::MemoryLibrary>("beach");
    library->data("assets/bundle/beach/crab.png", engine::AssetType::Image, stripPng(8, 26, 15));
    library->data("assets/bundle/beach/hermit.png", engine::AssetType::Image, stripPng(16, 21, 15));
    return library;
}

/// Registers and loads `library` (the beach images by default) beside the default library.
inline void installBeach(engine::AssetRegistry& registry,
                         std::shared_ptr<testsupport::MemoryLibrary> library = beachLibrary()) {
    testsupport::MemoryLibrary::install(registry, std::move(library));
}

/// The spawner fixture (default library, scripted random source, shared groups, recorded scores) with
/// the beach images loaded.
class BeachSpawnerTest : public playtest::SpawnerTest {
protected:
    BeachSpawnerTest() { installBeach(*engine::G().assets); }
};

} // namespace beachtest

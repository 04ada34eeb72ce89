/*
 * Registers the "beachbuild" screenshot scene. Its start loads the game assets, then the beach
 * library, then English texts, and finally starts BeachBuildBackdrop. loadBeach uses lib/beach.pak
 * when it exists. Otherwise it draws two castle sheets into a temp folder, writes a JSON manifest
 * naming them, and registers a FileLibrary over that folder. Either way it loads the library by
 * polling until it settles, so the castles have their images before the screen starts.
 */
#include "BeachBuildScene.hpp"

#include "BeachBuildBackdrop.hpp"
#include "GameAssets.hpp"
#include "GameTexts.hpp"
#include "SceneRegistry.hpp"

#include "ManifestResources.hpp"
#include "TextCatalogue.hpp"
#include "engine/Globals.hpp"
#include "engine/Image.hpp"
#include "engine/ImageIO.hpp"
#include "engine/assets/FileLibrary.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace shot {

namespace {

/// Two frames of a castle of `size` pixels side by side: intact, then worn (a bite out of its top right).
engine::Image castleSheet(int size) {
    constexpr std::uint32_t body = 0xFFD9B26A, shade = 0xFFA9824A, door = 0xFF5A4020;
    engine::Image sheet(size * 2, size, 0);
    // For size 16, merlon is 4, so rows 0–3 stay empty at x 4–7 and 12–15, leaving battlements.
    const int merlon = size / 4;
    for (int frame = 0; frame < 2; ++frame)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const bool gap = y < merlon && (x / merlon) % 2 == 1;
                // The worn frame skips pixels where x - y > size/3. For size 16 this means x - y >
                // 5, a triangle at the top right.
                const bool bite = frame == 1 && x + (size - y) > size + size / 3;
                if (gap || bite)
                    continue;
                // For size 16 the doorway covers y 10–15 and x 6–9.
                const bool doorway = y >= size * 5 / 8 && x >= size * 3 / 8 && x < size * 5 / 8;
                const bool edge = x == 0 || y == size - 1 || x == size - 1;
                // The doorway is tested before the edge, so the door colour also wins on the
                // bottom row. The top row gets no shade.
                sheet.setPixel(frame * size + x, y, doorway ? door : edge ? shade : body);
            }
    return sheet;
}

/// The beach library: the bundle when lib/beach.pak is there, else stand-in castle sheets drawn here.
void loadBeach(engine::AssetRegistry& registry) {
    const std::string root = programFolder();
    std::string name(brakmor::ManifestResources::BEACH_LIBRARY);
    if (std::filesystem::exists(root + "lib/beach.pak")) {
        brakmor::ManifestResources::registerBeach(registry);
    } else {
        // The same temp folder is reused on every run, and its files are rewritten each time.
        const auto folder = std::filesystem::temp_directory_path() / "brakmor_shot_beachbuild";
        std::filesystem::create_directories(folder);
        engine::savePng(castleSheet(16), (folder / "castle_small.png").string());
        engine::savePng(castleSheet(32), (folder / "castle_large.png").string());
        // The unnamed ofstream flushes and closes at the end of this statement, before the
        // FileLibrary reads the manifest.
        std::ofstream(folder / "beach.json")
            << R"({"name": "beach", "assets": [)"
            << R"({"id": "assets/bundle/beach/castle_small.png", "path": "castle_small.png", "type": "image"},)"
            << R"({"id": "assets/bundle/beach/castle_large.png", "path": "castle_large.png", "type": "image"}]})";
        registry.addLibrary(std::make_shared<engine::FileLibrary>(name, (folder / "beach.json").string(),
                                                                  folder.string() + "/"));
    }
    auto pending = registry.loadLibrary(name);
    // Loading is waited for by polling the registry in a busy loop.
    while (!pending->settled())
        registry.poll();
    // A failed load stops the scene with an exception.
    if (pending->isError())
        throw std::runtime_error("Cannot load the beach library: " + pending->error());
}

} // namespace

void registerBeachBuildScene(SceneRegistry& registry) {
    Scene scene;
    scene.name = "beachbuild";
    scene.description = "the beach build phase after wave 3: a large and three small castles placed, then "
                        "a valid and an invalid placement under the pointer";
    scene.start = [](engine::GameHost& host) {
        host.globals().assets = loadGameAssets();
        loadBeach(*host.globals().assets);
        auto texts = std::make_shared<brakmor::TextCatalogue>();
        texts->init(*host.globals().assets, "en-GB", {});
        host.globals().catalogue = std::make_shared<GameTexts>(texts);
        host.start(std::make_shared<BeachBuildBackdrop>());
    };
    scene.steps = 60;
    // Both captured frames fall within the 60 steps.
    scene.frames = {44, 59};
    // Large option, one large castle; small option, dragged over three tiles; then the pointer rests on a
    // free tile (frame 44) and, with the large option again, on the last column (frame 59).
    scene.input = "5 click 100 145; 10 mouse 650 120; 12 mouse 650 120 down; 14 mouse 650 120 up; "
                  "20 click 100 75; 25 mouse 600 300 down; 27 mouse 616 300 down; 29 mouse 632 300 down; "
                  "31 mouse 648 300 up; 40 mouse 700 200; 50 click 100 145; 55 mouse 760 200";
    registry.add(std::move(scene));
}

} // namespace shot

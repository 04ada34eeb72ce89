#include "ManifestResources.hpp"

#include "EmbeddedAssets.hpp"
#include "engine/DefaultFont.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/assets/FileLibrary.hpp"
#include "engine/assets/PackLibrary.hpp"
#include "engine/data/TaggedTextReader.hpp"
#include "engine/data/TaggedTextWriter.hpp"

#include <cstdint>
#include <stdexcept>

namespace brakmor {

using engine::data::Record;

namespace {

// The beach bundle's files in pack order. Each one starts where the one before ends; the first after
// the pack's 15-byte header.
struct BeachFile {
    const char* path; // below assets/bundle/beach/
    const char* type;
    std::uint64_t length;
};

constexpr BeachFile kBeachFiles[] = {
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
constexpr std::uint64_t kHeaderSize = 15;
constexpr const char* kBeachFolder = "assets/bundle/beach/";

Record beachAssetRecords() {
    Record list = Record::array();
    std::uint64_t position = kHeaderSize;
    for (const BeachFile& file : kBeachFiles) {
        list.push_back({{"position", position},
                        {"size", 0},
                        {"type", file.type},
                        {"id", std::string(kBeachFolder) + file.path},
                        {"length", file.length}});
        position += file.length;
    }
    return list;
}

} // namespace

std::string ManifestResources::rootPath;
std::vector<std::shared_ptr<engine::Library>> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;
std::map<std::string, std::string, std::less<>> ManifestResources::manifestPaths;

std::shared_ptr<engine::AssetRegistry> ManifestResources::init(const Record& config) {
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    manifestPaths.clear();
    rootPath = engine::AssetRegistry::rootPathFrom(config);
    auto registry = std::make_shared<engine::AssetRegistry>(rootPath);

    // The game's font from its file, so the loading screen can write with it; when it cannot be read the
    // load of the default library, which names the file too, fails and says so.
    try {
        registry->registerFont(std::string(GAME_FONT),
                               std::make_shared<const engine::AssetBytes>(
                                   engine::readWholeFile(rootPath + std::string(GAME_FONT), "font")));
    } catch (const std::runtime_error&) {
    }
    // The framework's font carried in the program.
    engine::registerDefaultFont(*registry);
    // The menu and region music: the default manifest names these ids as carried in the program.
    brakmor_register_embedded_assets();

    registerBeach(*registry);

    const std::string defaultName(DEFAULT_LIBRARY);
    manifestPaths[defaultName] = rootPath + std::string(DEFAULT_MANIFEST);
    if (auto registered = registry->library(defaultName))
        preloadLibraries.push_back(std::move(registered));
    else
        preloadLibraryNames.push_back(defaultName);
    return registry;
}

const std::string& ManifestResources::beachAssetList() {
    static const std::string text = engine::data::TaggedTextWriter::write(beachAssetRecords());
    return text;
}

const std::string& ManifestResources::beachManifestText() {
    static const std::string text = Record{{"name", nullptr},
                                           {"assets", beachAssetList()},
                                           {"rootPath", nullptr},
                                           {"version", 2},
                                           {"libraryArgs", {"lib/beach.pak", "pak"}},
                                           {"libraryType", std::string(PACK_LIBRARY_TYPE)}}
                                        .dump();
    return text;
}

nlohmann::json ManifestResources::decodeAssetTable(const std::string& text) {
    return nlohmann::json(engine::data::TaggedTextReader::read(text));
}

engine::PackManifest ManifestResources::beachManifest() {
    engine::PackManifest manifest = engine::parsePackManifest(beachManifestText(), decodeAssetTable);
    if (manifest.libraryType != PACK_LIBRARY_TYPE)
        throw std::runtime_error("Beach manifest: unknown library type \"" + manifest.libraryType + "\"");
    return manifest;
}

std::shared_ptr<engine::PackLibrary> ManifestResources::registerBeach(engine::AssetRegistry& registry) {
    auto library = std::make_shared<engine::PackLibrary>(std::string(BEACH_LIBRARY), beachManifest(),
                                                         registry.rootPath());
    registry.addLibrary(library);
    return library;
}

} // namespace brakmor

/*
 * Builds the asset registry at start and describes the beach bundle through a manifest generated
 * from the table of the bundle's files. init resets the shared statics, registers the fonts and
 * the embedded music, registers the beach library through registerBeach, and records the default
 * library either as already registered or as a name whose manifest path the loading screen will
 * use. The beach manifest text is built once: beachAssetRecords lays the files end to end after
 * the bundle header, TaggedTextWriter turns that list into the "assets" string, and beachManifest
 * parses it back with decodeAssetTable as the decoder before checking the library type.
 */
#include "ManifestResources.hpp"

#include "BeachBundleFiles.hpp"

#include "EmbeddedAssets.hpp"
#include "engine/DefaultFont.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/assets/PackLibrary.hpp"
#include "engine/data/TaggedTextReader.hpp"
#include "engine/data/TaggedTextWriter.hpp"
#include "engine/data/WholeFile.hpp"

#include <cstdint>
#include <stdexcept>

namespace brakmor {

using engine::data::Record;

namespace {

// Each entry's position is the running sum of the earlier lengths, starting past the header: with
// header size H and lengths 10 then 4, the positions are H and H+10. The order of
// BEACH_BUNDLE_FILES therefore has to match the pack's layout.
Record beachAssetRecords() {
    Record list = Record::array();
    // Kept 64-bit so that summing the lengths of a large pack does not wrap.
    std::uint64_t position = BEACH_BUNDLE_HEADER_SIZE;
    for (const BeachBundleFile& file : BEACH_BUNDLE_FILES) {
        list.push_back({{"position", position},
                        {"size", 0},
                        {"type", file.type},
                        {"id", std::string(BEACH_BUNDLE_FOLDER) + file.path},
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
    // Clearing first lets a second init start empty instead of adding a second "default" entry.
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    manifestPaths.clear();
    // Set before anything else, because the registry and the font's file path are both built from
    // it.
    rootPath = engine::AssetRegistry::rootPathFrom(config);
    auto registry = std::make_shared<engine::AssetRegistry>(rootPath);

    // The game's font from its file, so the loading screen can write with it; when it cannot be read the
    // load of the default library, which names the file too, fails and says so.
    try {
        registry->registerFont(std::string(GAME_FONT),
                               std::make_shared<const engine::AssetBytes>(
                                   engine::data::readWholeFile(rootPath + std::string(GAME_FONT),
                                                               engine::maxAssetBytes(engine::AssetType::Font),
                                                               "font \"" + std::string(GAME_FONT) + "\"")));
    } catch (const std::runtime_error&) {
    }
    // The framework's font carried in the program.
    engine::registerDefaultFont(*registry);
    // The menu and region music: the default manifest names these ids as carried in the program.
    brakmor_register_embedded_assets();

    // The library is only registered here; it is not loaded.
    registerBeach(*registry);

    const std::string defaultName(DEFAULT_LIBRARY);
    // The manifest path is recorded on both branches below, so a later load by name can always
    // find it.
    manifestPaths[defaultName] = rootPath + std::string(DEFAULT_MANIFEST);
    // If the registry already holds a library named "default", the loading screen only has to
    // finish it; otherwise its name is queued and it loads through manifestPaths.
    if (auto registered = registry->library(defaultName))
        preloadLibraries.push_back(std::move(registered));
    else
        preloadLibraryNames.push_back(defaultName);
    return registry;
}

const std::string& ManifestResources::beachAssetList() {
    // Function-local static: the text is built on the first call and the same string is returned
    // afterwards.
    static const std::string text = engine::data::TaggedTextWriter::write(beachAssetRecords());
    return text;
}

const std::string& ManifestResources::beachManifestText() {
    // "assets" holds the tagged text as a plain string rather than nested JSON; decodeAssetTable
    // turns it back into a table when the manifest is parsed.
    static const std::string text = Record{{"name", nullptr},
                                           {"assets", beachAssetList()},
                                           {"rootPath", nullptr},
                                           {"version", 2},
                                           {"libraryArgs", {BEACH_BUNDLE_PACK, "pak"}},
                                           {"libraryType", std::string(PACK_LIBRARY_TYPE)}}
                                        .dump();
    return text;
}

nlohmann::json ManifestResources::decodeAssetTable(const std::string& text) {
    // Wraps the record read from the tagged text as nlohmann::json, the form parsePackManifest
    // takes from its decoder; format errors from the reader propagate to the caller.
    return nlohmann::json(engine::data::TaggedTextReader::read(text));
}

engine::PackManifest ManifestResources::beachManifest() {
    engine::PackManifest manifest = engine::parsePackManifest(beachManifestText(), decodeAssetTable);
    // Guards against a manifest naming a different reader than engine::PackLibrary, which is the
    // reader built in registerBeach.
    if (manifest.libraryType != PACK_LIBRARY_TYPE)
        throw std::runtime_error("Beach manifest: unknown library type \"" + manifest.libraryType + "\"");
    return manifest;
}

std::shared_ptr<engine::PackLibrary> ManifestResources::registerBeach(engine::AssetRegistry& registry) {
    // The library gets the registry's own root, so its pack is found below the same asset root
    // that init set.
    auto library = std::make_shared<engine::PackLibrary>(std::string(BEACH_LIBRARY), beachManifest(),
                                                         registry.rootPath());
    registry.addLibrary(library);
    return library;
}

} // namespace brakmor

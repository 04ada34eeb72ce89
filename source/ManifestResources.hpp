#pragma once

#include "engine/assets/PackManifest.hpp"
#include "engine/data/Record.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetRegistry;
class Library;
class PackLibrary;
} // namespace engine

namespace brakmor {

/// Where the game's assets are, told to the asset system once at start before the window opens: the asset
/// root, the fonts, the library "beach" and the manifest of the library "default", which the loading screen
/// loads by name. Fonts: the game's font "assets/fonts/lunatic.ttf", read from its file below the root
/// (the default library lists it too, so a missing file fails that load), then the framework's font carried
/// in the program (engine::kDefaultFontId). The beach event's bundle
/// is described by a manifest carried in the program: a JSON object whose "assets" field is the asset table
/// as tagged value text, both built here from the table of the bundle's files. Its assets are slices of the
/// pack file "lib/beach.pak" below the asset root; the library is only registered here and loads when the
/// event asks for it.
class ManifestResources {
public:
    static constexpr std::string_view BEACH_LIBRARY = "beach";
    /// The name under which our asset system knows the packed-bundle reader (engine::PackLibrary).
    static constexpr std::string_view PACK_LIBRARY_TYPE = "engine.assets.PackFileLibrary";
    /// The default library's manifest, below the asset root.
    static constexpr std::string_view DEFAULT_MANIFEST = "manifest/default.json";

    static constexpr std::string_view DEFAULT_LIBRARY = "default";
    /// The game's font, read from the asset root with the default library.
    static constexpr std::string_view GAME_FONT = "assets/fonts/lunatic.ttf";

    /// The asset root; always ends in "/".
    static std::string rootPath;
    /// Libraries registered already that the loading screen must finish loading.
    static std::vector<std::shared_ptr<engine::Library>> preloadLibraries;
    /// Names of libraries that the loading screen must load.
    static std::vector<std::string> preloadLibraryNames;
    /// Manifest files of libraries that load by name, by library name.
    static std::map<std::string, std::string, std::less<>> manifestPaths;

    /// Makes the asset registry: the root from `config`'s "rootPath" ("./" without one), the fonts, the
    /// music carried in the program, the library "beach" (registered, not loaded) and the
    /// manifest of "default" (to be loaded by name). Resets the statics above.
    static std::shared_ptr<engine::AssetRegistry> init(const engine::data::Record& config = nullptr);

    /// The beach bundle's asset table as tagged value text.
    static const std::string& beachAssetList();
    /// The beach manifest: {"name", "assets", "rootPath", "version", "libraryArgs", "libraryType"}.
    static const std::string& beachManifestText();
    /// The beach manifest as the asset system reads it.
    static engine::PackManifest beachManifest();
    /// Reads a manifest's asset table from tagged value text. Throws engine::data::FormatError.
    static nlohmann::json decodeAssetTable(const std::string& text);

    /// Registers the library "beach" with `registry` (not loaded yet). Throws std::invalid_argument when a
    /// library of that name is registered already.
    static std::shared_ptr<engine::PackLibrary> registerBeach(engine::AssetRegistry& registry);
};

} // namespace brakmor

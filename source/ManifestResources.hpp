#pragma once

#include "engine/assets/PackManifest.hpp"
#include "engine/data/Record.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AssetRegistry;
class PackLibrary;
} // namespace engine

namespace brakmor {

/// Where the game's assets are. The beach event's bundle is described by a manifest carried in the
/// program: a JSON object whose "assets" field is the asset table as tagged value text, both built here
/// from the table of the bundle's files. Its assets are slices of the pack file "lib/beach.pak" below the
/// asset root; the library is only registered here and loads when the event asks for it.
class ManifestResources {
public:
    static constexpr std::string_view BEACH_LIBRARY = "beach";
    /// The name under which our asset system knows the packed-bundle reader (engine::PackLibrary).
    static constexpr std::string_view PACK_LIBRARY_TYPE = "engine.assets.PackFileLibrary";
    /// The default library's manifest, below the asset root.
    static constexpr std::string_view DEFAULT_MANIFEST = "manifest/default.json";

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

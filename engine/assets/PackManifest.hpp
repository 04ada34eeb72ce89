#pragma once

#include "engine/assets/AssetType.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One asset of a pack: the bytes [position, position + length) of the pack file.
struct PackAsset {
    std::string id;
    AssetType type;
    std::uint64_t position;
    std::uint64_t length;
};

/// The description of a packed bundle: where its pack file is and which slice each asset is.
struct PackManifest {
    std::optional<std::string> name;
    std::optional<std::string> rootPath; // none: the registry's root is used
    std::int64_t version = 0;
    std::string packPath; // below the root
    std::string packType; // "pak": the slices are stored as they are
    std::string libraryType;
    std::vector<PackAsset> assets;
};

/// Turns the manifest's "assets" text (tagged value text) into a list of asset records. Supplied by the
/// data layer, which owns that format.
using AssetTableDecoder = std::function<nlohmann::json(const std::string& text)>;

/// Reads a pack manifest: a JSON object with "name", "assets", "rootPath", "version",
/// "libraryArgs" ([pack path, pack type]) and "libraryType". "assets" is either tagged value text, handed
/// to `decodeTable`, or already a JSON list of records. Throws std::runtime_error on anything malformed.
PackManifest parsePackManifest(std::string_view json, const AssetTableDecoder& decodeTable = {});

/// Checks and converts asset records ({"id", "type": "IMAGE" | "MUSIC" | "SOUND" | "TEXT" | "FONT",
/// "position", "length", "size"}) into pack assets.
std::vector<PackAsset> packAssetsFromRecords(const nlohmann::json& records);

} // namespace engine

/*
 * Turns pack manifest JSON into a PackManifest. parsePackManifest reads the top-level fields and
 * requires a pack path, checked with checkPathBelowRoot, and a "pak" pack type. It then takes
 * "assets" either as text handed to the decoder or as a list, and sends both through
 * packAssetsFromRecords, which checks each record. Every failure throws std::runtime_error whose
 * message starts with "Pack manifest: ".
 */
#include "engine/assets/PackManifest.hpp"

#include "engine/assets/AssetPath.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

[[noreturn]] void fail(const std::string& why) {
    throw std::runtime_error("Pack manifest: " + why);
}

// Accepts integers of either signedness and whole floats (a table decoder may produce either).
std::uint64_t wholeNumber(const nlohmann::json& record, const char* key, const std::string& where) {
    const auto it = record.find(key);
    if (it != record.end()) {
        // Unsigned is tried first, so values above the signed range still pass; a negative integer
        // falls through to the failure.
        if (it->is_number_unsigned())
            return it->get<std::uint64_t>();
        if (it->is_number_integer() && it->get<std::int64_t>() >= 0)
            return static_cast<std::uint64_t>(it->get<std::int64_t>());
        if (it->is_number_float()) {
            const double value = it->get<double>();
            // A float must be whole and within the bound: 12.0 gives 12, while 12.5 or -1.0 fails.
            if (value >= 0 && value <= 9007199254740992.0 && value == std::floor(value))
                return static_cast<std::uint64_t>(value);
        }
    }
    // A missing key and a value of the wrong kind get the same message.
    fail(where + " has no whole, non-negative \"" + key + "\"");
}

std::optional<std::string> optionalText(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    // An explicit null reads as absent; any other non-text value throws.
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        fail(std::string("\"") + key + "\" is not text");
    return it->get<std::string>();
}

} // namespace

std::vector<PackAsset> packAssetsFromRecords(const nlohmann::json& records) {
    if (!records.is_array())
        fail("the asset table is not a list");
    // No asset may end past this value; the check below compares length with kMaxEnd - position so
    // that position + length is never computed and cannot overflow.
    constexpr auto kMaxEnd = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::vector<PackAsset> assets;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        const std::string where = "asset " + std::to_string(i);
        if (!record.is_object())
            fail(where + " is not a record");
        const auto id = optionalText(record, "id");
        if (!id || id->empty())
            fail(where + " has no \"id\"");
        auto typeName = optionalText(record, "type").value_or("");
        // Lowercasing lets "IMAGE" and "image" name the same type.
        std::transform(typeName.begin(), typeName.end(), typeName.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const auto type = assetTypeFromName(typeName);
        if (!type)
            fail(where + " (\"" + *id + "\") has no known \"type\"");
        const std::uint64_t position = wholeNumber(record, "position", where);
        const std::uint64_t length = wholeNumber(record, "length", where);
        // Example: position kMaxEnd with length 1 fails, and position 10 with length kMaxEnd - 10
        // passes.
        if (position > kMaxEnd || length > kMaxEnd - position)
            fail(where + " (\"" + *id + "\") ends beyond any file");
        assets.push_back({*id, *type, position, length});
    }
    return assets;
}

PackManifest parsePackManifest(std::string_view json, const AssetTableDecoder& decodeTable) {
    // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing,
    // and is reported below like any other non-object.
    const auto root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        fail("not a JSON object");
    PackManifest manifest;
    manifest.name = optionalText(root, "name");
    manifest.rootPath = optionalText(root, "rootPath");
    if (manifest.rootPath)
        manifest.rootPath = normaliseRootPath(*manifest.rootPath);
    // A missing or non-integer "version" is ignored and leaves 0.
    if (const auto it = root.find("version"); it != root.end() && it->is_number_integer())
        manifest.version = it->get<std::int64_t>();
    manifest.libraryType = optionalText(root, "libraryType").value_or("");

    const auto args = root.find("libraryArgs");
    if (args == root.end() || !args->is_array() || args->empty() || !(*args)[0].is_string())
        fail("\"libraryArgs\" does not name the pack file");
    manifest.packPath = (*args)[0].get<std::string>();
    checkPathBelowRoot(manifest.packPath, "Pack manifest");
    // A second argument that is missing or not text means "pak".
    manifest.packType = args->size() > 1 && (*args)[1].is_string() ? (*args)[1].get<std::string>() : "pak";
    if (manifest.packType != "pak")
        fail("pack type \"" + manifest.packType + "\" is not supported");

    const auto assets = root.find("assets");
    if (assets == root.end())
        fail("no \"assets\"");
    // Text is handed to the decoder; anything else goes to the record check, which rejects
    // everything but a list.
    if (assets->is_string()) {
        if (!decodeTable)
            fail("the asset table is tagged value text and no decoder was given");
        manifest.assets = packAssetsFromRecords(decodeTable(assets->get<std::string>()));
    } else {
        manifest.assets = packAssetsFromRecords(*assets);
    }
    return manifest;
}

} // namespace engine

/*
 * Maps asset types to their manifest names and back through one table, and gives each type its
 * size limit.
 */
#include "engine/assets/AssetType.hpp"

#include <array>
#include <utility>

namespace engine {

namespace {
// Both lookups walk this table, and names match exactly, with case. A type with no row here gets
// no name from assetTypeFromName and is "unknown" to assetTypeName.
constexpr std::array<std::pair<AssetType, const char*>, 5> kNames{{
    {AssetType::Image, "image"},
    {AssetType::Sound, "sound"},
    {AssetType::Music, "music"},
    {AssetType::Font, "font"},
    {AssetType::Text, "text"},
}};
} // namespace

std::optional<AssetType> assetTypeFromName(std::string_view name) {
    for (const auto& [type, text] : kNames)
        if (name == text)
            return type;
    return std::nullopt;
}

std::size_t maxAssetBytes(AssetType type) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    switch (type) {
    case AssetType::Text:
        return 4 * kMiB;
    case AssetType::Image:
    case AssetType::Sound:
        return 16 * kMiB;
    case AssetType::Font:
        return 32 * kMiB;
    case AssetType::Music:
        return 64 * kMiB;
    }
    // This is reached only for a value outside the enumerators, which gets the smallest limit, 4
    // MiB.
    return 4 * kMiB;
}

const char* assetTypeName(AssetType type) {
    for (const auto& [t, text] : kNames)
        if (t == type)
            return text;
    return "unknown";
}

} // namespace engine

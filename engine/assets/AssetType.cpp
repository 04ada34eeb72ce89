#include "engine/assets/AssetType.hpp"

#include <array>
#include <utility>

namespace engine {

namespace {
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

const char* assetTypeName(AssetType type) {
    for (const auto& [t, text] : kNames)
        if (t == type)
            return text;
    return "unknown";
}

} // namespace engine

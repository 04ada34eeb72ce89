#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// What an asset is. Images are decoded when their library loads; sounds and music are checked then
/// (checkAudio) but stay bytes, like the others, until the sound or text system decodes them.
enum class AssetType { Image, Sound, Music, Font, Text };

/// "image", "sound", "music", "font" or "text"; nullopt for anything else.
std::optional<AssetType> assetTypeFromName(std::string_view name);
const char* assetTypeName(AssetType type);

} // namespace engine

#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

/// What an asset is. Images are decoded when their library loads; sounds and music are checked then
/// (checkAudio) but stay bytes, like the others, until the sound or text system decodes them.
enum class AssetType { Image, Sound, Music, Font, Text };

/// "image", "sound", "music", "font" or "text"; nullopt for anything else.
std::optional<AssetType> assetTypeFromName(std::string_view name);
const char* assetTypeName(AssetType type);

/// The most bytes one asset of `type` may have, read from a file or from a pack's slot: texts (stage files,
/// layouts, locales, manifests) 4 MiB, images and sounds 16 MiB, fonts 32 MiB, music 64 MiB. A larger
/// file is refused before it is read, so a damaged or wrong file cannot take the machine's memory.
std::size_t maxAssetBytes(AssetType type);

} // namespace engine

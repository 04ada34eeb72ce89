#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The asset root as the registry keeps it: always ending in "/". An empty root means the current folder
/// ("./"), never the file-system root.
std::string normaliseRootPath(std::string root);

/// Throws std::runtime_error (naming `what`) unless `path` is a relative path that stays below the root:
/// not empty, not absolute, no ".." segment, no NUL byte.
void checkPathBelowRoot(std::string_view path, std::string_view what);

/// Splits an asset id into its library name and the id inside that library. "beach:a/b.png" gives
/// {"beach", "a/b.png"}; an id without a prefix belongs to "default".
struct AssetIdParts {
    std::string_view library;
    std::string_view id;
};
AssetIdParts splitAssetId(std::string_view id);

inline constexpr std::string_view kDefaultLibrary = "default";

} // namespace engine

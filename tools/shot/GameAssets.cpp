#include "GameAssets.hpp"

#include "EmbeddedAssets.hpp"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace shot {

std::string programFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty())
        return "./";
    return self.parent_path().string() + "/";
}

std::shared_ptr<engine::AssetRegistry> loadGameAssets(const std::string& root) {
    brakmor_register_embedded_assets();
    auto registry = std::make_shared<engine::AssetRegistry>(root);
    registry->finish(*engine::loadManifestLibrary(*registry), "Cannot load the game's assets from " + root);
    return registry;
}

} // namespace shot

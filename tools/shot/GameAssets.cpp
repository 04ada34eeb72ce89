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
    auto pending = engine::loadManifestLibrary(*registry);
    while (!pending->settled())
        registry->poll();
    if (pending->isError())
        throw std::runtime_error("Cannot load the game's assets from " + root + ": " + pending->error());
    return registry;
}

} // namespace shot

/*
 * Registers the embedded assets, builds an asset registry at root and has finish load the manifest
 * library, with the message used when loading fails.
 */
#include "GameAssets.hpp"

#include "EmbeddedAssets.hpp"

#include <stdexcept>

namespace shot {

std::shared_ptr<engine::AssetRegistry> loadGameAssets(const std::string& root) {
    brakmor_register_embedded_assets();
    auto registry = std::make_shared<engine::AssetRegistry>(root);
    registry->finish(*engine::loadManifestLibrary(*registry), "Cannot load the game's assets from " + root);
    return registry;
}

} // namespace shot

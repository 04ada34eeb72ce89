#pragma once

#include "engine/assets/AssetRegistry.hpp"

#include <memory>
#include <string>

namespace shot {

/// The folder the shot binary lies in, ending in "/": the build's game folder, beside assets/ and manifest/.
std::string programFolder();

/// The game's default library (manifest/default.json below `root`), loaded to the end before the scene
/// starts. Throws std::runtime_error with the loader's message when it fails.
std::shared_ptr<engine::AssetRegistry> loadGameAssets(const std::string& root = programFolder());

} // namespace shot

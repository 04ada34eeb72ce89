#pragma once

#include "engine/ProgramFolder.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <memory>
#include <string>

namespace shot {

/// The game's default library (manifest/default.json below `root`), loaded to the end before the scene
/// starts. Throws std::runtime_error with the loader's message when it fails. The shot binary lies in the
/// build's game folder, beside assets/ and manifest/, so that folder is the default root.
std::shared_ptr<engine::AssetRegistry>
loadGameAssets(const std::string& root = engine::programFolder().string());

} // namespace shot

#pragma once

#include "engine/ProgramFolder.hpp"

#include <filesystem>
#include <string>

namespace testsupport {

/// The build's runnable game folder (assets/, manifest/, lib/). The test binary lies in the build folder
/// beside it, so the tests find it from wherever they are started.
inline std::filesystem::path gameFolder() {
    return engine::programFolder() / "game";
}

/// The game folder as an asset registry's root, ending in "/".
inline std::string gameRoot() {
    return gameFolder().string() + "/";
}

} // namespace testsupport

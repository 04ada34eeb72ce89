#pragma once

#include "engine/Globals.hpp"
#include "engine/Graphic.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brakmor {

/// The image asset `id` cut into frames of frameWidth × frameHeight, shared through the host's asset
/// registry. Throws std::runtime_error naming the id when there is no registry or no such image.
inline std::shared_ptr<engine::Graphic> graphicAsset(std::string_view id, int frameWidth = 0,
                                                     int frameHeight = 0) {
    auto& assets = engine::G().assets;
    if (!assets)
        throw std::runtime_error("No asset registry to load " + std::string(id) + " from");
    return assets->graphic(id, frameWidth, frameHeight);
}

} // namespace brakmor

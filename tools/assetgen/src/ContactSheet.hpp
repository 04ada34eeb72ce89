#pragma once

#include "Canvas.hpp"
#include "ImageAsset.hpp"

#include <vector>

namespace assetgen {

struct DrawnImage {
    const ImageAsset* asset;
    Canvas image;
};

/// One picture of every image: the backdrops at half size, the sprite sheets enlarged with their frame
/// grid, and the enemies on a swatch of every backdrop to judge readability.
Canvas contactSheet(const std::vector<DrawnImage>& images);

/// A mock play field of one backdrop: shield wall, turret, beam, enemies and an explosion in place.
Canvas mockScene(const std::vector<DrawnImage>& images, const std::string& backdropId);

/// A mock beach field: the castle column, a few bought castles, crabs and hermit crabs coming ashore,
/// the turret and beam, and the build grid's tiles over the right part of the sand.
Canvas beachScene(const std::vector<DrawnImage>& images);

} // namespace assetgen

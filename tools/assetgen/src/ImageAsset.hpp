#pragma once

#include "Canvas.hpp"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

/// One generated image: its asset id, the frame grid the game cuts it into, and the function drawing it.
struct ImageAsset {
    std::string id;
    int frameWidth = 0;
    int frameHeight = 0;
    int frames = 1;
    std::function<Canvas()> draw;
};

/// Every image of the default library, in the order of the contact sheet.
std::vector<ImageAsset> imageAssets();

/// Every image of the beach bundle, ids below assets/bundle/beach/.
std::vector<ImageAsset> beachImageAssets();

/// Builds a sheet of `count` frames of w x h, `columns` per row, filled row by row (the order the game
/// reads frames in); draw(frame, i) paints frame i on a cleared canvas.
Canvas frameSheet(int w, int h, int count, int columns, const std::function<void(Canvas&, int)>& draw);

} // namespace assetgen

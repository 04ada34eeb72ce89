#pragma once

#include "Song.hpp"

#include <string>
#include <vector>

namespace assetgen {

/// A music track of the default library: its asset id and its composition.
struct Track {
    std::string id;
    Song song;
};

/// The region themes and the menu theme.
std::vector<Track> musicTracks();

} // namespace assetgen

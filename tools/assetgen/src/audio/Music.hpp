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

/// The beach event's two tracks, ids below assets/bundle/beach/: the waves' party track and the build
/// phase's calmer one.
std::vector<Track> beachTracks();

} // namespace assetgen

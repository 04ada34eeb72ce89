#pragma once

#include "GameFolder.hpp"

#include "engine/assets/AssetType.hpp"
#include "engine/data/WholeFile.hpp"

#include <string>

namespace testsupport {

/// A short Ogg Vorbis file (the game's generated laser sound), for libraries whose sounds and music must
/// pass the load's audio check.
inline const std::string& oggBytes() {
    static const std::string bytes = [] {
        const auto raw =
            engine::data::readWholeFile(gameRoot() + "assets/sounds/laser.ogg",
                                        engine::maxAssetBytes(engine::AssetType::Sound), "test sound");
        return std::string(raw.begin(), raw.end());
    }();
    return bytes;
}

/// oggBytes() followed by `name`: it decodes as that file (a decoder ignores what follows the stream),
/// and a fake audio device names what it plays by `name` (FakeAudioDevice).
inline std::string namedOgg(const std::string& name) {
    return oggBytes() + name;
}

} // namespace testsupport

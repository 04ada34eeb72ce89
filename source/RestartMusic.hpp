#pragma once

#include "engine/Globals.hpp"
#include "engine/SoundSystem.hpp"

#include <exception>
#include <iostream>
#include <string_view>

namespace brakmor {

/// Stops the music that plays and starts `id` looped at full volume from its beginning. A track that
/// cannot be loaded is reported on stderr under `who`; the screen goes on without music.
inline void restartMusic(const char* id, std::string_view who) {
    auto& sound = engine::G().sound;
    if (!sound)
        return;
    if (const auto& music = sound->music(); music && music->playing())
        music->stop();
    try {
        sound->playMusic(id, 1.0, true);
    } catch (const std::exception& e) {
        std::cerr << who << ": no music " << id << ": " << e.what() << '\n';
    }
}

} // namespace brakmor

#pragma once

#include "engine/GameHost.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace brakmor {
class PlayState;
}

namespace shot {

/// Readies `host` for a normal run as the game would: a save of the tool's own (never the player's), the
/// game's default library with the sound reading from it, the en-GB texts, and the random source seeded
/// with `seed` so that every run shows the same formations.
void prepareRun(engine::GameHost& host, std::uint64_t seed);

/// Runs `player` before every step in which `play` is the host's current screen: the scripted player sets
/// the pointer and the button for the coming step.
void playEachStep(engine::GameHost& host, const std::shared_ptr<brakmor::PlayState>& play,
                  std::function<void(brakmor::PlayState&)> player);

} // namespace shot

#pragma once

namespace shot {

class SceneRegistry;

/// Adds the scenes "boss" (the centipede fight of the boss region) and "deadend" (the giant spider and its
/// lanes of spiders after a portal), both on the normal run's play screen played by the scripted aim.
void registerBossScenes(SceneRegistry& registry);

} // namespace shot

#pragma once

namespace shot {

class SceneRegistry;

/// Adds the scenes "boss" (the centipede fight over the boss region's backdrop) and "deadend" (the giant
/// spider and its lanes of spiders), both against the wall and a turret that aims itself.
void registerBossScenes(SceneRegistry& registry);

} // namespace shot

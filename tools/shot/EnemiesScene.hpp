#pragma once

namespace shot {

class SceneRegistry;

/// Adds the scene "enemies": the enemy kinds, the beam's hit test, burning and explosions.
void registerEnemiesScene(SceneRegistry& registry);

} // namespace shot

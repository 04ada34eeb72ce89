#pragma once

namespace shot {

class SceneRegistry;

/// Adds the scene "run": a normal run from its first stage, played by a scripted aim that tracks the
/// nearest enemy and fires; the player lets go after a while, the wall breaks and the run ends.
void registerRunScene(SceneRegistry& registry);

} // namespace shot

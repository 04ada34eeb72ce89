#pragma once

namespace shot {

class SceneRegistry;

/// Adds the scenes "gameover" and "gamecomplete": the result overlay of a normal run over a frozen field.
void registerGameOverScenes(SceneRegistry& registry);

} // namespace shot

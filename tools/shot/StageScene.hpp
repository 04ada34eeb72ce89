#pragma once

namespace shot {

class SceneRegistry;

/// Adds the scene "stage": the first waves of a stage file (SHOT_STAGE, 1 to 14; 5 by default) over the
/// dark backdrop, burnt by a turret that aims itself.
void registerStageScene(SceneRegistry& registry);

} // namespace shot

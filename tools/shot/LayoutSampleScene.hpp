#pragma once

namespace shot {

class SceneRegistry;

/// Adds the scene "layout-sample": the sample layout overlay over a quiet play field.
void registerLayoutSampleScene(SceneRegistry& registry);

} // namespace shot

#pragma once

namespace shot {

class SceneRegistry;

/// Adds the scene "beachbuild": the build phase of the beach event over a plain beach.
void registerBeachBuildScene(SceneRegistry& registry);

} // namespace shot

#pragma once

namespace shot {

class SceneRegistry;

/// Adds the scene "demo": the engine's own showcase.
void registerDemoScene(SceneRegistry& registry);

} // namespace shot

#pragma once

namespace shot {

class SceneRegistry;

/// Adds the scenes "preloader" (the loading screen while the default library loads) and "startup" (the
/// game's whole start-up: loading screen, save, texts, first screen).
void registerStartUpScenes(SceneRegistry& registry);

} // namespace shot

#pragma once

namespace shot {

class SceneRegistry;

/// Adds the menu scenes: "mainmenu", "modeselect", "upgrades", "settings", "pause" and "credits".
void registerMenuScenes(SceneRegistry& registry);

} // namespace shot

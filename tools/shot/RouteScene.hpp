#pragma once

namespace shot {

class SceneRegistry;

/// Adds the scene "route": the route choice after ten picks, with the pointer on a cell and its tooltip.
void registerRouteScene(SceneRegistry& registry);

} // namespace shot

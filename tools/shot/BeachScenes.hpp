#pragma once

namespace shot {

class SceneRegistry;

/// Adds the beach event's scenes: "beachload" (the loading screen of the beach bundle, then the beach),
/// "beach" (a wave of crabs and hermit crabs burnt by a scripted aim before the castle column),
/// "beachboss" (the boss withdrawn into its shell behind its reinforcements) and "beachresult" (the result
/// overlay of a lost run).
void registerBeachScenes(SceneRegistry& registry);

} // namespace shot

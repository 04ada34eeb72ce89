/*
 * Keeps scenes in a map by name; a repeated name throws, an unknown one gives null.
 */
#include "SceneRegistry.hpp"

#include <stdexcept>

namespace shot {

void SceneRegistry::add(Scene scene) {
    // Copied first, because the scene is moved into the map before the message needs its name.
    const std::string name = scene.name;
    if (!scenes_.emplace(name, std::move(scene)).second)
        throw std::logic_error("Scene registered twice: " + name);
}

const Scene* SceneRegistry::find(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : &it->second;
}

} // namespace shot

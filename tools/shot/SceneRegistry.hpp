#pragma once

#include "engine/GameHost.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shot {

/// A scene the shot tool can run: `start` (or `startKeeping`) puts its first screen on the host (and may set
/// framework defaults first); the defaults apply when the command line gives no steps, frames or input.
struct Scene {
    std::string name;
    std::string description;
    std::function<void(engine::GameHost&)> start;
    /// In place of `start`, for a scene with state of its own to keep while it runs; what it returns is
    /// released before the host.
    std::function<std::shared_ptr<void>(engine::GameHost&)> startKeeping;
    int steps = 120;
    std::vector<int> frames;
    std::string input; // InputScript text
};

/// The scenes by name. Each part of the program that brings scenes adds them in `registerScenes`.
class SceneRegistry {
public:
    void add(Scene scene);
    const Scene* find(const std::string& name) const;
    const std::map<std::string, Scene>& all() const { return scenes_; }

private:
    std::map<std::string, Scene> scenes_;
};

/// Every scene the tool knows.
void registerScenes(SceneRegistry& registry);

} // namespace shot
